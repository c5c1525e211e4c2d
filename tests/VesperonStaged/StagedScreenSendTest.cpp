// Sending the screen of the connection chart from the large-screen designer to the
// staged controller manager (build/stage/controller/Dravenholt with the simulated
// card, offscreen, in a private runtime folder), over the real command socket and
// under the progress dialog: the large-screen designer's notification 8 writes the
// port files, the physical-screen designer combines them, the controller manager is
// told to load the physical-screen file and the progress shows the cards
// synchronising; the chain's temporary files are gone afterwards. When the
// controller manager goes away in the middle of the send, the progress reports the
// failure.

#include "Renquist/import/PortExport.h"
#include "Tiberlin/CParseLargeScreenData.h"
#include "Vesperon/model/LargeScreenFile.h"
#include "support/ScriptedPrompts.h"
#include "Vesperon/ui/CScreenSettingDlg.h"
#include "Vesperon/ui/CLargeScreenPanelDlg.h"
#include "Vesperon/ui/ScreenSender.h"
#include "common/ControllerPipeClient.h"
#include "common/HalvernPipe.h"
#include "common/SendChainFolder.h"
#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/SendProgressDialog.h"
#include "platform/AtomicFile.h"
#include "support/DesignFiles/BdtBuilder.h"
#include "support/StagedCardQueries.h"
#include "support/StagedControllerRun.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>

namespace fs = std::filesystem;
using vesperon::ScreenSendWorker;

namespace {

const char* kModelList =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<main>\r\n<MCB name=\"TQ-1\"><MaxWidth>1280</MaxWidth>"
    "<MaxHeight>2048</MaxHeight><MaxPixelCounts>1310720</MaxPixelCounts><PixelColorbits>24</PixelColorbits>"
    "<SocketCounts counts=\"2\"><SocketItem><Type>GN</Type><BaudRate>0</BaudRate></SocketItem>"
    "<SocketItem><Type>GN</Type><BaudRate>1</BaudRate></SocketItem></SocketCounts></MCB>\r\n</main>\r\n";

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The designers of the chain: the port files by the large-screen designer's panel on
// its notification 8, the physical-screen file by the physical-screen designer's
// send-chain export reading them with the large-screen data reader. What each port
// file held is kept, for the files are gone after the send.
struct Chain final : vesperon::IScreenSendChain {
    int WritePortScreen(const PortScreenRequest& request) override
    {
        requests.push_back(request.name);
        return panel->OnNotify(DESIGN_NOTIFY_EXPORT_FILE, 0, reinterpret_cast<LPARAM>(&request));
    }
    int CombineScreens(unsigned flags, const fs::path& pdt) override
    {
        portFlags = flags;
        for (const char* name : {sendchain::kPort0File, sendchain::kPort1File}) {
            vesperon::LargeScreenInfo info;
            vesperon::LargeScreenModel model;
            if (vesperon::LargeScreenFile::Open(portFolder / name, info, model))
                boxes.push_back(model.boxItems.size());
        }
        renquist::PortExport::Inputs inputs = renquist::PortExport::FromSendChain();
        inputs.readers = [] { return static_cast<ILogicLargeScreenDataInterface*>(new tiberlin::CParseLargeScreenData()); };
        inputs.modelListPath = modelList.wstring();
        const int result = renquist::PortExport::Run(flags, pdt, inputs);
        if (afterCombine)
            afterCombine();
        return result;
    }

