// The controller manager asked to end (SIGTERM) while its user gamma table editor is
// open: the editor goes as if cancelled, the main run returns within 3 s (long before
// the alarm that ends a hung close), and once the host has released the plug-ins no
// socket of the program is left in its socket folder.

#include "ControllerHarness.h"
#include "support/UiRobot.h"

#include "Halvern/dialogs/CUserGMATabDlg.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

using stagedtest::ControllerHarness;
using stagedtest::UiRobot;
using Clock = std::chrono::steady_clock;

int SocketsIn(const std::filesystem::path& folder)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        count += entry.is_socket() ? 1 : 0;
    return count;
}

TEST(ControllerEndRequestRoad, ADialogOpenAtSigtermIsClosedAndTheProgramEndsWithinThreeSecondsLeavingNoSocket)
{
    ControllerHarness program("_zh-cn", 1);
    ASSERT_EQ(program.Problem(), "");
    ASSERT_NE(program.WaitForScreen(), nullptr);
    const std::filesystem::path sockets = program.Folder() / "ipc";
    ASSERT_GT(SocketsIn(sockets), 0) << "the pipes the player and the design tool talk to";

    UiRobot robot(std::chrono::seconds(30));
    std::optional<int> result;
    UiRobot::Later([&] { result = program.RunModal(); });
    robot.Then("the user gamma table asked for", [] { return true; }, [&program] {
        UiRobot::Later([&program] { program.Panel().OnNotify(CMasterControlBoardManPanel::kNotifyUserGamma, 0, 0); });
    });
    Clock::time_point asked{};
    robot.OnModal<CUserGMATabDlg>("the user gamma table editor", [&](CUserGMATabDlg& editor) {
        EXPECT_TRUE(editor.isVisible());
        asked = Clock::now();
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
    });
    Clock::time_point gone{};
    robot.Then("the main run returned", [&] { return result.has_value(); }, [&] { gone = Clock::now(); });
    ASSERT_TRUE(robot.Play()) << robot.FailureText();
    EXPECT_LT(gone - asked, std::chrono::seconds(3));
    program.End();
    EXPECT_EQ(SocketsIn(sockets), 0) << "in " << sockets;
}

}  // namespace
