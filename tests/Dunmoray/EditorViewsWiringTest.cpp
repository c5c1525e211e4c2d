// The editor plug-in's panel with its real views: the dock panel manager finds the
// plug-in's solution tree through the host, an opened solution shows in the tree and
// the explorer view, and what the operator does in the views (selection, keys,
// renames, dropped files, quick layouts, dock toggles) reaches the editor's model.

#include "EditorFakes.h"
#include "EditorTestDoubles.h"
#include "ModelTestEnvironment.h"

#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/SolutionFile.h"
#include "Dunmoray/ui/DunmorayImpl.h"
#include "Dunmoray/ui/LayoutMainDlg.h"
#include "Dunmoray/ui/LayoutMainPanelDlg.h"
#include "Dunmoray/views/DockPanelManCtrl.h"
#include "Dunmoray/views/DockSolutionTreeCtrl.h"
#include "Dunmoray/views/ExplorerViewCtrl.h"
#include "Dunmoray/views/InPlaceEditEx.h"
#include "common/AnnodelIds.h"
#include "common/chrome/ViewSplitter.h"
#include "platform/WindowHandle.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using dunmoray::CDockSolutionTreeCtrl;
using dunmoray::CExplorerViewCtrl;

// Runs the real plug-in and its views against a fake player. The panel, tree and explorer pointers
// stay null until OpenSolution has run, so a test calls that first.
class EditorViewsWiringTest : public ::testing::Test {
protected:
    EditorViewsWiringTest()
    {
        environment.Host().Register(&playerPlugin);
        environment.Host().Register(plugin.get());  // its dock bar is found through the host
        plugin->SetHost(&environment.Host());
        void* out = nullptr;
        EXPECT_TRUE(plugin->QueryInterface(IID_LAYOUT_CONTROL, &out));
        // The void pointer is read as IBaseInterface before the downcast, so that the compiler can
        // adjust the address if the two types do not share one.
        control = static_cast<ILayoutControlInterface*>(static_cast<IBaseInterface*>(out));
        frameWindow.resize(800, 500);
        frameWindow.show();
    }
    ~EditorViewsWiringTest() override
    {
        // The editor window is torn down while the frame window and the prompts still exist, since
        // members die only after this body. The plug-in then leaves the host before its reference
        // is dropped.
        plugin->Destroy();
        environment.Host().Unregister(plugin->GetClsid());
        // The unique_ptr gives up the object without deleting it, leaving its end to the plug-in's
        // own reference counting.
        plugin.release()->Release();
    }

    // One screen "Hall" with one programme, one window and one picture.
    std::wstring WriteSolution()
    {
        SolutionContent content;
        // A reference into content, so the picture pushed below lands in the tree that Save
        // writes.
        SolutionWindowNode& window = AddOneWindowScreen(content, L"Hall", L"Morning", L"Left");
        auto picture = std::make_unique<CPicturePropertyImpl>();
        picture->SetName(L"Logo");
        window.items.push_back(std::move(picture));
        const std::wstring path = (environment.Folder() / L"Hall.slw").wstring();
        EXPECT_TRUE(CSolutionFile::Save(path, content, SolutionFileVersion{1, 6, 8}));
        return path;
    }

    // The panel created in the frame's window with the solution open.
    void OpenSolution()
    {
        // ASSERT macros can only be used in a function returning void, so the results are left in
        // members rather than returned.
        ASSERT_EQ(plugin->Create(platform::ToHandle(&frameWindow), 0, 0, 800, 500), 1);
        // The control interface is the panel itself, so the downcast gives access to the dialog
        // and its views.
        panel = static_cast<CLayoutMainPanelDlg*>(control);
        // Handed over before the file is opened, so that a question raised while opening gets a
        // scripted answer and not a real dialog.
        panel->Dialog()->SetPrompts(&prompts);
        ASSERT_EQ(control->OpenSolutionFile(WriteSolution().c_str()), 0);
        tree = panel->Dialog()->Tree();
        explorer = panel->Dialog()->Explorer();
        ASSERT_NE(tree, nullptr) << "the dock panel manager made the plug-in's tree";
        ASSERT_NE(explorer, nullptr);
    }

    // These accessors walk down the first entry of each level afresh on each call, so they follow
    // changes to the model. With a level empty, at(0) throws, which the test framework reports as
    // a failure.
    EditorContext& Context() { return panel->Dialog()->Editor().Context(); }
    ScreenEntry& Screen() { return *Context().screens.at(0); }
    ProgramEntry& Program() { return *Screen().programs.at(0); }
    WindowEntry& Window() { return *Program().windows.at(0); }

