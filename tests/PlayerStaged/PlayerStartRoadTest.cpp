// Road: the player started as its launcher starts it with --solution and the demo
// solution plays it at once, shrunk to its control bar, and the bar's buttons follow
// that playback as they do one the user started: Pause, Play, Stop from the bar.

#include "PlayerHarness.h"
#include "PlayerRoadSteps.h"
#include "support/UiRobot.h"

#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/window/MainFrame.h"

#include <QMessageBox>
#include <gtest/gtest.h>

namespace stagedtest {
namespace {

using namespace ostrelle;

TEST(PlayerStartRoad, StartedWithASolutionThePlayerPlaysItAndTheBarFollows)
{
    // The shipped demo, which the program folder's copy links to.
    const std::filesystem::path demo = std::filesystem::path(LEDSUITE_STAGE_DIR) / "player" / "Demo" / "Demo.slw";
    ASSERT_TRUE(std::filesystem::is_regular_file(demo));
    PlayerHarness player({.arguments = {"--solution", demo.string()}});
    ASSERT_EQ(player.Problem(), "");
    UiRobot robot(std::chrono::seconds(30));
    const auto now = [&player](Play state) {
        return [&player, state] { return UiRobot::ActiveModal() == player.Frame() && PlayState(player) == state; };
    };
    robot.Then("the demo playing after the start", now(Play::Running), [&] {
        EXPECT_TRUE(player.Frame()->StartupDone());
        EXPECT_EQ(Bar(player), "pause stop") << "the bar follows the playback it did not start";
        EXPECT_EQ(player.Frame()->size(), QSize(kStartWidth, 95)) << "the frame is its control bar";
        EXPECT_TRUE(player.ClickButton(ID_PAUSE));
    });
    robot.Then("paused from the bar", now(Play::Paused), [&] {
        EXPECT_EQ(Bar(player), "play stop");
        EXPECT_TRUE(player.ClickButton(ID_PLAY));
    });
    robot.Then("resumed from the bar", now(Play::Running), [&] {
        EXPECT_EQ(Bar(player), "pause stop");
        EXPECT_TRUE(player.ClickButton(ID_STOP));
    });
    robot.Then("stopped from the bar", [&] { return EditorShown(player); }, [&] {
        EXPECT_EQ(Bar(player), "play");
        EXPECT_GT(player.Frame()->height(), 95) << "the editor is back";
        Choose(player, menu::kFile, ID_FILE_EXIT);
    });
    robot.OnModal<QMessageBox>("the exit question", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::Yes)); });
    ASSERT_TRUE(player.Play(robot)) << robot.FailureText();
    EXPECT_FALSE(player.Running());
}

}  // namespace
}  // namespace stagedtest
