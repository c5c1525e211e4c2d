// The requests of the screen-control dialogs laid out by hand and read by the
// controller manager's own decoder, and one command's run behind the prompt against
// servers that answer done, not done, short, late or not at all.

#include "ScreenControlSupport.h"

#include "Halvern/pipes/PipeCommandDispatcher.h"
#include "Ostrelle/screen_control/ModalPromptRunner.h"
#include "Ostrelle/screen_control/ScreenCommandRecords.h"
#include "Ostrelle/screen_control/ScreenCommandTask.h"
#include "common/HalvernIds.h"
#include "platform/LocalBlockServer.h"
#include "platform/LocalIpc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <mutex>
#include <thread>

using namespace ostrelle;
using namespace screentest;
using Bytes = std::vector<uint8_t>;

namespace {

// Checks screen commands from their bytes up to their run over a pipe. The first test compares
// each encoded request with a block written by hand, then passes it to a real
// PipeCommandDispatcher whose device and settings are fakes that note what they were told. The
// CommandRunTest fixture serves the command pipe on a thread of its own, with a handler chosen by
// the test, and compares the result, the prompt's lines and the recorded pauses. That thread must
// be joined before anything its handler refers to goes away. The last test runs the real modal
// prompt runner and checks which thread the task is on.
const DeviceId kId = {0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x71};

// What the controller manager's decoder handed the controller.
class DecodedDevice final : public IPipeDevice {
public:
    // Requests that carry kId therefore name this device.
    DeviceKey Key() const override { return kId; }
    bool SwitchDriver(const std::wstring& path, bool load) override
    {
        // Calls are kept as text in the order they arrive, so comparing the list checks the
        // arguments, the number of calls and their order together. An empty path leaves two
        // spaces, as in "driver  off".
        calls.push_back(L"driver " + path + (load ? L" on" : L" off"));
        return true;
    }
    std::optional<std::array<uint16_t, 2>> CountReceiverCards() override { return std::nullopt; }
    std::optional<uint32_t> CountFaultyBoxes() override { return std::nullopt; }
    bool SendDriverFile(const std::wstring&) override { return false; }
    bool SetBrightness(const std::array<uint16_t, 3>& c) override
    {
        calls.push_back(L"brightness " + std::to_wstring(c[0]) + L"," + std::to_wstring(c[1]) + L"," + std::to_wstring(c[2]));
        return true;
    }
    bool ApplyAutoPower(uint32_t command) override
    {
        calls.push_back(L"power " + std::to_wstring(command));
        return true;
    }
    bool SetOffsets(const std::array<int16_t, 5>& o) override
    {
        // Writes the five values in the order the device receives them, which is not the order on
        // the wire: a request for 0x0102, 3, 0x0800, 5, 6 is noted as "offsets 6 258 3 2048 5".
        std::wstring text = L"offsets";
        for (int16_t v : o)
            text += L" " + std::to_wstring(v);
        calls.push_back(text);
        return true;
    }
    std::wstring DriverText() const override { return {}; }
    int LinkState() const override { return 0; }
    bool SetAllBoxesDisplayFlag(uint32_t value) override
    {
        calls.push_back(L"display " + std::to_wstring(value));
        return true;
    }
    bool ImportBoxSerialNumbers(bool main, const std::wstring& path) override
    {
        calls.push_back(std::wstring(main ? L"list M " : L"list S ") + path);
        return true;
    }
    bool SetDisconnectLine(uint8_t value) override
    {
        calls.push_back(L"break line " + std::to_wstring(value));
        return true;
    }
    std::vector<std::wstring> calls;
};

class OneDevice final : public IPipeDeviceList {
public:
    // Hands out the same shared device on each call, so the test can read through its own pointer
    // what the dispatcher did to it.
    std::vector<PipeDevicePtr> Snapshot() override { return {device}; }
    void SetCurrentDevice(const PipeDevicePtr&) override {}
    std::shared_ptr<DecodedDevice> device = std::make_shared<DecodedDevice>();
};

class Flags final : public IPipePanelSettings {
public:
    bool FixedBrightness() const override { return fixed; }
    void SetFixedBrightness(bool on, const std::array<uint16_t, 3>* codes) override
    {
        // The codes may be null; rgb then keeps its earlier value.
        fixed = on;
        if (codes)
            rgb = *codes;
    }
    void SetTimedBrightness(bool on) override { timed = on; }
    void SetAutoSwitchScreen(bool) override {}
    bool fixed = false, timed = false;
    std::array<uint16_t, 3> rgb{};
};

// A block of zeros with the given bytes set.
Bytes Golden(const std::map<size_t, uint8_t>& set)
{
    // The block has the full size, so comparing it with an encoded request also proves that the
    // bytes not named in the map are zero and that the length is right.
    Bytes block(halvernpipe::kBlockSize, 0);
    for (const auto& [at, value] : set)
        block[at] = value;
    return block;
}

// Adds the controller id to a map of expected bytes, starting at the given offset. Zero bytes of
// the id are skipped, since Golden fills with zeros anyway: with offset 4, byte 4 stays 0 and 0x0A
// lands at byte 5.
std::map<size_t, uint8_t> WithId(size_t at, std::map<size_t, uint8_t> set)
{
    for (size_t i = 0; i < 8; ++i)
        if (kId[i] != 0)
            set[at + i] = kId[i];
    return set;
}

}  // namespace

