// Sending cards that arrive at and leave the device manager on the simulated bus:
// each arrived card gets a controller of its own that the pipes list (with its
// associated driver loaded again), a card that leaves is taken off the list, and
// pipe commands go on while cards come and go.

#include "MemorySettingsStore.h"
#include "SimLinkClock.h"

#include "Halvern/files/DeviceDriverAssociationFile.h"
#include "Halvern/pipes/HalvernPipeServers.h"
#include "Halvern/plugin/ControllerAttachments.h"
#include "Morvessa/CParsePhysicsScreenData.h"
#include "Sorrent/CMultiDeviceMgr.h"
#include "common/HalvernIds.h"
#include "common/HalvernPipe.h"
#include "platform/LedCardFirmware.h"
#include "platform/LocalBlockServer.h"
#include "support/DesignFiles/PdtBuilder.h"
#include "support/Eventually.h"
#include "common/usb/sim/SimulatedUsbBus.h"
#include "support/ScopedUserFolders.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <future>
#include <latch>
#include <thread>

using namespace halvernpipe;

namespace {

class NoPanelSettings final : public IPipePanelSettings {
public:
    bool FixedBrightness() const override { return false; }
    void SetFixedBrightness(bool, const std::array<uint16_t, 3>*) override {}
    void SetTimedBrightness(bool) override {}
    void SetAutoSwitchScreen(bool) override {}
};

class StagedReader final : public IScreenDataSource {
public:
    IPhysicsScreenDataInterface* CreateScreenData() override
    {
        if (created)
            created();
        return new morvessa::CParsePhysicsScreenData([](const std::string&) {});
    }
    std::function<void()> created;  // told of each driver file about to be loaded
};

// The cards each controller of a count reply lists, by key.
std::map<DeviceKey, std::array<uint16_t, 2>> CountReply(const std::vector<uint8_t>& reply)
{
    std::map<DeviceKey, std::array<uint16_t, 2>> cards;
    const uint16_t count = GetU16(reply.data(), 4);
    for (size_t i = 0; i < count; ++i) {
        DeviceKey key{};
        std::copy(reply.begin() + static_cast<std::ptrdiff_t>(6 + 12 * i), reply.begin() + static_cast<std::ptrdiff_t>(14 + 12 * i), key.begin());
        cards[key] = {GetU16(reply.data(), 14 + 12 * i), GetU16(reply.data(), 16 + 12 * i)};
    }
    return cards;
}

class PipeClient {
public:
    PipeClient() : m_fd(platform::ConnectLocalEndpoint(HALVERN_COMMAND_PIPE)) {}
    std::optional<std::vector<uint8_t>> Ask(uint32_t code, bool all = false)
    {
        std::vector<uint8_t> block(kBlockSize, 0);
        PutU32(block.data(), 0, code);
        block[4] = all ? 1 : 0;
        return Ask(std::move(block));
    }
    // A request without a reply.
    bool Tell(const std::vector<uint8_t>& block)
    {
        return ::send(m_fd.get(), block.data(), block.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(block.size());
    }
    // The reply within `timeoutMs`.
    std::optional<std::vector<uint8_t>> Ask(std::vector<uint8_t> block, int timeoutMs = 10000)
    {
        if (!Tell(block))
            return std::nullopt;
        size_t done = 0;
        while (done < block.size()) {
            pollfd fd{m_fd.get(), POLLIN, 0};
            if (::poll(&fd, 1, timeoutMs) <= 0)
                return std::nullopt;
            const ssize_t n = ::recv(m_fd.get(), block.data() + done, block.size() - done, 0);
            if (n <= 0)
                return std::nullopt;
            done += static_cast<size_t>(n);
        }
        return block;
    }

private:
    platform::UniqueFd m_fd;
};

}  // namespace

class ControllerAttachmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Short: the socket path must fit a socket address.
        std::string pattern = (std::filesystem::temp_directory_path() / "hva-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        std::filesystem::create_directories(folder / "ipc");
        ::chmod((folder / "ipc").c_str(), 0700);
        platform::SetLocalIpcFolderOverride((folder / "ipc").string() + "/");
        bus = std::make_shared<sim::SimulatedUsbBus>();
        clock = std::make_unique<SimLinkClock>(bus->Clock());
        for (uint8_t i = 0; i < 2; ++i) {
            sim::SimulatedSendingCard& card = bus->AddCard();
            card.SetSerial({0x10, 0x20, 0x30, 0x40, 0x50, static_cast<uint8_t>(i + 1)});
            card.PresentModel(1);
            for (int r = 0; r <= i; ++r)
                card.Port(0).AddCard();
            card.Port(1).AddCard();
        }
        manager = std::make_unique<CMultiDeviceMgr>(
            bus, (std::filesystem::path(HALVERN_DATA_DIR) / "SenderConf.xml").wstring(), [](std::chrono::milliseconds) {});
        associations = std::make_unique<DeviceDriverAssociationFile>(DeviceDriverAssociationFile::DefaultPath(folder));
        ControllerSessionServices services;
        services.clock = clock.get();
        services.settings = &settings;
        services.screenData = &reader;
        services.association = associations.get();
        services.programFolder = folder;
        services.version = [] { return ProgramVersion{1, 6, 1}; };
        attachments = std::make_unique<ControllerAttachments>(*manager, list, services, associations.get());
    }
    void TearDown() override
    {
        servers.reset();
        attachments.reset();
        manager.reset();
        platform::SetLocalIpcFolderOverride("");
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    void Refresh()
    {
        manager->Init();
        manager->DispatchDeviceChanges();
    }
    // The first card, associated with a sample driver file, arrives and loads it;
    // `session` is its session once two detection cycles have run.
    void RunWithItsAssociatedDriver(std::shared_ptr<ControllerSession>& session);

    std::filesystem::path folder;
    testsupport::ScopedUserFolders user{std::filesystem::temp_directory_path() /
                                        ("hva_user_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    std::shared_ptr<sim::SimulatedUsbBus> bus;
    std::unique_ptr<SimLinkClock> clock;
    MemorySettings settings;
    StagedReader reader;
    std::unique_ptr<CMultiDeviceMgr> manager;
    std::unique_ptr<DeviceDriverAssociationFile> associations;
    PanelDeviceList list;
    NoPanelSettings panel;
    std::unique_ptr<ControllerAttachments> attachments;
    std::unique_ptr<HalvernPipeServers> servers;
};

TEST_F(ControllerAttachmentTest, ArrivedCardsAreListedAndRemovedOnesLeave)
{
    Refresh();
    ASSERT_EQ(list.Snapshot().size(), 2u);
    EXPECT_EQ(attachments->SessionCount(), 2u);
    servers = std::make_unique<HalvernPipeServers>(list, panel);
    ASSERT_TRUE(servers->Start());
    PipeClient client;
    std::optional<std::vector<uint8_t>> reply = client.Ask(PIPE_CMD_COUNT_RECEIVER_CARDS);
    ASSERT_TRUE(reply);
    auto cards = CountReply(*reply);
    ASSERT_EQ(cards.size(), 2u);
    const DeviceKey first = bus->Card(0).Id();
    const DeviceKey second = bus->Card(1).Id();
    // Port 0 is counted from the start; port 1 once the link thread's detection has
    // read the card's port target flags, which need not have happened yet.
    EXPECT_EQ(cards[first][0], 1);
    EXPECT_EQ(cards[second][0], 2);

    bus->Unplug(0);
    Refresh();
    reply = client.Ask(PIPE_CMD_COUNT_RECEIVER_CARDS);
    ASSERT_TRUE(reply);
    cards = CountReply(*reply);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards.count(second), 1u);

    bus->Replug(0);
    Refresh();
    EXPECT_EQ(list.Snapshot().size(), 2u) << "the card came back";
}

TEST_F(ControllerAttachmentTest, ACardWithAnAssociationGetsItsDriverAgain)
{
    const std::filesystem::path driver = folder / "stage.PDT";
    std::ofstream(driver, std::ios::binary) << designfiles::BuildPdt(designfiles::SamplePdt()).bytes;
    const DeviceKey first = bus->Card(0).Id();
    ASSERT_TRUE(associations->SetDeviceDriverAssociation(first, driver.wstring(), true));
    Refresh();
    const std::vector<PipeDevicePtr> devices = list.Snapshot();
    ASSERT_EQ(devices.size(), 2u);
    for (const PipeDevicePtr& device : devices) {
        if (device->Key() == first)
            EXPECT_EQ(device->DriverText(), driver.wstring()) << "the associated driver was switched to";
        else
            EXPECT_TRUE(device->DriverText().empty());
    }
}

// A client may tell a card which driver to load as soon as it sees the card on the
// pipes (the design tool's export does). The card's associated driver is loaded
// before any client can see it, so it never replaces the client's: here the reader
// looks at what the pipes list while the associated driver loads. The client's
// driver, loaded through the pipe, is the one the card gets again when it comes back.
TEST_F(ControllerAttachmentTest, ACardIsListedOnlyOnceItsAssociatedDriverIsLoaded)
{
    const std::filesystem::path associated = folder / "stage.PDT";
    const std::filesystem::path handed = folder / "handed.PDT";
    for (const std::filesystem::path& path : {associated, handed})
        std::ofstream(path, std::ios::binary) << designfiles::BuildPdt(designfiles::SamplePdt()).bytes;
    bus->Unplug(1);  // one card: the load request goes to the first one listed
    const DeviceKey key = bus->Card(0).Id();
    ASSERT_TRUE(associations->SetDeviceDriverAssociation(key, associated.wstring(), true));
    std::vector<size_t> listedWhileLoading;
    reader.created = [&] { listedWhileLoading.push_back(list.Snapshot().size()); };
    Refresh();
    EXPECT_EQ(listedWhileLoading, std::vector<size_t>{0})
        << "a client could see the card and hand it a driver that the associated one replaces";
    const std::vector<PipeDevicePtr> devices = list.Snapshot();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0]->DriverText(), associated.wstring());

