// The editor plug-in with its real views and its real questions, driven as the
// frame and the operator drive it: solutions opened, selected, edited, closed
// (with each answer to the question) and opened again; the file dialog's save
// question about an existing file; a failed save told with the file and the reason.
// Closing lets every view forget the closed solution's objects, so that the next
// open touches none of them (the address sanitizer build shows any that does).

#include "EditorFakes.h"
#include "EditorTestDoubles.h"
#include "ModelTestEnvironment.h"

#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/SolutionFile.h"
#include "Dunmoray/ui/DunmorayImpl.h"
#include "Dunmoray/ui/EditorPromptBoxes.h"
#include "Dunmoray/ui/LayoutMainDlg.h"
#include "Dunmoray/ui/LayoutMainPanelDlg.h"
#include "Dunmoray/views/DockSolutionTreeCtrl.h"
#include "Dunmoray/views/ExplorerViewCtrl.h"
#include "Dunmoray/views/InPlaceEditEx.h"
#include "common/AnnodelIds.h"
#include "platform/WindowHandle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <iterator>
#include <map>

namespace {

using dunmoray::CDockSolutionTreeCtrl;
using dunmoray::CExplorerViewCtrl;

// Reads through stream buffer iterators in binary mode, so no byte is skipped or translated and
// two results can be compared with ==. A path that cannot be opened gives an empty string, the
// same as an empty file.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a message box showed and which button the operator pressed.
struct ShownBox {
    QString title;
    QString text;
};

// Fixture that hosts the plug-in in a plain QWidget and reaches it two ways: `control` is the
// interface the frame would call, `panel` the concrete dialog behind it, used to look into the
// views. Dialogs run through Answer(), which takes its replies from `buttons` and `fileDialog` and
// records message boxes in `boxes`. Tests script those first and then call `control`.
class SolutionLifecycleTest : public ::testing::Test {
protected:
    SolutionLifecycleTest()
    {
        // Tests compare against these strings literally, for example the title "prompt" and the
        // text of the save question, so a change here has to be followed there. The filter entry
        // is a label and a pattern separated by "|" and closed by "||".
        environment.Language().texts = {
            {L"IDS_LAYOUT_PROMPT_TITLE", L"prompt"},
            {L"IDS_LAYOUT_PROMPT_INFO2", L"Current project has changed,save?"},
            {L"IDS_LAYOUT_PROMPT_SAVEFAIL", L"The solution file cannot be saved:"},
            {L"IDS_LAYOUT_FILTYER_SLW", L"Velmora file (.slw)|*.slw||"},
        };
        environment.Host().Register(&playerPlugin);
        environment.Host().Register(plugin.get());  // its dock bar is found through the host
        plugin->SetHost(&environment.Host());
        void* out = nullptr;
        EXPECT_TRUE(plugin->QueryInterface(IID_LAYOUT_CONTROL, &out));
        // The interface comes back as a void pointer, which carries no type. It goes through
        // IBaseInterface first so that the compiler can then apply the offset to the derived
        // interface; a direct cast from void* would skip that step.
        control = static_cast<ILayoutControlInterface*>(static_cast<IBaseInterface*>(out));
        frameWindow.resize(800, 500);
        frameWindow.show();
        EXPECT_EQ(plugin->Create(platform::ToHandle(&frameWindow), 0, 0, 800, 500), 1);
        // An unchecked downcast: it holds as long as the object answering IID_LAYOUT_CONTROL is a
        // CLayoutMainPanelDlg. The lines below need `panel`, so they come after it.
        panel = static_cast<CLayoutMainPanelDlg*>(control);
        // The real message boxes and file dialog, answered by the test.
        panel->Dialog()->PromptBoxes().SetRunner([this](QDialog& dialog) { return Answer(dialog); });
        // Without a run-info file the program would stamp its files with the
        // fallback version, whose records are older than the ones it writes.
        panel->Dialog()->Editor().Document().writeVersion = [] { return SolutionFileVersion{1, 6, 8}; };
    }
    // The order matters. Destroy() runs while the frame window, the host and the scripted answers
    // still exist, since members are destroyed after this body. GetClsid() needs a living plug-in,
    // so unregistering precedes the release. The unique_ptr gives up its pointer before Release(),
    // otherwise its own delete would follow on the same object.
    ~SolutionLifecycleTest() override
    {
        plugin->Destroy();
        environment.Host().Unregister(plugin->GetClsid());
        plugin.release()->Release();
    }