TEST(ScreenCommandBytes, EveryRequestOfTheDialogsAsTheControllerManagerReadsIt)
{
    QTemporaryDir folder;
    const std::string list0 = folder.filePath("port0.SNL").toStdString();
    const std::string list1 = folder.filePath("port1.SNL").toStdString();
    const std::string driver = folder.filePath("screen.PDT").toStdString();
    // The files must exist, because the expected calls are built with std::filesystem::canonical,
    // which throws for a missing path.
    for (const std::string& file : {list0, list1, driver})
        std::ofstream(file) << "x";
    // Byte 12 switches the correction on; bytes 20 and 284 mark the first and second list as
    // valid, with their paths from 24 and 288. The field from 24 ends at 284, so it holds 260
    // bytes, and a path of 260 characters leaves no room for a closing zero. That is why the row
    // with 260 letters expects neither mark nor path.
    std::map<size_t, uint8_t> bpv = WithId(4, {{0, 41}, {12, 1}, {20, 1}, {284, 1}});
    // One loop serves both paths because port0.SNL and port1.SNL are equally long; names of
    // different lengths would need a loop each.
    for (size_t i = 0; i < list0.size(); ++i) {
        bpv[24 + i] = static_cast<uint8_t>(list0[i]);
        bpv[288 + i] = static_cast<uint8_t>(list1[i]);
    }
    std::map<size_t, uint8_t> association = WithId(4, {{0, 37}, {532, 1}});
    for (size_t i = 0; i < driver.size(); ++i)
        association[12 + i] = static_cast<uint8_t>(driver[i]);

    // A row is checked in both directions: encoded must equal golden, and the dispatcher must turn
    // the same bytes into the listed calls. A replyCode of 0 means the reply must be empty.
    struct Row {
        const char* name;
        Bytes encoded;
        Bytes golden;
        uint32_t replyCode;  // 0: none
        std::vector<std::wstring> calls;
    };
    // Numbers wider than a byte go low byte first: 300 is 0x012C, so the row for 51 has 0x2C at
    // byte 8 and 1 at byte 9. In request 23 byte 4 selects every controller and moves the id to
    // byte 5, and the row that sets it expects the id's bytes to stay zero. The driver association
    // rows dereference an optional, so their path must fit its field.
    const std::vector<Row> rows = {
        {"23 one controller", EncodeSetBrightness(false, kId, {102, 64, 128}),
         Golden(WithId(5, {{0, 23}, {14, 102}, {16, 64}, {18, 128}})), 24, {L"brightness 102,64,128"}},
        {"23 every controller, no key", EncodeSetBrightness(true, kId, {1, 2, 3}),
         Golden({{0, 23}, {4, 1}, {14, 1}, {16, 2}, {18, 3}}), 24, {L"brightness 1,2,3"}},
        // P0 X 0x0102, P0 Y 3, P1 X 0x0800, P1 Y 5, row 6 on the wire in that order;
        // the controller's device takes the row first.
        {"33 offsets", EncodeSetOffsets(kId, {0x0102, 3, 0x0800, 5, 6}),
         Golden(WithId(4, {{0, 33}, {12, 0x02}, {13, 0x01}, {14, 3}, {17, 0x08}, {18, 5}, {20, 6}})), 34,
         {L"offsets 6 258 3 2048 5"}},
        {"25 screen on", EncodeScreenPower(kId, 1, false), Golden(WithId(4, {{0, 25}, {12, 1}})), 32, {L"power 1"}},
        {"25 power off, every controller", EncodeScreenPower(kId, 2, true), Golden(WithId(4, {{0, 25}, {12, 2}, {16, 1}})), 32,
         {L"power 2"}},
        {"37 driver association", *EncodeDriverAssociation(kId, driver, true), Golden(association), 38,
         {L"driver " + std::filesystem::canonical(driver).wstring() + L" on"}},
        {"37 without driver file", *EncodeDriverAssociation(kId, "", false), Golden(WithId(4, {{0, 37}})), 38, {L"driver  off"}},
        {"41 correction on with both lists", EncodeBoxCorrection(kId, true, list0, list1), Golden(bpv), 48,
         {L"display 1", L"list M " + std::filesystem::canonical(list0).wstring(),
          L"list S " + std::filesystem::canonical(list1).wstring()}},
        {"41 off, a list past its field is not valid", EncodeBoxCorrection(kId, false, std::string(260, 'a'), ""),
         Golden(WithId(4, {{0, 41}})), 48, {L"display 0"}},
        {"49 break line", EncodeBreakLineMode(kId, 48), Golden(WithId(5, {{0, 49}, {13, 48}})), 50, {L"break line 48"}},
        {"51 fixed on", EncodeFixedBrightness(true, {11, 22, 300}), Golden({{0, 51}, {4, 11}, {6, 22}, {8, 0x2C}, {9, 1}}), 0,
         {L"brightness 11,22,300"}},
        {"52 fixed off", EncodeFixedBrightness(false, {11, 22, 33}), Golden({{0, 52}, {4, 11}, {6, 22}, {8, 33}}), 0, {}},
        {"53 timed on", EncodeTimedBrightness(true), Golden({{0, 53}}), 0, {}},
        {"54 timed off", EncodeTimedBrightness(false), Golden({{0, 54}}), 0, {}},
    };
    OneDevice devices;
    Flags flags;
    // One dispatcher and one Flags object serve all rows, so settings carry over from row to row.
    // The rows that switch fixed and timed brightness off must come after those that switch them
    // on for the check below the loop to hold.
    PipeCommandDispatcher dispatcher(devices, flags);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.encoded, row.golden);
        // The device is shared by the rows, so its list is emptied first; otherwise the calls of
        // earlier rows would be compared too.
        devices.device->calls.clear();
        const Bytes reply = dispatcher.Command(row.encoded);
        if (row.replyCode == 0) {
            EXPECT_TRUE(reply.empty());
        } else {
            EXPECT_TRUE(ReplyDone(reply, row.replyCode)) << "the controller manager took it";
        }
        EXPECT_EQ(devices.device->calls, row.calls);
    }
    EXPECT_TRUE(flags.timed == false && flags.fixed == false) << "the last rows switched both off again";

    // A driver path that does not fit its field gives no request at all.
    EXPECT_FALSE(EncodeDriverAssociation(kId, std::string(520, 'p'), true).has_value());
    // The path starts at byte 12 and the flag after it is at 532, which leaves 520 bytes: 519
    // characters and a closing zero just fit, 520 characters do not.
    EXPECT_TRUE(EncodeDriverAssociation(kId, std::string(519, 'p'), true).has_value());
}