    vesperon::CLargeScreenPanelDlg* panel = nullptr;
    fs::path modelList, portFolder;
    std::vector<std::wstring> requests;
    std::vector<size_t> boxes;
    unsigned portFlags = 0;
    std::function<void()> afterCombine;
};

class StagedScreenSend : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.emplace("sss");  // short: socket paths
        ASSERT_TRUE(run->Ready());
        design = run->Folder() / "design";
        fs::create_directories(design);
        std::ofstream(design / "CMBConfig.xml") << kModelList;
        ASSERT_TRUE(platform::WriteFileAtomically(design / "box.BDT", designfiles::BuildBdt(designfiles::SampleBdt()).bytes));
        panel = std::make_unique<vesperon::CLargeScreenPanelDlg>();
        panel->SetMcbConfigPath((design / "CMBConfig.xml").wstring());
        chain.panel = panel.get();
        chain.modelList = design / "CMBConfig.xml";
        sendFolder = sendchain::Folder();
        ASSERT_FALSE(sendFolder.empty());
        chain.portFolder = sendFolder;
        sender = std::make_unique<vesperon::ScreenSender>(nullptr, Services());
    }
    vesperon::ScreenSender::Services Services()
    {
        vesperon::ScreenSender::Services s;
        s.pipes = &pipes;
        s.chain = &chain;
        s.text = [](const wchar_t* key) {
            const std::wstring k = key;
            return k == L"IDS_SCREEN_SETTING_FORMAT_SENDSTATUS" ? std::wstring(L"syncing %d") : k;
        };
        s.pause = [this](int ms) {
            pauses.push_back(ms);
            testsupport::StagedSendPause(ms);
        };
        s.sendFolder = sendFolder;
        s.syncPollRounds = testsupport::kStagedSyncPollRounds;
        return s;
    }
    void TearDown() override
    {
        sender.reset();
        panel.reset();
        run.reset();
    }

    // The simulated card once the controller manager has detected it and its receiving cards.
    bool WaitForCards()
    {
        const std::optional<testsupport::CardKey> found = testsupport::WaitForSimulatedCards(pipes);
        if (found)
            key = *found;
        return found.has_value();
    }

    // The driver file the controller manager runs for the card (request 35).
    std::string DriverText() { return testsupport::DriverTextOf(pipes, key); }

    // The driver file once the controller manager has taken the one it was handed (it
    // loads it after the request has been read, which under the sanitizers takes
    // seconds): at most 60 s, however long each question takes, and no longer than
    // it takes.
    std::string DriverTextOnceItIs(const fs::path& expected)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::string text = DriverText();
        while (fs::path(text) != expected && std::chrono::steady_clock::now() < deadline) {
            ::poll(nullptr, 0, 50);
            text = DriverText();
        }
        return text;
    }

    // The chart: `p0` cards side by side on P0, `p1` cards in a row below them on P1.
    vesperon::ScreenSendJob Job(int p0, int p1) const
    {
        vesperon::ScreenSendJob job;
        job.defaultBoxPath = (design / "box.BDT").wstring();
        for (int i = 0; i < p0 + p1; ++i) {
            PortScreenCell cell;
            cell.port = i < p0 ? 0 : 1;
            cell.number = static_cast<uint16_t>(i < p0 ? i + 1 : i - p0 + 1);
            cell.offsetX = 64 * (i < p0 ? i : i - p0);
            cell.offsetY = i < p0 ? 0 : 32;
            (i < p0 ? job.p0Cells : job.p1Cells).push_back(cell);
        }
        return job;
    }

    fs::path design, sendFolder;
    std::optional<testsupport::StagedControllerRun> run;
    controllerpipes::CLocalControllerPipes pipes;
    std::unique_ptr<vesperon::CLargeScreenPanelDlg> panel;
    std::unique_ptr<vesperon::ScreenSender> sender;
    Chain chain;
    std::vector<int> pauses;
    testsupport::CardKey key{};
};

std::wstring Joined(const std::vector<std::wstring>& lines)
{
    std::wstring all;
    for (const std::wstring& line : lines)
        all += line + L"\n";
    return all;
}

}  // namespace

