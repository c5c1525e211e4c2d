// Every edit of an opened solution marks it modified, so that closing it asks
// before the edit is lost: one row per way the operator changes a solution.

#include "EditorFixture.h"
#include "EditorTestDoubles.h"

#include "Dunmoray/editor/EditorCommands.h"
#include "Dunmoray/editor/ItemAdder.h"
#include "Dunmoray/editor/LayoutEditor.h"
#include "Dunmoray/editor/ObjectRenamer.h"
#include "Dunmoray/model/PropertyListener.h"

#include <functional>

namespace {

// The editor under test runs against the fixture's fakes, and a test drives it as an operator
// would: select an object in the tree, run an operation, then look at IsModified. Changes of an
// object's properties take a second path, through the object's OnNotify to the installed listener.
class DocumentModifiedTest : public EditorFixture {
protected:
    DocumentModifiedTest()
    {
        // The editor works on its own context: wire it to the fixture's fakes, and
        // let it hear the objects' change notifications as the editor dialog does.
        EditorContext& own = editor.Context();
        own.tree = &tree;
        own.explorer = &explorer;
        // The editor's context takes the solution over here, so the tests below reach it through
        // Own().
        own.solution = std::move(context.solution);
        own.solution->SetFolder(environment.Folder().wstring());
        // FakeTree::Select calls this back. Without it a selection would change in the tree alone
        // and the editor would not hear of it.
        tree.onSelect = [this](IProperty* object) { editor.TreeOps().OnTreeSelectionChanged(object); };
        own.documentState = DOCUMENT_NEW;
        editor.Document().writeVersion = [] { return SolutionFileVersion{1, 6, 8}; };
        CPropertyListener::Install(&editor);
    }
    // The installed listener would outlast the test. This body runs before the members are
    // destroyed, so the pointer is withdrawn while the editor still exists.
    ~DocumentModifiedTest() override { CPropertyListener::Install(nullptr); }

    EditorContext& Own() { return editor.Context(); }
    // Looks the entry up at the time of the call, and at() throws on a missing index. Opening the
    // file again replaces the objects, so an edit calls this afresh and keeps no reference from an
    // earlier row.
    ScreenEntry& Screen(size_t i) { return *Own().screens.at(i); }
    WindowEntry& Window(size_t screen) { return *Screen(screen).programs.at(0)->windows.at(0); }

    // Two screens, each with a programme, a window and a picture, saved as Show.slw.
    std::wstring SaveTwoScreens()
    {
        for (int s = 0; s < 2; ++s) {
            // CreateChildObject works on the tree's selection, so a round walks down from the
            // solution to screen, programme and window, with back() picking the entry just
            // created.
            tree.Select(Own().solution.get());
            EXPECT_EQ(editor.TreeOps().CreateChildObject(), 0);
            tree.Select(Own().screens.back()->object.get());
            EXPECT_EQ(editor.TreeOps().CreateChildObject(), 0);
            tree.Select(Own().screens.back()->programs.back()->object.get());
            EXPECT_EQ(editor.TreeOps().CreateChildObject(), 0);
            tree.Select(Own().screens.back()->programs.back()->windows.back()->object.get());
            EXPECT_TRUE(ItemAdder(Own()).AddItem(L"/pictures/a.png", PROPERTY_PICTURE));
        }
        EXPECT_EQ(editor.Document().Save(), 0);
        return (environment.Folder() / "Show.slw").wstring();
    }

    // Tells the editor of a change of the object as the property panel (origin 0)
    // or a screen player window (origin 1) does; the editor's answer.
    static int ReportChange(IProperty* object, int origin, int detail)
    {
        // The info lives in this stack frame, so the pointer passed as LPARAM is good until
        // OnNotify returns.
        PropertyChangeInfo info;
        info.origin = origin;
        info.notification = NOTIFY_PROPERTY_CHANGED;
        info.detail = detail;
        return object->OnNotify(NOTIFY_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(&info));
    }