    // The design tool's hand-over: request 1 (no reply); the driver-text query after
    // it on the same connection is answered once the load is done, which under the
    // sanitizers on a busy machine takes more than the usual 10 s.
    servers = std::make_unique<HalvernPipeServers>(list, panel);
    ASSERT_TRUE(servers->Start());
    PipeClient client;
    std::vector<uint8_t> load(kBlockSize, 0);
    PutU32(load.data(), 0, PIPE_CMD_SWITCH_DRIVER);
    const std::string path = handed.string();
    PutU16(load.data(), driverfile::kLengthAt, static_cast<uint16_t>(path.size()));
    std::copy(path.begin(), path.end(), load.begin() + driverfile::kPathAt);
    ASSERT_TRUE(client.Tell(load));
    std::vector<uint8_t> query(kBlockSize, 0);
    PutU32(query.data(), 0, PIPE_CMD_QUERY_DRIVER_TEXT);
    std::copy(key.begin(), key.end(), query.begin() + drivertext::kKeyAt);
    const std::optional<std::vector<uint8_t>> text = client.Ask(std::move(query), 60000);
    ASSERT_TRUE(text);
    std::string shown;
    GetTerminated(text->data(), drivertext::kReplyPayloadAt + 8, drivertext::kTextSize, shown);
    EXPECT_EQ(shown, std::filesystem::canonical(handed).string());

