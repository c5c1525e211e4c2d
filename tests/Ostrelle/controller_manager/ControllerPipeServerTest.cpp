// The player's pipe client against the real pipe servers in this process (sockets
// in a temporary folder): the controller plug-in's command pipe, and a status pipe
// served by the same block server the controller manager uses.
#include "support/FakePhysicsScreenData.h"

#include "Halvern/pipes/HalvernPipeServers.h"
#include "Ostrelle/controller_manager/ControllerPipes.h"
#include "Ostrelle/controller_manager/DeviceMonitor.h"
#include "Ostrelle/controller_manager/ScreenPipeTasks.h"
#include "platform/LocalBlockServer.h"
#include "platform/LocalIpc.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace ostrelle;
using namespace std::chrono_literals;
using namespace fake_pdt;
using Bytes = std::vector<uint8_t>;

namespace {

// A card whose one working operation is the power command, which it records; the other operations
// report failure or no value. Its driver text and link state are fixed at construction, and they
// decide whether its driver file is used.
class Card final : public IPipeDevice {
public:
    // The key is zero but for its first byte, the same form EntryFor gives an entry's id, so a
    // card and an entry made with the same number match.
    Card(uint8_t first, std::wstring driver, int link) : m_driver(std::move(driver)), m_link(link) { m_key[0] = first; }
    DeviceKey Key() const override { return m_key; }
    bool SwitchDriver(const std::wstring&, bool) override { return false; }
    std::optional<std::array<uint16_t, 2>> CountReceiverCards() override { return std::nullopt; }
    std::optional<uint32_t> CountFaultyBoxes() override { return std::nullopt; }
    bool SendDriverFile(const std::wstring&) override { return false; }
    bool SetBrightness(const std::array<uint16_t, 3>&) override { return false; }
    // The command is recorded before the outcome is returned, so a test can also see commands that
    // the card then refuses.
    bool ApplyAutoPower(uint32_t command) override
    {
        powerCommands.push_back(command);
        return powerWorks;
    }
    bool SetOffsets(const std::array<int16_t, 5>&) override { return false; }
    std::wstring DriverText() const override { return m_driver; }
    int LinkState() const override { return m_link; }
    bool SetAllBoxesDisplayFlag(uint32_t) override { return false; }
    bool ImportBoxSerialNumbers(bool, const std::wstring&) override { return false; }
    bool SetDisconnectLine(uint8_t) override { return false; }

    std::vector<uint32_t> powerCommands;
    bool powerWorks = true;

private:
    DeviceKey m_key{};
    std::wstring m_driver;
    int m_link;
};

// The server's view of the cards. Snapshot copies the list of shared pointers under the mutex, so
// the caller can walk its copy without holding the lock; the tests fill the list before Start.
class Cards final : public IPipeDeviceList {
public:
    std::vector<PipeDevicePtr> Snapshot() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return list;
    }
    void SetCurrentDevice(const PipeDevicePtr&) override {}
    std::mutex mutex;
    std::vector<PipeDevicePtr> list;
};

class Panel final : public IPipePanelSettings {
public:
    bool FixedBrightness() const override { return false; }
    void SetFixedBrightness(bool, const std::array<uint16_t, 3>*) override {}
    void SetTimedBrightness(bool) override {}
    void SetAutoSwitchScreen(bool) override {}
};

// Keeps the lines, their colours and the number of closes apart, so a test can check that each
// task closes its prompt exactly once, whatever it showed. Assigning a fresh PromptLog resets it
// between two tasks.
class PromptLog final : public IPromptChannel {
public:
    void ShowPromptText(const std::wstring& text, int, uint32_t colour) override
    {
        lines.push_back(text);
        colours.push_back(colour);
    }
    void ClosePrompt() override { ++closes; }
    std::vector<std::wstring> lines;
    std::vector<uint32_t> colours;
    int closes = 0;
};

const ScreenTaskTexts kTexts{L"start", L"failed", L"done"};

DeviceStatusEntry EntryFor(uint8_t first, std::array<uint16_t, 5> offsets = {})
{
    DeviceStatusEntry entry;
    entry.id[0] = first;
    entry.offsets = offsets;
    return entry;
}

// Members are built in the order they are declared and destroyed in reverse, so cards and panel
// outlive the servers that were given references to them, and the temporary folder goes last.
class PipeServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The override has to be in place before any socket is opened, so that the test uses its
        // own folder instead of the regular one.
        platform::SetLocalIpcFolderOverride(folder.path().toStdString() + "/ipc/");
    }
    void TearDown() override
    {
        // The servers stop while the override still points to the folder their sockets were opened
        // in; only then is the regular folder restored.
        servers.Stop();
        platform::SetLocalIpcFolderOverride({});
    }
    // Kept out of SetUp so that a test can fill the card list first, or leave the servers stopped
    // to see what the client does then.
    void Start()
    {
        std::string error;
        ASSERT_TRUE(servers.Start(&error)) << error;
    }
    // Opening for writing creates an empty file, which is enough here because the driver contents
    // come from FakeScreenData and not from disk.
    QString MakeFile(const char* name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        return path;
    }

    QTemporaryDir folder;
    Cards cards;
    Panel panel;
    HalvernPipeServers servers{cards, panel};
    CLocalControllerPipes pipes{kStatusPipeEndpoint, HALVERN_COMMAND_PIPE, 2000};
    PromptLog prompt;
};

}  // namespace

