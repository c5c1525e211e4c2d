// The controller manager's pipes served over local sockets, against controllers on
// the simulated card: every command code with its request and reply bytes, the
// requests that must be refused (bad lengths, unterminated or missing paths, short
// blocks, another user's connection), and commands while cards come and go.

#include "ControlDialogFixture.h"
#include "MemorySettingsStore.h"

#include "Halvern/carddata/BoxNumberListImport.h"
#include "Halvern/carddata/ReceiverValueUpdates.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/pipes/ControllerPipeDevice.h"
#include "Halvern/pipes/HalvernPipeServers.h"
#include "Halvern/startup/SenderOffsetWriter.h"
#include "Halvern/startup/SenderScreenTableSync.h"
#include "Halvern/startup/SenderScreenTables.h"
#include "common/HalvernIds.h"
#include "common/HalvernPipe.h"
#include "platform/LocalBlockServer.h"
#include "support/Eventually.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

using namespace halvernpipe;
using Bytes = std::vector<uint8_t>;

namespace {

// Holds the controllers the servers see. Set replaces the list under the mutex while server
// threads copy it with Snapshot, so a request that already has its copy keeps its controllers
// alive after a test empties the list.
class ListOfDevices final : public IPipeDeviceList {
public:
    std::vector<PipeDevicePtr> Snapshot() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return devices;
    }
    void SetCurrentDevice(const PipeDevicePtr& device) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = device;
    }
    void Set(std::vector<PipeDevicePtr> list)
    {
        std::lock_guard<std::mutex> lock(mutex);
        devices = std::move(list);
    }
    std::mutex mutex;
    std::vector<PipeDevicePtr> devices;
    // EmptyListAndStatusPipe reads this directly, after the status reply has come back. TearDown
    // drops it too, since it would otherwise keep the controller alive.
    PipeDevicePtr current;
};

// Records the panel switches that the command pipe sets. Its flags are atomic because some tests
// poll them with no reply to wait for.
class PanelFlags final : public IPipePanelSettings {
public:
    bool FixedBrightness() const override { return fixed; }
    // With a null `codes` only the flag and the counter change, and `rgb` keeps the values of the
    // last call that brought some.
    void SetFixedBrightness(bool on, const std::array<uint16_t, 3>* codes) override
    {
        fixed = on;
        ++fixedWrites;
        if (codes)
            rgb = *codes;
    }
    void SetTimedBrightness(bool on) override { timed = on; }
    void SetAutoSwitchScreen(bool on) override { autoSwitch = on; }
    // Set from the server's threads while a test waits for them.
    std::atomic<bool> fixed{false}, timed{false}, autoSwitch{false};
    // Counts calls, not changes of value, so a test can tell a repeated "off" that was dropped
    // before it got here from one that set false again.
    std::atomic<int> fixedWrites{0};
    // Not atomic: the test that reads it first waits for the reply to a count request sent behind
    // the command on the same connection.
    std::array<uint16_t, 3> rgb{};
};

// The controller of a test, as the pipe reaches it, with the calls that reached it
// on the way to the simulated card: the first brightness code of every brightness
// change and every count of receiving cards, as each began.
class WatchedDevice final : public IPipeDevice {
public:
    // Takes a share of the wrapped controller and forwards each call to it. Key is forwarded as
    // well, so requests for the wrapped controller still queue and share under kDeviceKey.
    explicit WatchedDevice(PipeDevicePtr device) : m_device(std::move(device)) {}

    DeviceKey Key() const override { return m_device->Key(); }
    bool SwitchDriver(const std::wstring& path, bool load) override { return m_device->SwitchDriver(path, load); }
    std::optional<std::array<uint16_t, 2>> CountReceiverCards() override
    {
        // Recorded before forwarding, because the forwarded call can block on the device lock. A
        // test that holds the lock can then still see that the call has begun.
        Seen(kCount);
        return m_device->CountReceiverCards();
    }
    std::optional<uint32_t> CountFaultyBoxes() override { return m_device->CountFaultyBoxes(); }
    bool SendDriverFile(const std::wstring& path) override { return m_device->SendDriverFile(path); }
    bool SetBrightness(const std::array<uint16_t, 3>& codes) override
    {
        // Only the first of the three codes is kept. BrightnessForAll sends the same code three
        // times, so that one number identifies the request.
        Seen(codes[0]);
        return m_device->SetBrightness(codes);
    }
    bool ApplyAutoPower(uint32_t command) override { return m_device->ApplyAutoPower(command); }
    bool SetOffsets(const std::array<int16_t, 5>& offsets) override { return m_device->SetOffsets(offsets); }
    std::wstring DriverText() const override { return m_device->DriverText(); }
    int LinkState() const override { return m_device->LinkState(); }
    bool SetAllBoxesDisplayFlag(uint32_t value) override { return m_device->SetAllBoxesDisplayFlag(value); }
    bool ImportBoxSerialNumbers(bool main, const std::wstring& path) override
    {
        return m_device->ImportBoxSerialNumbers(main, path);
    }
    bool SetDisconnectLine(uint8_t value) override { return m_device->SetDisconnectLine(value); }

    // Brightness codes are unsigned 16-bit values, so -1 cannot be mistaken for one in the list of
    // calls.
    static constexpr int kCount = -1;
    // Returns a copy taken under the mutex, since server threads may still be adding calls.
    std::vector<int> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    // True once `n` calls have begun, within the wait.
    bool WaitForCalls(size_t n, std::chrono::milliseconds wait = std::chrono::seconds(10)) const
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate looks at the total so far, so calls that began before the wait count too.
        // On a time-out the result is whether the total has been reached by then.
        return m_changed.wait_for(lock, wait, [&] { return m_calls.size() >= n; });
    }

private:
    void Seen(int call)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_calls.push_back(call);
        }
        // Notified after the mutex is released, so that the woken test thread does not run
        // straight into a lock still held here.
        m_changed.notify_all();
    }
    PipeDevicePtr m_device;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<int> m_calls;
};