    std::vector<std::wstring> RowNames() const
    {
        std::vector<std::wstring> names;
        // Takes the name held by the row and not the object's own, so a row left behind after a
        // rename is noticed.
        for (const auto& row : explorer->Model().Rows())
            names.push_back(row->name);
        return names;
    }
    std::vector<IProperty*> RowObjects() const
    {
        std::vector<IProperty*> objects;
        for (const auto& row : explorer->Model().Rows())
            objects.push_back(row->object);
        return objects;
    }
    void SelectInTree(IProperty* object)
    {
        ASSERT_EQ(tree->SelectObject(object), 1);
        // Selecting in the tree has to reach the editor as well; commands run later in a test act
        // on this current object.
        ASSERT_EQ(Context().current, object);
    }

    // Order matters here: the players take the engine, and the player plug-in takes the players,
    // so each is declared after what it refers to.
    ModelTestEnvironment environment;
    FakeEngine engine;
    FakeScreenMan players{engine};
    ServicePlugin playerPlugin{CLSID_ANNODEL, IID_VELMORA_SCREEN_MAN, &players};
    std::unique_ptr<CDunmorayImpl> plugin = std::make_unique<CDunmorayImpl>();
    ILayoutControlInterface* control = nullptr;
    QWidget frameWindow;
    ScriptedPrompts prompts;
    CLayoutMainPanelDlg* panel = nullptr;
    CDockSolutionTreeCtrl* tree = nullptr;
    CExplorerViewCtrl* explorer = nullptr;
};

TEST_F(EditorViewsWiringTest, AnOpenedSolutionShowsInTheTreeAndTheExplorerView)
{
    OpenSolution();
    EXPECT_TRUE(panel->Window()->isAncestorOf(tree)) << "the tree sits in the editor's dock area";
    EXPECT_TRUE(control->IsExplorerShown());
    EXPECT_FALSE(control->IsPropertyPanelShown()) << "no property panel is docked";

    // Four levels: solution, screen, programme, window; items stay out of the tree.
    QTreeWidgetItem* solution = tree->ItemOf(Context().solution.get());
    ASSERT_NE(solution, nullptr);
    EXPECT_EQ(tree->Tree()->topLevelItemCount(), 1);
    QTreeWidgetItem* screen = tree->ItemOf(Screen().object.get());
    QTreeWidgetItem* program = tree->ItemOf(Program().object.get());
    QTreeWidgetItem* window = tree->ItemOf(Window().object.get());
    ASSERT_TRUE(screen && program && window);
    EXPECT_EQ(screen->parent(), solution);
    EXPECT_EQ(program->parent(), screen);
    EXPECT_EQ(window->parent(), program);
    EXPECT_EQ(screen->text(0), QStringLiteral("Hall"));
    EXPECT_EQ(window->childCount(), 0);
    EXPECT_EQ(tree->ItemOf(Window().items.at(0)->object.get()), nullptr);

    // The explorer view lists the children of what the tree selects.
    struct Case {
        IProperty* selected;
        std::vector<std::wstring> rows;
    };
    const std::vector<Case> cases = {
        {Context().solution.get(), {L"Hall"}},
        {Screen().object.get(), {L"Morning"}},
        {Program().object.get(), {L"Left"}},
        {Window().object.get(), {L"Logo"}},
    };
    for (const Case& c : cases) {
        SelectInTree(c.selected);
        EXPECT_EQ(explorer->Model().ShownObject(), c.selected);
        EXPECT_EQ(RowNames(), c.rows);
    }
    // The loop ended on the window, so the rows now hold its single item, the picture that has no
    // node in the tree.
    EXPECT_EQ(RowObjects(), std::vector<IProperty*>{Window().items.at(0)->object.get()});

    // Dock area on the left, the explorer view right of it.
    EXPECT_EQ(panel->Dialog()->DockPanels()->geometry().width(), CLayoutMainDlg::kDockWidth);
    EXPECT_EQ(explorer->geometry().left(), CLayoutMainDlg::kDockWidth + CLayoutMainDlg::kSplitterWidth);
    // QRect::right() is left plus width minus one, so a view reaching the edge of an 800-pixel
    // dialog ends at 799.
    EXPECT_EQ(explorer->geometry().right(), panel->Dialog()->width() - 1);
}

