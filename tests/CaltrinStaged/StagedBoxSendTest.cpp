// Sending a box from the design tool to the staged controller manager
// (build/stage/controller/Dravenholt with the simulated card, offscreen, in a
// private runtime folder and a copy of its program folder), over the real command
// socket: the detection names the simulated card and its receiving cards, the box
// designer writes the box file, the large-screen designer's notification 8 the
// per-port files, the physical-screen designer combines them, and the controller
// manager is told to load the physical-screen file; the chain's temporary files are
// gone afterwards. Once the controller manager has ended, the send fails with the
// pipe text and the box design stays as it was.

#include "BoxFixtures.h"

#include "Caltrin/file/BoxFile.h"
#include "Caltrin/send/BoxSendWorker.h"
#include "Caltrin/pages/CBoxSettingDlg.h"
#include "Caltrin/pages/CBoxSettingPage.h"
#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "Caltrin/ui/CCaltrinImpl.h"
#include "Brenvik/BrenvikImpl.h"
#include "Praxon/CPraxonImpl.h"
#include "Renquist/ui/CRenquistImpl.h"
#include "Tiberlin/CTiberlinImpl.h"
#include "Vesperon/CVesperonImpl.h"
#include "platform/Folders.h"
#include "outside/Idrenne/SettingPageCollector.h"
#include "outside/Idrenne/SettingsDialog.h"
#include "support/InProcessHost.h"
#include "common/widgets/SendProgressDialog.h"
#include "Caltrin/file/SdramTemplate.h"
#include "Vesperon/model/LargeScreenFile.h"
#include "Vesperon/ui/CLargeScreenPanelDlg.h"
#include "Renquist/import/PortExport.h"
#include "Tiberlin/CParseLargeScreenData.h"
#include "common/ControllerPipeClient.h"
#include "common/HalvernIds.h"
#include "common/SendChainFolder.h"
#include "common/design/IDesignUIPlugin.h"
#include "support/StagedCardQueries.h"
#include "support/StagedControllerRun.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>

namespace fs = std::filesystem;
using caltrin::BoxSendWorker;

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

// The progress dialog: the lines it showed, the bar, whether it was closed.
struct Progress final : caltrin::ISendProgress {
    void ShowMessage(const std::wstring& text) override { lines.push_back(text); }
    void SetPosition(int p) override { position = p; }
    bool CancelRequested() const override { return cancel; }
    void Finish() override { ++finished; }
    std::vector<std::wstring> lines;
    int position = 0;
    bool cancel = false;
    int finished = 0;
};

// The designers of the chain: the box file by the box designer's own writer, read
// back by its reader; the per-port large screens by the large-screen designer's
// panel on its notification 8; the physical-screen file by the physical-screen
// designer's send-chain export, reading the port files with the large-screen data
// reader. What each port file held is kept, for the files are gone after the send.
struct Chain final : caltrin::IBoxSendChain {
    int WriteBoxFile(uint16_t rate, const fs::path& path) override
    {
        frameRate = rate;
        return caltrin::BoxFile::Save(document, &sdram, path) ? 0 : 1;
    }
    bool LoadBox(const fs::path& path, uint16_t& width, uint16_t& height) override
    {
        caltrin::BoxDocument loaded;
        if (!caltrin::BoxFile::Load(path, loaded))
            return false;
        sentBoxName = loaded.header.boxName;
        // The box's size: the extent of its placed modules.
        int right = 0, bottom = 0;
        for (const caltrin::PlacedModuleRecord& m : loaded.layout.Modules()) {
            right = std::max(right, m.x + m.width);
            bottom = std::max(bottom, m.y + m.height);
        }
        width = static_cast<uint16_t>(right);
        height = static_cast<uint16_t>(bottom);
        return true;
    }
    int WritePortScreen(const caltrin::PortScreenRequest& request) override
    {
        requests.push_back(request);
        return panel->OnNotify(DESIGN_NOTIFY_EXPORT_FILE, 0, reinterpret_cast<LPARAM>(&request));
    }
    int CombineScreens(unsigned flags, const fs::path& pdt) override
    {
        portFlags = flags;
        for (const char* name : {sendchain::kPort0File, sendchain::kPort1File}) {
            vesperon::LargeScreenInfo info;
            vesperon::LargeScreenModel model;
            if (vesperon::LargeScreenFile::Open(pdt.parent_path() / name, info, model))
                ports.push_back({info.modelName, model.boxItems.size()});
        }
        renquist::PortExport::Inputs inputs = renquist::PortExport::FromSendChain();
        inputs.readers = [] { return static_cast<ILogicLargeScreenDataInterface*>(new tiberlin::CParseLargeScreenData()); };
        inputs.modelListPath = (folder / "CMBConfig.xml").wstring();
        return renquist::PortExport::Run(flags, pdt, inputs);
    }