// One client connection: writes requests, reads replies with a bounded wait.
class Client {
public:
    // A failed connection does not throw; it leaves an invalid descriptor, which Connected
    // reports.
    explicit Client(const char* name) : m_fd(platform::ConnectLocalEndpoint(name)) {}
    bool Connected() const { return m_fd.valid(); }
    bool Send(const Bytes& bytes)
    {
        // MSG_NOSIGNAL turns a write to a connection the server has closed into a false result;
        // without it SIGPIPE would end the whole test process. A partial write counts as a failure
        // too.
        return ::send(m_fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // The next `size` bytes, or nothing when the server closed or sent nothing in time.
    std::optional<Bytes> Read(size_t size, int timeoutMs = 5000)
    {
        Bytes bytes(size);
        size_t done = 0;
        while (done < size) {
            pollfd fd{m_fd.get(), POLLIN, 0};
            // The time-out applies to each wait for more bytes, not to the whole read, so a reply
            // that trickles in may take longer than timeoutMs in all.
            if (::poll(&fd, 1, timeoutMs) <= 0)
                return std::nullopt;
            const ssize_t n = ::recv(m_fd.get(), bytes.data() + done, size - done, 0);
            if (n <= 0)
                return std::nullopt;
            // A stream socket may deliver one reply in several pieces, so the loop adds them up
            // until `size` bytes are there.
            done += static_cast<size_t>(n);
        }
        return bytes;
    }
    // Ends our side's sending; the server then closes the connection once it has
    // answered what it took.
    void EndSending() { ::shutdown(m_fd.get(), SHUT_WR); }
    // Every byte until the server closes (nothing when it stays open past the wait).
    std::optional<Bytes> ReadToEnd(int timeoutMs = 5000)
    {
        Bytes bytes;
        for (;;) {
            pollfd fd{m_fd.get(), POLLIN, 0};
            if (::poll(&fd, 1, timeoutMs) <= 0)
                return std::nullopt;
            uint8_t chunk[256];
            const ssize_t n = ::recv(m_fd.get(), chunk, sizeof chunk, 0);
            // An orderly close and a receive error both end the reading, and what came before is
            // returned. An empty result therefore means the server closed without sending
            // anything, while nullopt means it stayed open.
            if (n <= 0)
                return bytes;
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
    }
    // True when the server closed this connection (a reset counts: it closed with
    // our request unread).
    bool Closed(int timeoutMs = 5000)
    {
        // A close makes the socket readable, so poll wakes for it as it does for data. With a
        // time-out of 0 this only looks at the present state.
        pollfd fd{m_fd.get(), POLLIN, 0};
        if (::poll(&fd, 1, timeoutMs) <= 0)
            return false;
        uint8_t byte = 0;
        // If the server sent data instead, one byte of it is consumed here and the result is
        // false, so a reply still wanted must be read before this is called.
        return ::recv(m_fd.get(), &byte, 1, 0) <= 0;
    }

private:
    platform::UniqueFd m_fd;
};

// Builds a request with its code in the first word. Bytes 4 to 599 stay zero, so a field a test
// does not fill reads as 0 or as an empty text. The pattern behind them wraps at 256: byte 600
// holds 600 - 512 = 88.
Bytes Block(uint32_t code)
{
    Bytes block(kBlockSize, 0);
    PutU32(block.data(), 0, code);
    // A pattern in the rest shows which bytes a reply keeps.
    for (size_t i = 600; i < kBlockSize; ++i)
        block[i] = static_cast<uint8_t>(i);
    return block;
}

void PutKey(Bytes& block, size_t at, const std::array<uint8_t, 8>& key) { std::copy(key.begin(), key.end(), block.begin() + static_cast<std::ptrdiff_t>(at)); }

// Writes no terminator; the zeros that Block left behind the text end it. The text must fit in the
// block, as the copy checks no bounds.
void PutText(Bytes& block, size_t at, const std::string& text) { std::copy(text.begin(), text.end(), block.begin() + static_cast<std::ptrdiff_t>(at)); }

// Builds the layout of codes 1 and 7: a 16-bit length at 4 and the path from 6. The length is
// passed apart from the path so that a test can send one that does not match the text.
Bytes LengthPath(uint32_t code, const std::string& path, uint16_t length)
{
    Bytes block = Block(code);
    PutU16(block.data(), 4, length);
    PutText(block, 6, path);
    return block;
}

}  // namespace

// Builds the real chain from the command pipe down to the simulated card, with the servers created
// but not started. Tests set timing, peer check or deadline first and then call Start themselves.
class PipeServerTest : public ControlDialogFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to come first: `folder`, `core` and `model` are used from here on.
        ControlDialogFixture::SetUp();
        ipcFolder = folder / "ipc";
        std::filesystem::create_directories(ipcFolder);
        ::chmod(ipcFolder.c_str(), 0700);
        // Both servers and clients find their endpoints through this folder, which keeps the
        // sockets of a test inside its own temporary directory.
        platform::SetLocalIpcFolderOverride(ipcFolder.string() + "/");
        tables = std::make_unique<SenderScreenTables>();
        tableSync = std::make_unique<SenderScreenTableSync>(*core, state, *tables);
        values = std::make_unique<ReceiverValueUpdates>(*core, state, *tableSync);
        panelOps = std::make_unique<PanelServiceOperations>(*core, state, *tableSync, *values);
        // The controller runs its driver file as the detection cycle reports it.
        state.runMode = 1;
        state.driverLoaded = state.boardInitOk = true;
        boxCounts = std::make_unique<BoxStateCounts>(state, core->LogicScreenGroups(), scanEntries);
        offsetWriter = std::make_unique<SenderOffsetWriter>(*core, state);
        device = std::make_shared<ControllerPipeDevice>(*model, *panelOps, *boxCounts, linkSettings, *offsetWriter);
        // Filled before any server starts, so the first request already finds a controller.
        list.Set({device});
        servers = std::make_unique<HalvernPipeServers>(list, panel);
        platform::LocalBlockServer::Timing timing;
        // A short limit for a request that stops halfway, so the tests that send half a block see
        // the connection closed well within Closed's 5 s.
        timing.readTimeoutMs = 200;
        servers->SetTiming(timing);
    }
    // Takes things down in the reverse of their order of construction, because the later objects
    // hold references to the earlier ones.
    void TearDown() override
    {
        // The servers go first, since their threads use the list, the panel and the controller.
        servers.reset();
        // The list and its current device share ownership of the controller. Both let go here, so
        // that device.reset() below can destroy it while the services it refers to still exist.
        list.Set({});
        list.current.reset();
        device.reset();
        offsetWriter.reset();
        boxCounts.reset();
        panelOps.reset();
        values.reset();
        tableSync.reset();
        tables.reset();
        platform::SetLocalIpcFolderOverride("");
        ControlDialogFixture::TearDown();
    }

    // Sends the request and reads one block; a request without a reply is followed
    // by a count request, whose reply must then be the next block.
    std::optional<Bytes> Exchange(Client& client, const Bytes& request)
    {
        EXPECT_TRUE(client.Send(request));
        // Sent before anything is read, so the count's reply marks the end of the request's own
        // output. A command without a reply is recognised at once, with no need to wait out a
        // time-out.
        EXPECT_TRUE(client.Send(Block(PIPE_CMD_COUNT_RECEIVER_CARDS)));
        std::optional<Bytes> first = client.Read(kBlockSize);
        if (!first)
            return std::nullopt;
        // Code 4 is the reply to a count. Seen first after any other request, it shows that the
        // request gave no reply. When the request is itself a count, the first block is its own
        // answer and a second one must follow.
        if (GetU32(first->data(), 0) == 4 && GetU32(request.data(), 0) != PIPE_CMD_COUNT_RECEIVER_CARDS)
            return Bytes();  // no reply to the request itself
        const std::optional<Bytes> count = client.Read(kBlockSize);
        EXPECT_TRUE(count && GetU32(count->data(), 0) == 4) << "the connection goes on after the reply";
        return first;
    }

    std::filesystem::path ipcFolder;
    LinkOperationState state;
    std::unique_ptr<SenderScreenTables> tables;
    std::unique_ptr<SenderScreenTableSync> tableSync;
    std::unique_ptr<ReceiverValueUpdates> values;
    std::unique_ptr<PanelServiceOperations> panelOps;
    std::vector<ScanPortEntry> scanEntries;
    std::unique_ptr<BoxStateCounts> boxCounts;
    MemorySettings linkSettings;
    std::unique_ptr<SenderOffsetWriter> offsetWriter;
    std::shared_ptr<ControllerPipeDevice> device;
    ListOfDevices list;
    PanelFlags panel;
    // Declared last, so it would also be the first member destroyed if TearDown did not get to
    // run.
    std::unique_ptr<HalvernPipeServers> servers;
};