    bus->Unplug(0);
    Refresh();
    bus->Replug(0);
    listedWhileLoading.clear();
    Refresh();
    ASSERT_EQ(list.Snapshot().size(), 1u);
    EXPECT_EQ(list.Snapshot()[0]->DriverText(), std::filesystem::canonical(handed).wstring())
        << "the card came back with the driver it was handed";
    EXPECT_EQ(listedWhileLoading, std::vector<size_t>{0});
}

TEST_F(ControllerAttachmentTest, PipeCommandsWhileCardsComeAndGo)
{
    Refresh();
    servers = std::make_unique<HalvernPipeServers>(list, panel);
    ASSERT_TRUE(servers->Start());
    constexpr int kCommands = 60;
    auto commands = std::async(std::launch::async, [&] {
        PipeClient client;
        int answered = 0;
        for (int i = 0; i < kCommands; ++i) {
            const uint32_t codes[] = {PIPE_CMD_COUNT_RECEIVER_CARDS, PIPE_CMD_SET_BRIGHTNESS, PIPE_CMD_SET_DISCONNECT_LINE};
            if (client.Ask(codes[i % 3], true))
                ++answered;
        }
        return answered;
    });
    // Cards leave and come back for as long as the commands run (bounded).
    int rounds = 0;
    for (; rounds < 100000 && commands.wait_for(std::chrono::seconds(0)) != std::future_status::ready; ++rounds) {
        bus->Unplug(static_cast<size_t>(rounds % 2));
        Refresh();
        bus->Replug(static_cast<size_t>(rounds % 2));
        Refresh();
    }
    ASSERT_EQ(commands.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "deadlock";
    EXPECT_EQ(commands.get(), kCommands) << "every command was answered";
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(list.Snapshot().size(), 2u);
}

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"

#include <QLabel>

TEST_F(ControllerAttachmentTest, ThePanelListsTheCardsOfItsDeviceManager)
{
    attachments.reset();  // the panel has its own
    CMasterControlBoardManPanel::Setup setup;
    setup.programFolder = folder;
    setup.startPipes = false;
    setup.manager = manager.get();
    setup.devicePollMs = 0;
    CMasterControlBoardManPanel panel(std::move(setup));
    EXPECT_TRUE(panel.Devices().Snapshot().empty());
    // Before any card is found a line says that none is connected.
    ASSERT_NE(panel.NoCardLine(), nullptr);
    EXPECT_TRUE(panel.NoCardLine()->isVisibleTo(&panel));
    EXPECT_EQ(panel.NoCardLine()->text(), dialog_text::Text(L"IDS_MCBMAN_NO_SENDING_CARD"));
    panel.RefreshDevices();
    ASSERT_EQ(panel.Devices().Snapshot().size(), 2u);
    EXPECT_EQ(panel.SummaryText().count(QLatin1Char('\n')), 1) << "one line per card";
    EXPECT_FALSE(panel.NoCardLine()->isVisibleTo(&panel)) << "cards are listed";
    bus->Unplug(1);
    panel.RefreshDevices();
    ASSERT_EQ(panel.Devices().Snapshot().size(), 1u);
    EXPECT_EQ(panel.Devices().Snapshot()[0]->Key(), bus->Card(0).Id());
    EXPECT_FALSE(panel.NoCardLine()->isVisibleTo(&panel));
    bus->Unplug(0);
    panel.RefreshDevices();
    EXPECT_TRUE(panel.Devices().Snapshot().empty());
    EXPECT_TRUE(panel.NoCardLine()->isVisibleTo(&panel)) << "the last card left";
}

TEST_F(ControllerAttachmentTest, TheLinkThreadFindsTheCardsOfBothPorts)
{
    bus->Card(1).Port(1).AddCard();
    Refresh();
    const DeviceKey key = bus->Card(1).Id();
    std::shared_ptr<ControllerSession> session = attachments->Session(key);
    ASSERT_TRUE(session);
    EXPECT_TRUE(session->Dialog().LinkThreadRunning());
    // The simulated clock makes the loop's waits instant: its third cycle starting
    // means two full cycles ran. The wall-clock limit only ends a hung test.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (session->Detection().Cycles() < 3 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_GE(session->Detection().Cycles(), 3) << "the link thread runs the detection loop";
    EXPECT_TRUE(session->Detection().PortTargetFlagsRead());
    const std::optional<std::array<uint16_t, 2>> counts = ControllerSession::PipeDevice(session)->CountReceiverCards();
    ASSERT_TRUE(counts);
    EXPECT_EQ((*counts)[0], 2);
    EXPECT_EQ((*counts)[1], 2) << "port 1 is reached once its target flag was read";
    session.reset();
}

namespace {

// Waits (on the wall clock, only to end a hung test) until the condition holds.
bool Eventually(const std::function<bool()>& condition)
{
    return testsupport::Eventually(condition, std::chrono::seconds(20));
}

}  // namespace

void ControllerAttachmentTest::RunWithItsAssociatedDriver(std::shared_ptr<ControllerSession>& session)
{
    const std::filesystem::path driver = folder / "stage.PDT";
    std::ofstream(driver, std::ios::binary) << designfiles::BuildPdt(designfiles::SamplePdt()).bytes;
    ASSERT_TRUE(associations->SetDeviceDriverAssociation(bus->Card(0).Id(), driver.wstring(), true));
    Refresh();
    session = attachments->Session(bus->Card(0).Id());
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->Dialog().DriverLoaded());
    const int cycles = session->Detection().Cycles();
    ASSERT_TRUE(Eventually([&] { return session->Detection().Cycles() >= cycles + 2; }));
}

