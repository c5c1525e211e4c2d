// The controller manager asked to end (SIGTERM) while its user gamma table editor is
// open: the editor goes as if cancelled, the main run returns within 3 s (long before
// the alarm that ends a hung close), and once the host has released the plug-ins no
// socket of the program is left in its socket folder.

#include "ControllerHarness.h"
#include "support/EndRequestSteps.h"

#include "Halvern/dialogs/CUserGMATabDlg.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

namespace {

using stagedtest::ControllerHarness;
using stagedtest::UiRobot;

TEST(ControllerEndRequestRoad, ADialogOpenAtSigtermIsClosedAndTheProgramEndsWithinThreeSecondsLeavingNoSocket)
{
    ControllerHarness program("_zh-cn", 1);
    ASSERT_EQ(program.Problem(), "");
    ASSERT_NE(program.WaitForScreen(), nullptr);
    const std::filesystem::path sockets = program.Folder() / "ipc";
    ASSERT_GT(stagedtest::SocketsIn(sockets), 0) << "the pipes the player and the design tool talk to";

    UiRobot robot(std::chrono::seconds(30));
    std::optional<int> result;
    UiRobot::Later([&] { result = program.RunModal(); });
    robot.Then("the user gamma table asked for", [] { return true; }, [&program] {
        UiRobot::Later([&program] { program.Panel().OnNotify(CMasterControlBoardManPanel::kNotifyUserGamma, 0, 0); });
    });
    stagedtest::EndRequestTimes times;
    stagedtest::AskToEndAtModal<CUserGMATabDlg>(robot, "the user gamma table editor",
                                                [&] { return result.has_value(); }, times);
    ASSERT_TRUE(robot.Play()) << robot.FailureText();
    EXPECT_LT(times.Taken(), std::chrono::seconds(3));
    program.End();
    EXPECT_EQ(stagedtest::SocketsIn(sockets), 0) << "in " << sockets;
}

}  // namespace