    // A solution of one screen with one programme, one window and `pictures`
    // pictures, named after the screen.
    std::wstring WriteSolution(const wchar_t* name, int pictures)
    {
        // The tree is built top down through references to the node just added. The file is named
        // after the screen as well, so "Hall" gives Hall.slw in the environment's folder, and a
        // test can recognise a solution by its screen name.
        SolutionContent content;
        SolutionScreenNode& screen = content.screens.emplace_back();
        screen.screen = std::make_unique<CScreenPropertyImpl>();
        screen.screen->SetName(name);
        SolutionProgramNode& program = screen.programs.emplace_back();
        program.program = std::make_unique<CProgramPropertyImpl>();
        SolutionWindowNode& window = program.windows.emplace_back();
        window.window = std::make_unique<CProgramWndPropertyImpl>();
        // A count of 0 writes a window without items. Tests that go on to call
        // SelectWindowAndItem() need at least 1, because it takes the last item.
        for (int i = 0; i < pictures; ++i)
            window.items.push_back(std::make_unique<CPicturePropertyImpl>());
        const std::wstring path = (environment.Folder() / (std::wstring(name) + L".slw")).wstring();
        // EXPECT rather than ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns a path. The version is the one the fixture gives the
        // editor for its own saves.
        EXPECT_TRUE(CSolutionFile::Save(path, content, SolutionFileVersion{1, 6, 8}));
        return path;
    }

    // The answer to a dialog: message boxes press the next scripted button, the
    // file dialog is handed to `fileDialog`.
    int Answer(QDialog& dialog)
    {
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            // Recorded before the reply is chosen, so `boxes` also holds boxes for which no button
            // was scripted.
            boxes.push_back({box->windowTitle(), box->text()});
            // An unscripted box gets Cancel. An unexpected save question therefore does not save
            // or discard by accident, and it shows up as an extra entry in `boxes`.
            if (buttons.empty())
                return QMessageBox::Cancel;
            const QMessageBox::StandardButton button = buttons.front();
            buttons.pop_front();
            return button;
        }
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        // A file dialog without a scripted handler, or a dialog of another kind, counts as
        // rejected, so it ends at once instead of waiting for input.
        return files && fileDialog ? fileDialog(*files) : QDialog::Rejected;
    }

    // These accessors look their object up again on each call. Opening another solution replaces
    // the objects, so a test should call them anew after an open or close and not keep the
    // reference.
    EditorContext& Context() { return panel->Dialog()->Editor().Context(); }
    CDockSolutionTreeCtrl* Tree() { return panel->Dialog()->Tree(); }
    CExplorerViewCtrl* Explorer() { return panel->Dialog()->Explorer(); }
    // Needs an open solution with a screen in it; Window() further needs a programme and a window,
    // which WriteSolution() provides.
    ScreenEntry& Screen() { return *Context().screens.at(0); }
    WindowEntry& Window() { return *Screen().programs.at(0)->windows.at(0); }
    // isVisibleTo() asks whether the dialog would be seen if the panel window were shown. It
    // reflects the hiding between the two and does not depend on the state of the outer frame
    // window.
    bool Shown() { return panel->Dialog()->isVisibleTo(panel->Window()); }

    // Selects the window in the tree and its last item in the explorer view, as
    // the operator clicks them.
    void SelectWindowAndItem()
    {
        // The tree comes first: selecting the window there makes the explorer view show it, which
        // the next check confirms, and the item is then selected in that view. A failed ASSERT
        // leaves just this helper; the calling test goes on.
        ASSERT_EQ(Tree()->SelectObject(Window().object.get()), 1);
        ASSERT_EQ(Explorer()->Model().ShownObject(), Window().object.get());
        IProperty* item = Window().items.back()->object.get();
        Explorer()->Model().SelectObjectItem(item);
        Explorer()->Model().Draw();
        ASSERT_TRUE(item->IsSelected());
    }
    // Renames the screen in the tree, as the operator's label edit ends.
    void RenameScreen(const QString& name)
    {
        // Ends the label edit directly with the new text, without opening an edit field. Callers
        // rely on it marking the solution as modified.
        ASSERT_TRUE(Tree()->EndLabelEdit(Tree()->ItemOf(Screen().object.get()), name));
    }

