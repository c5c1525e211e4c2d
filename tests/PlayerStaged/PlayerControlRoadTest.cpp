// Road: Control > Play / Pause / Stop from the menu, the control bar and the
// keyboard, walked from the player's window on the demo solution; the bar's buttons
// follow the state, also when the solution was opened again after Close.

#include "PlayerHarness.h"
#include "PlayerRoadSteps.h"
#include "support/UiRobot.h"

#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/skin/FrameSkinView.h"
#include "Ostrelle/skin/SkinModel.h"
#include "Ostrelle/window/MainFrame.h"
#include "common/ILayoutControlInterface.h"

#include <QMessageBox>
#include <gtest/gtest.h>

#include <functional>

namespace stagedtest {
namespace {

using namespace ostrelle;

// One script of steps is played against three ways of giving the same commands, each Source
// holding one way as three callables. The test first hands all its steps to the robot, and they
// run later, inside player.Play. A step waits until its condition holds, then checks the bar and
// acts, and that action brings about the state the next step waits for.
struct Source {
    const char* name;
    std::function<void(PlayerHarness&)> play, pause, stop;
};

TEST(PlayerControlRoad, PlayPauseAndStopFromTheMenuTheBarAndTheKeysAndTheBarFollows)
{
    const Source sources[] = {
        {"the Control menu", [](PlayerHarness& p) { Choose(p, menu::kControl, ID_CONTROL_PLAY); },
         [](PlayerHarness& p) { Choose(p, menu::kControl, ID_CONTROL_PAUSE); },
         [](PlayerHarness& p) { Choose(p, menu::kControl, ID_CONTROL_STOP); }},
        {"the control bar", [](PlayerHarness& p) { EXPECT_TRUE(p.ClickButton(ID_PLAY)); },
         [](PlayerHarness& p) { EXPECT_TRUE(p.ClickButton(ID_PAUSE)); },
         [](PlayerHarness& p) { EXPECT_TRUE(p.ClickButton(ID_STOP)); }},
        {"the keys F9, F10, F11", [](PlayerHarness& p) { p.PressKey(Qt::Key_F9); },
         [](PlayerHarness& p) { p.PressKey(Qt::Key_F10); }, [](PlayerHarness& p) { p.PressKey(Qt::Key_F11); }},
    };
    PlayerHarness player({});
    ASSERT_EQ(player.Problem(), "");
    const std::filesystem::path demo = player.ProgramFolder() / "Demo" / "Demo.slw";
    UiRobot robot(std::chrono::seconds(20));
    // Builds a step's condition. The state is copied into the returned lambda because that lambda
    // runs after this call has ended; a dialog still open over the frame holds the step back even
    // when the state matches.
    const auto now = [&player](Play state) {
        return [&player, state] { return UiRobot::ActiveModal() == player.Frame() && PlayState(player) == state; };
    };
    AtTheMainWindow(robot, player, [&] { Choose(player, menu::kFile, ID_FILE_OPEN); });
    OpenSolution(robot, player, demo);
    // The steps keep a reference to the array element, which lives until the test ends. The string
    // from dies with each pass, so it may go into step names but not into a lambda that runs
    // later.
    for (const Source& source : sources) {
        const std::string from = std::string(" from ") + source.name;
        robot.Then("the demo stopped" + from, now(Play::Stopped), [&] {
            EXPECT_EQ(Bar(player), "play") << source.name;
            source.play(player);
        });
        robot.Then("playing" + from, now(Play::Running), [&] {
            EXPECT_EQ(Bar(player), "pause stop") << source.name;
            // While playing the frame is exactly 95 high, so the height above 95 checked after
            // Stop shows that it has grown again.
            EXPECT_EQ(player.Frame()->size(), QSize(kStartWidth, 95)) << "the frame is its control bar";
            source.pause(player);
        });
        robot.Then("paused" + from, now(Play::Paused), [&] {
            EXPECT_EQ(Bar(player), "play stop") << source.name;
            source.play(player);
        });
        robot.Then("resumed" + from, now(Play::Running), [&] {
            EXPECT_EQ(Bar(player), "pause stop") << source.name;
            source.stop(player);
        });
        // Checks without acting: the next pass, or File > Close after the last one, waits for the
        // same stopped state.
        robot.Then("stopped" + from, now(Play::Stopped), [&] {
            EXPECT_GT(player.Frame()->height(), 95) << "the editor is back";
        });
    }
    // Closed and opened again from the recent files: the bar's Play starts it.
    robot.Then("File > Close", now(Play::Stopped), [&] { Choose(player, menu::kFile, ID_FILE_CLOSESOLUTION); });
    // The state was already stopped before Close was chosen, so waiting for it would prove
    // nothing; the editor's disappearance does.
    robot.Then("File > Recent", [&] { return EditorShown(player) == false && UiRobot::ActiveModal() == player.Frame(); },
               [&] { Choose(player, menu::kFile, menu::kFirstRecentFile); });
    robot.Then("the demo again", [&] { return EditorShown(player); }, [&] {
        EXPECT_EQ(Bar(player), "play") << "Play is usable after Open";
        EXPECT_TRUE(player.ClickButton(ID_PLAY));
    });
    robot.Then("playing after Open", now(Play::Running), [&] {
        EXPECT_EQ(Bar(player), "pause stop");
        player.PressKey(Qt::Key_F11);
    });
    // Exit waits until F11 has taken effect.
    robot.Then("File > Exit", now(Play::Stopped), [&] { Choose(player, menu::kFile, ID_FILE_EXIT); });
    robot.OnModal<QMessageBox>("the exit question", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::Yes)); });
    ASSERT_TRUE(player.Play(robot)) << robot.FailureText();
    EXPECT_FALSE(player.Running());
}

}  // namespace
}  // namespace stagedtest