// Sends the rows in order over one connection and checks reply code, status and effect. The order
// matters: later rows build on what earlier ones left, such as the loaded driver, the stored
// offsets and the box kinds.
TEST_F(PipeServerTest, EveryCommandCodeRequestToReply)
{
    ASSERT_TRUE(servers->Start());
    const std::string driver = driverPath.string();
    const std::array<uint8_t, 8> otherKey = {9, 9, 9, 9, 9, 9, 9, 9};

    struct Row {
        const char* name;
        Bytes request;
        bool replies;
        uint32_t replyCode;
        uint32_t status;  // at 4 (a byte for code 7); ignored for codes without status
        // False for the receiving card count, whose bytes from 4 on hold numbers instead of a
        // status, and for rows without a reply.
        bool checkStatus;
        // May be empty. For a command without a reply it gets the request in both arguments.
        std::function<void(const Bytes& request, const Bytes& reply)> check;
    };
    // Puts the key where the command expects it, then lets `fill` set the other fields. Codes 23
    // and 49 have the key at 5, behind a flag byte at 4; codes 25, 33, 35, 37 and 41 have it at 4.
    auto keyed = [&](uint32_t code, size_t keyAt, const std::array<uint8_t, 8>& key, std::function<void(Bytes&)> fill = {}) {
        Bytes block = Block(code);
        PutKey(block, keyAt, key);
        if (fill)
            fill(block);
        return block;
    };
    // Compares request and reply from `from` to the end of the block. kept(8) covers everything
    // behind the reply code and the 32-bit status, including the pattern from byte 600.
    auto kept = [](size_t from) {
        return [from](const Bytes& request, const Bytes& reply) {
            EXPECT_TRUE(std::equal(request.begin() + static_cast<std::ptrdiff_t>(from), request.end(),
                                   reply.begin() + static_cast<std::ptrdiff_t>(from)))
                << "the request's remaining bytes are kept";
        };
    };
    // The last line board names the port the driver's data goes to.
    designfiles::PdtFile pushFile = designfiles::SamplePdt();
    const std::string push = (folder / "push.PDT").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before any request names it.
    std::ofstream(push, std::ios::binary) << designfiles::BuildPdt(pushFile).bytes;
    // Changed only after the first file was written, so the two files differ in nothing but the
    // port of the last line board.
    pushFile.lineBoards.back().socketIndex = 1001;
    const std::string elsewhere = (folder / "elsewhere.PDT").string();
    std::ofstream(elsewhere, std::ios::binary) << designfiles::BuildPdt(pushFile).bytes;
    const std::string numbers = (folder / "numbers.SNL").string();
    // Three items for three boxes, but each list is handed out by box kind, so the last item is
    // not needed.
    std::ofstream(numbers) << "<ScreenBoxSNList><Item>N1</Item><Item>N2</Item><Item>N3</Item></ScreenBoxSNList>";
    // The fixture may already have started a driver, so the switch rows compare against this count
    // and not against 0.
    const int startsBefore = startup.calls;
    std::vector<Row> rows;
    rows.push_back({"switch driver: length beyond the block", LengthPath(1, driver, 2000), false, 0, 0, false,
                    [&](const Bytes&, const Bytes&) { EXPECT_EQ(startup.calls, startsBefore); }});
    // The 5 is the length of ".gone": the length is right, and the row is refused for the missing
    // file alone.
    rows.push_back({"switch driver: missing file", LengthPath(1, driver + ".gone", static_cast<uint16_t>(driver.size() + 5)),
                    false, 0, 0, false, [&](const Bytes&, const Bytes&) { EXPECT_EQ(startup.calls, startsBefore); }});
    rows.push_back({"switch driver", LengthPath(1, driver, static_cast<uint16_t>(driver.size())), false, 0, 0, false,
                    [&](const Bytes&, const Bytes&) {
                        EXPECT_EQ(startup.calls, startsBefore + 1);
                        EXPECT_TRUE(model->DriverLoaded());
                    }});
    // The reply holds the number of controllers at 4, then the controller's key at 6 to 13 and its
    // two 16-bit counts at 14 and 16.
    rows.push_back({"count receiving cards", Block(2), true, 4, 0, false, [&](const Bytes&, const Bytes& reply) {
                        EXPECT_EQ(GetU16(reply.data(), 4), 1);
                        EXPECT_TRUE(std::equal(kDeviceKey.begin(), kDeviceKey.end(), reply.begin() + 6));
                        EXPECT_EQ(GetU16(reply.data(), 14), 3);
                        EXPECT_EQ(GetU16(reply.data(), 16), 2);
                    }});
    // The word at 4 is the number of faulty boxes here, not a status. The expected 0 means none;
    // with an empty list the answer is 255, as EmptyListAndStatusPipe shows.
    rows.push_back({"count faulty boxes", Block(3), true, 5, 0, true, kept(8)});
    // Reply code 8 has a status of one byte at 4. It replaces the first byte of the length, and
    // everything from 5 on is still the request.
    rows.push_back({"send driver file: a port the card does not have", LengthPath(7, elsewhere, static_cast<uint16_t>(elsewhere.size())),
                    true, 8, kFailed, true, [&](const Bytes& request, const Bytes& reply) {
                        EXPECT_TRUE(std::equal(request.begin() + 5, request.end(), reply.begin() + 5)) << "the path stays behind the status byte";
                    }});
    rows.push_back({"send driver file: missing file", LengthPath(7, push + ".gone", static_cast<uint16_t>(push.size() + 5)),
                    true, 8, kFailed, true, {}});
    rows.push_back({"send driver file", LengthPath(7, push, static_cast<uint16_t>(push.size())), true, 8, kDone, true,
                    [&](const Bytes&, const Bytes&) {
                        // Looks into the simulated card's memory, since the status alone would not
                        // show that the data arrived or on which port.
                        EXPECT_EQ(card->Port(1).Card(0)->Sdram().Read(0xF0000, 4), Bytes(4, 0x12)) << "the data reached the card";
                    }});
    // The flag at 4 addresses all controllers, so the unknown key does not matter. The same key
    // without the flag is refused two rows further down.
    rows.push_back({"brightness, all", keyed(23, 5, otherKey, [](Bytes& b) { b[4] = 1; PutU16(b.data(), 14, 100); PutU16(b.data(), 16, 110); PutU16(b.data(), 18, 120); }),
                    true, 24, kDone, true, kept(8)});
    rows.push_back({"brightness, by key", keyed(23, 5, kDeviceKey, [](Bytes& b) { PutU16(b.data(), 14, 90); }), true, 24, kDone, true, kept(8)});
    rows.push_back({"brightness, unknown key", keyed(23, 5, otherKey), true, 24, kFailed, true, kept(8)});
    // The field has 16 bits, but 256 no longer fits in a byte and is refused. The other two codes
    // are 0, so the first one alone causes the failure.
    rows.push_back({"brightness, code out of range", keyed(23, 5, kDeviceKey, [](Bytes& b) { PutU16(b.data(), 14, 256); }), true, 24, kFailed, true, kept(8)});
    // Command 0 at 12 switches the display off. One request has to reach both ports, so the
    // register is checked on each.
    rows.push_back({"auto power: display off", keyed(25, 4, kDeviceKey, [](Bytes& b) { PutU32(b.data(), 12, 0); }), true, 32, kDone, true,
                    [&](const Bytes& request, const Bytes& reply) {
                        kept(8)(request, reply);
                        for (int port = 0; port < 2; ++port)
                            EXPECT_EQ(card->Port(port).Card(0)->Registers(0xCA000014, 4)[3], 0x00) << port;
                    }});
    // For this code the "all" flag is the word at 16, which is why the unknown key succeeds.
    rows.push_back({"auto power: display on, all", keyed(25, 4, otherKey, [](Bytes& b) { PutU32(b.data(), 12, 1); PutU32(b.data(), 16, 1); }),
                    true, 32, kDone, true, [&](const Bytes&, const Bytes&) {
                        EXPECT_EQ(card->Port(1).Card(1)->Registers(0xCA000014, 4)[3], 0x0A);
                    }});
    rows.push_back({"auto power: unknown command", keyed(25, 4, kDeviceKey, [](Bytes& b) { PutU32(b.data(), 12, 7); }), true, 32, kFailed, true, kept(8)});
    rows.push_back({"offsets", keyed(33, 4, kDeviceKey, [](Bytes& b) {
                        // Writes 0x0101, 0x0202, 0x0303, 0x0404 and 0x0505 at 12, 14, 16, 18 and
                        // 20. All differ, so a mix-up of two fields would show in the card's
                        // memory.
                        for (uint16_t i = 0; i < 5; ++i)
                            PutU16(b.data(), 12 + 2 * i, static_cast<uint16_t>(0x0101 * (i + 1)));
                    }),
                    true, 34, kDone, true, [&](const Bytes& request, const Bytes& reply) {
                        kept(23)(request, reply);
                        // Port 0 X and Y, port 1 X and Y, row in the request; the
                        // oldest card keeps row, row, P0 Y, P0 X, P0 Y, P0 X low byte first.
                        EXPECT_EQ(card->Memory().Read(0x80000, 12),
                                  (Bytes{5, 5, 5, 5, 2, 2, 1, 1, 2, 2, 1, 1}));
                        // Port 1 Y is the fourth value, 0x0404, stored as decimal text: 4 * 256 +
                        // 4 = 1028.
                        EXPECT_EQ(linkSettings.values[OffsetSettings::Section(kDeviceKey) + L"/P1_Y_Offset"], L"1028");
                        EXPECT_EQ(model->SystemStatusCode(), 6);
                    }});
    // Runs right after the row that set the offsets, so 0x0505 is the row offset left by that
    // request.
    rows.push_back({"offsets, unknown key", keyed(33, 4, otherKey), true, 34, kFailed, true,
                    [&](const Bytes&, const Bytes&) { EXPECT_EQ(core->DialogState().offsetRow, 0x0505) << "nothing changed"; }});
    // The status takes bytes 4 to 7 of the reply, so the key moves from 4 to 8 and the text starts
    // at 16. The text field ends before byte 536, which tells whether the controller is linked.
    rows.push_back({"driver text", keyed(35, 4, kDeviceKey), true, 36, kDone, true, [&](const Bytes& request, const Bytes& reply) {
                        EXPECT_TRUE(std::equal(kDeviceKey.begin(), kDeviceKey.end(), reply.begin() + 8)) << "the key moves to 8";
                        // Built from a bare pointer, so it ends at the first zero byte; the
                        // comparison below fails if the text is not terminated where it should be.
                        const std::string text(reinterpret_cast<const char*>(reply.data() + 16));
                        // The path comes back in its canonical form, so a temporary folder reached
                        // through a symbolic link still compares equal.
                        EXPECT_EQ(text, std::filesystem::canonical(driverPath).string());
                        EXPECT_EQ(reply[536], 1) << "linked with a driver";
                        EXPECT_TRUE(std::equal(request.begin() + 537, request.end(), reply.begin() + 537));
                    }});
    rows.push_back({"driver text, unknown key", keyed(35, 4, otherKey), true, 36, kFailed, true, {}});
    // Byte 532 asks for the driver to be loaded and lies directly behind the path field.
    Bytes unterminated = keyed(37, 4, kDeviceKey, [](Bytes& b) { b[532] = 1; });
    // Fills the whole path field, 12 to 531, which is 520 bytes without a zero. A reader that ran
    // on past the field would take in the flag at 532 as well.
    std::fill(unterminated.begin() + 12, unterminated.begin() + 532, 'a');
    rows.push_back({"device driver: unterminated path", unterminated, true, 38, kFailed, true, {}});
    rows.push_back({"device driver: missing file", keyed(37, 4, kDeviceKey, [&](Bytes& b) { PutText(b, 12, driver + ".gone"); b[532] = 1; }),
                    true, 38, kFailed, true, {}});
    // The file exists here, so only the key can be the reason for the failure.
    rows.push_back({"device driver: unknown key", keyed(37, 4, otherKey, [&](Bytes& b) { PutText(b, 12, driver); b[532] = 1; }),
                    true, 38, kFailed, true, {}});
    // An empty path with the flag at 0 is a valid request: it unloads the driver, and the link
    // state drops to 0.
    rows.push_back({"device driver: without a driver file", keyed(37, 4, kDeviceKey), true, 38, kDone, true,
                    [&](const Bytes&, const Bytes&) { EXPECT_EQ(model->LinkState(), 0); }});
    // Brings the link state from 0 back to 1 with the driver loaded, so the rows after it work on
    // a linked controller again.
    rows.push_back({"device driver: load", keyed(37, 4, kDeviceKey, [&](Bytes& b) { PutText(b, 12, driver); b[532] = 1; }),
                    true, 38, kDone, true, [&](const Bytes&, const Bytes&) {
                        EXPECT_EQ(model->LinkState(), 1);
                        EXPECT_TRUE(model->DriverLoaded());
                    }});
    Bytes listUnterminated = keyed(41, 4, kDeviceKey, [](Bytes& b) { PutU32(b.data(), 20, 1); });
    // The first list's path field runs from 24 to 283, 260 bytes, and is filled without a zero.
    // The word at 20 asks for that list, so the path has to be looked at.
    std::fill(listUnterminated.begin() + 24, listUnterminated.begin() + 284, 'm');
    rows.push_back({"box display: unterminated list path", listUnterminated, true, 48, kFailed, true, {}});
    rows.push_back({"box display", keyed(41, 4, kDeviceKey, [](Bytes& b) { PutU32(b.data(), 12, 1); }), true, 48, kDone, true,
                    [&](const Bytes&, const Bytes&) {
                        // The boxes belong to the controller's state, which is read and changed
                        // here from the test's thread, so the device lock is taken as for work on
                        // the card.
                        std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
                        uint16_t kind = BoxNumberListImport::kM;
                        for (const auto& [port, box] : model->BoxesInConnectionOrder()) {
                            EXPECT_EQ(box->status.displayFlag, 10) << port;
                            // The next row's lists number the M boxes and the S boxes.
                            box->kind = kind;
                            kind = kind == BoxNumberListImport::kM ? BoxNumberListImport::kS : BoxNumberListImport::kM;
                        }
                    }});
    // Each list has a word that asks for it and a path behind that word: 20 and 24 for the first,
    // 284 and 288 for the second. Both name the same file, so the result shows how each kind of
    // box counts through it.
    rows.push_back({"box display and both lists", keyed(41, 4, kDeviceKey, [&](Bytes& b) {
                        PutU32(b.data(), 20, 1);
                        PutText(b, 24, numbers);
                        PutU32(b.data(), 284, 1);
                        PutText(b, 288, numbers);
                    }),
                    true, 48, kDone, true, [&](const Bytes&, const Bytes&) {
                        std::vector<std::wstring> texts;
                        for (const auto& [port, box] : model->BoxesInConnectionOrder())
                            texts.push_back(box->storedCardData.boxNumberText);
                        // Each kind starts at the top of its own list: the M boxes take N1 and N2,
                        // and the S box between them takes N1.
                        EXPECT_EQ(texts, (std::vector<std::wstring>{L"N1", L"N1", L"N2"})) << "M, S, M";
                    }});
    rows.push_back({"box display: a list that is missing", keyed(41, 4, otherKey, [&](Bytes& b) {
                        PutU32(b.data(), 16, 1);
                        PutU32(b.data(), 20, 1);
                        PutText(b, 24, numbers + ".gone");
                    }),
                    true, 48, kFailed, true, {}});
    // As with code 23 the flag at 4 addresses all controllers. The value, 3, stands at 13, right
    // behind the key at 5 to 12.
    rows.push_back({"disconnect line, all", keyed(49, 5, otherKey, [](Bytes& b) { b[4] = 1; b[13] = 3; }), true, 50, kDone, true, kept(8)});
    rows.push_back({"disconnect line, unknown key", keyed(49, 5, otherKey), true, 50, kFailed, true, {}});
    // The panel's switches carry no key. The three codes stand directly behind the command code,
    // at 4, 6 and 8.
    rows.push_back({"fixed brightness on", [] { Bytes b = Block(51); PutU16(b.data(), 4, 11); PutU16(b.data(), 6, 22); PutU16(b.data(), 8, 33); return b; }(),
                    false, 0, 0, false, [&](const Bytes&, const Bytes&) {
                        EXPECT_TRUE(panel.fixed);
                        EXPECT_EQ(panel.rgb, (std::array<uint16_t, 3>{11, 22, 33}));
                    }});
    rows.push_back({"fixed brightness off", Block(52), false, 0, 0, false, [&](const Bytes&, const Bytes&) { EXPECT_FALSE(panel.fixed); }});
    // The "on" row and the first "off" row made one call each, so the counter stays at 2 when the
    // switch is already off.
    rows.push_back({"fixed brightness off again changes nothing", Block(52), false, 0, 0, false,
                    [&](const Bytes&, const Bytes&) { EXPECT_EQ(panel.fixedWrites, 2); }});
    rows.push_back({"timed brightness on", Block(53), false, 0, 0, false, [&](const Bytes&, const Bytes&) { EXPECT_TRUE(panel.timed); }});
    rows.push_back({"timed brightness off", Block(54), false, 0, 0, false, [&](const Bytes&, const Bytes&) { EXPECT_FALSE(panel.timed); }});
    rows.push_back({"auto switch on", Block(55), false, 0, 0, false, [&](const Bytes&, const Bytes&) { EXPECT_TRUE(panel.autoSwitch); }});
    rows.push_back({"auto switch off", Block(56), false, 0, 0, false, [&](const Bytes&, const Bytes&) { EXPECT_FALSE(panel.autoSwitch); }});
    // An unknown code is passed over in silence; the count that Exchange sends behind it shows
    // that the connection goes on.
    rows.push_back({"unknown code", Block(99), false, 0, 0, false, {}});

    Client client(HALVERN_COMMAND_PIPE);
    ASSERT_TRUE(client.Connected());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<Bytes> reply = Exchange(client, row.request);
        // Stops the whole table, since the connection can no longer be used and the later rows
        // depend on the earlier ones.
        ASSERT_TRUE(reply.has_value()) << "the server answered";
        if (!row.replies) {
            EXPECT_TRUE(reply->empty()) << "no reply";
        } else {
            ASSERT_EQ(reply->size(), kBlockSize);
            EXPECT_EQ(GetU32(reply->data(), 0), row.replyCode);
            if (row.checkStatus) {
                // Only reply code 8 has a one-byte status. Read as a word, it would also take in
                // bytes kept from the request's path.
                EXPECT_EQ(row.replyCode == 8 ? (*reply)[4] : GetU32(reply->data(), 4), row.status);
            }
        }
        // A command without a reply has an empty block here, so the request takes its place and a
        // check can read it without a test of its own.
        if (row.check)
            row.check(row.request, reply->empty() ? row.request : *reply);
    }
}

