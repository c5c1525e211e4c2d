// The walking-point command and its delivery to the controller manager: the bytes
// of the command, delivery through the controller manager's real local endpoint off
// the caller's thread, the failure reported when the controller manager is stopped,
// answers that no controller took the point, or hangs past the time-out, and the
// canvas's hardware walk, which records a point only when its command was delivered.

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/layout/WalkPointCommand.h"
#include "Tesmara/layout/WalkPointLink.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "common/LocalMessageCodes.h"
#include "common/HalvernDeviceRequest.h"
#include "platform/LocalIpc.h"
#include "platform/LocalMessageReader.h"

#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <utility>
#include <sys/stat.h>

using namespace tesmara;

namespace {

// Follows a walking point from its encoding to the canvas that records it. The first test checks
// the bytes alone; the next ones send bytes through WalkPointLink, either to a real local endpoint
// opened by the fixture or to a delivery function that hangs. The last one clicks on a canvas and
// checks that document, point number and messages change according to the endpoint's answer. With
// the fixture, the endpoint is served by the test thread's event loop, so every wait for a result
// has to keep that loop running.
TEST(WalkPointCommand, PointAndPolarityWords)
{
    WalkPointState s;
    s.scans = 8;
    s.passLength = 4;
    // The two polarities are joined in one byte of the command: 0x0E | 0x30 = 0x3E, the eighth
    // byte expected below. The 8 scans appear as 0x08 in the eleventh.
    s.driverPolarity = 0x0E;
    s.scanPolarity = 0x30;
    // state changes -> point number and top byte of the polarity word
    const struct { const char* name; uint16_t next, starts; uint32_t flat, row; WalkPointVariant variant;
                   uint16_t point; uint8_t pass; } cases[] = {
        {"a step inside the pass", 3, 0, 2, 2, WalkPointVariant::Step, 3, 0xA0},
        {"the pass is complete: point 1 of the next pass", 5, 2, 4, 4, WalkPointVariant::Step, 1, 0xA3},
        {"the last row start: no further pass", 5, 7, 4, 4, WalkPointVariant::Step, 1, 0xA7},
        {"virtual entries count as points", 4, 0, 5, 3, WalkPointVariant::Step, 6, 0xA0},
        {"the blink's off phase", 1, 0, 0, 0, WalkPointVariant::BlinkOff, 0, 0xA0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.nextPoint = c.next;
        s.rowStarts = c.starts;
        s.flatWalkSize = c.flat;
        s.hasTemplateRow = true;
        s.templateRowSize = c.row;
        EXPECT_EQ(WalkPointNumber(s, c.variant), c.point);
        const auto bytes = EncodeWalkPointCommand(s, c.variant);
        // The point number is stored high byte first, in the ninth and tenth bytes.
        const std::array<uint8_t, 12> expected = {20, 0, 0, 0, c.pass, 0, 0, 0x3E,
                                                  uint8_t(c.point >> 8), uint8_t(c.point), 0x08, 0xF1};
        EXPECT_EQ(bytes, expected);
    }
    s.nextPoint = 2;
    s.rowStarts = 0;
    s.flatWalkSize = 1;
    s.templateRowSize = 1;
    s.group = 3;
    // The last four bytes form one word, high byte first, so byte 8 holds bits 24 to 31: 3 << 26
    // is 0x0C000000, which leaves 0x0C there. The point number 2 is too small to reach this byte.
    EXPECT_EQ(EncodeWalkPointCommand(s, WalkPointVariant::Step)[8], 0x0C) << "the group number from bit 26";
}

// Gives each test a private folder for local endpoints and a controller manager that is still
// closed; a test opens it when it wants one running. The answerer runs on the test thread while
// its event loop turns, so `received` and `answer` need no lock.
class ControllerManagerEndpoint : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "walkpoint-XXXXXX").string();
        // mkdtemp writes the final name into the buffer it is given, hence the modifiable string.
        folder = mkdtemp(pattern.data());
        ::chmod(folder.c_str(), 0700);
        // Has to be set before a test opens the manager or sends a command, so that both ends look
        // for the endpoint in the same folder.
        platform::SetLocalIpcFolderOverride(folder.string() + "/");
        // A controller manager's endpoint, read on this thread's event loop, that
        // answers each walking-point command with `answer`.
        manager.SetAnswerer([this](const platform::LocalMessage& m, const platform::PeerCredentials&) {
            received.push_back(m);
            return std::optional<uint32_t>(answer);
        });
    }
    void TearDown() override
    {
        // The endpoint is closed while its folder still exists; after that the override is cleared
        // and the folder removed.
        manager.Close();
        platform::SetLocalIpcFolderOverride("");
        std::filesystem::remove_all(folder);
    }
    // What the controller manager received since the last call.
    std::vector<platform::LocalMessage> Received() { return std::exchange(received, {}); }
    // The result of one delivery, with this thread's event loop running meanwhile.
    template <typename T>
    static T Wait(std::future<T> result)
    {
        // A plain get() would stop the event loop that answers the command, and the delivery would
        // run into its time-out. The 10 seconds allowed here exceed the link's 5, so a delivery
        // that times out arrives as an ordinary false result.
        EXPECT_TRUE(QTest::qWaitFor(
            [&result] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
        return result.get();
    }
    std::filesystem::path folder;
    platform::LocalMessageReader manager;
    std::vector<platform::LocalMessage> received;
    // Read afresh for every command, so a test can change the answer between two sends without
    // setting a new answerer.
    uint32_t answer = halvernrequest::kDone;
};

// Runs the result right where the link posts it instead of handing it to another thread. That lets
// a test see which thread the delivery used and needs no event loop for the callback itself.
WalkPointLink::Poster OnTheWorker()
{
    return [](std::function<void()> result) { result(); };
}

TEST_F(ControllerManagerEndpoint, TheCommandReachesTheControllerManagerOffTheCallersThread)
{
    ASSERT_TRUE(manager.Open(platform::kControllerManagerEndpoint));
    WalkPointLink link(OnTheWorker(), std::chrono::seconds(5));
    std::promise<std::pair<bool, std::thread::id>> result;
    link.Send({1, 2, 3}, [&result](bool delivered) { result.set_value({delivered, std::this_thread::get_id()}); });
    const auto [delivered, thread] = Wait(result.get_future());
    EXPECT_TRUE(delivered);
    EXPECT_NE(thread, std::this_thread::get_id());
    const auto got = Received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, localmessage::kWalkPoint);
    EXPECT_EQ(got[0].data, (std::vector<uint8_t>{1, 2, 3}));
}