    // Members are built from the top down and destroyed from the bottom up. `players` takes
    // `engine` and `playerPlugin` points to `players`, so these keep their order, and the
    // environment with the host outlives them.
    ModelTestEnvironment environment;
    FakeEngine engine;
    FakeScreenMan players{engine};
    ServicePlugin playerPlugin{CLSID_ANNODEL, IID_VELMORA_SCREEN_MAN, &players};
    std::unique_ptr<CDunmorayImpl> plugin = std::make_unique<CDunmorayImpl>();
    ILayoutControlInterface* control = nullptr;
    QWidget frameWindow;
    CLayoutMainPanelDlg* panel = nullptr;
    // Replies for message boxes, used from the front, one per box. Assigning a new list drops
    // replies that were left over.
    std::deque<QMessageBox::StandardButton> buttons;
    std::vector<ShownBox> boxes;
    // Plays the operator in a file dialog. It returns the dialog's result code, Accepted or
    // Rejected, and may run several times if a test saves more than once.
    std::function<int(QFileDialog&)> fileDialog;
};

TEST_F(SolutionLifecycleTest, ClosingWithSelectionsInTheTreeAndTheExplorerLeavesNoViewPointingIntoIt)
{
    ASSERT_EQ(control->OpenSolutionFile(WriteSolution(L"Hall", 2).c_str()), 0);
    SelectWindowAndItem();
    // Shows that the selection reached the player service. Without this, the check for nullptr
    // after closing would also pass if nothing had ever been selected.
    ASSERT_NE(players.selected, nullptr);

    // Selecting a window and an item is not an edit, so the close goes through without asking. Had
    // a box come up, Answer() would have returned Cancel and recorded it.
    ASSERT_EQ(control->CloseSolution(), 0) << "unchanged: no question";
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Explorer()->Model().ShownObject(), nullptr);
    EXPECT_EQ(Explorer()->Model().PreviousShownObject(), nullptr);
    EXPECT_TRUE(Explorer()->Model().Rows().empty());
    EXPECT_EQ(Tree()->Tree()->topLevelItemCount(), 0);
    EXPECT_EQ(Context().current, nullptr);
    EXPECT_EQ(players.selected, nullptr) << "the player service's selection went with the players";
    EXPECT_FALSE(Shown());

    // The next open selects its solution and refills the explorer view.
    ASSERT_EQ(control->OpenSolutionFile(WriteSolution(L"Foyer", 1).c_str()), 0);
    EXPECT_EQ(Explorer()->Model().ShownObject(), Context().solution.get());
    // The rows of a solution are its screens, so there is one row here whatever the number of
    // pictures.
    ASSERT_EQ(Explorer()->Model().Rows().size(), 1u);
    EXPECT_EQ(Explorer()->Model().Rows()[0]->name, L"Foyer");

    // Replacing an open solution with a selection in both views is the same.
    SelectWindowAndItem();
    // Opens with no CloseSolution() before it, so the open itself has to get rid of the Foyer
    // solution while its window and picture are still selected.
    ASSERT_EQ(control->OpenSolutionFile(WriteSolution(L"Lobby", 3).c_str()), 0);
    EXPECT_EQ(Explorer()->Model().ShownObject(), Context().solution.get());
    EXPECT_STREQ(Screen().object->GetName(), L"Lobby");
}

