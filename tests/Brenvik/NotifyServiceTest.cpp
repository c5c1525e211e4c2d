// The notification bus against the in-process host with fake plug-ins. The worker
// runs on a test clock: ManualPacer::Step lets it run exactly one cycle.

#include "Brenvik/NotifyServiceImpl.h"
#include "FakeNotifyPlugin.h"
#include "ManualPacer.h"
#include "SerializedHost.h"
#include "common/PluginHost.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// SetUp registers the first three identifiers with the host. kUnknownGuid is deliberately never
// registered, so a lookup for it finds no plug-in.
constexpr const char* kUiGuid = "6B1D0C11-0A2B-4c3d-8E4F-000000000001";
constexpr const char* kServiceGuid = "6B1D0C11-0A2B-4c3d-8E4F-000000000002";
constexpr const char* kSilentGuid = "6B1D0C11-0A2B-4c3d-8E4F-000000000003";  // no sink
constexpr const char* kUnknownGuid = "6B1D0C11-0A2B-4c3d-8E4F-0000000000FF";

// Works on a snapshot already taken, so a test can check message numbers and parameters against
// the same deliveries.
std::vector<int> MessagesOf(const std::vector<Delivery>& deliveries)
{
    std::vector<int> messages;
    for (const Delivery& delivery : deliveries)
        messages.push_back(delivery.msg);
    return messages;
}

// Each test gets a fresh bus whose worker moves only when the test advances the clock. Queue
// counts can therefore be checked between steps without racing the worker.
class NotifyBusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_inner.Register(&m_ui);
        m_inner.Register(&m_service);
        m_inner.Register(&m_silent);
        SetPluginHost(&m_host);
        auto pacer = std::make_unique<ManualPacer>();
        // The bus takes ownership of the pacer and the fixture keeps only a raw pointer, so
        // m_clock must not be used once m_bus has been reset.
        m_clock = pacer.get();
        m_bus = std::make_unique<CNotifyServiceImpl>(std::move(pacer));
        // Waiting here puts the worker in its first idle wait before the test body starts. Tests
        // that count pauses and idle waits rely on that starting point.
        ASSERT_TRUE(m_clock->WaitUntilWaiting()) << "the worker did not start";
    }

    void TearDown() override
    {
        // The bus goes first, while the host and the fake plug-ins it may be calling still exist.
        // Some tests have already reset it, and then this does nothing.
        m_bus.reset();
        SetPluginHost(nullptr);
    }

    // Runs n worker cycles.
    void Steps(int n)
    {
        // The assertion leaves only this helper when it fails; the calling test carries on. Asking
        // for more cycles than there are records is allowed, because Step returns true at once for
        // an idle worker with an empty queue.
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(m_clock->Step()) << "the worker did not come back to its pause in cycle " << i + 1;
    }

    // Declaration order matters: m_host refers to m_inner, and m_bus comes last so that it would
    // be destroyed before the plug-ins and hosts it uses.
    InProcessHost m_inner;
    SerializedHost m_host{m_inner};
    FakeNotifyPlugin m_ui{kUiGuid, PLUGIN_KIND_UI};
    FakeNotifyPlugin m_service{kServiceGuid, PLUGIN_KIND_SERVICE};
    FakeNotifyPlugin m_silent{kSilentGuid, PLUGIN_KIND_SERVICE, false};
    ManualPacer* m_clock = nullptr;
    std::unique_ptr<CNotifyServiceImpl> m_bus;
};