TEST_F(StagedScreenSend, TheChartGoesToTheCardsUnderTheProgress)
{
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(WaitForCards()) << ReadAll(run->Folder() / "controller.log");

    // What the progress window shows while the send runs, looked at between the
    // events of its modal run.
    QStringList shown;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        const QString text = sender->Progress().Text()->text();
        if (sender->Progress().isVisible() && (shown.isEmpty() || shown.back() != text))
            shown.push_back(text);
    });
    look.start(0);
    const ScreenSendWorker::Outcome outcome = sender->Send(Job(3, 2));
    look.stop();
    const std::vector<std::wstring> lines = sender->Progress().Lines();
    const std::wstring all = Joined(lines);
    ASSERT_EQ(outcome, ScreenSendWorker::Outcome::Sent) << all;
    ASSERT_GE(lines.size(), 6u) << all;
    EXPECT_EQ(lines[0], L"IDS_SCREEN_SETTING_STARTDETECTDEVICEINFO");
    EXPECT_EQ(lines[1], L"IDS_SCREEN_SETTING_STARTCOMPDT") << "the card counts are not shown";
    EXPECT_EQ(lines[2], L"IDS_SCREEN_SETTING_STARTLOADREVCARDDATA");
    EXPECT_EQ(lines[3], L"syncing 5") << "the cards of both port lists";
    EXPECT_EQ(lines[lines.size() - 2], L"syncing 0");
    EXPECT_EQ(lines.back(), L"IDS_SCREEN_SETTING_SENDFINISHED");
    EXPECT_FALSE(sender->Progress().isVisible()) << "the progress has closed";
    EXPECT_EQ(sender->Progress().Bar()->value(), 100);
    EXPECT_EQ(pauses.back(), 2000) << "it closes 2 s after the last text";
    // The window is looked at between events, so which of the run's texts it was
    // caught showing depends on the machine's load; that it showed them while the
    // send ran does not.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const QString& t) { return t.startsWith("IDS_SCREEN_SETTING_START") || t.startsWith("syncing"); }))
        << "the steps are shown as they run: " << shown.join(u'|').toStdString();

    EXPECT_EQ(chain.requests, (std::vector<std::wstring>{L"P0Screen", L"P1Screen"}));
    EXPECT_EQ(chain.portFlags, 3u);
    EXPECT_EQ(chain.boxes, (std::vector<size_t>{3, 2})) << "one box per card of each port";
    ASSERT_TRUE(fs::is_regular_file(sendFolder / "tempscreen.PDT"));
    EXPECT_EQ(fs::path(DriverText()), fs::canonical(sendFolder / "tempscreen.PDT"))
        << "the controller manager runs the file that was sent";
    EXPECT_FALSE(fs::exists(sendFolder / "P0Screen.LDT"));
    EXPECT_FALSE(fs::exists(sendFolder / "P1Screen.LDT"));

    // A chart of P1 cards alone asks for the P1 file only.
    chain.requests.clear();
    chain.boxes.clear();
    EXPECT_EQ(sender->Send(Job(0, 2)), ScreenSendWorker::Outcome::Sent) << Joined(sender->Progress().Lines());
    EXPECT_EQ(chain.requests, std::vector<std::wstring>{L"P1Screen"});
    EXPECT_EQ(chain.portFlags, 2u);
    EXPECT_EQ(chain.boxes, std::vector<size_t>{2});
}

TEST_F(StagedScreenSend, TheControllerManagerLostMidwayEndsTheSendWithItsText)
{
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(WaitForCards()) << ReadAll(run->Folder() / "controller.log");
    // The physical-screen file is made; the controller manager goes before it is told
    // to load it.
    chain.afterCombine = [this] { run->Stop(); };
    EXPECT_EQ(sender->Send(Job(2, 0)), ScreenSendWorker::Outcome::Failed);
    const std::vector<std::wstring> lines = sender->Progress().Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), L"IDS_SCREEN_SETTING_SENDDATAFAILED") << Joined(lines);
    EXPECT_EQ(sender->Progress().Bar()->value(), 100);
    EXPECT_EQ(pauses, std::vector<int>{2000});
    EXPECT_FALSE(sender->Progress().isVisible());
    EXPECT_FALSE(fs::exists(sendFolder / "P0Screen.LDT")) << "removed also when the send fails";

    // With no controller manager at all the pipe's text, and nothing is written.
    chain.requests.clear();
    EXPECT_EQ(sender->Send(Job(2, 0)), ScreenSendWorker::Outcome::Failed);
    EXPECT_EQ(sender->Progress().Lines().back(), L"IDS_SCREEN_SETTING_CONNPLUGINLOADFIALED");
    EXPECT_TRUE(chain.requests.empty());
}

