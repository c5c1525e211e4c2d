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
#include "Vesperon/ui/LargeScreenPanel.h"
#include "Vesperon/ui/ScreenSender.h"
#include "common/ControllerPipeClient.h"
#include "common/HalvernPipe.h"
#include "common/SendChainFolder.h"
#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/SendProgressDialog.h"
#include "platform/AtomicFile.h"
#include "support/DesignFiles/BdtBuilder.h"
#include "support/StagedControllerRun.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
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
            if (vesperon::LargeScreenFile::Open(pdt.parent_path() / name, info, model))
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

    vesperon::LargeScreenPanel* panel = nullptr;
    fs::path modelList;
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
        panel = std::make_unique<vesperon::LargeScreenPanel>();
        panel->SetMcbConfigPath((design / "CMBConfig.xml").wstring());
        chain.panel = panel.get();
        chain.modelList = design / "CMBConfig.xml";
        sendFolder = sendchain::Folder();
        ASSERT_FALSE(sendFolder.empty());
        vesperon::ScreenSender::Services s;
        s.pipes = &pipes;
        s.chain = &chain;
        s.text = [](const wchar_t* key) {
            const std::wstring k = key;
            return k == L"IDS_SCREEN_SETTING_FORMAT_SENDSTATUS" ? std::wstring(L"syncing %d") : k;
        };
        s.pause = [this](int ms) { pauses.push_back(ms); };
        s.sendFolder = sendFolder;
        sender = std::make_unique<vesperon::ScreenSender>(nullptr, std::move(s));
    }
    void TearDown() override
    {
        sender.reset();
        panel.reset();
        run.reset();
    }

    // The command pipe answers request 2 with the card once the controller manager has
    // detected it and its receiving cards (it detects twice a second).
    bool WaitForCards()
    {
        for (int round = 0; round < 160; ++round) {
            if (std::unique_ptr<controllerpipes::IPipeConnection> c = pipes.OpenCommand(1000)) {
                std::vector<uint8_t> block(halvernpipe::kBlockSize, 0), reply;
                halvernpipe::PutU32(block.data(), 0, halvernpipe::PIPE_CMD_COUNT_RECEIVER_CARDS);
                if (c->Write(block) && c->Read(block.size(), reply) && reply.size() == block.size() &&
                    halvernpipe::GetU16(reply.data(), 4) == 1 &&
                    halvernpipe::GetU16(reply.data(), 14) + halvernpipe::GetU16(reply.data(), 16) > 0) {
                    std::copy_n(reply.begin() + 6, key.size(), key.begin());
                    return true;
                }
            }
            ::poll(nullptr, 0, 250);
        }
        return false;
    }

    // The driver file the controller manager runs for the card (request 35).
    std::string DriverText()
    {
        std::vector<uint8_t> block(halvernpipe::kBlockSize, 0), reply;
        halvernpipe::PutU32(block.data(), 0, halvernpipe::PIPE_CMD_QUERY_DRIVER_TEXT);
        std::copy(key.begin(), key.end(), block.begin() + halvernpipe::drivertext::kKeyAt);
        std::string text;
        if (controllerpipes::SendPipeCommand(pipes, block, 1000, true, &reply) && reply.size() == block.size())
            halvernpipe::GetTerminated(reply.data(), halvernpipe::drivertext::kReplyPayloadAt + 8,
                                       halvernpipe::drivertext::kTextSize, text);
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
    std::unique_ptr<vesperon::LargeScreenPanel> panel;
    std::unique_ptr<vesperon::ScreenSender> sender;
    Chain chain;
    std::vector<int> pauses;
    std::array<uint8_t, 8> key{};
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