    ScriptedPrompts prompts;
    // Declared after the prompts it is given: members are destroyed in reverse order, so the
    // prompts outlive the editor.
    LayoutEditor editor{services, prompts, nullptr, &players};
};

TEST_F(DocumentModifiedTest, EveryEditMakesTheCloseQuestionAppear)
{
    const std::wstring path = SaveTwoScreens();
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    // The edits run later, in the loop, against the solution just reopened. An ASSERT inside a
    // lambda leaves that lambda and not the test, so the IsModified check below still runs for the
    // row.
    const std::vector<Case> cases = {
        {"a new screen",
         [&] {
             tree.Select(Own().solution.get());
             ASSERT_EQ(editor.TreeOps().CreateChildObject(), 0);
         }},
        {"an item added",
         [&] {
             tree.Select(Window(0).object.get());
             ASSERT_TRUE(ItemAdder(Own()).AddItem(L"/pictures/b.png", PROPERTY_PICTURE));
         }},
        {"files added", [&] { ASSERT_EQ(editor.TreeOps().AddFilesFromList({L"/pictures/c.png"}), 0); }},
        {"a change in the property panel",
         [&] {
             CScreenPropertyImpl& screen = *Screen(0).object;
             screen.SetXPos(screen.GetXPos() + 10);
             ASSERT_EQ(ReportChange(&screen, 0, CHANGE_X), 0);
         }},
        {"an item's change in the property panel",
         [&] {
             IProperty* item = Window(0).items.at(0)->object.get();
             item->SetName(L"Poster");
             ASSERT_EQ(ReportChange(item, 0, -1), 0);
         }},
        {"a window moved by the mouse on its screen",
         [&] {
             CProgramWndPropertyImpl& window = *Window(1).object;
             window.SetXPos(window.GetXPos() + 8);
             ASSERT_EQ(ReportChange(&window, 1, CHANGE_X), 0);
         }},
        {"screen positions from the frame",
         [&] { ASSERT_EQ(editor.TreeOps().ApplyScreenPositions({POINT{40, 0}, POINT{0, 30}}), 0); }},
        {"a screen moved forward",
         [&] {
             tree.Select(Screen(1).object.get());
             ASSERT_EQ(editor.Reorderer().MoveForward(), 0);
         }},
        {"items reordered in the explorer view",
         [&] {
             tree.Select(Window(0).object.get());
             // The saved window holds one picture, so this one becomes items[1] and the move has a
             // neighbour to pass.
             ASSERT_TRUE(ItemAdder(Own()).AddItem(L"/pictures/d.png", PROPERTY_PICTURE));
             Own().documentState = DOCUMENT_SAVED;  // only the move counts here
             // With the focus here the move takes the explorer's selected row. The focus is given
             // back afterwards, so that later rows work on the tree's selection.
             explorer.focused = true;
             explorer.Show({Window(0).items[0]->object.get(), Window(0).items[1]->object.get()},
                           {Window(0).items[1]->object.get()});
             ASSERT_EQ(editor.Reorderer().MoveForward(), 0);
             explorer.focused = false;
         }},
        {"a screen renamed",
         [&] { ASSERT_TRUE(ObjectRenamer(Own()).OnObjectNameEdited(Screen(0).object.get(), L"Foyer")); }},
        {"a window copied and pasted",
         [&] {
             tree.Select(Window(0).object.get());
             ASSERT_EQ(editor.Clipboard().CutOrCopy(1), 0);
             tree.Select(Screen(0).programs.at(0)->object.get());
             ASSERT_EQ(editor.Clipboard().Paste(), 0);
         }},
        {"a screen locked from the editor's menu",
         [&] {
             tree.Select(Screen(0).object.get());
             ASSERT_EQ(editor.Commands().Run(EditorCommands::kLock), 0);
             ASSERT_TRUE(Screen(0).object->IsLocked());
         }},
        {"a window locked from the editor's menu",
         [&] {
             tree.Select(Window(1).object.get());
             ASSERT_EQ(editor.Commands().Run(EditorCommands::kLock), 0);
             ASSERT_TRUE(Window(1).object->IsLocked());
         }},
        {"a window locked from its screen's context menu",
         [&] {
             // The lock is already set when the editor hears of it, unlike the menu rows above,
             // where the command sets it.
             Window(0).object->SetLocked(true);
             ASSERT_EQ(ReportChange(Window(0).object.get(), 1, CHANGE_LOCK), 0);
         }},
        {"a window deleted",
         [&] {
             tree.Select(Window(1).object.get());
             ASSERT_EQ(editor.Deleter().DeleteSelection(), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cancelled Close of the previous row left its edit in place, so OpenFile has to ask.
        // Discard lets it read the saved file again, and the rows start from the same two screens.
        prompts.saveAnswers = {SaveChoice::Discard};  // the edit of the row before
        ASSERT_EQ(editor.Document().OpenFile(path), 0);
        ASSERT_EQ(Own().documentState, DOCUMENT_OPENED);
        // Without this baseline a mark left from the row before could pass for this row's edit.
        ASSERT_FALSE(editor.IsModified());
        c.edit();
        EXPECT_TRUE(editor.IsModified());
        // Counted after OpenFile, which may have asked a question of its own.
        const int questions = prompts.saveQuestions;
        prompts.saveAnswers = {SaveChoice::Cancel};
        EXPECT_EQ(editor.Document().Close(), -1) << "cancelled: the edit stays";
        EXPECT_EQ(prompts.saveQuestions, questions + 1) << "closing asked";
        ASSERT_NE(Own().solution, nullptr);
    }

    // Selecting, reading and saving are no edits: closing then asks nothing.
    prompts.saveAnswers = {SaveChoice::Discard};
    ASSERT_EQ(editor.Document().OpenFile(path), 0);
    tree.Select(Screen(1).object.get());
    tree.Select(Window(0).object.get());
    EXPECT_FALSE(editor.IsModified());
    // A result of 0 from Close would not show by itself that no question came up; the unchanged
    // count does.
    const int questions = prompts.saveQuestions;
    EXPECT_EQ(editor.Document().Close(), 0);
    EXPECT_EQ(prompts.saveQuestions, questions);
}

}  // namespace