TEST_F(StagedScreenSend, TheChartPagesSendButtonSendsItsChart)
{
    // Three cards on P0 above three on P1, numbered by the page's layout commands.
    vesperon::CScreenSettingDlg page;
    auto* prompts = new testsupport::ScriptedPrompts();
    page.SetPrompts(std::unique_ptr<UserPrompts>(prompts));
    auto own = std::make_unique<vesperon::ScreenSender>(&page, Services());
    vesperon::ScreenSender& pageSender = *own;
    page.SetSender(std::move(own));
    page.ApplyDefaultBoxDriver(QString::fromStdWString((design / "box.BDT").wstring()));
    page.ColumnsEdit().setValue(3);
    page.RowsEdit().setValue(2);
    page.Chart().SetPort({{2, 1}, {2, 2}, {2, 3}}, vesperon::kPortP1);

    // Numbered twice on P0, the chart is refused before anything reaches the pipe.
    page.Chart().SetNumber({1, 2}, 1);
    page.SendButton().click();
    ASSERT_EQ(prompts->told.size(), 1);
    EXPECT_EQ(prompts->told.front(), QStringLiteral("No. connection error"));
    EXPECT_TRUE(chain.requests.empty());
    EXPECT_TRUE(pageSender.Progress().Lines().empty());

    page.RunCommand(vesperon::CScreenSettingDlg::kLayoutP0);
    page.RunCommand(vesperon::CScreenSettingDlg::kLayoutP1);
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(WaitForCards()) << ReadAll(run->Folder() / "controller.log");
    page.SendButton().click();
    const std::vector<std::wstring> lines = pageSender.Progress().Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), L"IDS_SCREEN_SETTING_SENDFINISHED") << Joined(lines);
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), L"syncing 6") != lines.end()) << Joined(lines);
    EXPECT_EQ(prompts->told.size(), 1) << "nothing more to tell";
    EXPECT_EQ(chain.requests, (std::vector<std::wstring>{L"P0Screen", L"P1Screen"}));
    EXPECT_EQ(chain.portFlags, 3u);
    EXPECT_EQ(chain.boxes, (std::vector<size_t>{3, 3}));
    EXPECT_EQ(fs::path(DriverText()), fs::canonical(sendFolder / "tempscreen.PDT"))
        << "the controller manager runs the chart's file";
}