// Asks the status pipe with and without a controller in the list, then checks how the command pipe
// answers while the list is empty.
TEST_F(PipeServerTest, EmptyListAndStatusPipe)
{
    ASSERT_TRUE(servers->Start());
    {
        Client status(HALVERN_STATUS_PIPE);
        Bytes query(kStatusRequestSize, 0);
        PutU32(query.data(), 0, PIPE_CMD_QUERY_DEVICE);
        // The first request of a connection takes up to 12 bytes of what has arrived.
        Bytes other(kStatusFirstRequestLimit, 0);
        // A full first request with a code the status pipe does not know. It is taken whole, so
        // the query behind it starts at its own first byte.
        PutU32(other.data(), 0, 4);
        ASSERT_TRUE(status.Send(other));  // not answered
        ASSERT_TRUE(status.Send(query));
        // The reply is two words, the reply code 16 and the result: 200 with a controller in the
        // list, 100 further down without one.
        EXPECT_EQ(status.Read(kStatusReplySize), (Bytes{16, 0, 0, 0, 200, 0, 0, 0}));
        EXPECT_EQ(list.current, device) << "the first device becomes the current one";
        // Emptied while the connection stays open, which shows that each query looks at the list
        // anew.
        list.Set({});
        ASSERT_TRUE(status.Send(query));
        EXPECT_EQ(status.Read(kStatusReplySize), (Bytes{16, 0, 0, 0, 100, 0, 0, 0}));
    }
    Client client(HALVERN_COMMAND_PIPE);
    // With no controller: code 7 gets no reply, keyed and all-device commands fail.
    const std::optional<Bytes> send = Exchange(client, LengthPath(7, driverPath.string(), 10));
    ASSERT_TRUE(send);
    EXPECT_TRUE(send->empty());
    for (const uint32_t code : {23u, 25u, 33u, 37u, 41u, 49u}) {
        Bytes request = Block(code);
        // Byte 4 is the "all" flag of codes 23 and 49, and the word at 16 is that of code 25.
        // Setting both for every code shows that addressing all controllers fails too when there
        // are none. For codes 33 and 37 byte 4 is merely the first byte of the key.
        request[4] = 1;
        PutU32(request.data(), 16, 1);
        const std::optional<Bytes> reply = Exchange(client, request);
        ASSERT_TRUE(reply && reply->size() == kBlockSize) << code;
        EXPECT_EQ(GetU32(reply->data(), 4), kFailed) << code;
    }
    const std::optional<Bytes> faulty = Exchange(client, Block(3));
    ASSERT_TRUE(faulty && faulty->size() == kBlockSize);
    // 255 tells "no controller to ask" apart from 0, which means that no box is faulty.
    EXPECT_EQ(GetU32(faulty->data(), 4), 255u);
}

