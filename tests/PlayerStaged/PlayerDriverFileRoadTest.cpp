// Road (a screen file to the card): a physical-screen driver file (.PDT), as the
// design tool saves one, is handed to the card from the player's window, as a user
// takes a design to the screen: Tools > Screen drive file setting, the card's "..."
// and the file chosen in the file dialog, the association ticked and OK. The staged
// controller manager then runs the card on that file, and its association file names
// it; a second file chosen and the dialog cancelled changes neither.

#include "PlayerHarness.h"
#include "PlayerRoadSteps.h"
#include "support/StagedCardQueries.h"
#include "support/UiRobot.h"

#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/controller_manager/FrameMonitor.h"
#include "Ostrelle/screen_control/DriverAssociationFile.h"
#include "Ostrelle/screen_control/GlobalScreenDriverSettingDlg.h"
#include "Ostrelle/window/MainFrame.h"
#include "common/ControllerPipeClient.h"
#include "platform/UserFiles.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace stagedtest {
namespace {

namespace fs = std::filesystem;
using namespace ostrelle;

// The "..." of the first card's file row.
QPushButton* BrowseButton(CGlobalScreenDriverSettingDlg& dialog)
{
    for (QPushButton* button : dialog.Grid().findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("..."))
            return button;
    return nullptr;
}

QAbstractButton* DialogButton(QDialog& dialog, QDialogButtonBox::ButtonRole role)
{
    QDialogButtonBox* box = dialog.findChild<QDialogButtonBox*>();
    if (!box)
        return nullptr;
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == role)
            return button;
    return nullptr;
}

// The driver dialog on top, its first card's file row showing `file` (the choice is
// shown once the file dialog's call has returned, after the file dialog has gone).
std::function<bool()> DialogShows(const fs::path& file)
{
    return [file] {
        auto* dialog = dynamic_cast<CGlobalScreenDriverSettingDlg*>(UiRobot::ActiveModal());
        return dialog && dialog->Grid().Row(0, 1) && dialog->Grid().Row(0, 1)->text(1).toStdString() == file.string();
    };
}

// The driver dialog on top: its first card's "..." clicked, and the file dialog that
// opens answered with `file`.
void BrowseFor(UiRobot& robot, const std::string& what, const fs::path& file)
{
    robot.OnModal<CGlobalScreenDriverSettingDlg>(what, [](CGlobalScreenDriverSettingDlg& dialog) {
        QPushButton* browse = BrowseButton(dialog);
        ASSERT_NE(browse, nullptr) << "the card's file row has its browse button";
        UiRobot::Later([browse] { UiRobot::Click(browse); });
    });
    robot.OnModal<QFileDialog>(what + ": the file dialog", [file](QFileDialog& dialog) {
        UiRobot::ChooseFile(dialog, QString::fromStdString(file.string()));
    });
}

// The driver file the controller manager runs for the card, by its name.
std::string RunningDriver(const testsupport::CardKey& key)
{
    controllerpipes::CLocalControllerPipes pipes;
    return fs::path(testsupport::DriverTextOf(pipes, key)).filename().string();
}

TEST(PlayerDriverFileRoad, AScreenFileChosenInTheDriverFileDialogIsWhatTheCardRuns)
{
    PlayerHarness player({.controllerManager = true});
    ASSERT_EQ(player.Problem(), "");
    // Two screen files of the user's, copies of the simulated screen's driver.
    const fs::path shipped = player.Run().Folder() / "controller" / "SimulatedScreen" / "SimulatedScreen.PDT";
    ASSERT_TRUE(fs::is_regular_file(shipped)) << shipped;
    const fs::path hall = player.Documents() / "Hall.PDT";
    const fs::path other = player.Documents() / "Other.PDT";
    fs::create_directories(player.Documents());
    fs::copy_file(shipped, hall);
    fs::copy_file(shipped, other);

    UiRobot robot(std::chrono::seconds(60));
    const auto atTheFrame = [&player] { return UiRobot::ActiveModal() == player.Frame(); };
    testsupport::CardKey key{};
    std::string before, afterOk, afterCancel;

    AtTheMainWindow(robot, player, [] {});
    robot.Then("the card found", [&] { return atTheFrame() && player.Frame()->Monitor().DeviceCount() > 0; }, [&] {
        controllerpipes::CLocalControllerPipes pipes;
        const std::optional<testsupport::CardKey> found = testsupport::WaitForSimulatedCards(pipes);
        ASSERT_TRUE(found.has_value()) << "the controller manager lists the simulated card";
        key = *found;
        before = RunningDriver(key);
        Choose(player, menu::kTool, ID_TOOL_SCREENDRIVER);
    });
    BrowseFor(robot, "the driver file dialog", hall);
    robot.Then("the file row showing the choice, and the association", DialogShows(hall), [] {
        auto& dialog = static_cast<CGlobalScreenDriverSettingDlg&>(*UiRobot::ActiveModal());
        dialog.Grid().Row(0, 2)->setCheckState(1, Qt::Checked);
        UiRobot::Click(DialogButton(dialog, QDialogButtonBox::AcceptRole));
    });
    robot.Then("the card on the file", atTheFrame, [&] {
        afterOk = RunningDriver(key);
        Choose(player, menu::kTool, ID_TOOL_SCREENDRIVER);
    });
    BrowseFor(robot, "the dialog again", other);
    robot.Then("the other file shown, and Cancel", DialogShows(other), [] {
        auto& dialog = static_cast<CGlobalScreenDriverSettingDlg&>(*UiRobot::ActiveModal());
        UiRobot::Click(DialogButton(dialog, QDialogButtonBox::RejectRole));
    });
    robot.Then("File > Exit", atTheFrame, [&] {
        afterCancel = RunningDriver(key);
        Choose(player, menu::kFile, ID_FILE_EXIT);
    });
    robot.OnModal<QMessageBox>("the exit question", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::Yes)); });
    ASSERT_TRUE(player.Play(robot)) << robot.FailureText();
    EXPECT_FALSE(player.Running());

    EXPECT_EQ(before, "SimulatedScreen.PDT") << "the card starts on the simulated screen's file";
    EXPECT_EQ(afterOk, "Hall.PDT") << "OK hands the chosen file to the card";
    EXPECT_EQ(afterCancel, "Hall.PDT") << "Cancel hands nothing";

    // The controller manager's association file names the file OK handed on.
    const fs::path manager = player.Run().Folder() / "controller";
    DriverAssociations entries;
    ASSERT_EQ(LoadDriverAssociations(platform::UserPathOf(manager.string() + "/", "userdata/DeviceAssDriverSetting.xml"),
                                     entries, manager),
              AssociationLoad::Loaded);
    bool named = false;
    for (const auto& [id, entry] : entries)
        named = named || (fs::path(entry.path).filename() == "Hall.PDT" && entry.on);
    EXPECT_TRUE(named) << "the card's entry names Hall.PDT, switched on";
}

}  // namespace
}  // namespace stagedtest