TEST_F(NotifyBusTest, QueuedRecordsArriveInOrderOnePerTenMillisecondCycle)
{
    EXPECT_EQ(m_bus->Post(kUiGuid, 1, 10, 100), 0);
    EXPECT_EQ(m_bus->Post(kUiGuid, 2, 20, 200), 0);
    EXPECT_EQ(m_bus->Post(kUiGuid, 3, 30, 300), 0);

    ASSERT_TRUE(m_clock->WaitUntilPausing(1)) << "the first record did not wake the worker";
    // The first pause began at clock 0 and so ends at 10 ms. At 9 ms it still holds; the next 1 ms
    // reaches the deadline and lets one record out.
    m_clock->Advance(9ms);
    EXPECT_TRUE(m_ui.Deliveries().empty()) << "delivered before the 10 ms pause was over";
    m_clock->Advance(1ms);
    // Once the second pause has begun, the first delivery is complete, so the message list can be
    // compared without a race.
    ASSERT_TRUE(m_clock->WaitUntilPausing(2));
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {1})) << "one record per cycle";
    Steps(1);
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {1, 2}));
    Steps(1);
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {1, 2, 3}));

    const std::vector<Delivery> deliveries = m_ui.Deliveries();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(deliveries[i].wparam, 10 * (i + 1));
        EXPECT_EQ(deliveries[i].lparam, 100 * (i + 1));
        EXPECT_NE(deliveries[i].thread, std::this_thread::get_id()) << "queued deliveries run on the worker";
    }
    // The pacer notes the length of each pause the worker asked for, which shows that the 10 ms
    // comes from the bus and not from the steps of the test.
    for (std::chrono::milliseconds interval : m_clock->Intervals())
        EXPECT_EQ(interval, 10ms);
}

TEST_F(NotifyBusTest, PostToUnknownOrMissingTargetIsDroppedSilently)
{
    EXPECT_EQ(m_bus->Post(kUnknownGuid, 1, 0, 0), 0);
    EXPECT_EQ(m_bus->Post(kSilentGuid, 2, 0, 0), 0);
    EXPECT_EQ(m_bus->Post(nullptr, 3, 0, 0), 0);
    EXPECT_EQ(m_bus->Post(std::string(128, 'A').c_str(), 4, 0, 0), 0);
    // The unknown and the sinkless target are accepted, since Post answers before any lookup has
    // decided their fate. Null and the 128-character name are turned away at the call, also with
    // answer 0, so only the queue length tells the two cases apart.
    EXPECT_EQ(m_bus->WaitingRecords(), 2u) << "a null or over-long target queues nothing";
    EXPECT_EQ(m_bus->Post(kUiGuid, 5, 0, 0), 0);

    // Three cycles leave one for each of the two undeliverable records and one for message 5,
    // which must still arrive behind them.
    Steps(3);
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {5}));
    EXPECT_TRUE(m_service.Deliveries().empty());
    EXPECT_EQ(m_bus->WaitingRecords(), 0u);
}

TEST_F(NotifyBusTest, SendAnswersTheReceiversResultOrMinusOne)
{
    // An answer of 42 can be confused neither with the fake's default 0 nor with the failure value
    // -1.
    m_ui.SetBehaviour([](int, WPARAM, LPARAM) { return 42; });
    struct Row {
        const char* name;
        const char* target;
        bool withHost;
        int expected;
    };
    const Row rows[] = {
        {"receiver's answer", kUiGuid, true, 42},
        {"unknown target", kUnknownGuid, true, -1},
        {"null target", nullptr, true, -1},
        {"plug-in without sink", kSilentGuid, true, -1},
        {"no host", kUiGuid, false, -1},
    };
    for (const Row& row : rows) {
        // The host is exchanged for each row, because the last one needs a known target with no
        // host to find it through.
        SetPluginHost(row.withHost ? &m_host : nullptr);
        const std::size_t before = m_ui.Deliveries().size();
        EXPECT_EQ(m_bus->Send(row.target, 7, 8, 9), row.expected) << row.name;
        const std::vector<Delivery> deliveries = m_ui.Deliveries();
        // An expected 42 also marks the one row that reaches the receiver; the other rows must
        // leave the delivery count unchanged.
        EXPECT_EQ(deliveries.size(), before + (row.expected == 42 ? 1 : 0)) << row.name;
    }
    SetPluginHost(&m_host);
    const Delivery first = m_ui.Deliveries().front();
    EXPECT_EQ(first.thread, std::this_thread::get_id()) << "Send delivers on the caller's thread";
    EXPECT_EQ(first.wparam, 8);
    EXPECT_EQ(first.lparam, 9);
}