// Uses one link for three different failures in a row, so it also shows that a failed delivery
// does not stop the link from sending the next command.
TEST_F(ControllerManagerEndpoint, AStoppedControllerManagerOrOneWhoseControllerDidNotTakeThePointIsAFailure)
{
    WalkPointLink link(OnTheWorker(), std::chrono::seconds(5));
    std::promise<bool> stopped;
    link.Send({1}, [&stopped](bool delivered) { stopped.set_value(delivered); });
    EXPECT_FALSE(Wait(stopped.get_future())) << "no controller manager";

    ASSERT_TRUE(manager.Open(platform::kControllerManagerEndpoint));
    answer = halvernrequest::kFailed;
    std::promise<bool> refused;
    link.Send({2}, [&refused](bool delivered) { refused.set_value(delivered); });
    EXPECT_FALSE(Wait(refused.get_future())) << "no controller selected: the answer is 100";
    // Only the second command has arrived: the one sent while the endpoint was closed is not kept
    // and delivered once it opens.
    EXPECT_EQ(Received().size(), 1u) << "the command was read";

    // An endpoint that reads the command and closes without answering.
    manager.SetAnswerer({});
    std::promise<bool> silent;
    link.Send({3}, [&silent](bool delivered) { silent.set_value(delivered); });
    EXPECT_FALSE(Wait(silent.get_future())) << "a controller manager that does not answer the command";
}

// Sends two commands into a delivery that blocks. Both must fail by time-out, the second without
// being attempted, and the first one's eventual success must not produce a third result.
TEST(WalkPointLink, ADeliveryThatHangsFailsAtTheTimeOutAndItsLateResultIsDropped)
{
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    int calls = 0;
    std::vector<bool> results;
    std::promise<void> both;
    {
        // A controller manager that takes the first command and never answers until released.
        WalkPointLink link(
            [](std::function<void()> r) { r(); }, std::chrono::milliseconds(30),
            [&](const std::vector<uint8_t>&) {
                std::unique_lock lock(mutex);
                ++calls;
                // Waiting on the condition gives up the mutex, so `record` can take it and store
                // the time-outs while this delivery hangs.
                released.wait(lock, [&] { return release; });
                return true;
            });
        auto record = [&](bool delivered) {
            std::lock_guard lock(mutex);
            results.push_back(delivered);
            // Tests for exactly two, because a promise may be set once; a third, unwanted result
            // would still be stored and show up in the size check at the end.
            if (results.size() == 2)
                both.set_value();
        };
        link.Send({1}, record);
        link.Send({2}, record);
        both.get_future().wait();
        {
            std::lock_guard lock(mutex);
            EXPECT_EQ(results, (std::vector<bool>{false, false})) << "both reported while the first still hangs";
            // Set under the mutex and before the notification, so the waiting delivery cannot miss
            // it. It also has to happen inside this block, before the link and its hanging
            // delivery come to their end.
            release = true;
        }
        released.notify_all();
    }
    // Read without the lock because the link was destroyed at the end of the block above.
    EXPECT_EQ(results.size(), 2u) << "the late success is not reported";
    EXPECT_EQ(calls, 1) << "the command queued behind the hanging one is not sent after its time-out";
}

