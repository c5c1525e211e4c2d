// SIGTERM and SIGINT as a request to close: they reach the callback from the event
// loop, never from inside the handler, and the earlier handling comes back.

#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>
#include <vector>

TEST(TerminationSignalsTest, TheSignalsReachTheEventLoopAndTheEarlierHandlingComesBack)
{
    int argc = 1;
    char name[] = "platform_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);
    std::vector<int> seen;
    {
        const platform::TerminationSignals requests([&seen](int signal) { seen.push_back(signal); });
        ASSERT_TRUE(requests.IsActive());
        {
            const platform::TerminationSignals second([](int) {});
            EXPECT_FALSE(second.IsActive()) << "one object at a time";
        }
        ASSERT_EQ(std::raise(SIGTERM), 0);  // the test goes on: the signal is caught
        ASSERT_EQ(std::raise(SIGINT), 0);
        EXPECT_TRUE(seen.empty()) << "nothing but the pipe write happens in the handler";
        QCoreApplication::processEvents();
        EXPECT_EQ(seen, (std::vector<int>{SIGTERM, SIGINT}));
    }
    for (const int signal : {SIGTERM, SIGINT}) {
        struct sigaction now {};
        ASSERT_EQ(::sigaction(signal, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << signal;
    }
}

// A program that is asked to end but whose event loop never comes round to it (it
// hangs) ends by the alarm of its grace, not never.
TEST(TerminationSignalsDeathTest, AHungProgramEndsAtTheEndOfItsGrace)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const platform::TerminationSignals requests([](int) {}, 1);
            std::raise(SIGTERM);
            for (;;)
                ::pause();  // no event loop: the request is never read
        },
        ::testing::KilledBySignal(SIGALRM), "");
}