TEST_F(NotifyBusTest, BroadcastsReachThePlugInsTheirFilterLetsPass)
{
    enum class Api { All, UI, Service };
    struct Row {
        const char* name;
        Api api;
        int async;
        bool toUi;
        bool toService;
    };
    // Only async 1 queues. The row with async 2 pins down that another non-zero value still
    // delivers on the caller's thread.
    const Row rows[] = {
        {"BroadcastAll synchronous", Api::All, 0, true, true},
        {"BroadcastAll async 2 is synchronous", Api::All, 2, true, true},
        {"BroadcastAll queued", Api::All, 1, true, true},
        {"BroadcastUI synchronous", Api::UI, 0, true, false},
        {"BroadcastUI queued", Api::UI, 1, true, false},
        {"BroadcastService synchronous", Api::Service, 0, false, true},
        {"BroadcastService queued", Api::Service, 1, false, true},
    };
    int msg = 100;
    for (const Row& row : rows) {
        // Each row has its own number, 101 to 107, so countOf ignores what earlier rows left in
        // the same plug-ins.
        ++msg;
        const auto countOf = [msg](FakeNotifyPlugin& plugin) {
            int count = 0;
            for (const Delivery& delivery : plugin.Deliveries())
                count += delivery.msg == msg ? 1 : 0;
            return count;
        };
        int result = 0;
        switch (row.api) {
        case Api::All: result = m_bus->BroadcastAll(msg, row.async, 1, 2); break;
        case Api::UI: result = m_bus->BroadcastUI(msg, row.async, 1, 2); break;
        case Api::Service: result = m_bus->BroadcastService(msg, row.async, 1, 2); break;
        }
        EXPECT_EQ(result, 0) << row.name;
        const bool queued = row.async == 1;
        if (queued) {
            EXPECT_EQ(countOf(m_ui) + countOf(m_service), 0) << row.name << ": delivered before the worker ran";
            // A queued broadcast is a single record however many plug-ins it reaches: for
            // BroadcastAll one waiting record and one cycle serve both m_ui and m_service.
            EXPECT_EQ(m_bus->WaitingRecords(), 1u) << row.name;
            Steps(1);
        } else {
            EXPECT_EQ(m_bus->WaitingRecords(), 0u) << row.name << ": a synchronous broadcast queues nothing";
        }
        EXPECT_EQ(countOf(m_ui), row.toUi ? 1 : 0) << row.name;
        EXPECT_EQ(countOf(m_service), row.toService ? 1 : 0) << row.name;
        // Looks at a plug-in the filter lets pass: m_ui where the row includes it, otherwise
        // m_service.
        const Delivery last = (row.toUi ? m_ui : m_service).Deliveries().back();
        EXPECT_EQ(last.thread == std::this_thread::get_id(), !queued) << row.name << ": wrong thread";
        EXPECT_EQ(last.wparam, 1) << row.name;
        EXPECT_EQ(last.lparam, 2) << row.name;
    }
    EXPECT_EQ(InProcessHost::LiveRecordsets(), 0) << "a plug-in walk was not released";
}

TEST_F(NotifyBusTest, SynchronousBroadcastReachesTheSenderItself)
{
    // The receiver of 900 broadcasts 901 from inside its own delivery and so is entered a second
    // time on the same thread. The nested call gets 0 from the behaviour, which ends the
    // recursion, and that 0 travels back as the result of the Send.
    m_ui.SetBehaviour([this](int msg, WPARAM, LPARAM) { return msg == 900 ? m_bus->BroadcastAll(901, 0, 0, 0) : 0; });
    EXPECT_EQ(m_bus->Send(kUiGuid, 900, 0, 0), 0);
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {900, 901}));
    EXPECT_EQ(m_service.Messages(), (std::vector<int> {901}));
}

TEST_F(NotifyBusTest, BroadcastsWithoutHostFailAndQueueNothing)
{
    SetPluginHost(nullptr);
    // Queued broadcasts fail at the call too when there is no host. Post differs: it answers 0
    // without a host and keeps its record, as RecordsWaitWhileThereIsNoHost shows.
    for (int async : {0, 1}) {
        EXPECT_EQ(m_bus->BroadcastAll(1, async, 0, 0), -1) << "async " << async;
        EXPECT_EQ(m_bus->BroadcastUI(1, async, 0, 0), -1) << "async " << async;
        EXPECT_EQ(m_bus->BroadcastService(1, async, 0, 0), -1) << "async " << async;
    }
    EXPECT_EQ(m_bus->WaitingRecords(), 0u);
}

