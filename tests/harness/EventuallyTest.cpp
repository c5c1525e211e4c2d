// The tests' wait for a condition that another thread brings about: it holds at once
// when the condition does, and while it waits it leaves the core to the other
// threads (on a loaded machine the thread it waits for needs it).

#include "support/Eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace {

std::chrono::nanoseconds ThreadCpuTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// A wait for what never comes: it takes its whole time, and next to no processor
// time of its own.
TEST(Eventually, WaitsItsTimeWithoutSpinningTheCore)
{
    const auto cpuBefore = ThreadCpuTime();
    const auto from = std::chrono::steady_clock::now();
    int looks = 0;
    EXPECT_FALSE(testsupport::Eventually([&looks] { return ++looks < 0; }, std::chrono::milliseconds(400)));
    const auto waited = std::chrono::steady_clock::now() - from;
    const auto cpu = ThreadCpuTime() - cpuBefore;
    EXPECT_GE(waited, std::chrono::milliseconds(400));
    EXPECT_LT(cpu, std::chrono::milliseconds(100))
        << "the wait's own processor time over " << waited.count() / 1000000 << " ms, " << looks << " looks";
}

// Another thread brings the condition about once the wait has looked a few times.
TEST(Eventually, HoldsOnceAnotherThreadSetsTheCondition)
{
    std::atomic<int> looks{0};
    std::atomic<bool> set{false};
    std::thread setter([&] {
        while (looks.load() < 5 && !set.load())
            std::this_thread::yield();
        set = true;
    });
    EXPECT_TRUE(testsupport::Eventually(
        [&] {
            ++looks;
            return set.load();
        },
        std::chrono::seconds(20)));
    set = true;
    setter.join();
    EXPECT_TRUE(testsupport::Eventually([] { return true; }, std::chrono::milliseconds(0))) << "a condition that holds at once";
}

}  // namespace