// `boxes` is not cleared between the steps, so its size is a running count of questions: 1 after
// Cancel, 2 after No, 3 after Yes, and still 3 after closing an unchanged solution.
TEST_F(SolutionLifecycleTest, OpenSelectEditAndCloseWithEachAnswerThenOpenAnotherAndAgain)
{
    const std::wstring hall = WriteSolution(L"Hall", 2);
    const std::wstring other = WriteSolution(L"Other", 1);
    const std::string hallBytes = ReadBytes(hall);
    const QString question = QStringLiteral("Current project has changed,save?");

    ASSERT_EQ(control->OpenSolutionFile(hall.c_str()), 0);
    SelectWindowAndItem();
    RenameScreen(QStringLiteral("Foyer"));
    ASSERT_TRUE(control->IsModified()) << "a rename in the tree is an edit";

    // Cancel keeps the solution with its edit.
    buttons = {QMessageBox::Cancel};
    // -1 means the solution stayed open. The lines after it check that the edit, the visible
    // dialog and the explorer's window all survived the refusal.
    EXPECT_EQ(control->CloseSolution(), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, question);
    EXPECT_TRUE(control->HasSolution());
    EXPECT_TRUE(Shown());
    EXPECT_STREQ(Screen().object->GetName(), L"Foyer");
    EXPECT_EQ(Explorer()->Model().ShownObject(), Window().object.get()) << "the views are as they were";

    // No closes without saving.
    buttons = {QMessageBox::No};
    EXPECT_EQ(control->CloseSolution(), 0);
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(control->HasSolution());
    EXPECT_EQ(ReadBytes(hall), hallBytes) << "discarded";

    // Yes saves, then closes.
    ASSERT_EQ(control->OpenSolutionFile(hall.c_str()), 0);
    // The file still says "Hall", so the rename to "Foyer" that was answered with No left no trace
    // in the reopened solution either.
    EXPECT_STREQ(Screen().object->GetName(), L"Hall");
    SelectWindowAndItem();
    RenameScreen(QStringLiteral("Atrium"));
    buttons = {QMessageBox::Yes};
    EXPECT_EQ(control->CloseSolution(), 0);
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_FALSE(control->HasSolution());
    EXPECT_NE(ReadBytes(hall), hallBytes);

    // Another solution, selected and closed unchanged: no question.
    ASSERT_EQ(control->OpenSolutionFile(other.c_str()), 0);
    SelectWindowAndItem();
    EXPECT_EQ(control->CloseSolution(), 0);
    EXPECT_EQ(boxes.size(), 3u);

    // And the first again, with what Yes saved.
    ASSERT_EQ(control->OpenSolutionFile(hall.c_str()), 0);
    EXPECT_STREQ(Screen().object->GetName(), L"Atrium");
    // Both pictures written by WriteSolution() came through the save made by Yes, so it stored the
    // whole content and not just the new name.
    EXPECT_EQ(Window().items.size(), 2u);
    SelectWindowAndItem();
    EXPECT_FALSE(control->IsModified());
}

TEST_F(SolutionLifecycleTest, SaveAsStartsInTheSolutionsFolderAndAsksAboutTheRealFileOfATypedName)
{
    const std::filesystem::path shows = environment.Folder() / "shows";
    std::filesystem::create_directories(shows);
    // WriteSolution() writes to the environment's folder, so the copy in "shows" puts the opened
    // solution somewhere else. The folder check below can then tell the solution's folder from the
    // environment's.
    std::filesystem::copy_file(WriteSolution(L"Hall", 1), shows / "Hall.slw");
    const std::filesystem::path existing = shows / "X.slw";
    ASSERT_EQ(control->OpenSolutionFile((shows / "Hall.slw").wstring().c_str()), 0);

    struct Case {
        const char* name;
        QMessageBox::StandardButton answer;
        int result;
    };
    // The refusal runs first because the solution must still be called "Hall" in that pass; after
    // the replacement it is called "X".
    const Case cases[] = {
        {"keep the existing file", QMessageBox::No, -1},
        {"replace it", QMessageBox::Yes, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew in each pass, so both start from the same known content and the question
        // has a file to be about.
        std::ofstream(existing, std::ios::binary | std::ios::trunc) << "older solution";
        QString folder;
        QString suffix;
        QString asked;
        fileDialog = [&](QFileDialog& dialog) {
            folder = dialog.directory().absolutePath();
            suffix = dialog.defaultSuffix();
            dialog.selectFile(QStringLiteral("X"));  // typed without ".slw"
            // The dialog's own question opens inside accept(): answer it there.
            QTimer answer;
            answer.setSingleShot(true);
            QObject::connect(&answer, &QTimer::timeout, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    asked = box->text();
                    box->button(c.answer)->click();
                }
            });
            answer.start(0);
            // QFileDialog makes accept() protected while QDialog has it public. The call through
            // the base is virtual, so the file dialog's own version with its suffix and overwrite
            // handling runs.
            static_cast<QDialog&>(dialog).accept();
            // After No the dialog has not been accepted, so this is still Rejected and SaveAs()
            // returns -1. After Yes it is Accepted and the save goes ahead.
            return dialog.result();
        };
        EXPECT_EQ(control->SaveAs(), c.result);
        EXPECT_EQ(folder, QString::fromStdWString(shows.wstring())) << "the solution's folder";
        EXPECT_EQ(suffix, QStringLiteral("slw"));
        EXPECT_TRUE(asked.contains(QStringLiteral("X.slw"))) << asked.toStdString();
        if (c.result == 0) {
            // A saved solution begins with the four characters ".slw", while the placeholder
            // begins with "olde", so this prefix tells which of the two is in the file.
            EXPECT_EQ(ReadBytes(existing).substr(0, 4), ".slw") << "replaced by the solution";
            EXPECT_STREQ(Context().solution->GetName(), L"X");
        } else {
            EXPECT_EQ(ReadBytes(existing), "older solution");
            EXPECT_STREQ(Context().solution->GetName(), L"Hall");
        }
    }
}

