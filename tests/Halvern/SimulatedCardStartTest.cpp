// The staged controller manager started with the simulated sending card: headless
// (offscreen), in a private runtime folder, it lists the one simulated card with
// its receiving cards on its command pipe, then closes by itself
// once it has taken its window's picture.

#include "common/HalvernIds.h"
#include "common/HalvernPipe.h"
#include "common/usb/sim/StandInBus.h"
#include "platform/LocalBlockServer.h"
#include "platform/LocalIpc.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

using namespace halvernpipe;

namespace {

// One command on a fresh connection: the block-sized request and its reply.
std::optional<std::vector<uint8_t>> Ask(uint32_t code)
{
    platform::UniqueFd fd(platform::ConnectLocalEndpoint(HALVERN_COMMAND_PIPE));
    if (fd.get() < 0)
        return std::nullopt;
    std::vector<uint8_t> block(kBlockSize, 0);
    PutU32(block.data(), 0, code);
    if (::send(fd.get(), block.data(), block.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(block.size()))
        return std::nullopt;
    size_t done = 0;
    while (done < block.size()) {
        pollfd p{fd.get(), POLLIN, 0};
        if (::poll(&p, 1, 10000) <= 0)
            return std::nullopt;
        const ssize_t n = ::recv(fd.get(), block.data() + done, block.size() - done, 0);
        if (n <= 0)
            return std::nullopt;
        done += static_cast<size_t>(n);
    }
    return block;
}

class SimulatedCardStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Short: the socket path must fit a socket address.
        std::string pattern = (std::filesystem::temp_directory_path() / "hvs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ipc = folder / "ledsuite" / "ipc";
        std::filesystem::create_directories(ipc);
        ::chmod((folder / "ledsuite").c_str(), 0700);
        ::chmod(ipc.c_str(), 0700);
        platform::SetLocalIpcFolderOverride(ipc.string() + "/");
    }
    void TearDown() override
    {
        if (child > 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        platform::SetLocalIpcFolderOverride("");
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // Waits (bounded) for the command socket to appear in the runtime folder.
    bool WaitForCommandPipe(int watch, std::chrono::steady_clock::time_point limit)
    {
        while (std::chrono::steady_clock::now() < limit) {
            platform::UniqueFd probe(platform::ConnectLocalEndpoint(HALVERN_COMMAND_PIPE));
            if (probe.get() >= 0)
                return true;
            pollfd p{watch, POLLIN, 0};
            if (::poll(&p, 1, 1000) > 0) {
                char events[4096];
                [[maybe_unused]] const ssize_t n = ::read(watch, events, sizeof events);
            }
            int status = 0;
            if (::waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                return false;
            }
        }
        return false;
    }

    std::filesystem::path folder, ipc;
    pid_t child = -1;
};

}  // namespace

TEST_F(SimulatedCardStartTest, TheStagedControllerManagerListsTheSimulatedCard)
{
    const std::string launcher = std::string(HALVERN_STAGE_DIR) + "/controller/Dravenholt";
    ASSERT_TRUE(std::filesystem::exists(launcher)) << launcher;
    const std::string shot = (folder / "shot.png").string();

    platform::UniqueFd watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    ASSERT_GE(watch.get(), 0);
    ASSERT_GE(::inotify_add_watch(watch.get(), ipc.c_str(), IN_CREATE), 0);

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
            entry.rfind("LEDSUITE_SENDING_CARD=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("XDG_RUNTIME_DIR=" + folder.string());
    env.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {launcher, "--simulated-card", "--screenshot", shot, "--screenshot-delay", "3000"};
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    ASSERT_EQ(::posix_spawn(&child, launcher.c_str(), nullptr, nullptr, argv.data(), envp.data()), 0);

    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    ASSERT_TRUE(WaitForCommandPipe(watch.get(), limit)) << "the controller manager serves its command pipe";

    // The card is attached a moment after the pipes are served. Port 1 is counted
    // once the link thread has read the card's port target flags, which it does not
    // while these counts keep the card busy (the session tests cover it).
    std::array<uint16_t, 2> counts{};
    uint16_t controllers = 0;
    while (std::chrono::steady_clock::now() < limit) {
        const std::optional<std::vector<uint8_t>> reply = Ask(PIPE_CMD_COUNT_RECEIVER_CARDS);
        ASSERT_TRUE(reply) << "last reply: " << controllers << " controllers, " << counts[0] << " and " << counts[1]
                           << " cards";
        controllers = GetU16(reply->data(), 4);
        if (controllers == 1) {
            counts = {GetU16(reply->data(), 14), GetU16(reply->data(), 16)};
            if (counts[0] == sim::kStandInCardsPort0)
                break;
        }
    }
    EXPECT_EQ(controllers, 1) << "one simulated sending card";
    EXPECT_EQ(counts[0], sim::kStandInCardsPort0);

    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    child = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "it closed after its picture";
    EXPECT_TRUE(std::filesystem::exists(shot));
}
