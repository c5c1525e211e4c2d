// The device object's lock: taken again by its holder it only counts, it is free
// for another thread only after the last release, and it keeps threads apart.

#include "Sorrent/RecursiveDeviceLock.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(RecursiveDeviceLockTest, TheHolderTakesItAgainAndOthersGetItOnlyAfterTheLastRelease)
{
    RecursiveDeviceLock lock;
    std::vector<int> order;
    lock.lock();
    lock.lock();  // would wait for itself forever if the holder were not recognised
    lock.lock();
    std::thread other([&] {
        lock.lock();
        order.push_back(2);  // only once the holder let go entirely
        lock.unlock();
    });
    lock.unlock();
    lock.unlock();
    order.push_back(1);  // still held once: the other thread cannot have written yet
    lock.unlock();
    other.join();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(RecursiveDeviceLockTest, ThreadsTakingItNestedNeverOverlap)
{
    RecursiveDeviceLock lock;
    long counter = 0;
    int inside = 0;
    int overlaps = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            lock.lock();
            overlaps += inside != 0 ? 1 : 0;
            ++inside;
            lock.lock();
            const long seen = counter;
            std::this_thread::yield();  // invites the other threads in, were the lock open
            counter = seen + 1;
            lock.unlock();
            --inside;
            lock.unlock();
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 4 * 20000);
    EXPECT_EQ(overlaps, 0);
}