namespace {

// A command pipe in a private socket folder whose answer the test chooses.
class CommandRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Must be set before Serve or Run opens a pipe, so that server and client meet in this
        // test's own folder.
        platform::SetLocalIpcFolderOverride(folder.path().toStdString() + "/ipc/");
    }
    void TearDown() override
    {
        // The server stops first, while its folder is still in force. The join is also required
        // because destroying a std::thread that is still joinable ends the program.
        StopServing();
        platform::SetLocalIpcFolderOverride({});
    }
    // A handler may still be running after a command that closes without waiting for
    // its reply: a test whose handler uses its own locals stops the server before they go.
    void StopServing()
    {
        // False when no server was started or it has been joined already, so a test may call this
        // itself and TearDown may call it again.
        if (serving.joinable()) {
            server.RequestStop();
            serving.join();
        }
    }
    void Serve(platform::LocalBlockServer::Handler handler)
    {
        std::string error;
        // The pipe is opened on the test's thread before the serving thread starts, so a Run that
        // follows does not race with its creation. A failed ASSERT leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(server.Open(HALVERN_COMMAND_PIPE, &error)) << error;
        // The handler is captured by copy because the thread outlives this call; what the handler
        // itself captured by reference must still outlive the thread.
        serving = std::thread([this, handler] { server.Serve(halvernpipe::kBlockSize, handler); });
    }
    // Runs one command through the recording prompt. The result is filled through a reference to a
    // local, so the task has to be finished when runner.Run returns. Pauses are noted in
    // milliseconds instead of slept, which keeps the tests quick and lets them compare the exact
    // sequence.
    CommandRun Run(const std::vector<PipeBlock>& requests, uint32_t replyCode)
    {
        IPromptRunner& runner = recorder.prompt;
        CommandRun run;
        runner.Run([&](IPromptChannel& channel) {
            run = RunScreenCommand(pipes, channel, texts, requests, replyCode, kPipeWaitMs,
                                   [this](std::chrono::milliseconds ms) { recorder.pauses.push_back(static_cast<int>(ms.count())); });
        });
        return run;
    }
    static Bytes Reply(uint32_t code, uint32_t status, size_t size = halvernpipe::kBlockSize)
    {
        // The size must be at least 4 for the code; the status is written only from 8 bytes on. A
        // reply of 8 bytes thus carries the right code and status and is wrong in its length
        // alone.
        Bytes reply(size, 0);
        halvernpipe::PutU32(reply.data(), 0, code);
        if (size >= 8)
            halvernpipe::PutU32(reply.data(), 4, status);
        return reply;
    }

    QTemporaryDir folder;
    platform::LocalBlockServer server;
    std::thread serving;
    // A short read time-out: a late reply is one that misses it.
    CLocalControllerPipes pipes{kStatusPipeEndpoint, HALVERN_COMMAND_PIPE, 100};
    Recorder recorder;
    const CommandTexts texts{L"start", L"failed", L"done"};
};

}  // namespace

