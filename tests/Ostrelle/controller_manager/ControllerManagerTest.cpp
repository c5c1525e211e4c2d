// The controller manager program as the player starts and watches it.
#include "FrameFixture.h"
#include "Ostrelle/controller_manager/ControllerManager.h"

#include <cerrno>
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
    // Waits until a child of this process has ended, leaving it uncollected.
    static pid_t WaitForEndedChild()
    {
        siginfo_t info {};
        int rc;
        do {
            rc = ::waitid(P_ALL, 0, &info, WEXITED | WNOWAIT);
        } while (rc < 0 && errno == EINTR);
        return rc == 0 ? info.si_pid : -1;
    }
    static bool IsUncollectedChild(pid_t pid)
    {
        siginfo_t info {};
        return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
    }
};

TEST_F(ControllerManagerTest, StartsBoundToThePlayerAndCollectsTheEndedProcess)
{
    InstallProgram();
    CControllerManagerProcess manager(ProgramFolder());
    ASSERT_TRUE(manager.Start());
    const pid_t child = WaitForEndedChild();
    ASSERT_GT(child, 0);

    std::ifstream in(ProgramFolder() + "Dravenholt/args.txt");
    std::stringstream args;
    args << in.rdbuf();
    EXPECT_EQ(args.str(), "bind\n-player\n") << "an argument list, no shell line";

    EXPECT_FALSE(manager.IsRunning());
    EXPECT_FALSE(IsUncollectedChild(child)) << "the ended controller manager is not left as a zombie";
}

TEST_F(ControllerManagerTest, MissingProgramIsNotStarted)
{
    CControllerManagerProcess manager(ProgramFolder());
    EXPECT_FALSE(manager.Start());
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_FALSE(manager.Terminate()) << "nothing of ours to stop";
}

}  // namespace