// Builds a module of 4 x 1 points with one scan row and the polarities of the first test, so its
// commands carry 0x3E and a scan count of 1. The cells are put into the work area after
// BuildCells, which creates them.
ModuleDocument WalkModule()
{
    ModuleDocument doc;
    doc.info.width = 4;
    doc.info.height = 1;
    doc.info.scans = 1;
    doc.info.driverChip.polarity = 0x0E;
    doc.info.scanChip.polarity = 0x30;
    CellLed red;
    red.width = red.height = 16;
    for (auto& list : doc.layout.variants)
        list = {red};
    doc.layout.BuildCells(4, 1);
    for (LayoutCell& cell : doc.layout.cells)
        cell.inWorkArea = 1;
    return doc;
}

// Repeats the same click under three conditions: no controller manager, one that refuses, one that
// accepts. Since the first two leave the walk at point 1, the same cell can be clicked again each
// time. Messages are counted cumulatively, while Received() empties its list on every call.
TEST_F(ControllerManagerEndpoint, TheCanvasRecordsAHardwareStepOnlyWhenTheControllerManagerTookIt)
{
    ModuleDocument doc = WalkModule();
    CLedLayoutCtrl canvas(doc);
    canvas.resize(400, 200);
    // The size and layout must be settled first, because `click` turns a cell into a window
    // position through the viewport.
    canvas.Refresh();
    QStringList messages;
    canvas.SetMessageSink([&messages](const QString& text) { messages << text; });
    canvas.StartHardwareWalk(std::chrono::seconds(5));
    const LayoutViewport& view = canvas.Viewport();
    auto click = [&](int column) {
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, view.ToWindow(view.CellRect(column, 0).center()));
    };

    click(0);  // the controller manager is not running
    EXPECT_TRUE(canvas.Model().Waiting()) << "the click returns before the answer";
    // While one step waits for its answer a second one is turned away, so two unanswered steps
    // cannot overlap.
    EXPECT_EQ(canvas.Model().WalkTo(1, 0), LayoutModel::Step::Busy);
    // The wait runs the event loop, which this thread needs both to answer as controller manager
    // and to take the result back into the canvas.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas.Model().Waiting(); }, 5000));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(canvas.Model().NextPointNumber(), 1);
    EXPECT_FALSE(doc.layout.cells[0].ownPicture);

    ASSERT_TRUE(manager.Open(platform::kControllerManagerEndpoint));
    answer = halvernrequest::kFailed;  // running, but no controller selected
    click(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas.Model().Waiting(); }, 5000));
    EXPECT_EQ(Received().size(), 1u);
    EXPECT_EQ(messages.size(), 2) << "the refused step is reported";
    EXPECT_EQ(canvas.Model().NextPointNumber(), 1) << "and taken back";
    EXPECT_FALSE(doc.layout.cells[0].ownPicture);

    answer = halvernrequest::kDone;
    click(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas.Model().Waiting(); }, 5000));
    EXPECT_EQ(canvas.Model().NextPointNumber(), 2);
    EXPECT_TRUE(doc.layout.cells[0].ownPicture);
    const auto got = Received();
    ASSERT_EQ(got.size(), 1u);
    // The command names the point that becomes next, not the one just clicked: after the first
    // cell the next point is 2. The eleventh byte is this module's scan count of 1.
    const std::vector<uint8_t> expected = {20, 0, 0, 0, 0xA0, 0, 0, 0x3E, 0, 2, 0x01, 0xF1};
    EXPECT_EQ(got[0].data, expected) << "point 2 of a module of one scan row";
    // An accepted step adds no message, so the count stays at the two failures.
    EXPECT_EQ(messages.size(), 2);

    QTest::keyClick(&canvas, Qt::Key_Z, Qt::ControlModifier);  // a step back, delivered too
    ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas.Model().Waiting(); }, 5000));
    EXPECT_EQ(canvas.Model().NextPointNumber(), 1);
    EXPECT_FALSE(doc.layout.cells[0].ownPicture);
    const auto back = Received();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].data[10], 0x01);
    EXPECT_EQ(back[0].data[9], 1) << "point 1 is lit again";
}

}  // namespace