TEST_F(SolutionLifecycleTest, ATypedNameWithADotStaysTheSolutionsFileAndSaveWritesNoOtherOne)
{
    // The other solutions of the folder, whose names the typed ones begin with.
    const std::filesystem::path folder = environment.Folder() / "shows";
    std::filesystem::create_directories(folder);
    for (const char* name : {"Hall.slw", "Lobby.slw"})
        std::ofstream(folder / name, std::ios::binary) << "another solution";
    ASSERT_EQ(control->OpenSolutionFile(WriteSolution(L"Foyer", 1).c_str()), 0);

    struct Case {
        const char* typed;  // in the save dialog's name field
        const char* file;   // what is written
        const wchar_t* name;
    };
    // "Hall.2027" ends in a dot part that is not the solution extension, so ".slw" is appended and
    // the name keeps "2027". "Lobby.SLW" already has the extension in capitals, so nothing is
    // added and the name is "Lobby". It differs from the existing "Lobby.slw" by case alone, so
    // the test needs a file system that tells them apart.
    const Case cases[] = {{"Hall.2027", "Hall.2027.slw", L"Hall.2027"}, {"Lobby.SLW", "Lobby.SLW", L"Lobby"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::filesystem::path typed = folder / c.file;
        fileDialog = [&](QFileDialog& dialog) {
            dialog.setDirectory(QString::fromStdString(folder.string()));
            dialog.selectFile(QString::fromLatin1(c.typed));
            static_cast<QDialog&>(dialog).accept();
            return dialog.result();
        };
        ASSERT_EQ(control->SaveAs(), 0);
        ASSERT_TRUE(std::filesystem::exists(typed)) << "written with the solution extension";
        // Of use for "Hall.2027", where a file under the bare typed name would be wrong. For
        // "Lobby.SLW" the typed and the written name are equal, so the second condition is false
        // and the file may exist.
        EXPECT_FALSE(std::filesystem::exists(folder / c.typed) && c.typed != std::string(c.file));
        EXPECT_TRUE(QDir::match(QStringLiteral("*.slw"), QString::fromLatin1(c.file))) << "the Open dialog shows it";
        EXPECT_STREQ(Context().solution->GetName(), c.name);
        EXPECT_EQ(std::wstring(Context().solution->GetFilePath()), typed.wstring());
        const std::string first = ReadBytes(typed);

        // An edit and a plain save: the same file again, without a question.
        RenameScreen(QStringLiteral("Renamed after %1").arg(QString::fromLatin1(c.typed)));
        ASSERT_TRUE(control->IsModified());
        // Replaces the handler that would have accepted a name, so a plain save that opens the
        // dialog fails the test instead of passing unnoticed.
        fileDialog = [](QFileDialog&) -> int {
            ADD_FAILURE() << "a plain save asks for no file";
            return QDialog::Rejected;
        };
        ASSERT_EQ(control->Save(), 0);
        EXPECT_TRUE(boxes.empty()) << "no question, no message";
        EXPECT_NE(ReadBytes(typed), first) << "the edit went into the file chosen";
        EXPECT_FALSE(control->IsModified());
        for (const char* name : {"Hall.slw", "Lobby.slw"})
            EXPECT_EQ(ReadBytes(folder / name), "another solution") << name << " is not touched";
    }

    // The file is the one the solution opens from again, and the recent list names it.
    ASSERT_EQ(control->CloseSolution(), 0);
    // Index 0 is the file saved last, Lobby.SLW from the second pass. Its screen therefore carries
    // the name given in that pass.
    ASSERT_EQ(control->OpenRecentSolution(0), 0);
    EXPECT_EQ(std::wstring(Context().solution->GetFilePath()), (folder / "Lobby.SLW").wstring());
    EXPECT_STREQ(Screen().object->GetName(), L"Renamed after Lobby.SLW");
}

TEST_F(SolutionLifecycleTest, SaveAsAddsTheExtensionAgainstTheChosenFolderNotTheWorkingOne)
{
    // The working folder holds a folder named as the typed name; the chosen one does not.
    const std::filesystem::path working = environment.Folder() / "working";
    const std::filesystem::path shows = environment.Folder() / "shows";
    std::filesystem::create_directories(working / "Demo");
    std::filesystem::create_directories(shows);
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so it has to be put back for the tests that
    // follow. The guard below does so when the scope ends, also when an ASSERT returns early.
    std::filesystem::current_path(working);
    struct Restore {
        std::filesystem::path to;
        ~Restore() { std::filesystem::current_path(to); }
    } restore{before};
    ASSERT_EQ(control->OpenSolutionFile(WriteSolution(L"Foyer", 1).c_str()), 0);
    const std::filesystem::path demo = shows / "Demo.slw";

    struct Case {
        const char* name;
        bool existing;  // Demo.slw is there before
        std::deque<QMessageBox::StandardButton> answers;
        int result;
    };
    // The first pass leaves Demo.slw behind and makes it the solution's file. Each pass removes it
    // and puts the placeholder there if its case needs one, so the outcome does not depend on the
    // pass before.
    const Case cases[] = {
        {"a new file", false, {}, 0},
        {"an existing file kept", true, {QMessageBox::No}, -1},
        {"an existing file replaced", true, {QMessageBox::Yes}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(demo);
        std::filesystem::remove(shows / "Demo");  // what a save without the extension left
        if (c.existing)
            std::ofstream(demo, std::ios::binary) << "another solution";
        boxes.clear();
        buttons = c.answers;
        // No timer here, unlike where the dialog asks about replacing by itself: the question
        // about Demo.slw comes through the prompt runner, is answered from `buttons` and lands in
        // `boxes`.
        fileDialog = [&](QFileDialog& dialog) {
            dialog.setDirectory(QString::fromStdString(shows.string()));
            dialog.selectFile(QStringLiteral("Demo"));
            static_cast<QDialog&>(dialog).accept();
            return dialog.result();
        };
        EXPECT_EQ(control->SaveAs(), c.result);
        EXPECT_FALSE(std::filesystem::exists(shows / "Demo")) << "no file without the extension";
        EXPECT_TRUE(std::filesystem::is_directory(working / "Demo"));
        // Fatal because the next block reads boxes[0], which would be out of range if no question
        // had been asked.
        ASSERT_EQ(boxes.size(), c.existing ? 1u : 0u) << "asked only about an existing file";
        if (c.existing) {
            EXPECT_TRUE(boxes[0].text.contains(QString::fromStdString(demo.string()))) << boxes[0].text.toStdString();
        }
        if (c.result == 0) {
            EXPECT_EQ(ReadBytes(demo).substr(0, 4), ".slw");
            EXPECT_EQ(std::wstring(Context().solution->GetFilePath()), demo.wstring());
        } else {
            EXPECT_EQ(ReadBytes(demo), "another solution");
        }
    }
}

TEST_F(SolutionLifecycleTest, AReadOnlyFileIsRefusedWithTheReasonByBothSavesAndKeepsItsBytes)
{
    const std::filesystem::path folder = environment.Folder() / "shows";
    std::filesystem::create_directories(folder);
    const std::filesystem::path hall = folder / "Hall.slw";
    std::filesystem::copy_file(WriteSolution(L"Hall", 1), hall);
    const std::filesystem::path kept = folder / "Kept.slw";
    std::ofstream(kept, std::ios::binary) << "its owner's solution";
    ::chmod(kept.c_str(), 0444);
    ASSERT_EQ(control->OpenSolutionFile(hall.wstring().c_str()), 0);
    RenameScreen(QStringLiteral("Foyer"));

    // Save as onto the read-only file: the dialog's replace question, Yes, and then
    // the refusal with the system's reason.
    QString asked;
    fileDialog = [&](QFileDialog& dialog) {
        // No folder is set: the dialog starts in that of the open solution, "shows", where "Kept"
        // with the default suffix meets the existing Kept.slw.
        dialog.selectFile(QStringLiteral("Kept"));
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = box->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        answer.start(0);
        static_cast<QDialog&>(dialog).accept();
        return dialog.result();
    };
    EXPECT_EQ(control->SaveAs(), -1);
    EXPECT_TRUE(asked.contains(QStringLiteral("Kept.slw"))) << asked.toStdString();
    // Just the refusal is counted. The replace question belongs to the file dialog, was clicked by
    // the timer and does not pass through Answer().
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.contains(QString::fromStdString(kept.string()))) << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("Permission denied"))) << boxes[0].text.toStdString();
    EXPECT_EQ(ReadBytes(kept), "its owner's solution");
    // The solution's name follows its file, so it is "Hall" although the screen inside was renamed
    // to "Foyer". A failed save as must not move the solution to the file it could not write.
    EXPECT_STREQ(Context().solution->GetName(), L"Hall") << "the solution keeps its own file";
    EXPECT_TRUE(control->IsModified());

    // A plain save of a file made read-only since it was opened.
    const std::string hallBytes = ReadBytes(hall);
    ::chmod(hall.c_str(), 0444);
    EXPECT_EQ(control->Save(), -1);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[1].text.contains(QString::fromStdString(hall.string()))) << boxes[1].text.toStdString();
    EXPECT_TRUE(boxes[1].text.contains(QStringLiteral("Permission denied"))) << boxes[1].text.toStdString();
    EXPECT_EQ(ReadBytes(hall), hallBytes);
    // Still modified after the refusal, so the edit is not taken for saved and the later save has
    // something to write.
    EXPECT_TRUE(control->IsModified());

    // Made writable again, the save goes through; what a killed save of the file
    // left beside it is gone with it.
    ::chmod(hall.c_str(), 0644);
    std::ofstream(folder / ".Hall.slw.5ad3e0c1a2b4", std::ios::binary) << "half a solution";
    EXPECT_EQ(control->Save(), 0);
    EXPECT_NE(ReadBytes(hall), hallBytes);
    EXPECT_FALSE(std::filesystem::exists(folder / ".Hall.slw.5ad3e0c1a2b4"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before being
    // compared with the list.
    std::sort(names.begin(), names.end());
    // The exact list also shows that neither the two refused saves nor the successful one left a
    // temporary file in the folder.
    EXPECT_EQ(names, (std::vector<std::string>{"Hall.slw", "Kept.slw"}));
}

TEST_F(SolutionLifecycleTest, AFailedSaveShowsTheFileAndTheReason)
{
    const std::wstring hall = WriteSolution(L"Hall", 1);
    ASSERT_EQ(control->OpenSolutionFile(hall.c_str()), 0);
    RenameScreen(QStringLiteral("Foyer"));
    // The file's place is taken by a folder: the save cannot replace it.
    std::filesystem::remove(hall);
    // Creating "inside" makes Hall.slw a folder that is not empty. The last check of the test
    // looks for "inside" again, to show that the failed save did not clear the folder away.
    std::filesystem::create_directories(std::filesystem::path(hall) / "inside");
    EXPECT_EQ(control->Save(), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, QStringLiteral("prompt"));
    const QString text = boxes[0].text;
    // The message is the prompt text, a line break, and then the path and the reason. The reason
    // is matched by the single word "directory", not by the system's full wording.
    EXPECT_TRUE(text.startsWith(QStringLiteral("The solution file cannot be saved:\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdWString(hall))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("directory"))) << "the reason: " << text.toStdString();
    EXPECT_TRUE(control->IsModified());
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(hall) / "inside"));
}

TEST(EditorPromptBoxesTest, TheFileDialogStartsInTheNamedFolderOrElseInTheSolutionsFolder)
{
    const ModelTestEnvironment environment;
    const std::filesystem::path root = environment.Folder();
    std::filesystem::create_directories(root / "shows");
    std::filesystem::create_directories(root / "solutions");
    std::ofstream(root / "shows" / "Hall.slw") << "x";
    const std::map<std::wstring, std::wstring> texts = {
        {L"IDS_LAYOUT_FILTYER_SLW_OPEN", L"Open Velmora file"},
        {L"IDS_LAYOUT_FILTYER_SLW_SAVE", L"Save Velmora file"},
        {L"IDS_LAYOUT_FILTYER_SLW", L"Velmora file (.slw)|*.slw||"},
    };
    // Built directly, without plug-in or panel: no parent widget, a lookup for texts that gives an
    // empty string for an unknown key, and a callback that names the fallback folder.
    EditorPromptBoxes boxes(
        nullptr, [&texts](const wchar_t* key) { return texts.count(key) ? texts.at(key) : std::wstring(); },
        [&root] { return (root / "solutions").wstring(); });
    struct Seen {
        QString folder, title, suffix;
        QFileDialog::AcceptMode mode;
        QStringList filters;
    } seen{};
    // Notes how the dialog was set up, types "Hall" and reports Accepted without calling accept(),
    // so the dialog's own overwrite question does not arise although shows/Hall.slw exists.
    boxes.SetRunner([&seen](QDialog& dialog) {
        auto& files = static_cast<QFileDialog&>(dialog);
        seen = {files.directory().absolutePath(), files.windowTitle(), files.defaultSuffix(), files.acceptMode(),
                files.nameFilters()};
        files.selectFile(QStringLiteral("Hall"));
        return static_cast<int>(QDialog::Accepted);
    });
    struct Case {
        const char* name;
        bool open;
        std::filesystem::path folder;
        std::filesystem::path starts;
    };
    // The last three cases fall back to "solutions": two pass an empty folder, one a folder that
    // was never created. A folder is thus used only if it is named and exists.
    const Case cases[] = {
        {"save in the solution's folder", false, root / "shows", root / "shows"},
        {"open in the solution's folder", true, root / "shows", root / "shows"},
        {"save of a solution without a folder", false, "", root / "solutions"},
        {"open with no solution", true, "", root / "solutions"},
        {"a folder that is gone", false, root / "gone", root / "solutions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring chosen = boxes.ChooseSolutionFile(c.open, c.folder.wstring());
        EXPECT_EQ(seen.folder, QString::fromStdWString(c.starts.wstring()));
        EXPECT_EQ(seen.title, c.open ? QStringLiteral("Open Velmora file") : QStringLiteral("Save Velmora file"));
        EXPECT_EQ(seen.mode, c.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // "Velmora file (.slw)|*.slw||" becomes one Qt filter: the label, then the pattern in
        // brackets. The empty parts at the end must not add a second entry.
        EXPECT_EQ(seen.filters, QStringList{QStringLiteral("Velmora file (.slw) (*.slw)")});
        // Opening sets no default suffix; saving sets "slw", which turns the typed "Hall" into
        // Hall.slw in the check below.
        EXPECT_EQ(seen.suffix, c.open ? QString() : QStringLiteral("slw"));
        if (!c.open) {
            EXPECT_EQ(chosen, (c.starts / "Hall.slw").wstring()) << "the typed name with the solution extension";
        }
    }
}

}  // namespace