    struct PortFile {
        std::wstring name;
        size_t boxes = 0;
    };
    fs::path folder;
    vesperon::CLargeScreenPanelDlg* panel = nullptr;
    caltrin::BoxDocument document = caltrin_test::SampleDocument();
    caltrin::SdramTemplate sdram;
    uint16_t frameRate = 0;
    unsigned portFlags = 0;
    std::wstring sentBoxName;
    std::vector<caltrin::PortScreenRequest> requests;
    std::vector<PortFile> ports;
};

class StagedBoxSend : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.emplace("sbs");  // short: socket paths
        ASSERT_TRUE(run->Ready());
        folder = run->Folder();
        design = folder / "design";
        fs::create_directories(design);
        std::ofstream(design / "CMBConfig.xml") << kModelList;
        chain.folder = design;
        panel = std::make_unique<vesperon::CLargeScreenPanelDlg>();
        panel->SetMcbConfigPath((design / "CMBConfig.xml").wstring());
        chain.panel = panel.get();
        sendFolder = sendchain::Folder();
        ASSERT_FALSE(sendFolder.empty());
    }
    void TearDown() override
    {
        panel.reset();
        run.reset();
    }

    // A copy of the staged controller manager's folder, started with the simulated card.
    void Start() { ASSERT_TRUE(run->Start()); }
    void Stop() { run->Stop(); }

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

    std::function<std::wstring(const wchar_t*)> Texts()
    {
        return [](const wchar_t* key) {
            const std::wstring k = key;
            if (k == L"IDS_BOX_SETTING_SENDCARDFORMATINFO")
                return std::wstring(L"Sender [%x%x%x%x%x%x%x%x] Device 0 Port (P0) [%d] cards, Device 1 port (P1) [%d] cards");
            if (k == L"IDS_BOX_SETTING_SENDSTATUSPROMPT")
                return std::wstring(L"Card data is being send,there are %d cards is data synchronization");
            return k;
        };
    }

    BoxSendWorker Worker()
    {
        BoxSendWorker::Services s;
        s.pipes = &pipes;
        s.chain = &chain;
        s.progress = &progress;
        s.text = Texts();
        s.pause = [this](int ms) {
            pauses.push_back(ms);
            testsupport::StagedSendPause(ms);
        };
        s.sendFolder = sendFolder;
        s.syncPollRounds = testsupport::kStagedSyncPollRounds;
        return BoxSendWorker(std::move(s));
    }

    fs::path folder, design, sendFolder;
    std::optional<testsupport::StagedControllerRun> run;
    std::unique_ptr<vesperon::CLargeScreenPanelDlg> panel;
    controllerpipes::CLocalControllerPipes pipes;
    Progress progress;
    Chain chain;
    std::vector<int> pauses;
    testsupport::CardKey key{};
};

}  // namespace