TEST_F(PipeServerTest, SwitchDisplayReachesTheCardsAndReportsTheOutcome)
{
    auto card = std::make_shared<Card>(1, L"", 1);
    cards.list = {card};
    Start();

    // The two calls of this test differ in the ninth parameter byte alone, 1 here and 0 below, and
    // the card receives exactly that value as its command.
    SwitchDisplayTask(pipes, prompt, kTexts, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    EXPECT_EQ(card->powerCommands, (std::vector<uint32_t>{1}));
    EXPECT_EQ(prompt.lines, (std::vector<std::wstring>{L"start", L"done"}));
    EXPECT_EQ(prompt.colours, (std::vector<uint32_t>{0xD7FF, 0xD7FF}));
    EXPECT_EQ(prompt.closes, 1);

    // A card that refuses the command leaves the prompt at "start": neither "done" nor "failed" is
    // shown, but the prompt is still closed. The command did reach the card, as the added 0 in its
    // list shows.
    card->powerWorks = false;
    prompt = PromptLog{};
    SwitchDisplayTask(pipes, prompt, kTexts, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});
    EXPECT_EQ(card->powerCommands, (std::vector<uint32_t>{1, 0}));
    EXPECT_EQ(prompt.lines, (std::vector<std::wstring>{L"start"}));
    EXPECT_EQ(prompt.closes, 1);
}

// No server is started here, so the pipe cannot be opened. Both tasks show "failed" and still
// close their prompt.
TEST_F(PipeServerTest, WithoutServerTheTasksFailOnceAndEnd)
{
    SwitchDisplayTask(pipes, prompt, kTexts, {});
    EXPECT_EQ(prompt.lines, (std::vector<std::wstring>{L"start", L"failed"}));
    EXPECT_EQ(prompt.closes, 1);

    prompt = PromptLog{};
    // Two devices but one "failed" line: the task gives up at the first failure instead of
    // repeating it per device. The empty source is acceptable because no driver path is ever
    // obtained.
    const auto areas = ReadScreenAreasTask(pipes, prompt, kTexts, {EntryFor(1), EntryFor(2)}, nullptr, true);
    EXPECT_TRUE(areas.empty());
    EXPECT_EQ(prompt.lines, (std::vector<std::wstring>{L"start", L"failed"}));
    EXPECT_EQ(prompt.closes, 1);
}

TEST_F(PipeServerTest, ScreenAreasComeFromTheLoadableDriverFilesOnly)
{
    const QString good = MakeFile("screen.PDT");
    const QString other = MakeFile("screen.txt");
    cards.list = {
        std::make_shared<Card>(1, good.toStdWString(), 1),
        std::make_shared<Card>(2, other.toStdWString(), 1),             // not a driver file
        std::make_shared<Card>(3, good.toStdWString(), 0),              // driver not active
        std::make_shared<Card>(4, L"relative/screen.PDT", 1),           // not absolute
        std::make_shared<Card>(5, good.toStdWString(), 1),
    };
    Start();

    std::map<std::wstring, FakeDriverFile> files;
    // Two logic screens in one file. The box of the second spans x 2000 to 2100 and so crosses
    // 2048.
    files[good.toStdWString()] = {{FakeLogicScreen{10, 20, {FakeBox{0, 0, 64, 32}}},
                                   FakeLogicScreen{100, 20, {FakeBox{2000, 0, 100, 32}}}}};
    int releases = 0;
    // Device 9 has no card behind it. It adds no area, and like the unusable cards it does not end
    // the task for the others.
    std::vector<DeviceStatusEntry> devices = {EntryFor(1, {1, 2, 300, 400, 5}), EntryFor(2), EntryFor(3), EntryFor(4),
                                              EntryFor(5, {1, 2, 300, 400, 5}), EntryFor(9)};
    // Each call hands out a new object, which the task has to release; releases counts that
    // through a reference and so has to outlive the task.
    const auto source = [&]() -> IPhysicsScreenDataInterface* { return new FakeScreenData(files, releases); };

    // One area per logic screen: the first card's screens use the first offset pair
    // until an area is known, then the second; the box past x 2048 folds back to x 0.
    auto areas = ReadScreenAreasTask(pipes, prompt, kTexts, devices, source, false);
    // Only cards 1 and 5 pass, with two logic screens each. For the first, left is 10 + 1 and top
    // is 20 + 2 + 5, the fifth offset being added to the top; the box size 64 x 32 then gives 75
    // and 59.
    ASSERT_EQ(areas.size(), 4u);
    EXPECT_EQ(areas[0], (RECT{11, 27, 75, 59}));
    // The second pair now applies: left is 100 + 300 and top is 20 + 400 + 5. The right edge 2100
    // folds to 2100 - 2048 = 52, hence 400 + 52 = 452.
    EXPECT_EQ(areas[1], (RECT{400, 425, 452, 457}));
    EXPECT_EQ(areas[2], (RECT{310, 425, 374, 457}));
    EXPECT_EQ(areas[3], (RECT{400, 425, 452, 457}));
    // One object for each of the two usable cards, each released once.
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(prompt.closes, 1);
    EXPECT_EQ(prompt.lines, (std::vector<std::wstring>{L"start"}));

    // Union mode: one bounding area per card.
    areas = ReadScreenAreasTask(pipes, prompt, kTexts, {EntryFor(1, {1, 2, 300, 400, 5})}, source, true);
    ASSERT_EQ(areas.size(), 1u);
    // Both screens take the first offset pair here: the second ends at 100 + 1 + 52 = 153. With
    // the second pair the right edge would have been 452.
    EXPECT_EQ(areas[0], (RECT{11, 27, 153, 59}));
}