TEST_F(NotifyBusTest, SubscriptionIsDeliveredAgainByEveryPublishWithItsParameters)
{
    // The parameters belong to the subscription, as Publish takes only the number. Two publishes
    // give two records carrying 70 and 700, so publishing does not use the subscription up.
    EXPECT_EQ(m_bus->Subscribe(kServiceGuid, 7, 70, 700), 0);
    EXPECT_EQ(m_bus->Publish(7), 0);
    EXPECT_EQ(m_bus->Publish(7), 0);
    EXPECT_EQ(m_bus->WaitingRecords(), 2u);
    Steps(2);
    const std::vector<Delivery> deliveries = m_service.Deliveries();
    ASSERT_EQ(deliveries.size(), 2u);
    for (const Delivery& delivery : deliveries) {
        EXPECT_EQ(delivery.msg, 7);
        EXPECT_EQ(delivery.wparam, 70);
        EXPECT_EQ(delivery.lparam, 700);
    }
}

TEST_F(NotifyBusTest, UnsubscribeRemovesOneOfTwoEqualSubscriptions)
{
    m_bus->Subscribe(kUiGuid, 8, 1, 2);
    m_bus->Subscribe(kUiGuid, 8, 1, 2);
    // Target and number must both match. The two calls that match nothing answer 0 just like the
    // one that removes something, so the publishes below have to show what is left.
    EXPECT_EQ(m_bus->Unsubscribe(kServiceGuid, 8), 0) << "another target's subscription";
    EXPECT_EQ(m_bus->Unsubscribe(kUiGuid, 9), 0) << "another number";
    EXPECT_EQ(m_bus->Unsubscribe(kUiGuid, 8), 0);
    for (int publish = 1; publish <= 2; ++publish) {
        m_bus->Publish(8);
        // One waiting record per publish means exactly one of the two equal subscriptions
        // survived: two would give 2 here, none would give 0.
        EXPECT_EQ(m_bus->WaitingRecords(), 1u) << "publish " << publish;
        Steps(1);
        EXPECT_EQ(m_ui.Deliveries().size(), static_cast<std::size_t>(publish)) << "publish " << publish;
    }
}

TEST_F(NotifyBusTest, PublishWithoutSubscribersQueuesNothing)
{
    m_bus->Subscribe(kUiGuid, 8, 0, 0);
    m_bus->Publish(9);
    EXPECT_EQ(m_bus->WaitingRecords(), 0u) << "a number nobody subscribed to";
    m_bus->Unsubscribe(kUiGuid, 8);
    m_bus->Publish(8);
    EXPECT_EQ(m_bus->WaitingRecords(), 0u) << "after the last subscription was removed";
}

TEST_F(NotifyBusTest, QueuedRecordsKeepTheirOrderAcrossPostBroadcastAndPublish)
{
    m_bus->Subscribe(kUiGuid, 3, 0, 0);
    m_bus->Post(kUiGuid, 1, 0, 0);
    m_bus->BroadcastUI(2, 1, 0, 0);
    m_bus->Publish(3);
    m_bus->Post(kUiGuid, 4, 0, 0);
    // Post, queued broadcast and publish each added one record to the same queue, so four cycles
    // empty it in the order of the calls.
    Steps(4);
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {1, 2, 3, 4}));
}

TEST_F(NotifyBusTest, SendWhileRecordsAreQueuedComesFirstAndTheQueueFollowsInOrder)
{
    m_bus->Post(kUiGuid, 1, 0, 0);
    m_bus->Post(kUiGuid, 2, 0, 0);
    m_bus->Send(kUiGuid, 3, 0, 0);
    // The worker is still held in its first pause, so the Send overtakes both queued records
    // without disturbing their order.
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {3}));
    Steps(2);
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {3, 1, 2}));
}