TEST_F(ControllerAttachmentTest, ManagedWithoutADriverTheLinkThreadScansTheCards)
{
    for (int i = 0; i < 2; ++i)
        bus->Card(1).Port(0).AddCard();
    const size_t cards[2] = {static_cast<size_t>(bus->Card(1).Port(0).CardCount()),
                             static_cast<size_t>(bus->Card(1).Port(1).CardCount())};
    Refresh();
    std::shared_ptr<ControllerSession> session = attachments->Session(bus->Card(1).Id());
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->Dialog().SetDriverFileName(L"", false, 0));
    EXPECT_TRUE(Eventually([&] {
        std::lock_guard<std::recursive_mutex> lock(session->Core().DeviceLock());
        const std::vector<ScanPortEntry>& entries = session->Dialog().ScanEntries();
        return entries[0].cards.size() == cards[0] && entries[1].cards.size() == cards[1];
    })) << "the detection cycle's scan found the ports' cards";
    EXPECT_FALSE(ControllerSession::PipeDevice(session)->CountFaultyBoxes()) << "no box counts without a driver";
    session.reset();
}

// The port target flags read before a driver is loaded are read again once its
// start-up has rewritten the blocks that hold them: the box behind port 1 is linked
// with the flag the driver's line board gave the card, not with the one it had.
TEST_F(ControllerAttachmentTest, ADriverLoadedAfterTheFlagsWereReadStillLinksPort1)
{
    bus->Unplug(1);
    // A card of type 3, whose start-up writes its parameter sector image over the
    // flags; port 1's cards are addressed with bit 15 until then.
    bus->Card(0).PresentModel(3);
    bus->Card(0).SetPortTargetFlag(1, 0);
    Refresh();
    std::shared_ptr<ControllerSession> session = attachments->Session(bus->Card(0).Id());
    ASSERT_TRUE(session);
    const auto flag = [&](int port) {
        std::lock_guard<std::recursive_mutex> lock(session->Core().DeviceLock());
        return session->Core().Addressing().portTargetFlag[port];
    };
    ASSERT_TRUE(Eventually([&] { return session->Detection().PortTargetFlagsRead(); }));
    EXPECT_EQ(flag(1), 0) << "as the card held it before the start-up";

    const std::filesystem::path driver = folder / "stage.PDT";
    std::ofstream(driver, std::ios::binary) << designfiles::BuildPdt(designfiles::SamplePdt()).bytes;
    ASSERT_TRUE(session->Dialog().SetDriverFileName(driver.wstring(), true, 0));
    ASSERT_TRUE(session->Dialog().DriverLoaded());
    EXPECT_TRUE(Eventually([&] {
        std::lock_guard<std::recursive_mutex> lock(session->Core().DeviceLock());
        const std::vector<LogicScreenGroup>& groups = session->Core().LogicScreenGroups();
        return groups.size() == 2 && !groups[1].screens.empty() && !groups[1].screens.front()->boxes.empty() &&
               groups[1].screens.front()->boxes.front().link.connected == 1;
    })) << "the box behind port 1 is linked";
    EXPECT_EQ(flag(1), 1) << "the flag the start-up wrote";
    session.reset();
}

