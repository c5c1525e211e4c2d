#pragma once
// The steps of a staged test of a request to end: once the modal window T the test
// waits for is up, SIGTERM to this process (which runs the program), and then the
// wait until the program's main run has ended; the times of both, and the sockets a
// folder still holds afterwards.

#include "support/UiRobot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace stagedtest {

struct EndRequestTimes {
    std::chrono::steady_clock::time_point asked{}, gone{};
    std::chrono::steady_clock::duration Taken() const { return gone - asked; }
};

template <typename T>
void AskToEndAtModal(UiRobot& robot, const std::string& what, std::function<bool()> ended, EndRequestTimes& times,
                     std::function<bool(T&)> also = {})
{
    robot.OnModal<T>(
        what,
        [&times](T& window) {
            EXPECT_TRUE(window.isVisible());
            times.asked = std::chrono::steady_clock::now();
            ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        },
        std::move(also));
    robot.Then("the main run ended", std::move(ended), [&times] { times.gone = std::chrono::steady_clock::now(); });
}

// The sockets in `folder` (none when it is gone).
inline int SocketsIn(const std::filesystem::path& folder)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        count += entry.is_socket() ? 1 : 0;
    return count;
}

}  // namespace stagedtest