TEST_F(NotifyBusTest, QueuedDeliveriesWaitWhileASynchronousOneRuns)
{
    std::promise<void> release;
    // The behaviour is kept in a std::function, which needs a copyable callable. A shared_future
    // can be captured by value where a plain future could not.
    std::shared_future<void> released = release.get_future().share();
    m_service.SetBehaviour([released](int msg, WPARAM, LPARAM) {
        if (msg == 50)
            released.wait();
        return 0;
    });
    m_bus->Post(kUiGuid, 1, 0, 0);
    std::thread sender([this] { m_bus->Send(kServiceGuid, 50, 0, 0); });
    // Returns as soon as message 50 is recorded, while its receiver is still blocked, so the Send
    // is certainly in progress during the steps that follow.
    ASSERT_TRUE(m_service.WaitForDeliveries(1));

    // The worker must keep returning to its pause instead of blocking on the running Send;
    // otherwise Step would time out. Each of these cycles leaves the record in the queue.
    Steps(3);
    EXPECT_TRUE(m_ui.Deliveries().empty()) << "a queued record was delivered beside the synchronous one";
    EXPECT_EQ(m_bus->WaitingRecords(), 1u);

    // The receiver has to be released before the join, because the sender thread is waiting inside
    // it.
    release.set_value();
    sender.join();
    Steps(1);
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {1})) << "the worker did not go on after the Send";
}

TEST_F(NotifyBusTest, SynchronousDeliveryFromInsideAQueuedOneDoesNotStallTheQueue)
{
    int sendResult = 0;
    m_service.SetBehaviour([](int msg, WPARAM, LPARAM) { return msg == 22 ? 5 : 0; });
    // Runs on the worker for queued records. Messages 21 and 24 start a synchronous delivery from
    // within, which must go through at once although a delivery is already under way on that
    // thread.
    m_ui.SetBehaviour([&](int msg, WPARAM, LPARAM) {
        if (msg == 21)
            sendResult = m_bus->Send(kServiceGuid, 22, 0, 0);
        if (msg == 24)
            m_bus->BroadcastService(25, 0, 0, 0);
        return 0;
    });
    m_bus->Post(kUiGuid, 21, 0, 0);
    m_bus->Post(kUiGuid, 23, 0, 0);
    m_bus->Post(kUiGuid, 24, 0, 0);
    m_bus->Post(kUiGuid, 26, 0, 0);

    Steps(1);
    // The nested Send finished inside the first cycle, and Step returned only after the worker was
    // waiting again, so its result can be read here.
    EXPECT_EQ(sendResult, 5);
    EXPECT_EQ(m_service.Messages(), (std::vector<int> {22}));
    Steps(3);
    // Records 23 and 26 follow the two nested calls and show that the queue went on after each of
    // them.
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {21, 23, 24, 26}));
    EXPECT_EQ(m_service.Messages(), (std::vector<int> {22, 25}));
}

// A temporary program folder for the run-info log; removed afterwards. The log
// keeps the path it first wrote to for the life of the module, so the folder has
// one name per process (a repeated run finds it again).
class TemporaryProgramFolder {
public:
    TemporaryProgramFolder()
    {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("brenvik-test-" + std::to_string(getpid()));
        std::error_code error;
        // create_directory gives false for a folder that already exists as well as on an error.
        // m_path then stays empty and the destructor deletes nothing, so a test must check path()
        // first.
        if (std::filesystem::create_directory(path, error))
            m_path = path.string() + "/";
        platform::SetProgramFolderOverride(m_path + "program/");
        platform::SetUserFolderOverride(m_path + "user");
    }
    ~TemporaryProgramFolder()
    {
        platform::SetProgramFolderOverride("");
        platform::SetUserFolderOverride("");
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

TEST_F(NotifyBusTest, ThrowingReceiverCostsOnlyItsOwnRecord)
{
    // The overrides must be in place before the first record is delivered, because the log is
    // written while the worker handles the exception.
    TemporaryProgramFolder folder;
    ASSERT_FALSE(folder.path().empty());
    m_ui.SetBehaviour([](int msg, WPARAM, LPARAM) -> int {
        if (msg == 13)
            throw std::runtime_error("receiver failed");
        return 0;
    });
    m_bus->Post(kUiGuid, 13, 0, 0);
    m_bus->Post(kUiGuid, 14, 0, 0);
    Steps(2);
    // Message 13 is listed because the fake records a delivery before its behaviour throws.
    // Message 14 shows that the worker survived and went on.
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {13, 14}));