// Checks who may use the pipes and how a request that stops short ends, and that neither keeps the
// server from serving others.
TEST_F(PipeServerTest, ShortRequestsAndOtherUsersAreRefused)
{
    ASSERT_TRUE(servers->Start());
    struct stat st {};
    ASSERT_EQ(::stat((ipcFolder / HALVERN_COMMAND_PIPE).c_str(), &st), 0);
    // Read and write for the owner alone: other accounts are kept out by the file mode before the
    // peer check is asked.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    {
        // Half a block, then silence: the server drops the connection at its read time-out.
        Client client(HALVERN_COMMAND_PIPE);
        ASSERT_TRUE(client.Send(Bytes(500, 2)));
        EXPECT_TRUE(client.Closed());
    }
    {
        Client client(HALVERN_COMMAND_PIPE);
        const std::optional<Bytes> reply = Exchange(client, Block(2));
        ASSERT_TRUE(reply && reply->size() == kBlockSize) << "the next client is served";
    }
    // Stopped before the check is replaced, so no serving thread uses the check while it changes.
    // Start then opens both pipes again.
    servers->Stop();
    const uid_t self = ::geteuid();
    // Expects a user id one above the test's own, so that the test's connections count as another
    // user's without a second account.
    servers->SetPeerCheck([self](const platform::PeerCredentials& peer) { return platform::IsTrustedPeer(peer, self + 1); });
    ASSERT_TRUE(servers->Start());
    Client stranger(HALVERN_COMMAND_PIPE);
    // The server may refuse the connection before the block is even written, so the
    // send itself can fail; what counts is that it is closed unread.
    stranger.Send(Block(2));
    EXPECT_TRUE(stranger.Closed()) << "closed unread";
    EXPECT_EQ(servers->RefusedPeers(), 1);
    // Both servers add to one number of refused connections, so this refusal makes it 2.
    Client statusStranger(HALVERN_STATUS_PIPE);
    Bytes query(kStatusRequestSize, 0);
    PutU32(query.data(), 0, PIPE_CMD_QUERY_DEVICE);
    statusStranger.Send(query);
    EXPECT_TRUE(statusStranger.Closed());
    EXPECT_EQ(servers->RefusedPeers(), 2);
}