TEST_F(ControllerAttachmentTest, TheFaultyBoxCountComesFromTheRunningDriver)
{
    std::shared_ptr<ControllerSession> session;
    ASSERT_NO_FATAL_FAILURE(RunWithItsAssociatedDriver(session));
    EXPECT_EQ(ControllerSession::PipeDevice(session)->CountFaultyBoxes(), std::optional<uint32_t>{0})
        << "healthy linked cards are not faulty";
    // The first card of port 0 leaves its normal operating mode, and a card of port 1
    // reports a busy mode byte while it still runs normally (between two
    // transactions of the link thread): only the first counts as faulty.
    {
        std::lock_guard<std::recursive_mutex> lock(session->Core().DeviceLock());
        bus->Card(0).Port(0).Card(0)->SetInfoByte(ledcard::kInfoOperatingMode, 1);
        bus->Card(0).Port(1).Card(0)->SetInfoByte(ledcard::kInfoMode, 0x05);
    }
    const int later = session->Detection().Cycles();
    ASSERT_TRUE(Eventually([&] { return session->Detection().Cycles() >= later + 2; }));
    EXPECT_EQ(ControllerSession::PipeDevice(session)->CountFaultyBoxes(), std::optional<uint32_t>{1});
    session.reset();
}

TEST_F(ControllerAttachmentTest, TheSummaryIsReadWhileAnotherThreadHoldsTheDeviceLock)
{
    std::shared_ptr<ControllerSession> session;
    ASSERT_NO_FATAL_FAILURE(RunWithItsAssociatedDriver(session));

    // Another thread (a detection cycle, a pipe command) holds the device lock until
    // the summary has been read.
    std::latch held(1);
    std::latch read(1);
    std::thread holder([&] {
        std::lock_guard<std::recursive_mutex> lock(session->Core().DeviceLock());
        held.count_down();
        read.wait();
    });
    held.wait();
    std::future<std::pair<bool, ScreenSummary>> reading = std::async(std::launch::async, [&] {
        ScreenSummary summary;
        const bool counted = session->GetScreenSummary(summary);
        return std::make_pair(counted, summary);
    });
    const bool done = reading.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    read.count_down();
    holder.join();
    ASSERT_TRUE(done) << "the summary waited for the device lock";
    const auto [counted, summary] = reading.get();
    ASSERT_TRUE(counted) << "run mode with the board ready";
    EXPECT_EQ(summary.runMode, 1);
    EXPECT_EQ(summary.boxes.connected, 2) << "the card behind each port";
    EXPECT_EQ(summary.boxes.faulty, 0);
    session.reset();
}

