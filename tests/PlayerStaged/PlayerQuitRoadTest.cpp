// Road: the player is quit with the caption's close, File > Exit, SIGTERM and the
// timed exit set in its options, with unsaved work: the save question comes, Cancel
// keeps the player and the work (a timed exit says it is postponed), Yes saves it and
// the player ends, and the controller manager it started ends with it.

#include "PlayerHarness.h"
#include "PlayerRoadSteps.h"
#include "support/Eventually.h"
#include "support/UiRobot.h"

#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/settings/MainFrmSettingDlg.h"
#include "Ostrelle/skin/SkinModel.h"
#include "Ostrelle/window/MainFrame.h"
#include "common/ILayoutControlInterface.h"
#include "platform/LocalBlockServer.h"
#include "platform/LocalIpc.h"
#include "platform/WideFormat.h"
#include "outside/Idrenne/SettingsDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace stagedtest {
namespace {

using namespace ostrelle;

struct QuitCase {
    const char* name;
    std::function<void(PlayerHarness&)> quit;
    // The user's steps that set the way up, and those that follow the save question's
    // Cancel before the player is back; none for most.
    std::function<void(UiRobot&, PlayerHarness&)> setUp = {}, afterCancel = {};
};

// Tools > Player options: the timed exit after a minute, set on the player's page.
void SetTimedExit(UiRobot& robot, PlayerHarness& player)
{
    robot.Then("Tools > Player options", [&player] { return EditorShown(player); },
               [&player] { Choose(player, menu::kTool, ID_TOOL_PLAYSETTING); });
    robot.OnModal<idrenne::SettingsDialog>("the timed exit set", [&player](idrenne::SettingsDialog& dialog) {
        ASSERT_TRUE(ShowPlayerOptionsPage(dialog, player)) << "the player's page is listed";
        auto* timed = Control<QCheckBox>(dialog, CMainFrmSettingDlg::kTimedExit);
        auto* minutes = Control<QLineEdit>(dialog, CMainFrmSettingDlg::kExitTime);
        ASSERT_TRUE(timed && minutes);
        EXPECT_FALSE(timed->isChecked()) << "off as shipped";
        timed->click();
        EXPECT_TRUE(minutes->isEnabled()) << "the minutes are set once it is on";
        minutes->setText("1");
        UiRobot::Click(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    });
}

// The player tells that the timed exit waits for the postponement.
void TimedExitPostponed(UiRobot& robot, PlayerHarness& player)
{
    robot.OnModal<QMessageBox>("the timed exit postponed", [&player](QMessageBox& box) {
        const std::wstring text = platform::FormatWide(player.Text(L"IDS_OSTREL_TIMEDEXIT_POSTPONED").toStdWString().c_str(),
                                                       static_cast<int>(CMainFrame::kTimedExitPostponement.count()));
        EXPECT_EQ(box.text().toStdWString(), text);
        UiRobot::Click(box.button(QMessageBox::Ok));
    });
}

// The process has ended: collected here (it is a child of the test's process, which
// runs the player), or gone.
bool Ended(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid || ::kill(pid, 0) != 0;
}

bool Modified(PlayerHarness& player)
{
    ILayoutControlInterface* editor = player.Editor();
    const bool modified = editor && editor->IsModified();
    if (editor)
        editor->Release();
    return modified;
}

TEST(PlayerQuitRoad, EachWayToQuitOffersTheUnsavedWorkAndEndsTheControllerManager)
{
    const QuitCase cases[] = {
        {"the caption's close", [](PlayerHarness& player) { EXPECT_TRUE(player.ClickButton(ID_CLOSE)) << "no close box"; }},
        {"File > Exit", [](PlayerHarness& player) { Choose(player, menu::kFile, ID_FILE_EXIT); }},
        {"SIGTERM", [](PlayerHarness&) { ASSERT_EQ(::kill(::getpid(), SIGTERM), 0); }},
        // The player's clock moved past the exit time (and past the postponement).
        {"the timed exit", [](PlayerHarness& player) { player.AdvanceClock(CMainFrame::kTimedExitPostponement); },
         SetTimedExit, TimedExitPostponed},
    };
    for (const QuitCase& way : cases) {
        SCOPED_TRACE(way.name);
        PlayerHarness player({.controllerManager = true});
        ASSERT_EQ(player.Problem(), "");
        pid_t manager = -1;
        UiRobot robot(std::chrono::seconds(30));
        AtTheMainWindow(robot, player, [&] { Choose(player, menu::kFile, ID_FILE_NEW); });
        NewSolution(robot, player, "Hall");
        if (way.setUp)
            way.setUp(robot, player);
        robot.Then(
            "the controller manager the player started",
            [&] { return (manager = platform::LocalEndpointServer(platform::kControllerManagerEndpoint)) > 0; },
            [&] { way.quit(player); });
        robot.OnModal<QMessageBox>("the save question", [&](QMessageBox& box) {
            EXPECT_EQ(box.text(), player.Text(L"IDS_OSTREL_ISSAVECHANGED"));
            UiRobot::Click(box.button(QMessageBox::Cancel));
        });
        if (way.afterCancel)
            way.afterCancel(robot, player);
        robot.Then("the player after Cancel", [&] { return EditorShown(player); }, [&] {
            EXPECT_TRUE(player.Frame()->isVisible()) << "Cancel keeps the player";
            EXPECT_TRUE(Modified(player)) << "and the unsaved work";
            EXPECT_FALSE(Ended(manager)) << "and the controller manager";
        });
        robot.Holds("the player, its work and the controller manager kept after Cancel",
                    [&] { return player.Frame()->isVisible() && Modified(player) && !Ended(manager); });
        robot.Then("the quit again", [] { return true; }, [&] { way.quit(player); });
        robot.OnModal<QMessageBox>("the save question again", [&](QMessageBox& box) {
            UiRobot::Click(box.button(QMessageBox::Yes));
        });
        ASSERT_TRUE(player.Play(robot)) << robot.FailureText();
        EXPECT_FALSE(player.Running()) << "the player ended";
        EXPECT_EQ(player.Result(), QDialog::Rejected);
        EXPECT_EQ(CountFiles(player.Documents(), "Hall.slw"), 1) << "Yes saved the solution";
        ASSERT_GT(manager, 0);
        EXPECT_TRUE(testsupport::Eventually(
            [&] { return Ended(manager); },
            std::chrono::seconds(20)))
            << "the controller manager " << manager << " outlived the player";
    }
}

}  // namespace
}  // namespace stagedtest