// Two clients keep asking while the test takes the card off the bus and the controller off the
// list 40 times. Which state a request meets is left to chance, so only the number of replies is
// checked, not what they say.
TEST_F(PipeServerTest, CommandsWhileCardsComeAndGo)
{
    ASSERT_TRUE(servers->Start());
    constexpr int kRounds = 40;
    auto clientWork = std::async(std::launch::async, [&] {
        int answered = 0;
        Client client(HALVERN_COMMAND_PIPE);
        for (int i = 0; i < kRounds; ++i) {
            Bytes text = Block(35);
            PutKey(text, 4, kDeviceKey);
            Bytes brightness = Block(23);
            brightness[4] = 1;
            // Three requests a round: a count, which works the card, a brightness for all
            // controllers and a driver text by key. Each one's reply is read before the next is
            // sent.
            for (const Bytes& request : {Block(2), brightness, text}) {
                // Once the connection is gone the rest cannot be sent either. The smaller total
                // then fails the comparison at the end.
                if (!client.Send(request))
                    return answered;
                if (client.Read(kBlockSize))
                    ++answered;
            }
        }
        return answered;
    });
    auto statusWork = std::async(std::launch::async, [&] {
        int answered = 0;
        Client client(HALVERN_STATUS_PIPE);
        Bytes query(kStatusRequestSize, 0);
        PutU32(query.data(), 0, PIPE_CMD_QUERY_DEVICE);
        for (int i = 0; i < kRounds; ++i)
            if (client.Send(query) && client.Read(kStatusReplySize))
                ++answered;
        return answered;
    });
    // Cards arrive and leave meanwhile: the card goes off the bus and the controller
    // off the list, then both come back.
    for (int i = 0; i < kRounds; ++i) {
        bus->Unplug(0);
        list.Set({});
        // The card is back on the bus before the controller is back on the list, the reverse of
        // how they left.
        bus->Replug(0);
        list.Set({device});
    }
    // Waits with a limit first, so that a hang is reported under its own name and not as a test
    // that stands still in get().
    ASSERT_EQ(clientWork.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "deadlock";
    ASSERT_EQ(statusWork.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "deadlock";
    // 3 * 40 = 120. A reply with a failed status counts as well, because a command that finds no
    // controller must still be answered.
    EXPECT_EQ(clientWork.get(), 3 * kRounds) << "every command got its reply";
    EXPECT_EQ(statusWork.get(), kRounds);
}

// Shows that the status pipe decides by the first 32-bit word of a request and takes the bytes
// behind it only if they have already arrived.
TEST_F(PipeServerTest, StatusRequestIsItsWord)
{
    std::string error;
    ASSERT_TRUE(servers->Start(&error)) << error;
    const Bytes answer{16, 0, 0, 0, 200, 0, 0, 0};
    const Bytes word{9, 0, 0, 0};
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes all;
        for (const Bytes& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Step {
        Bytes write;     // one write on the connection
        size_t answers;  // what it is answered with, read before the next write
    };
    // In the third row the 16 bytes split into 12 and 4, which makes two answers. In the fifth the
    // bare word is the first request, so the 12 bytes that follow split into 8 and 4 and again
    // make two.
    const struct {
        const char* name;
        std::vector<Step> steps;
    } rows[] = {
        {"a bare 32-bit request", {{word, 1}}},
        {"two bare requests", {{word, 1}, {word, 1}}},
        // The first request takes up to 8 bytes behind its word, a later one 4.
        {"first request of 12 bytes, then a word in the same write", {{join({word, Bytes(8, 0xAA), word}), 2}}},
        {"the project's 8-byte requests", {{join({word, Bytes(4, 0)}), 1}, {join({word, Bytes(4, 0)}), 1}}},
        {"a later request of 8 bytes, then a word", {{word, 1}, {join({word, Bytes(4, 0xAA), word}), 2}}},
        {"an unknown code is not answered", {{join({Bytes{4, 0, 0, 0}, Bytes(8, 0), word}), 1}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Client status(HALVERN_STATUS_PIPE);
        ASSERT_TRUE(status.Connected());
        for (size_t i = 0; i < row.steps.size(); ++i) {
            ASSERT_TRUE(status.Send(row.steps[i].write));
            // The last write's answers are left for ReadToEnd, which also catches any answer too
            // many.
            if (i + 1 == row.steps.size())
                break;
            // Reading the answers before the next write keeps the two writes apart. Otherwise the
            // server could find the bytes of both at once and split them differently.
            for (size_t n = 0; n < row.steps[i].answers; ++n)
                EXPECT_EQ(status.Read(kStatusReplySize), answer);
        }
        // The last write's answers, and nothing else, come before the server closes.
        status.EndSending();
        const std::optional<Bytes> rest = status.ReadToEnd();
        ASSERT_TRUE(rest.has_value()) << "the server answered without waiting for more bytes";
        // An answer has 8 bytes, so two expected answers must make exactly 16; one too few or too
        // many fails here.
        ASSERT_EQ(rest->size(), row.steps.back().answers * kStatusReplySize);
        for (size_t at = 0; at < rest->size(); at += kStatusReplySize)
            EXPECT_TRUE(std::equal(answer.begin(), answer.end(), rest->begin() + static_cast<std::ptrdiff_t>(at)));
    }
}

// Three idle connections stay open while 100 clients ask at the same time, and all of those must
// be answered.
TEST_F(PipeServerTest, IdleClientsDelayNoOtherClient)
{
    platform::LocalBlockServer::Timing timing;
    timing.readTimeoutMs = 200;
    // The limit for a client that has sent nothing yet. It is apart from readTimeoutMs, which is
    // for a request that has begun and stops halfway.
    timing.firstRequestTimeoutMs = 300;
    servers->SetTiming(timing);
    ASSERT_TRUE(servers->Start());
    // Clients that connect first and send nothing, or half a block.
    Client idleCommand(HALVERN_COMMAND_PIPE);
    Client idleStatus(HALVERN_STATUS_PIPE);
    Client halfBlock(HALVERN_COMMAND_PIPE);
    ASSERT_TRUE(halfBlock.Send(Bytes(500, 2)));
    // Then many at once, each on its own thread, as players and design tools would.
    constexpr int kClients = 100;
    std::vector<std::future<bool>> work;
    for (int i = 0; i < kClients; ++i)
        work.push_back(std::async(std::launch::async, [i] {
            // Every fourth client uses the status pipe, which makes 25 there and 75 on the command
            // pipe.
            if (i % 4 == 0) {
                Client status(HALVERN_STATUS_PIPE);
                Bytes query(kStatusRequestSize, 0);
                PutU32(query.data(), 0, PIPE_CMD_QUERY_DEVICE);
                const std::optional<Bytes> reply = status.Send(query) ? status.Read(kStatusReplySize, 5000) : std::nullopt;
                return reply && GetU32(reply->data(), 0) == kStatusReplyCode;
            }
            Client client(HALVERN_COMMAND_PIPE);
            const std::optional<Bytes> reply = client.Send(Block(2)) ? client.Read(kBlockSize, 5000) : std::nullopt;
            return reply && GetU32(reply->data(), 0) == 4;
        }));
    int answered = 0;
    // get() waits for each client in turn, so all 100 have finished before the idle connections
    // are looked at.
    for (std::future<bool>& one : work)
        answered += one.get() ? 1 : 0;
    EXPECT_EQ(answered, kClients) << "every client is answered, long before the idle time-out";
    // A silent client is dropped at the first-request deadline, not at the idle time-out.
    EXPECT_TRUE(idleCommand.Closed());
    EXPECT_TRUE(idleStatus.Closed());
    EXPECT_TRUE(halfBlock.Closed());
}

// Clients of the same user that connect and then send nothing, before their first
// request or after an answer, hold no place that a working client needs: a client
// beside them is answered within the player's 2 s, and when more of them wait than
// the server keeps, the one silent the longest is closed to make room.
TEST_F(PipeServerTest, SilentClientsGiveUpTheirPlace)
{
    const struct {
        const char* name;
        int silent;
        bool answeredFirst;  // each asks once and then stays silent
        // With 40 silent clients and 16 places the server has to close some. The other rows keep
        // the default and check only that the working client is answered.
        size_t kept;         // connections the server keeps waiting (0: its default)
    } rows[] = {
        {"64 silent clients", 64, false, 0},
        {"200 silent clients", 200, false, 0},
        {"64 clients silent after an answer", 64, true, 0},
        {"more silent clients than the server keeps", 40, false, 16},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh Timing replaces the 200 ms read time-out of SetUp, so the silent clients are not
        // simply cleared away by a limit shortened for tests.
        platform::LocalBlockServer::Timing timing;  // the time-outs a running controller manager has
        if (row.kept != 0)
            timing.maxWaiting = row.kept;
        servers->SetTiming(timing);
        ASSERT_TRUE(servers->Start());
        // Declared inside the loop and ahead of the working client, so the silent connections stay
        // open until the row's server has stopped.
        std::vector<std::unique_ptr<Client>> silent;
        for (int i = 0; i < row.silent; ++i) {
            silent.push_back(std::make_unique<Client>(HALVERN_COMMAND_PIPE));
            ASSERT_TRUE(silent.back()->Connected()) << i;
            if (row.answeredFirst) {
                ASSERT_TRUE(silent.back()->Send(Block(PIPE_CMD_COUNT_FAULTY_BOXES)));
                ASSERT_TRUE(silent.back()->Read(kBlockSize)) << i;
            }
        }
        Client working(HALVERN_COMMAND_PIPE);
        ASSERT_TRUE(working.Send(Block(PIPE_CMD_COUNT_RECEIVER_CARDS)));
        const std::optional<Bytes> reply = working.Read(kBlockSize, 2000);
        ASSERT_TRUE(reply) << "answered within the player's time-out";
        EXPECT_EQ(GetU32(reply->data(), 0), 4u);
        if (row.kept != 0) {
            EXPECT_TRUE(silent.front()->Closed()) << "the one silent the longest made room";
            // Waits 0 ms, so it only asks whether the connection is closed now and does not sit
            // until a time-out would close it.
            EXPECT_FALSE(silent.back()->Closed(0)) << "a newer one waits on";
        }
        // Each row needs its own timing, which is set before Start, so the server is stopped
        // between rows.
        servers->Stop();
    }
}

namespace {

using testsupport::Eventually;

// Sets all three codes to one value, which lets a test recognise the request later by the first
// code alone. The "all" flag makes a key unnecessary.
Bytes BrightnessForAll(uint16_t code)
{
    Bytes block = Block(PIPE_CMD_SET_BRIGHTNESS);
    block[brightness::kAllAt] = 1;
    for (const size_t at : brightness::kCodesAt)
        PutU16(block.data(), at, code);
    return block;
}

}  // namespace

// While the card is held by a long transaction (the device lock, as a driver switch
// or a send holds it), requests queue for it. Those whose clients close meanwhile
// are left undone, and the one client still waiting is answered right after the
// transaction that held the card: nobody's gone request stands in front of it.
TEST_F(PipeServerTest, RequestsOfClientsThatHaveGoneAreLeftUndone)
{
    auto watched = std::make_shared<WatchedDevice>(device);
    list.Set({watched});
    ASSERT_TRUE(servers->Start());
    // The mutex is recursive only for the thread that holds it, so the server's threads block here
    // until the test lets go.
    std::unique_lock<std::recursive_mutex> cardHeld(core->DeviceLock());
    Client first(HALVERN_COMMAND_PIPE);
    ASSERT_TRUE(first.Send(BrightnessForAll(10)));
    // The first request must have its turn before the others are sent; only then is it certain
    // that they queue behind it.
    ASSERT_TRUE(watched->WaitForCalls(1)) << "the first request works the card";
    {
        std::vector<std::unique_ptr<Client>> gone;
        for (uint16_t code = 11; code <= 20; ++code) {
            gone.push_back(std::make_unique<Client>(HALVERN_COMMAND_PIPE));
            ASSERT_TRUE(gone.back()->Send(BrightnessForAll(code)));
        }
        // Without this wait a client could close before the server had read its request, and the
        // test would not show that a request already queued is dropped.
        ASSERT_TRUE(Eventually([&] { return servers->Dispatcher().Turns().Waiting(kDeviceKey) == 10; }))
            << "all ten wait for the card";
    }  // then they close, as players do at their time-out
    Client waiting(HALVERN_COMMAND_PIPE);
    ASSERT_TRUE(waiting.Send(BrightnessForAll(99)));
    cardHeld.unlock();

    const std::optional<Bytes> reply = waiting.Read(kBlockSize);
    ASSERT_TRUE(reply) << "the client still waiting is answered";
    EXPECT_EQ(GetU32(reply->data(), 0), 24u);
    EXPECT_EQ(GetU32(reply->data(), kStatusAt), kDone);
    ASSERT_TRUE(first.Read(kBlockSize));
    // Had the ten gone requests been carried out, 11 to 20 would stand between these two. The
    // first one stays because it had begun before the others came.
    EXPECT_EQ(watched->Calls(), (std::vector<int>{10, 99})) << "no brightness of a client that had gone";
    // One receiving card on each port: the brightness of the last client must have reached both,
    // after that of the first.
    for (sim::SimulatedReceiverCard* receiver : {card->Port(0).Card(0), card->Port(1).Card(1)})
        EXPECT_EQ(receiver->Register32(ledcard::kRegisterBrightness) & 0xFF, 99u);
}

// A client that stays connected but whose request cannot get the card within the
// queue deadline is closed unanswered, so a queue behind a long transaction drains;
// requests that work no card (the panel's switches) are not held by the card at all.
TEST_F(PipeServerTest, QueueDeadlineAndABusyCard)
{
    // Set before Start, and short enough that the queued request runs out of time well within
    // Closed's 5 s.
    servers->Dispatcher().SetQueueDeadline(std::chrono::milliseconds(300));
    ASSERT_TRUE(servers->Start());
    std::unique_lock<std::recursive_mutex> cardHeld(core->DeviceLock());
    auto watched = std::make_shared<WatchedDevice>(device);
    list.Set({watched});
    Client first(HALVERN_COMMAND_PIPE);
    ASSERT_TRUE(first.Send(BrightnessForAll(10)));
    ASSERT_TRUE(watched->WaitForCalls(1)) << "the first request works the card";
    Client queued(HALVERN_COMMAND_PIPE);
    ASSERT_TRUE(queued.Send(BrightnessForAll(11)));
    Client switches(HALVERN_COMMAND_PIPE);
    ASSERT_TRUE(switches.Send(Block(PIPE_CMD_TIMER_LUM_ON)));

    // The lock is still held at this point, so the connection can only have been closed by the
    // deadline, not by the card becoming free.
    EXPECT_TRUE(queued.Closed()) << "given up at its deadline while the card was still held";
    EXPECT_TRUE(Eventually([&] { return panel.timed.load(); })) << "the panel's switch did not wait for the card";
    cardHeld.unlock();
    // The first request has waited for the card longer than 300 ms by now and still succeeds: the
    // deadline applies to waiting for a turn, not to a request that already has it.
    const std::optional<Bytes> reply = first.Read(kBlockSize);
    ASSERT_TRUE(reply);
    EXPECT_EQ(GetU32(reply->data(), kStatusAt), kDone);
}

// Counts of the receiving cards asked for while one is under way take that one's
// answer: one count of the card answers every client.
TEST_F(PipeServerTest, CountsAskedTogetherShareOneCount)
{
    auto watched = std::make_shared<WatchedDevice>(device);
    list.Set({watched});
    ASSERT_TRUE(servers->Start());
    std::unique_lock<std::recursive_mutex> cardHeld(core->DeviceLock());
    std::vector<std::unique_ptr<Client>> clients;
    clients.push_back(std::make_unique<Client>(HALVERN_COMMAND_PIPE));
    ASSERT_TRUE(clients.back()->Send(Block(PIPE_CMD_COUNT_RECEIVER_CARDS)));
    // The count must be under way before the other nine ask, since there is nothing to share until
    // then.
    ASSERT_TRUE(watched->WaitForCalls(1)) << "the first count works the card";
    for (int i = 0; i < 9; ++i) {
        clients.push_back(std::make_unique<Client>(HALVERN_COMMAND_PIPE));
        ASSERT_TRUE(clients.back()->Send(Block(PIPE_CMD_COUNT_RECEIVER_CARDS)));
    }
    // The client that started the count is included: 1 + 9 = 10. The lock is released only after
    // that, because a request arriving after the count had ended would start a second one.
    ASSERT_TRUE(Eventually([&] { return servers->Dispatcher().Counts().Sharing(kDeviceKey) == 10; }))
        << "all ten share the count under way";
    cardHeld.unlock();
    for (size_t i = 0; i < clients.size(); ++i) {
        const std::optional<Bytes> reply = clients[i]->Read(kBlockSize);
        ASSERT_TRUE(reply) << i;
        EXPECT_EQ(GetU16(reply->data(), 4), 1) << i;
        EXPECT_EQ(GetU16(reply->data(), 14), 3) << i;
        EXPECT_EQ(GetU16(reply->data(), 16), 2) << i;
    }
    // Ten clients read the same numbers above, but the controller was asked only once.
    EXPECT_EQ(watched->Calls(), (std::vector<int>{WatchedDevice::kCount})) << "one count for all ten";
}

// A command without a reply is carried out although its client closes right after
// sending it, as the player's monitor does with the panel's switches.
TEST_F(PipeServerTest, CommandsWithoutAReplyOutliveTheirClient)
{
    ASSERT_TRUE(servers->Start());
    Bytes fixed = Block(PIPE_CMD_FIXED_LUM_ON);
    for (int i = 0; i < 3; ++i)
        PutU16(fixed.data(), fixedlum::kRgbAt[i], 77);
    const struct {
        const char* name;
        Bytes request;
        // A reference to the panel's own flag. With no reply to wait for, polling the flag is how
        // the test learns that the command was carried out.
        std::atomic<bool>& flag;
    } rows[] = {
        {"fixed brightness on", fixed, panel.fixed},
        {"timed brightness on", Block(PIPE_CMD_TIMER_LUM_ON), panel.timed},
        {"automatic screen switch on", Block(PIPE_CMD_AUTO_SWITCH_SCREEN_ON), panel.autoSwitch},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        {
            // The inner scope closes the connection straight after the send, before the server
            // need have read the request.
            Client client(HALVERN_COMMAND_PIPE);
            ASSERT_TRUE(client.Send(row.request));
        }
        EXPECT_TRUE(Eventually([&] { return row.flag.load(); }));
    }
    // The fixed brightness reached the card too; a count on the same card comes after it.
    Client client(HALVERN_COMMAND_PIPE);
    ASSERT_TRUE(client.Send(Block(PIPE_CMD_COUNT_RECEIVER_CARDS)));
    ASSERT_TRUE(client.Read(kBlockSize));
    EXPECT_EQ(card->Port(0).Card(0)->Register32(ledcard::kRegisterBrightness) & 0xFF, 77u);
}

// Checks that a power switch fails while no port has a power card, and that one on a single port
// is enough for it to succeed.
TEST_F(PipeServerTest, PowerSwitchNeedsAPowerCard)
{
    ASSERT_TRUE(servers->Start());
    Client client(HALVERN_COMMAND_PIPE);
    auto power = [&](uint32_t command) {
        Bytes block = Block(PIPE_CMD_AUTO_POWER);
        PutKey(block, autopower::kKeyAt, kDeviceKey);
        PutU32(block.data(), autopower::kCommandAt, command);
        EXPECT_TRUE(client.Send(block));
        const std::optional<Bytes> reply = client.Read(kBlockSize);
        EXPECT_EQ(reply ? GetU32(reply->data(), 0) : 0u, 32u);
        return reply ? GetU32(reply->data(), kStatusAt) : 0u;
    };
    // Counts the packets passed on through the card. Comparing the count before and after shows
    // what a failed command did on the bus.
    auto passed = [&] { return card->ServiceCount(ledcard::kServicePassPacket); };
    for (const uint32_t command : {2u, 3u}) {
        SCOPED_TRACE(command);
        const int before = passed();
        EXPECT_EQ(power(command), kFailed) << "no power card on either port";
        // Four packets over two ports, two for each port.
        EXPECT_EQ(passed() - before, 4) << "the power card's information read on each port, nothing written";
    }
    // Added to port 1 only, while the controller is linked; the next command finds it without a
    // new start.
    auto& powerCard = card->Port(1).AddPowerCard();
    EXPECT_EQ(power(3), kDone);
    // Commands 3 and 2 write the same place and differ in its second byte, 0xFF here and 0x00
    // after the next command.
    EXPECT_EQ(powerCard.Flash().Read(0x227000, 4), (Bytes{0x80, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(power(2), kDone);
    EXPECT_EQ(powerCard.Flash().Read(0x227000, 4), (Bytes{0x80, 0x00, 0xFF, 0xFF}));
}

// Uses a bare block server with 4-byte requests and an echoing handler to show what an exception
// from the handler does to the server and its connections.
TEST_F(PipeServerTest, AFaultInARequestEndsTheServer)
{
    platform::LocalBlockServer server;
    // Opened before the serving thread starts, so the clients below can connect whether or not
    // Serve is already running.
    ASSERT_TRUE(server.Open("faulty"));
    auto serving = std::async(std::launch::async, [&] {
        server.Serve(4, [](const Bytes& request) -> Bytes {
            if (request[0] == 1)
                throw std::runtime_error("broken request");
            return request;
        });
    });
    // Connects and stays silent, to show that a connection with no part in the fault is closed as
    // well.
    Client other("faulty");
    Client client("faulty");
    ASSERT_TRUE(client.Send({2, 0, 0, 0}));
    // An ordinary request is answered first, so the end that follows comes from the second one.
    EXPECT_EQ(client.Read(4), (Bytes{2, 0, 0, 0}));
    ASSERT_TRUE(client.Send({1, 0, 0, 0}));
    // Serve blocks for as long as it serves, so a future that becomes ready means that Serve has
    // come to an end.
    ASSERT_EQ(serving.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // std::async keeps an exception that leaves its function, and get() throws it again in this
    // thread.
    EXPECT_THROW(serving.get(), std::runtime_error) << "the fault reaches the server's caller";
    EXPECT_TRUE(other.Closed()) << "and every connection ends with the server";
}