TEST_F(CommandRunTest, WithoutTheControllerManagerTheFailureShowsAfterItsPauses)
{
    // Serve is not called, so nothing listens on the command pipe and the connection cannot be
    // made.
    const CommandRun run = Run({EncodeSetOffsets(kId, {})}, kReplyOffsets);
    EXPECT_FALSE(run.reached);
    EXPECT_FALSE(run.AllDone());
    EXPECT_EQ(recorder.prompt.lines, (std::vector<std::wstring>{L"start", L"failed"}));
    // Red is in the lowest byte: 0xD7FF has 0xFF = 255 for red, 0xD7 = 215 for green and 0 for
    // blue. There is one entry for each line shown.
    EXPECT_EQ(recorder.prompt.colours, (std::vector<uint32_t>{0xD7FF, 0xD7FF})) << "RGB(255,215,0)";
    EXPECT_EQ(recorder.pauses, (std::vector<int>{100, 100, 200}));
    EXPECT_EQ(recorder.prompt.closes, 1);
}

TEST_F(CommandRunTest, RepliesThatAreNotDoneOrNotWhole)
{
    struct Case {
        const char* name;
        Bytes reply;
        bool done;
        std::vector<std::wstring> lines;
        std::vector<int> pauses;
    };
    // A whole reply with the wrong status or code is not done, yet shows no failure text and ends
    // with the pause of 10. A short reply counts as a failed exchange: it shows the text and ends
    // with 200, just as when the pipe cannot be reached.
    const std::vector<Case> cases = {
        {"done", Reply(34, 200), true, {L"start", L"done"}, {100, 100, 10}},
        {"status 100", Reply(34, 100), false, {L"start"}, {100, 10}},
        {"another reply code", Reply(24, 200), false, {L"start"}, {100, 10}},
        {"short reply", Reply(34, 200, 8), false, {L"start", L"failed"}, {100, 100, 200}},
    };
    size_t next = 0;
    // The handler picks its answer through a reference to next, so the index may only move on
    // after Run has returned for the current case.
    Serve([&](const Bytes&) { return cases[next].reply; });
    for (; next < cases.size(); ++next) {
        const Case& c = cases[next];
        SCOPED_TRACE(c.name);
        // Lines, pauses and closes pile up in the recorder, so each case starts with a new one.
        recorder = Recorder{};
        const CommandRun run = Run({EncodeSetOffsets(kId, {})}, kReplyOffsets);
        EXPECT_EQ(run.AllDone(), c.done);
        EXPECT_EQ(recorder.prompt.lines, c.lines);
        EXPECT_EQ(recorder.pauses, c.pauses);
        EXPECT_EQ(recorder.prompt.closes, 1);
    }
}

