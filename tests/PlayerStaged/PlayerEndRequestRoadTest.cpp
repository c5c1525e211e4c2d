// Road: the player is asked to end (SIGTERM) while a dialog of it is open: the About
// box, and the box that refuses the damaged solution the run command was given. The
// dialog goes as if cancelled, the player runs its closing sequence and ends within
// 3 s, and no socket of it is left in the socket folder. The refused solution's
// reason is on standard error, where the offscreen run shows it.

#include "PlayerHarness.h"
#include "PlayerRoadSteps.h"
#include "support/EndRequestSteps.h"

#include "Ostrelle/commands/MainMenuModel.h"
#include "platform/LocalIpc.h"

#include <QDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace stagedtest {
namespace {

using namespace ostrelle;

TEST(PlayerEndRequestRoad, ADialogOpenAtSigtermIsClosedAndThePlayerEndsWithinThreeSecondsLeavingNoSocket)
{
    const std::filesystem::path damaged = std::filesystem::temp_directory_path() /
                                          ("damaged-" + std::to_string(::getpid()) + ".slw");
    std::ofstream(damaged, std::ios::binary) << "not a solution";
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        bool about;  // Help > About is opened; else the refusal comes by itself
    };
    const Case cases[] = {
        {"the About box", {}, true},
        {"the refused --solution", {"--solution", damaged.string()}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerHarness player({.arguments = c.arguments});
        ASSERT_EQ(player.Problem(), "");
        UiRobot robot(std::chrono::seconds(30));
        EndRequestTimes times;
        const auto gone = [&player] { return !player.Running(); };
        if (c.about) {
            AtTheMainWindow(robot, player, [&] { Choose(player, menu::kHelp, ID_HELP_ABOUT); });
            AskToEndAtModal<QDialog>(robot, "the About box", gone, times, [](QDialog& dialog) {
                return !qobject_cast<QMessageBox*>(&dialog) && dialog.isVisible();
            });
        } else {
            testing::internal::CaptureStderr();
            AskToEndAtModal<QMessageBox>(robot, "the refusal", gone, times);
        }
        const bool played = player.Play(robot);
        const std::string told = c.about ? std::string() : testing::internal::GetCapturedStderr();
        ASSERT_TRUE(played) << robot.FailureText();
        EXPECT_EQ(player.Result(), QDialog::Rejected);
        EXPECT_LT(times.Taken(), std::chrono::seconds(3));
        EXPECT_EQ(SocketsIn(platform::LocalIpcFolder()), 0) << "in " << platform::LocalIpcFolder();
        if (!c.about) {
            EXPECT_NE(told.find(damaged.string()), std::string::npos) << told;
            EXPECT_NE(told.find("tag \".slw\""), std::string::npos) << "the reason: " << told;
        }
    }
    std::filesystem::remove(damaged);
}

}  // namespace
}  // namespace stagedtest