TEST_F(EditorViewsWiringTest, QuickLayoutsFromTheScreenAndTheProgrammeFillTheModelAndTheViews)
{
    OpenSolution();
    SelectInTree(Screen().object.get());
    // Below a screen the command makes a new programme to hold its windows, so the first programme
    // keeps its one window.
    ASSERT_EQ(panel->Dialog()->OnEditorCommand(10048), 1) << "four windows";
    ASSERT_EQ(Screen().programs.size(), 2u);
    ProgramEntry& added = *Screen().programs.at(1);
    EXPECT_EQ(added.windows.size(), 4u);
    QTreeWidgetItem* node = tree->ItemOf(added.object.get());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent(), tree->ItemOf(Screen().object.get()));
    EXPECT_EQ(node->childCount(), 4);
    // "Morning" and the new programme: the explorer still lists the screen's children after the
    // command.
    EXPECT_EQ(RowObjects().size(), 2u) << "the explorer view shows both programmes of the screen";

    SelectInTree(Program().object.get());
    ASSERT_EQ(panel->Dialog()->OnEditorCommand(10046), 1) << "two windows added to the programme";
    // Below a programme no new programme is made: the one window from the file plus two gives
    // three, in the model, the tree and the explorer alike.
    EXPECT_EQ(Program().windows.size(), 3u);
    EXPECT_EQ(tree->ItemOf(Program().object.get())->childCount(), 3);
    EXPECT_EQ(RowObjects().size(), 3u);

    SelectInTree(Window().object.get());
    EXPECT_EQ(panel->Dialog()->OnEditorCommand(10045), 0) << "no layout below a window";
    EXPECT_EQ(Program().windows.size(), 3u);
}

TEST_F(EditorViewsWiringTest, RenamesInTheTreeAndInTheExplorerViewReachTheObjectAndTheOtherView)
{
    OpenSolution();
    SelectInTree(Context().solution.get());
    IProperty* screen = Screen().object.get();

    // In the tree: the object takes the name, the explorer row follows.
    ASSERT_TRUE(tree->EndLabelEdit(tree->ItemOf(screen), QStringLiteral("Foyer")));
    EXPECT_STREQ(screen->GetName(), L"Foyer");
    EXPECT_EQ(RowNames(), std::vector<std::wstring>{L"Foyer"});

    // In the explorer view: the tree's label follows.
    dunmoray::ExplorerViewModel& model = explorer->Model();
    model.SelectObjectItem(screen);
    // Looked up by object and not by name, because the name has just changed and is about to
    // change again.
    dunmoray::ExplorerItem* row = model.FindItem(screen);
    ASSERT_NE(row, nullptr);
    model.EndRename(L"Atrium", row);
    EXPECT_STREQ(screen->GetName(), L"Atrium");
    EXPECT_EQ(tree->ItemOf(screen)->text(0), QStringLiteral("Atrium"));

    // An empty name renames nothing.
    EXPECT_FALSE(tree->EndLabelEdit(tree->ItemOf(screen), QString()));
    EXPECT_STREQ(screen->GetName(), L"Atrium");
}