TEST_F(ControllerAttachmentTest, ABrightnessChangeOfAllCardsIsSavedInTheDeviceDataFile)
{
    const std::filesystem::path driver = folder / "stage.PDT";
    std::ofstream(driver, std::ios::binary) << designfiles::BuildPdt(designfiles::SamplePdt()).bytes;
    const DeviceKey first = bus->Card(0).Id();
    ASSERT_TRUE(associations->SetDeviceDriverAssociation(first, driver.wstring(), true));
    Refresh();
    // The device data file is the user's: it lies below the user's folders, none below
    // the program folder.
    auto readData = [this] {
        std::vector<std::filesystem::path> files;
        for (const std::filesystem::path& below : {user.Root(), folder})
            if (std::filesystem::exists(below))
                for (const auto& entry : std::filesystem::recursive_directory_iterator(below))
                    if (entry.path().extension() == ".DAT")
                        files.push_back(entry.path());
        if (files.size() == 1 && files[0].string().rfind(user.Root().string(), 0) != 0)
            return std::string();
        if (files.size() != 1)
            return std::string();
        std::ifstream in(files[0], std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const PipeDevicePtr& device : list.Snapshot()) {
        if (device->Key() != first)
            continue;
        const std::string before = readData();
        device->SetBrightness({100, 110, 120});
        const std::string after = readData();
        EXPECT_FALSE(after.empty()) << "the device data file was written";
        EXPECT_NE(after, before) << "the boxes' new stored brightness was saved";
    }
}