TEST_F(PipeServerTest, MonitorReadsTheStatusPipeAndRefusesShortRecords)
{
    // Filled in before the serving thread starts and left alone afterwards, so that thread can
    // read it without a lock. The reply size and the query count do change while it runs and are
    // therefore atomic.
    DeviceStatusRecord served;
    served.connected = true;
    served.deviceCount = 1;
    served.devices[0].id[0] = 7;
    served.receiversConnected = 3;
    std::atomic<size_t> replySize{kDeviceStatusRecordSize};
    std::atomic<int> queries{0};
    platform::LocalBlockServer status;
    // Opened before the thread starts, so the pipe already exists when the monitor makes its first
    // try.
    ASSERT_TRUE(status.Open(kStatusPipeEndpoint));
    std::thread serving([&] {
        status.Serve(kStatusQuerySize, [&](const Bytes& request) {
            ++queries;
            Bytes reply = EncodeDeviceStatusRecord(served);
            reply.resize(replySize);
            return request == EncodeStatusQuery() ? reply : Bytes{};
        });
    });

    struct Frame final : IMonitorFrame {
        MonitorSettings Settings() override { return {}; }
        void ApplyDeviceStatus(const DeviceStatusRecord& record) override { applied.push_back(record); }
        void SetManagerBusy(bool) override {}
        void ClearDevices() override {}
        void CloseForTimedExit() override {}
        void Trace(const std::wstring&) override {}
        std::vector<DeviceStatusRecord> applied;
    } frame;
    std::chrono::milliseconds elapsed{0};
    // Time moves only when the monitor waits, so the run does not take its 1.5 seconds in reality.
    // A true result from wait tells the monitor to stop.
    MonitorClock clock;
    clock.now = [&] { return std::chrono::system_clock::time_point{} + elapsed; };
    clock.localTime = [](std::chrono::system_clock::time_point) { return std::tm{}; };
    clock.wait = [&](std::chrono::milliseconds ms) {
        elapsed += ms;
        return elapsed >= 1500ms;
    };

    CDeviceMonitor(pipes, nullptr, frame, clock, {}).Run();
    // The zero record that opens a cycle comes first, then the served one. Further polls bring
    // equal records, which are not applied again.
    ASSERT_EQ(frame.applied.size(), 2u);
    EXPECT_TRUE(frame.applied[1] == served);
    EXPECT_EQ(frame.applied[1].receiversConnected, 3);

    // A server that answers 555 bytes: the record is refused, nothing but the zero
    // records of the cycles reaches the frame.
    CLocalControllerPipes quick{kStatusPipeEndpoint, HALVERN_COMMAND_PIPE, 100};
    replySize = kDeviceStatusRecordSize - 1;
    frame.applied.clear();
    // Without this reset the clock would still stand past 1500 ms and the first wait would end the
    // second run at once.
    elapsed = 0ms;
    queries = 0;
    CDeviceMonitor(quick, nullptr, frame, clock, {}).Run();
    // Shows that the server really was asked; otherwise a failed connection would give the same
    // zero records and the refusal would go untested.
    EXPECT_GE(queries.load(), 1);
    ASSERT_FALSE(frame.applied.empty());
    for (const DeviceStatusRecord& record : frame.applied)
        EXPECT_TRUE(record == DeviceStatusRecord{});

    // Serve runs until it is told to stop, so the request has to come before join, which would
    // otherwise wait for ever.
    status.RequestStop();
    serving.join();
}

// An absent setting and the exact text "true" give union mode. The comparison is case-sensitive,
// and a setting that is present but empty counts as not true.
TEST(ScreenAreaMode, UnionUnlessTheSettingSaysOtherwise)
{
    EXPECT_TRUE(UnionModeFor(std::nullopt));
    EXPECT_TRUE(UnionModeFor(std::wstring(L"true")));
    EXPECT_FALSE(UnionModeFor(std::wstring(L"false")));
    EXPECT_FALSE(UnionModeFor(std::wstring(L"True")));
    EXPECT_FALSE(UnionModeFor(std::wstring()));
}
