// Calls handed from worker threads to the main thread through the call queue. The main
// thread keeps its event loop busy while the workers post, so no wake-up of a sleeping
// loop orders the threads: under the thread sanitizer, only the queue's own lock does.

#include "platform/CallQueue.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

struct App {
    int argc = 1;
    char name[16] = "platform_tests";
    char* argv[2] = {name, nullptr};
    QCoreApplication application{argc, argv};
};

// Serves the main thread's events until `done` holds, or a generous number of rounds.
template <typename Done>
bool ServeUntil(Done done)
{
    for (int round = 0; round < 1000000; ++round) {
        if (done())
            return true;
        QCoreApplication::processEvents();
    }
    return done();
}

TEST(CallQueueTest, CallsFromWorkersRunOnTheQueuesThreadInOrderWithWhatTheyCarry)
{
    App app;
    platform::CallQueue queue;
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> received;
    bool offThread = false;
    constexpr int kWorkers = 3;
    constexpr int kCalls = 40;
    std::atomic<int> posted{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            for (int i = 0; i < kCalls; ++i) {
                // Heap-held captures: a text past the short-string size and a list.
                auto text = std::make_shared<std::string>("worker " + std::to_string(w) + " call " + std::to_string(i) +
                                                          std::string(40, '.'));
                std::vector<int> list(8, i);
                queue.Post([&, text, list] {
                    offThread |= std::this_thread::get_id() != mainThread;
                    received.push_back(*text + std::to_string(list.back()));
                });
                ++posted;
            }
        });
    EXPECT_TRUE(ServeUntil([&] { return received.size() == size_t(kWorkers * kCalls); }));
    for (auto& worker : workers)
        worker.join();
    EXPECT_FALSE(offThread);
    ASSERT_EQ(received.size(), size_t(kWorkers * kCalls));
    // Each worker's calls keep its order.
    for (int w = 0; w < kWorkers; ++w) {
        int next = 0;
        const std::string prefix = "worker " + std::to_string(w) + " call ";
        for (const auto& line : received)
            if (line.rfind(prefix, 0) == 0) {
                EXPECT_EQ(line, prefix + std::to_string(next) + std::string(40, '.') + std::to_string(next));
                ++next;
            }
        EXPECT_EQ(next, kCalls) << "worker " << w;
    }
}

TEST(CallQueueTest, ACallNeverRunsInsidePostAndOnePostedWhileRunningRunsLater)
{
    App app;
    platform::CallQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(3); });
        order.push_back(2);
    });
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(ServeUntil([&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(CallQueueTest, CallsLeftWhenTheQueueGoesAreDropped)
{
    App app;
    int ran = 0;
    {
        platform::CallQueue queue;
        std::thread worker([&] { queue.Post([&] { ++ran; }); });
        worker.join();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 0);

    // A call that ends the queue drops the calls behind it.
    auto owner = std::make_unique<platform::CallQueue>();
    owner->Post([&] {
        ++ran;
        owner.reset();
    });
    owner->Post([&] { ran += 10; });
    EXPECT_TRUE(ServeUntil([&] { return owner == nullptr; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, 1);
}

}  // namespace
