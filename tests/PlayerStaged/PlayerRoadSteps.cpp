/*
 * Builds on the robot's queue of named steps: the functions that take a robot only add steps,
 * which run later when the test has the harness play them, so the harness has to outlive that run.
 * The others act on or read the player at the moment they are called, which lets the waiting
 * conditions poll them. Editor pointers obtained from the harness are released before the function
 * returns.
 */
#include "PlayerRoadSteps.h"

#include "PlayerHarness.h"
#include "support/UiRobot.h"

#include "Dunmoray/views/NewScreenSolution.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/skin/FrameSkinView.h"
#include "Ostrelle/skin/SkinModel.h"
#include "Ostrelle/window/MainFrame.h"
#include "common/ILayoutControlInterface.h"
#include "outside/Idrenne/SettingsDialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace stagedtest {

namespace fs = std::filesystem;

void AtTheMainWindow(UiRobot& robot, PlayerHarness& player, std::function<void()> then)
{
    // The frame is tested first because this is polled from the start, when there may be none yet.
    robot.Then(
        "the main window after the splash",
        [&player] { return player.Frame() && player.Frame()->isVisible() && player.Frame()->StartupDone(); },
        std::move(then));
}

void Choose(PlayerHarness& player, int position, int id)
{
    std::string why;
    // A non-fatal check: a refused choice is recorded and the road carries on.
    EXPECT_TRUE(player.ChooseMenu(position, id, &why)) << why;
}

void NewSolution(UiRobot& robot, PlayerHarness& player, const QString& name)
{
    // The name is captured by value, since the caller's string may be gone when the dialog opens.
    robot.OnModal<dunmoray::CNewScreenSolution>("the new-solution dialog", [&player, name](dunmoray::CNewScreenSolution& dialog) {
        dialog.NameEdit()->setText(name);
        dialog.LocationBox()->setEditText(QString::fromStdString(player.Documents().string()));
        UiRobot::Click(dialog.OkButton());
    });
    // The empty action makes this a pure wait, holding back later steps until the editor shows.
    robot.Then("the new solution in the editor", [&player] { return EditorShown(player); }, [] {});
}

bool ShowPlayerOptionsPage(QWidget& settingsDialog, PlayerHarness& player)
{
    auto* dialog = dynamic_cast<idrenne::SettingsDialog*>(&settingsDialog);
    if (!dialog)
        return false;
    QListWidget* titles = dialog->TitleList();
    // Titles are matched by their whole text in the player's current language.
    const QList<QListWidgetItem*> found = titles->findItems(player.Text(L"IDS_OSTREL_DLG_PLAYSETING"), Qt::MatchExactly);
    if (found.size() != 1)
        return false;
    titles->setCurrentItem(found.front());
    return true;
}

void OpenSolution(UiRobot& robot, PlayerHarness& player, const fs::path& path)
{
    robot.OnModal<QFileDialog>("the open dialog", [path](QFileDialog& dialog) {
        UiRobot::ChooseFile(dialog, QString::fromStdString(path.string()));
    });
    robot.Then("the solution in the editor", [&player] { return EditorShown(player); }, [] {});
}

bool EditorShown(PlayerHarness& player)
{
    // An open dialog makes this false even with the editor behind it.
    if (UiRobot::ActiveModal() != player.Frame())
        return false;
    ILayoutControlInterface* editor = player.Editor();
    if (!editor)
        return false;
    const bool shown = editor->HasSolution() && !editor->IsPlaying();
    editor->Release();
    return shown;
}

Play PlayState(PlayerHarness& player)
{
    Play state = Play::Stopped;
    // Without an editor the answer is Stopped, so Stopped alone does not prove that a solution is
    // open.
    if (ILayoutControlInterface* editor = player.Editor()) {
        if (editor->IsPlaying())
            state = editor->IsPaused() ? Play::Paused : Play::Running;
        editor->Release();
    }
    return state;
}

std::string Bar(PlayerHarness& player)
{
    using namespace ostrelle;
    FrameSkin& skin = player.Frame()->SkinView()->Skin();
    std::string bar;
    // The array fixes the order: with play disabled and the others usable, the result is "pause
    // stop".
    for (const auto& [id, name] : {std::pair{ID_PLAY, "play"}, std::pair{ID_PAUSE, "pause"}, std::pair{ID_STOP, "stop"}}) {
        const SkinButton* button = skin.Find(id);
        if (button && button->state != SKIN_DISABLED)
            bar += std::string(bar.empty() ? "" : " ") + name;
    }
    return bar;
}

int CountFiles(const fs::path& folder, const std::string& name)
{
    int count = 0;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty walk and a count of 0.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error))
        count += entry.path().filename() == name ? 1 : 0;
    return count;
}

fs::path FindFile(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.path().filename() == name)
            return entry.path();
    // An empty path means no match; among several, the walk's unspecified order decides which is
    // returned.
    return {};
}

}  // namespace stagedtest
