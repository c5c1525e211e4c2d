// Road: File > Save, Save As (a name with a dot and without, both given the
// extension, an existing name, a read-only file), Close with unsaved changes (Cancel / No / Yes), Open and Recent,
// walked from the player's window: nothing is lost and no file is replaced without a
// question. Project > Add (a screen, with the solution selected) is the change each
// time; the screens the editor shows tell which state of the solution is open.

#include "PlayerHarness.h"
#include "PlayerRoadSteps.h"
#include "support/UiRobot.h"

#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/window/MainFrame.h"
#include "common/ILayoutControlInterface.h"

#include <QFileDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace stagedtest {
namespace {

using namespace ostrelle;
namespace fs = std::filesystem;

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct EditorState {
    bool solution = false;
    bool modified = false;
    int screens = 0;
};

EditorState State(PlayerHarness& player)
{
    EditorState state;
    if (ILayoutControlInterface* editor = player.Editor()) {
        state.solution = editor->HasSolution();
        state.modified = editor->IsModified();
        state.screens = editor->GetScreenPlayerCount();
        editor->Release();
    }
    return state;
}

// The main window is back (no dialog open) with the editor in that state, and what a
// save writes is there (`written`, when given): a save may run the window's events
// after its dialog has gone, before its file is complete.
std::function<bool()> BackWith(PlayerHarness& player, bool solution, bool modified,
                               std::function<bool()> written = {})
{
    return [&player, solution, modified, written] {
        const EditorState state = State(player);
        return UiRobot::ActiveModal() == player.Frame() && state.solution == solution && state.modified == modified &&
               (!written || written());
    };
}

// Save As from the main window with the solution `modified` or not; `path` is read
// when the dialog is there (it lives through the play).
void SaveAs(UiRobot& robot, PlayerHarness& player, bool modified, const fs::path& path)
{
    robot.Then("File > Save As", BackWith(player, true, modified), [&player] {
        Choose(player, menu::kFile, ID_FILE_SAVEAS);
    });
    robot.OnModal<QFileDialog>("the Save As dialog", [&path](QFileDialog& dialog) {
        UiRobot::ChooseFile(dialog, QString::fromStdString(path.string()));
    });
}

TEST(PlayerFilesRoad, SavesOpensAndClosesWithoutLosingOrReplacingAFile)
{
    PlayerHarness player({});
    ASSERT_EQ(player.Problem(), "");
    const fs::path documents = player.Documents();
    const fs::path dottedTyped = documents / "Hall.2027";
    const fs::path dotted = documents / "Hall.2027.slw";
    const fs::path plainTyped = documents / "Hall2";
    const fs::path plain = documents / "Hall2.slw";
    fs::path first;             // the new solution's own file
    std::string firstBytes, plainBytes, dottedBytes;
    UiRobot robot(std::chrono::seconds(20));
    const auto add = [&player] { Choose(player, menu::kItem, ID_ITEM_ADD); };

    // A new solution, saved where the new-solution dialog put it.
    AtTheMainWindow(robot, player, [&] { Choose(player, menu::kFile, ID_FILE_NEW); });
    NewSolution(robot, player, "Hall");
    robot.Then("File > Save", [] { return true; }, [&] { Choose(player, menu::kFile, ID_FILE_SAVE); });
    robot.Then("the saved solution", BackWith(player, true, false, [&] { return !FindFile(documents, "Hall.slw").empty(); }), [&] {
        first = FindFile(documents, "Hall.slw");
        firstBytes = Bytes(first);
        add();
    });

    // Save As with a dot in the name: the file is the name as typed with the
    // extension, and the next Save writes there, never the first solution's file.
    SaveAs(robot, player, true, dottedTyped);
    robot.Then("saved as Hall.2027.slw", BackWith(player, true, false, [&] { return fs::is_regular_file(dotted); }), [&] {
        EXPECT_FALSE(fs::exists(dottedTyped));
        EXPECT_FALSE(fs::exists(documents / "Hall.slw"));
        dottedBytes = Bytes(dotted);
        add();
    });
    robot.Then("a second screen", BackWith(player, true, true), [&] { Choose(player, menu::kFile, ID_FILE_SAVE); });
    // Save wrote the file chosen by Save As.
    robot.Then("saved again", BackWith(player, true, false, [&] { return Bytes(dotted) != dottedBytes; }), [&] {
        EXPECT_EQ(Bytes(first), firstBytes) << "the first solution's file is untouched";
        EXPECT_FALSE(fs::exists(documents / "Hall.slw"));
        dottedBytes = Bytes(dotted);
    });

    // Save As without a dot: the extension is added.
    SaveAs(robot, player, false, plainTyped);
    robot.Then("saved as Hall2.slw", BackWith(player, true, false, [&] { return fs::is_regular_file(plain); }), [&] {
        EXPECT_FALSE(fs::exists(documents / "Hall2"));
        plainBytes = Bytes(plain);
    });

    // Save As an existing name: asked first; No keeps the file.
    SaveAs(robot, player, false, first);
    robot.OnModal<QMessageBox>("the question before replacing Hall.slw", [](QMessageBox& box) {
        UiRobot::Click(box.button(QMessageBox::No));
    });
    robot.OnModal<QFileDialog>("the Save As dialog, still open", [](QFileDialog& dialog) { dialog.reject(); });
    robot.Then("nothing replaced", BackWith(player, true, false), [&] {
        EXPECT_EQ(Bytes(first), firstBytes) << "No kept the existing file";
        ASSERT_EQ(::chmod(first.c_str(), 0444), 0);
    });

    // A read-only file: even after Yes, refused with the system's reason.
    SaveAs(robot, player, false, first);
    robot.OnModal<QMessageBox>("the question before replacing the read-only file", [](QMessageBox& box) {
        UiRobot::Click(box.button(QMessageBox::Yes));
    });
    robot.OnModal<QMessageBox>(
        "the refusal", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::Ok)); },
        [](QMessageBox& box) {
            return box.text().contains(QString::fromLocal8Bit(std::strerror(EACCES)), Qt::CaseInsensitive) &&
                   box.button(QMessageBox::Ok);
        });
    robot.Then("the read-only file kept", [] { return UiRobot::ActiveModal() && !qobject_cast<QMessageBox*>(UiRobot::ActiveModal()); },
               [&] {
                   if (auto* dialog = qobject_cast<QFileDialog*>(UiRobot::ActiveModal()))
                       dialog->reject();
                   EXPECT_EQ(Bytes(first), firstBytes) << "the read-only file holds what it held";
                   EXPECT_EQ(fs::status(first).permissions() & fs::perms::all, fs::perms(0444));
               });

    // Close with unsaved changes: Cancel keeps the solution, No closes without writing.
    robot.Then("a third screen", BackWith(player, true, false), add);
    robot.Then("File > Close", BackWith(player, true, true), [&] { Choose(player, menu::kFile, ID_FILE_CLOSESOLUTION); });
    robot.OnModal<QMessageBox>("the close question", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::Cancel)); });
    robot.Then("Cancel kept it", BackWith(player, true, true), [&] {
        EXPECT_EQ(State(player).screens, 3);
        Choose(player, menu::kFile, ID_FILE_CLOSESOLUTION);
    });
    robot.OnModal<QMessageBox>("the close question again", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::No)); });
    robot.Then("closed without saving", BackWith(player, false, false), [&] {
        EXPECT_EQ(Bytes(plain), plainBytes) << "No wrote nothing";
        Choose(player, menu::kFile, ID_FILE_OPEN);
    });

    // Open the dotted solution: its two screens; a change, and Close with Yes saves it.
    OpenSolution(robot, player, dotted);
    robot.Then("Hall.2027 open", BackWith(player, true, false), [&] {
        EXPECT_EQ(State(player).screens, 2) << "the solution as Save left it";
        add();
    });
    robot.Then("File > Close after a change", BackWith(player, true, true),
               [&] { Choose(player, menu::kFile, ID_FILE_CLOSESOLUTION); });
    robot.OnModal<QMessageBox>("the close question of Hall.2027", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::Yes)); });

    // Recent: the last solution, as Yes saved it.
    // Yes saved the change.
    robot.Then("closed after saving", BackWith(player, false, false, [&] { return Bytes(dotted) != dottedBytes; }), [&] {
        Choose(player, menu::kFile, menu::kFirstRecentFile);
    });
    robot.Then("Hall.2027 from the recent files", BackWith(player, true, false), [&] {
        EXPECT_EQ(State(player).screens, 3);
        Choose(player, menu::kFile, ID_FILE_EXIT);
    });
    robot.OnModal<QMessageBox>("the exit question", [](QMessageBox& box) { UiRobot::Click(box.button(QMessageBox::Yes)); });
    ASSERT_TRUE(player.Play(robot)) << robot.FailureText();
    EXPECT_FALSE(player.Running());
    ::chmod(first.c_str(), 0644);
}

}  // namespace
}  // namespace stagedtest