TEST_F(CommandRunTest, ALateReplyIsAFailure)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The shared future is captured by copy, so the handler keeps a valid one of its own. The
    // reply it gives is otherwise a good one, which leaves its lateness as the only reason to
    // fail.
    Serve([released](const Bytes&) {
        released.wait();  // answers only once the client has given up
        return Reply(34, 200);
    });
    const CommandRun run = Run({EncodeSetOffsets(kId, {})}, kReplyOffsets);
    // Has to come after Run, or the reply might arrive in time, and before the test ends, or
    // TearDown would wait for ever to join a handler that is still blocked.
    release.set_value();
    EXPECT_FALSE(run.AllDone());
    EXPECT_EQ(recorder.prompt.lines, (std::vector<std::wstring>{L"start", L"failed"}));
    EXPECT_EQ(recorder.pauses, (std::vector<int>{100, 100, 200}));
}

TEST_F(CommandRunTest, SeveralRequestsShareOneConnectionAndCommandsWithoutReplyCloseAtOnce)
{
    std::mutex seenLock;
    std::vector<Bytes> seen;
    // The handler adds to seen on the server's thread, so the test reads the size under the same
    // lock.
    const auto seenCount = [&] {
        std::lock_guard lock(seenLock);
        return seen.size();
    };
    // Atomic because the test's thread sets it while the server's thread may read it.
    std::atomic<bool> allDone{false};
    Serve([&](const Bytes& request) {
        std::lock_guard lock(seenLock);
        seen.push_back(request);
        const uint32_t code = halvernpipe::GetU32(request.data(), 0);
        // While allDone is false only the first request seen gets 200: the first command's two
        // requests are answered 200 and 100. By the second command seen already holds two, so
        // allDone is what makes both answers 200. Other codes get an empty reply.
        return code == 41 ? Reply(48, allDone || seen.size() == 1 ? 200 : 100) : Bytes();
    });
    const CommandRun run = Run({EncodeBoxCorrection(kId, true, "", ""), EncodeBoxCorrection(DeviceId{9}, false, "", "")},
                               kReplyBoxCorrection);
    EXPECT_TRUE(run.reached);
    // One entry for each request, in the order they were sent.
    EXPECT_EQ(run.done, (std::vector<bool>{true, false}));
    EXPECT_EQ(seenCount(), 2u);
    EXPECT_EQ(recorder.prompt.lines, (std::vector<std::wstring>{L"start", L"failed"}))
        << "no success text for several requests; the one not done is told";
    EXPECT_EQ(recorder.pauses, (std::vector<int>{100, 100, 10}));

    recorder = Recorder{};
    allDone = true;
    const CommandRun both = Run({EncodeBoxCorrection(kId, true, "", ""), EncodeBoxCorrection(DeviceId{9}, false, "", "")},
                                kReplyBoxCorrection);
    EXPECT_TRUE(both.AllDone());
    EXPECT_EQ(recorder.prompt.lines, (std::vector<std::wstring>{L"start"}));
    // With no text after the start line there is also one pause fewer than in the run before.
    EXPECT_EQ(recorder.pauses, (std::vector<int>{100, 10}));

    recorder = Recorder{};
    // A replyCode of 0 asks for no reply, so a completed write is enough for AllDone.
    const CommandRun written = Run({EncodeTimedBrightness(true)}, 0);
    EXPECT_TRUE(written.AllDone());
    EXPECT_EQ(recorder.pauses, (std::vector<int>{100})) << "closed at once after the write";
    EXPECT_EQ(recorder.prompt.closes, 1);
    // The handler refers to seenLock, seen and allDone, which are destroyed at the end of this
    // test, before TearDown runs.
    StopServing();  // the write's handler may still be running
}

TEST(ModalPromptRunner, RunsTheTaskOnAWorkerWhileThePromptIsUpAndReturnsOnceItClosed)
{
    CModalPromptRunner runner;
    for (int round = 0; round < 2; ++round) {  // the prompt is kept and runs again
        std::thread::id worker;
        bool ended = false;
        // The task writes to locals of this round by reference, so Run must not return while it is
        // still going.
        runner.Run([&](IPromptChannel& prompt) {
            worker = std::this_thread::get_id();
            prompt.ShowPromptText(L"start", 0, kPromptTextColour);
            prompt.ClosePrompt();
            // Set after ClosePrompt on purpose: the check below then proves that Run waits for the
            // task to end and not merely for the prompt to close.
            ended = true;
        });
        EXPECT_TRUE(ended) << round;
        // A default thread id belongs to no thread, so this shows that the task ran at all.
        EXPECT_NE(worker, std::thread::id()) << round;
        EXPECT_NE(worker, std::this_thread::get_id()) << "not on the window's thread";
    }
}
