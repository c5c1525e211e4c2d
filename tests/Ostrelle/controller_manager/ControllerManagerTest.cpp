// The controller manager program as the player starts and watches it.
#include "FrameFixture.h"
#include "Ostrelle/controller_manager/ControllerManager.h"
#include "support/Eventually.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

using namespace ostrelle;

namespace {

class ControllerManagerTest : public FrameFixture {
protected:
    // A stand-in controller manager that writes its arguments down and ends.
    void InstallProgram()
    {
        std::filesystem::create_directories(ProgramFolder() + "Dravenholt");
        const std::string path = ProgramFolder() + "Dravenholt/Dravenholt";
        std::ofstream(path) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // A stand-in that closes as the controller manager does at SIGTERM: it goes on for
    // a while (here until the test puts the file "go" beside it) before it ends. It
    // writes its process number to "pid" once it hears the signal.
    void InstallSlowClosingProgram()
    {
        std::filesystem::create_directories(ProgramFolder() + "Dravenholt");
        const std::string path = ProgramFolder() + "Dravenholt/Dravenholt";
        std::ofstream(path) << "#!/bin/sh\n"
                               "here=$(dirname \"$0\")\n"
                               "trap 'while [ ! -e \"$here/go\" ]; do sleep 0.05; done; exit 0' TERM\n"
                               "echo $$ > \"$here/pid.new\" && mv \"$here/pid.new\" \"$here/pid\"\n"
                               "while :; do sleep 1 & wait $!; done\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
};

TEST_F(ControllerManagerTest, StartsBoundToThePlayerAndCollectsTheEndedProcess)
{
    InstallProgram();
    CControllerManagerProcess manager(ProgramFolder());
    ASSERT_TRUE(manager.Start());
    // Once it has ended it is collected without the player looking again: no child
    // of this process is left, ended or not.
    const auto noChildLeft = [] {
        siginfo_t info {};
        return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) < 0 && errno == ECHILD;
    };
    ASSERT_TRUE(testsupport::Eventually(noChildLeft)) << "the ended controller manager is left as a zombie";

    std::ifstream in(ProgramFolder() + "Dravenholt/args.txt");
    std::stringstream args;
    args << in.rdbuf();
    EXPECT_EQ(args.str(), "bind\n-player\n") << "an argument list, no shell line";
    EXPECT_FALSE(manager.IsRunning());
}

// Asked to end, the controller manager still runs while it closes (its sockets are
// gone by then); it counts as ended once it has ended and been collected.
TEST_F(ControllerManagerTest, OneAskedToEndRunsUntilItHasClosed)
{
    InstallSlowClosingProgram();
    CControllerManagerProcess manager(ProgramFolder());
    ASSERT_TRUE(manager.Start());
    const std::string pidFile = ProgramFolder() + "Dravenholt/pid";
    ASSERT_TRUE(testsupport::Eventually([&] { return std::filesystem::exists(pidFile); }));
    pid_t child = 0;
    ASSERT_TRUE(std::ifstream(pidFile) >> child) << "the stand-in started";
    EXPECT_TRUE(manager.IsRunning());

    ASSERT_TRUE(manager.Terminate());
    EXPECT_TRUE(manager.IsRunning()) << "still closing";
    EXPECT_TRUE(manager.Terminate()) << "and still the one to end";

    std::ofstream(ProgramFolder() + "Dravenholt/go");
    EXPECT_TRUE(testsupport::Eventually([&] { return !manager.IsRunning(); })) << "ended once closed";
    EXPECT_EQ(::kill(child, 0), -1) << "and collected";
}

TEST_F(ControllerManagerTest, MissingProgramIsNotStarted)
{
    CControllerManagerProcess manager(ProgramFolder());
    EXPECT_FALSE(manager.Start());
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_FALSE(manager.Terminate()) << "nothing of ours to stop";
}

}  // namespace