TEST_F(EditorViewsWiringTest, TheRenameCommandEditsInTheViewThatHasTheFocus)
{
    OpenSolution();
    SelectInTree(Screen().object.get());
    ASSERT_FALSE(explorer->HasFocus());
    // No line edit exists yet, so the one found after the command must have been opened by it.
    ASSERT_EQ(tree->Tree()->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(panel->Dialog()->OnEditorCommand(EditorCommands::kRename), 0);
    const auto* editor = tree->Tree()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "the tree edits its selection's label";
    EXPECT_EQ(editor->text(), QStringLiteral("Hall"));
    // Only one view may take the command; an armed timer here would mean the explorer had started
    // a rename too.
    EXPECT_FALSE(explorer->Model().RenameTimerArmed());

    // Qt gives keyboard focus only within the active window, so the frame is activated before the
    // explorer asks for it.
    QApplication::setActiveWindow(&frameWindow);
    explorer->setFocus();
    ASSERT_TRUE(explorer->HasFocus());
    // The screen is still selected in the tree, so its programme is a row that the explorer can
    // select.
    explorer->Model().SelectObjectItem(Program().object.get());
    EXPECT_EQ(panel->Dialog()->OnEditorCommand(EditorCommands::kRename), 0);
    EXPECT_TRUE(explorer->RenameTimer().isActive()) << "the explorer view's rename starts after its delay";
}

TEST_F(EditorViewsWiringTest, TheTreesDeleteKeyRemovesTheObjectOnceTheEditorAllowsIt)
{
    OpenSolution();
    IProperty* window = Window().object.get();
    SelectInTree(window);
    ASSERT_TRUE(control->CanDelete());
    tree->HandleKey(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(Program().windows.size(), 1u) << "posted, not run at once";
    // Runs the posted command; until then the model still holds the window.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Program().windows.empty());
    EXPECT_EQ(tree->ItemOf(Program().object.get())->childCount(), 0);
    EXPECT_TRUE(control->IsModified());

    // The solution itself cannot be deleted: the key posts nothing.
    SelectInTree(Context().solution.get());
    ASSERT_FALSE(control->CanDelete());
    tree->HandleKey(Qt::Key_Delete, Qt::NoModifier);
    // Gives a wrongly posted deletion the chance to run, so that the checks below would notice it.
    QCoreApplication::processEvents();
    EXPECT_NE(Context().solution, nullptr);
    EXPECT_EQ(Context().screens.size(), 1u);
}

TEST_F(EditorViewsWiringTest, AFileDroppedOnAWindowBecomesAnItemOfItsKind)
{
    // The dropped file's kind is found through the filter texts: "poster.png" matches *.png here,
    // while .xyz matches neither pattern.
    environment.Language().texts[L"IDS_LAYOUT_FILTYER_PIC"] = L"Pictures|*.bmp;*.png||";
    OpenSolution();
    SelectInTree(Window().object.get());
    const std::filesystem::path picture = environment.Folder() / "poster.png";
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before the drop. Its content is no real picture; the extension decides.
    std::ofstream(picture) << "png";
    const std::filesystem::path unknown = environment.Folder() / "notes.xyz";
    std::ofstream(unknown) << "?";
    explorer->Model().DropFiles({picture.wstring(), unknown.wstring()});
    // "Logo" from the solution file comes first and the dropped picture is appended behind it,
    // hence index 1 below.
    ASSERT_EQ(Window().items.size(), 2u) << "the picture is added, the unknown kind is not";
    EXPECT_EQ(Window().items.at(1)->object->GetType(), PROPERTY_PICTURE);
    EXPECT_EQ(RowObjects().size(), 2u);
}

TEST_F(EditorViewsWiringTest, HidingTheTreeGivesTheExplorerViewTheWholeWidth)
{
    OpenSolution();
    ASSERT_TRUE(control->IsExplorerShown());
    // What the control calls the explorer is the dock area with the tree. The explorer view stays
    // and takes over the freed width. The result is 0 when hidden and 1 when shown again.
    EXPECT_EQ(control->ToggleExplorer(), 0) << "no panel is shown any more";
    EXPECT_FALSE(control->IsExplorerShown());
    // Lets pending layout work finish before positions are read.
    QCoreApplication::processEvents();
    // isVisibleTo asks about the panel relative to the dialog, so the answer does not depend on
    // whether the dialog itself is on screen.
    EXPECT_FALSE(panel->Dialog()->DockPanels()->isVisibleTo(panel->Dialog()));
    EXPECT_EQ(explorer->geometry().left(), 0);
    EXPECT_EQ(control->TogglePropertyPanel(), 0) << "no property panel to show";

    EXPECT_EQ(control->ToggleExplorer(), 1);
    EXPECT_TRUE(control->IsExplorerShown());
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->Dialog()->DockPanels()->isVisibleTo(panel->Dialog()));
    EXPECT_EQ(explorer->geometry().left(), CLayoutMainDlg::kDockWidth + CLayoutMainDlg::kSplitterWidth);

    // Narrower than the dock area: the explorer view alone.
    panel->Dialog()->resize(150, 300);
    panel->Dialog()->LayoutViews();
    EXPECT_FALSE(panel->Dialog()->DockPanels()->isVisibleTo(panel->Dialog()));
    EXPECT_EQ(explorer->geometry(), QRect(0, 0, 150, 300));
}

// The bar between the dock area and the explorer view: dragged with the mouse, it
// widens or narrows the dock area (the tree in it) and moves the explorer view's
// left edge, never beyond its range; the dragged width stays when the editor is laid
// out again. What the user sees: the grey bar where it was let go.
TEST_F(EditorViewsWiringTest, DraggingTheSplitterSetsTheDockAreasWidth)
{
    OpenSolution();
    CLayoutMainDlg& dialog = *panel->Dialog();
    CViewSplitter* splitter = dialog.Splitter();
    ASSERT_NE(splitter, nullptr);
    QApplication::processEvents();
    const int width = dialog.width();
    // The expected positions below are worked out from this width, so the test stops if it
    // differs.
    ASSERT_EQ(width, 800);
    const auto drag = [&](int toX) {
        // Pressed on the bar, moved to `toX` of the editor, let go there.
        const QPoint start(1, 100);
        const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(local), splitter->mapToGlobal(QPointF(local)), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(splitter, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // The target is given in the dialog's coordinates but the events need the bar's: with the
        // bar at 200, a toX of 321 becomes 121.
        const QPoint to = splitter->mapFrom(&dialog, QPoint(toX, 100));
        send(QEvent::MouseMove, to, Qt::LeftButton);
        // At release no button is held any more, so the set of pressed buttons is empty while the
        // event still names the left one.
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        QApplication::processEvents();
    };
    // Reads the rendered pixel, at mid-height of the 500-pixel dialog, so the bar must be painted
    // there and not merely placed there.
    const auto grey = [&](int x) { return dialog.grab().toImage().pixelColor(x, 250) == QColor(211, 211, 211); };

    EXPECT_EQ(splitter->geometry(), QRect(200, 0, 2, dialog.height())) << "right of the 200-pixel dock area";
    EXPECT_TRUE(grey(200) && grey(201));
    const struct {
        const char* name;
        int toX;       // where the bar's centre is let go
        int dockWidth;  // then
    } cases[] = {
        {"wider", 321, 320},
        {"narrower", 151, 150},
        {"beyond the right end", 795, width - 18 - 1},
        {"beyond the left end", -30, 4},
    };
    // The cases build on each other: each drag begins where the last one left the bar, and the
    // result depends only on where it is let go.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drag(c.toX);
        EXPECT_EQ(dialog.DockPanels()->geometry(), QRect(0, 0, c.dockWidth, dialog.height()));
        EXPECT_EQ(tree->width(), c.dockWidth) << "the tree fills the dock area";
        EXPECT_EQ(splitter->geometry(), QRect(c.dockWidth, 0, 2, dialog.height()));
        // The three parts fill the dialog without gap or overlap: at 320 the bar covers 320 and
        // 321, and the explorer starts at 322 with 478 pixels.
        EXPECT_EQ(explorer->geometry(), QRect(c.dockWidth + 2, 0, width - c.dockWidth - 2, dialog.height()));
        EXPECT_TRUE(grey(c.dockWidth) && grey(c.dockWidth + 1)) << "the bar is drawn where it was let go";
    }

    // Laid out again (the editor resized): the dock area keeps the dragged width.
    drag(261);
    dialog.resize(700, 400);
    QApplication::processEvents();
    EXPECT_EQ(dialog.DockPanels()->width(), 260);
    EXPECT_EQ(explorer->geometry(), QRect(262, 0, 700 - 262, 400));
    // Narrower than it: the dock area gives way up to the bar's range.
    dialog.resize(250, 400);
    QApplication::processEvents();
    EXPECT_EQ(dialog.DockPanels()->width(), 250 - 18 - 1);
    EXPECT_EQ(explorer->geometry().left(), 250 - 18 + 1);
    dialog.resize(700, 400);
    QApplication::processEvents();
    // Being squeezed changes only the width shown; the dragged one is remembered and returns once
    // there is room.
    EXPECT_EQ(dialog.DockPanels()->width(), 260) << "and takes its width again";
}

TEST_F(EditorViewsWiringTest, TheTreeOutlivesAClosedEditorWindowAndMovesIntoTheNextOne)
{
    OpenSolution();
    // Closes the editor window but keeps the plug-in, so control and panel are used again below.
    plugin->Destroy();
    ASSERT_NE(CDockSolutionTreeCtrl::Current(), nullptr) << "the plug-in's tree is not taken along";
    // A Qt parent deletes its children, so the tree has to be detached from the window before that
    // goes.
    EXPECT_EQ(CDockSolutionTreeCtrl::Current()->parentWidget(), nullptr);

    ASSERT_EQ(plugin->Create(platform::ToHandle(&frameWindow), 0, 0, 800, 500), 1);
    // Given again to the dialog of the newly created window, before the file is opened.
    panel->Dialog()->SetPrompts(&prompts);
    ASSERT_EQ(control->OpenSolutionFile(WriteSolution().c_str()), 0);
    // Asked from the dialog, since the fixture's tree member still holds the pointer from the
    // first opening.
    CDockSolutionTreeCtrl* again = panel->Dialog()->Tree();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(panel->Window()->isAncestorOf(again));
    // The solution was read anew, so the screen is taken from the current context; finding its
    // node shows that the tree was filled for this opening.
    EXPECT_NE(again->ItemOf(panel->Dialog()->Editor().Context().screens.at(0)->object.get()), nullptr);
}

}  // namespace