    std::string log;
    ASSERT_TRUE(platform::ReadWholeFile(folder.path() + "user/cache/RunInfo.log", log, nullptr));
    EXPECT_NE(log.find(" : [_DEBUG_] --- 5,44,0 ---\r\n"), std::string::npos) << log;
}

TEST_F(NotifyBusTest, ReceiversMayCallTheBusAgainWithoutDeadlock)
{
    // Calls the queue and subscription functions from inside a delivery. Message 31 leaves two
    // records, 32 and 33: the Unsubscribe does not withdraw the record that Publish has already
    // queued.
    m_ui.SetBehaviour([this](int msg, WPARAM, LPARAM) {
        if (msg == 31) {
            m_bus->Post(kServiceGuid, 32, 0, 0);
            m_bus->Subscribe(kServiceGuid, 33, 3, 4);
            m_bus->Publish(33);
            m_bus->Unsubscribe(kServiceGuid, 33);
        }
        return 0;
    });
    m_bus->Post(kUiGuid, 31, 0, 0);
    Steps(1);
    EXPECT_EQ(m_bus->WaitingRecords(), 2u) << "from a queued delivery";
    Steps(2);
    const std::vector<Delivery> deliveries = m_service.Deliveries();
    ASSERT_EQ(MessagesOf(deliveries), (std::vector<int> {32, 33}));
    EXPECT_EQ(deliveries[1].wparam, 3);
    EXPECT_EQ(deliveries[1].lparam, 4);

    m_bus->Send(kUiGuid, 31, 0, 0);
    // Still 2 on the second run, because the first one removed its subscription. Had it stayed,
    // Publish(33) would match two subscriptions and leave 3 records.
    EXPECT_EQ(m_bus->WaitingRecords(), 2u) << "from a synchronous delivery";
}

TEST_F(NotifyBusTest, RecordsWaitWhileThereIsNoHost)
{
    SetPluginHost(nullptr);
    EXPECT_EQ(m_bus->Post(kUiGuid, 41, 0, 0), 0);
    EXPECT_EQ(m_bus->Subscribe(kUiGuid, 42, 0, 0), 0);
    EXPECT_EQ(m_bus->Publish(42), 0);
    // The cycles run but take nothing from the queue. A missing host keeps records waiting,
    // whereas a target that the host does not know loses its record.
    Steps(3);
    EXPECT_EQ(m_bus->WaitingRecords(), 2u);
    SetPluginHost(&m_host);
    Steps(2);
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {41, 42}));
}

TEST_F(NotifyBusTest, DestructionWithRecordsQueuedDeliversNoneAndReturnsPromptly)
{
    m_bus->Post(kUiGuid, 1, 0, 0);
    m_bus->BroadcastAll(2, 1, 0, 0);
    m_bus->Subscribe(kServiceGuid, 3, 0, 0);
    m_bus->Publish(3);
    // Real time is measured here because the test clock stands still: the worker's pause can end
    // only by being interrupted.
    const auto start = std::chrono::steady_clock::now();
    m_bus.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s) << "the worker's pause was not cut short";
    EXPECT_TRUE(m_ui.Deliveries().empty());
    EXPECT_TRUE(m_service.Deliveries().empty());
}