TEST_F(StagedBoxSend, TheBoxGoesToTheControllerManagerAndFailsOnceItHasEnded)
{
    Start();
    ASSERT_TRUE(WaitForCards()) << ReadAll(folder / "controller.log");

    BoxSendWorker worker = Worker();
    const BoxSendWorker::Outcome outcome = worker.Run(60);
    ASSERT_GE(progress.lines.size(), 3u);
    EXPECT_EQ(progress.lines[0], L"IDS_BOX_SETTING_STARTDETECTDEVICEINFO");
    EXPECT_EQ(progress.lines[1].rfind(L"Sender [", 0), 0u) << "the card line names the simulated card";
    EXPECT_NE(progress.lines[1].find(L"] cards"), std::wstring::npos);
    EXPECT_EQ(progress.lines[2], L"IDS_BOX_SETTING_STARTCREATEPDT");
    EXPECT_EQ(chain.frameRate, 60);

    // The box file was the open box, as its reader reads it; each port file the
    // large-screen designer wrote holds one box per receiving card of its port.
    EXPECT_EQ(chain.sentBoxName, L"Cabinet");
    ASSERT_FALSE(chain.requests.empty());
    ASSERT_EQ(chain.ports.size(), chain.requests.size()) << "a large-screen file per port with cards";
    for (size_t i = 0; i < chain.requests.size(); ++i) {
        const caltrin::PortScreenRequest& r = chain.requests[i];
        ASSERT_FALSE(r.cells.empty());
        EXPECT_EQ(r.cells.front().width, 64) << "two 32-pixel modules side by side";
        EXPECT_EQ(r.cells.front().height, 19);
        EXPECT_EQ(r.cells.back().number, r.cells.size());
        EXPECT_EQ(chain.ports[i].name, r.name);
        EXPECT_EQ(chain.ports[i].boxes, r.cells.size());
    }
    std::wstring all;
    for (const std::wstring& line : progress.lines)
        all += line + L"\n";
    EXPECT_NE(all.find(L"IDS_BOX_SETTING_STARTLOADBOXDATA"), std::wstring::npos) << all;
    EXPECT_EQ(outcome, BoxSendWorker::Outcome::Sent) << all;
    EXPECT_EQ(progress.lines.back(), L"IDS_BOX_SETTING_SENDFINISHED") << all;
    EXPECT_EQ(progress.finished, 1);
    ASSERT_TRUE(fs::is_regular_file(sendFolder / "tempscreen.PDT")) << "the driver the controller manager runs stays";
    EXPECT_EQ(fs::path(DriverText()), fs::canonical(sendFolder / "tempscreen.PDT"))
        << "the controller manager runs the file that was sent";
    for (const char* name : {"tempboxdriverfile.BDT", "P0Screen.LDT", "P1Screen.LDT"})
        EXPECT_FALSE(fs::exists(sendFolder / name)) << name << " is removed after the send";
    EXPECT_EQ(fs::status(sendFolder).permissions() & fs::perms::all, fs::perms::owner_all) << "a private folder";

    // The controller manager ended: the pipe text after the 2 s pause, the design kept.
    Stop();
    progress = Progress();
    pauses.clear();
    chain.requests.clear();
    EXPECT_EQ(Worker().Run(60), BoxSendWorker::Outcome::Failed);
    EXPECT_EQ(progress.lines.back(), L"IDS_BOX_SETTING_CONNMODULELOADFAILED");
    EXPECT_EQ(progress.position, 100);
    EXPECT_EQ(pauses, std::vector<int>{2000});
    EXPECT_EQ(progress.finished, 1);
    EXPECT_EQ(chain.document.header.boxName, L"Cabinet");
    EXPECT_TRUE(chain.requests.empty()) << "nothing was written after the pipe failed";
    EXPECT_FALSE(fs::exists(sendFolder / "tempboxdriverfile.BDT"));
}

TEST_F(StagedBoxSend, TheSettingsPageSendsItsBoxAndKeepsItOnceTheControllerManagerHasEnded)
{
    caltrin::CBoxSettingDlg::Services services;
    services.pipes = &pipes;
    services.chain = &chain;
    services.text = Texts();
    services.pause = testsupport::StagedSendPause;
    services.syncPollRounds = testsupport::kStagedSyncPollRounds;
    services.tempFolder = design / "temp";
    services.sendFolder = sendFolder;
    caltrin::CBoxSettingDlg page(services);
    page.NameEdit()->setText(QStringLiteral("Cabinet"));
    page.PointsAcrossEdit()->setText(QStringLiteral("512"));
    page.PointsDownEdit()->setText(QStringLiteral("256"));

    Start();
    ASSERT_TRUE(WaitForCards());
    page.SendButton()->click();  // the progress runs modally until the send has ended
    EXPECT_EQ(page.MessageLine()->text(), QStringLiteral("IDS_BOX_SETTING_SENDFINISHED"));
    EXPECT_FALSE(page.Progress()->isVisible()) << "the progress has closed";
    const std::vector<std::wstring> lines = page.Progress()->Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].rfind(L"Sender [", 0), 0u);
    EXPECT_EQ(chain.frameRate, 60) << "the page's video source frequency";
    EXPECT_EQ(fs::path(DriverText()), fs::canonical(sendFolder / "tempscreen.PDT"));

    Stop();
    page.SendButton()->click();
    EXPECT_EQ(page.MessageLine()->text(), QStringLiteral("IDS_BOX_SETTING_CONNMODULELOADFAILED"));
    EXPECT_EQ(page.Progress()->Lines().back(), L"IDS_BOX_SETTING_CONNMODULELOADFAILED");
    EXPECT_EQ(page.NameEdit()->text(), QStringLiteral("Cabinet"));
    EXPECT_EQ(page.PointsAcrossEdit()->text(), QStringLiteral("512"));
    EXPECT_EQ(page.PointsDownEdit()->text(), QStringLiteral("256"));
    EXPECT_EQ(chain.document.header.boxName, L"Cabinet");
}