TEST_F(StagedScreenSend, TheChartPageExportsItsScreenAndHandsItToTheControllerManager)
{
    // Three cards on P0 above two on P1 and an empty place.
    vesperon::CScreenSettingDlg page;
    auto* prompts = new testsupport::ScriptedPrompts();
    page.SetPrompts(std::unique_ptr<UserPrompts>(prompts));
    page.SetSender(std::make_unique<vesperon::ScreenSender>(&page, Services()));
    page.ApplyDefaultBoxDriver(QString::fromStdWString((design / "box.BDT").wstring()));
    page.ColumnsEdit().setValue(3);
    page.RowsEdit().setValue(2);
    page.Chart().SetPort({{2, 1}, {2, 2}}, vesperon::kPortP1);
    page.Chart().SetPort({{2, 3}}, vesperon::kPortEmpty);
    page.RunCommand(vesperon::CScreenSettingDlg::kLayoutP0);
    page.RunCommand(vesperon::CScreenSettingDlg::kLayoutP1);
    EXPECT_TRUE(page.LoadExported().isChecked()) << "on when the page is made";
    const auto out = [this](const char* name) { return QString::fromStdWString((design / name).wstring()); };

    // Single-card backup with cards on both ports is a design error, found before any
    // file is asked for.
    page.RunCommand(vesperon::CScreenSettingDlg::kSingleCardBackup);
    page.ExportButton().click();
    EXPECT_EQ(prompts->told, (QStringList{QStringLiteral("Start the export of single-card backup file..."),
                                          QStringLiteral("Design errors")}));
    EXPECT_TRUE(prompts->chooserTitles.isEmpty());
    EXPECT_TRUE(chain.requests.empty());

    // Dual-card backup on different ports: the master file as it is, then the auxiliary
    // card's file with the ports exchanged. No controller manager runs: the export still
    // succeeds.
    page.RunCommand(vesperon::CScreenSettingDlg::kDualDifferentPortsBackup);
    prompts->told.clear();
    prompts->paths = {out("master.PDT"), out("auxiliary.PDT")};
    std::vector<unsigned> flags;
    std::vector<std::vector<size_t>> boxes;
    chain.afterCombine = [&] {
        flags.push_back(chain.portFlags);
        boxes.push_back(chain.boxes);
        chain.boxes.clear();
    };
    page.ExportButton().click();
    EXPECT_EQ(prompts->told.size(), 4) << prompts->told.join(u'|').toStdString();
    EXPECT_EQ(prompts->told.value(1), QStringLiteral("Export success !"));
    EXPECT_EQ(prompts->told.value(3), QStringLiteral("Export success !"));
    EXPECT_EQ(prompts->chooserTitles.value(0), QStringLiteral("Export large-screen driver file"));
    EXPECT_EQ(flags, (std::vector<unsigned>{3u, 3u | 16u}));
    EXPECT_EQ(boxes, (std::vector<std::vector<size_t>>{{3, 2}, {2, 3}})) << "P0's cards as P1's screen";
    for (const char* name : {"master.PDT", "auxiliary.PDT"})
        EXPECT_GT(fs::file_size(design / name), 0u) << name;
    EXPECT_FALSE(fs::exists(sendFolder / "P0Screen.LDT"));
    EXPECT_FALSE(fs::exists(sendFolder / "P1Screen.LDT"));

    // Without a backup one file, which the running controller manager is told to load.
    page.RunCommand(vesperon::CScreenSettingDlg::kDualDifferentPortsBackup);
    ASSERT_EQ(page.Chart().Backup(), vesperon::BackupMode::None);
    ASSERT_TRUE(run->Start());
    ASSERT_TRUE(WaitForCards()) << ReadAll(run->Folder() / "controller.log");
    prompts->told.clear();
    prompts->paths = {out("hall.PDT")};
    flags.clear();
    page.ExportButton().click();
    EXPECT_EQ(prompts->told, QStringList{QStringLiteral("Export success !")});
    EXPECT_EQ(flags, std::vector<unsigned>{3u});
    EXPECT_EQ(fs::path(DriverTextOnceItIs(fs::canonical(design / "hall.PDT"))), fs::canonical(design / "hall.PDT"))
        << "the controller manager runs the export";

    // Unticked, the file is written and the controller manager keeps what it runs.
    page.LoadExported().setChecked(false);
    prompts->paths = {out("other.PDT")};
    page.ExportButton().click();
    ASSERT_TRUE(fs::exists(design / "other.PDT"));
    // No load request goes out for it, so there is nothing to wait for.
    EXPECT_EQ(fs::path(DriverText()), fs::canonical(design / "hall.PDT"));

    // A chosen path that cannot be written is told as a failed save.
    prompts->paths = {out("missing/folder/x.PDT")};
    page.ExportButton().click();
    EXPECT_EQ(prompts->told.last(), QStringLiteral("Save failed"));
}