TEST_F(NotifyBusTest, IdleWorkerWaitsForWorkWithoutWakingAndPausesBeforeEachDelivery)
{
    ASSERT_TRUE(m_clock->WaitUntilIdle());
    m_clock->Advance(1000ms);
    // Advancing the clock notifies the waiting worker, but an idle wait depends on queued work and
    // not on time, so no pause may begin.
    EXPECT_EQ(m_clock->Pauses(), 0u) << "an empty queue woke the worker on the clock";

    m_bus->Post(kUiGuid, 1, 0, 0);
    ASSERT_TRUE(m_clock->WaitUntilPausing(1)) << "a queued record did not wake the worker";
    EXPECT_TRUE(m_ui.Deliveries().empty()) << "delivered without the pause";
    Steps(1);
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {1}));
    ASSERT_TRUE(m_clock->WaitUntilIdle());
    m_clock->Advance(1000ms);
    EXPECT_EQ(m_clock->Pauses(), 1u) << "one pause per delivery, none while idle";
    // One idle wait began at the start and one after the delivery; the jump of the clock added
    // none.
    EXPECT_EQ(m_clock->IdleWaits(), 2u);
}

TEST_F(NotifyBusTest, QuiescedBusDeliversNothingMore)
{
    m_bus->Post(kUiGuid, 1, 0, 0);
    m_bus->Subscribe(kUiGuid, 2, 0, 0);
    m_bus->Quiesce();
    EXPECT_FALSE(m_bus->WorkerAbandoned());
    // After Quiesce, Post and Publish still answer 0 but queue nothing, while Send and the
    // broadcasts answer -1. The one record left is message 1, posted before.
    EXPECT_EQ(m_bus->Post(kUiGuid, 3, 0, 0), 0);
    EXPECT_EQ(m_bus->Publish(2), 0);
    EXPECT_EQ(m_bus->Send(kUiGuid, 4, 0, 0), -1);
    EXPECT_EQ(m_bus->BroadcastAll(5, 0, 0, 0), -1);
    EXPECT_EQ(m_bus->BroadcastUI(6, 1, 0, 0), -1);
    EXPECT_EQ(m_bus->WaitingRecords(), 1u) << "nothing is queued after the bus was quiesced";
    EXPECT_TRUE(m_ui.Deliveries().empty());
    // Destroying a bus that has already been quiesced must work as well.
    m_bus.reset();
}

// A worker stuck in a receiver beyond the stop wait is given up; when the
// receiver finally returns, the worker ends without touching the destroyed
// service or any other plug-in.
TEST_F(NotifyBusTest, WorkerGivenUpInsideAReceiverReachesNothingAfterItReturns)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The future is captured by value, so the blocked receiver does not depend on the local
    // variable of the test.
    m_ui.SetBehaviour([released](int msg, WPARAM, LPARAM) {
        if (msg == 7)
            released.wait();
        return 0;
    });
    m_bus->BroadcastUI(7, 1, 0, 0);
    m_bus->Post(kServiceGuid, 8, 0, 0);
    m_bus->BroadcastAll(9, 1, 0, 0);
    ASSERT_TRUE(m_clock->WaitUntilPausing(1));
    // Advance is used instead of Steps because the worker will block in the receiver and not
    // return to a pause, which Step would report as a failure.
    m_clock->Advance(10ms);  // the pause before the broadcast
    ASSERT_TRUE(m_ui.WaitForDeliveries(1));

    // With no time allowed the worker cannot finish, as its receiver is still held, so the bus has
    // to give it up.
    m_bus->QuiesceWithin(0ms);
    EXPECT_TRUE(m_bus->WorkerAbandoned());
    // A weak pointer watches the worker's state without keeping it alive. It expires once the last
    // owner, here the abandoned worker, lets go.
    const std::weak_ptr<const void> workerState = m_bus->WorkerState();
    m_bus.reset();
    EXPECT_FALSE(workerState.expired()) << "the given-up worker lost the state it still uses";
    release.set_value();
    // The worker ends on its own once its receiver has returned.
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    // The test must not end before the worker has left m_ui, because the fixture destroys that
    // plug-in. The 5 s limit turns a worker that never ends into a failed check.
    while (!workerState.expired() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    EXPECT_TRUE(workerState.expired()) << "the given-up worker did not end";
    // The queue held records 8 and 9: neither may be delivered.
    EXPECT_EQ(m_ui.Messages(), (std::vector<int> {7}));
    // The host is still set at this point, so records 8 and 9 could have found their targets; they
    // stay undelivered because the bus was stopped.
    EXPECT_TRUE(m_service.Deliveries().empty());
}

}  // namespace