TEST_F(StagedBoxSend, TheSettingsDialogsPageSendsThroughTheDesignersOfTheDesignTool)
{
    // The design tool's plug-ins in one host: the notification bus, the box designer
    // with a box open, the large-screen and physical-screen designers and the data
    // plug-ins they read with; their module files are the staged design tool's.
    platform::SetProgramFolderOverride(LEDSUITE_STAGE_DIR "/design/");
    InProcessHost host;
    host.Load(new CBrenvikImpl());
    auto* boxDesigner = new caltrin::CCaltrinImpl();
    host.Load(boxDesigner);
    host.Load(new vesperon::CVesperonImpl());
    host.Load(new renquist::CRenquistImpl());
    host.Load(new praxon::CPraxonImpl());
    host.Load(new tiberlin::CTiberlinImpl());
    void* sink = nullptr;
    ASSERT_TRUE(boxDesigner->QueryInterface(IID_NOTIFY_SINK, &sink));
    ASSERT_TRUE(caltrin::BoxFile::Save(chain.document, &chain.sdram, design / "Cabinet.BDT"));
    ASSERT_EQ(boxDesigner->Panel()->Open((design / "Cabinet.BDT").wstring().c_str()), 0);

    // The settings dialog finds the page among the plug-ins' pages and shows it in
    // its page area.
    const std::vector<ISettingBase*> pages = idrenne::CollectSettingPages(&host);
    const auto found = std::find(pages.begin(), pages.end(), static_cast<ISettingBase*>(boxDesigner->SettingPage()));
    ASSERT_NE(found, pages.end()) << "the box designer serves its page";
    ISettingBase* page = *found;
    std::vector<int> waits;
    boxDesigner->SettingPage()->PageServices().pause = [&](int ms) {
        waits.push_back(ms);
        testsupport::StagedSendPause(ms);
    };
    boxDesigner->SettingPage()->PageServices().syncPollRounds = testsupport::kStagedSyncPollRounds;
    idrenne::SettingsDialog settings(pages);
    settings.resize(900, 700);
    settings.ShowPage(static_cast<int>(found - pages.begin()));
    caltrin::CBoxSettingDlg* window = boxDesigner->SettingPage()->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), settings.PageArea());
    window->NameEdit()->setText(QStringLiteral("Cabinet"));
    window->PointsAcrossEdit()->setText(QStringLiteral("64"));
    window->PointsDownEdit()->setText(QStringLiteral("19"));

    Start();
    ASSERT_TRUE(WaitForCards());
    window->SendButton()->click();
    const std::vector<std::wstring> lines = window->Progress()->Lines();
    EXPECT_EQ(window->MessageLine()->text(), QStringLiteral("IDS_BOX_SETTING_SENDFINISHED"))
        << testing::PrintToString(lines);
    EXPECT_EQ(waits.back(), 2000);
    ASSERT_TRUE(fs::is_regular_file(sendFolder / "tempscreen.PDT"));
    EXPECT_EQ(fs::path(DriverText()), fs::canonical(sendFolder / "tempscreen.PDT"))
        << "the controller manager runs the file the designers made";
    for (const char* name : {"tempboxdriverfile.BDT", "P0Screen.LDT", "P1Screen.LDT"})
        EXPECT_FALSE(fs::exists(sendFolder / name)) << name;

    EXPECT_EQ(page->Hide(), 0);
    EXPECT_EQ(page->Hide(), -1) << "already hidden";
    settings.reject();
    Stop();
    host.ReleaseAll();
    SetPluginHost(nullptr);
    vesperon::SetHost(nullptr);
    platform::SetProgramFolderOverride("");
}
