/*
 * Tests the explorer list on two levels. The model tests feed mouse, key, drag and file events
 * straight into ExplorerViewModel, without a window, and compare the row state and the calls that
 * reach a recording receiver. The window tests put the real control on a parent widget and check
 * its pixels, its in-place edit, its row queries and its drag picture. Rows refer to the objects
 * they show, and selection marks pass between the two, so the fake objects carry a selection from
 * one refill to the next.
 */
#include "Dunmoray/views/ExplorerViewCtrl.h"
#include "Dunmoray/views/ExplorerViewModel.h"
#include "Dunmoray/views/InPlaceEditEx.h"

#include "FakeObject.h"
#include "ViewsTestEnvironment.h"
#include "common/property/IProperty.h"

#include <QImage>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <memory>

using namespace dunmoray;
using Keys = ExplorerViewModel::Modifiers;
using Key = ExplorerViewModel::Key;

namespace {

// Logs the model's notifications in order, with counts or names where a test needs them. Selection
// changes go into their own counter rather than into calls, so tests can compare the whole call
// list without them getting in the way.
class Receiver final : public IExplorerNofity {
public:
    std::vector<std::string> calls;
    std::vector<std::wstring> paths;
    std::vector<std::wstring> names;
    std::vector<IProperty*> objects;
    int selectionChanges = 0;
    int lastSelectionCount = -1;
    // The model's DragOverWindow queries only receivers whose editor window matches the one under
    // the pointer, so this value decides whether QueryValue arrives.
    intptr_t window = 0;
    // With -1 the receiver leaves *result alone, which lets a test see the answer that the model
    // assumes by itself.
    int queryAnswer = -1;

    void QueryValue(ISelection*, int, int, int* result) override
    {
        calls.push_back("QueryValue");
        if (queryAnswer != -1)
            *result = queryAnswer;
    }
    intptr_t GetEditorWindow() override { return window; }
    void OnExplorerSelectionChanged(IProperty*, ISelection* selection) override
    {
        ++selectionChanges;
        lastSelectionCount = selection->GetCount();
    }
    void OnQuickSetting(IProperty* object) override
    {
        calls.push_back("QuickSetting");
        objects.push_back(object);
    }
    void OnExplorerContextMenu(int, int, ISelection* selection) override
    {
        calls.push_back("ContextMenu " + std::to_string(selection->GetCount()));
    }
    // The name is copied into a std::wstring, so it can be checked after the caller's buffer is
    // gone.
    void OnObjectNameEdited(IProperty* object, const wchar_t* name) override
    {
        calls.push_back("NameEdited");
        objects.push_back(object);
        names.push_back(name);
    }
    void OnCopyKey(ISelection* s) override { calls.push_back("Copy " + std::to_string(s->GetCount())); }
    void OnCutKey(ISelection* s) override { calls.push_back("Cut " + std::to_string(s->GetCount())); }
    void OnPasteKey() override { calls.push_back("Paste"); }
    void OnMoveForwardKey(ISelection*) override { calls.push_back("Forward"); }
    void OnMoveBackwardKey(ISelection*) override { calls.push_back("Backward"); }
    void OnDeleteKey(ISelection* s) override { calls.push_back("Delete " + std::to_string(s->GetCount())); }
    // Dropped files and opened solutions share the paths list; the entry in calls tells which of
    // the two it was.
    int OnFileDropped(const wchar_t* path) override
    {
        calls.push_back("FileDropped");
        paths.push_back(path);
        return 0;
    }
    int OpenSolutionFile(const wchar_t* path) override
    {
        calls.push_back("OpenSolution");
        paths.push_back(path);
        return 0;
    }
};

// Names are 7 pixels per character: "Row 1" is 35 wide, so its row is hit from x 0 to 52.
class ExplorerModelTest : public ::testing::Test {
protected:
    // The arguments are the function that measures a name, the column titles and the kind names.
    // Measuring by character count keeps every width independent of installed fonts.
    ExplorerModelTest()
        : model([](const std::wstring& name) { return 7 * static_cast<int>(name.size()); },
                {L"Name", L"Path", L"Size", L"Type"},
                {L"My Screen", L"Screen", L"Program", L"Program window", L"Text"})
    {
        // Without this the model refuses to add rows and AddItem returns null.
        model.SetWindowExists(true);
        model.SetClientSize(300, 200);
        model.AddNotify(&receiver);
    }

    // Shows `count` children of a container of type `shownType`.
    void Fill(int count, int shownType = PROPERTY_PROGRAM)
    {
        shown = std::make_unique<FakeObject>(shownType, L"container");
        model.SetShownObject(shown.get());
        model.ClearItems(false);
        // Objects are made only up to the largest count so far and are reused by later fills. A
        // second Fill therefore gives new rows over the same objects, selection marks included.
        for (int i = static_cast<int>(objects.size()); i < count; ++i)
            objects.push_back(std::make_unique<FakeObject>(PROPERTY_PROGRAM_WINDOW, L"Row " + std::to_wstring(i)));
        for (int i = 0; i < count; ++i)
            model.AddObject(objects[static_cast<size_t>(i)].get());
        model.FinishRefill();
    }

    // The pointer belongs to the model's row list, so fetch it again after a refill.
    ExplorerItem* Row(int i) const { return model.Rows()[static_cast<size_t>(i)].get(); }
    // The client point in the middle of row i's name (no scrolling).
    int RowY(int i) const { return 20 + 20 * i + 10 - model.Scroll().VerticalPosition(); }
    // Presses and releases at the same point, at x 10 inside the name. Unscrolled, row 1 is hit at
    // y 20 + 20 + 10 = 50.
    void Click(int i, Keys keys = {})
    {
        model.LeftDown(10, RowY(i), keys);
        model.LeftUp(10, RowY(i));
    }
    std::vector<int> Selected() const
    {
        std::vector<int> rows;
        for (size_t i = 0; i < model.Rows().size(); ++i)
            if (model.Rows()[i]->IsSelected())
                rows.push_back(static_cast<int>(i));
        return rows;
    }

    ExplorerViewModel model;
    Receiver receiver;
    std::unique_ptr<FakeObject> shown;
    std::vector<std::unique_ptr<FakeObject>> objects;
};

TEST_F(ExplorerModelTest, ColumnsAndKinds)
{
    const auto& columns = model.Header().Columns();
    EXPECT_EQ(columns[0].width, 150);
    EXPECT_TRUE(columns[0].visible);
    EXPECT_FALSE(columns[1].visible);
    EXPECT_FALSE(columns[2].visible);
    // Path and Size are hidden and take no room, so Type starts right where Name ends.
    EXPECT_EQ(columns[3].left, 150);
    EXPECT_EQ(model.Header().Right(), 250);

    FakeObject object(PROPERTY_SCREEN, L"S");
    struct Case {
        // Kinds 0 to 13 are accepted and index the list of kind names. That list has five entries,
        // so kind 13 still gets a row but with an empty name, while -1 and 14 give no row.
        int kind;
        bool added;
        std::wstring kindName;
    } cases[] = {{0, true, L"My Screen"}, {1, true, L"Screen"}, {13, true, L""}, {-1, false, L""}, {14, false, L""}};
    for (const Case& c : cases) {
        ExplorerItem* row = model.AddItem(&object, L"S", c.kind);
        EXPECT_EQ(row != nullptr, c.added) << c.kind;
        if (row) {
            EXPECT_EQ(row->kindName, c.kindName) << c.kind;
        }
    }
    // SetWindowExists was never called on this model, so even a valid kind is turned down.
    ExplorerViewModel windowless([](const std::wstring&) { return 0; }, {}, {});
    EXPECT_EQ(windowless.AddItem(&object, L"S", 1), nullptr) << "no window";
}

TEST_F(ExplorerModelTest, ScrollBars)
{
    EXPECT_FALSE(model.Scroll().HorizontalBarNeeded());
    EXPECT_FALSE(model.Scroll().VerticalBarNeeded());
    EXPECT_EQ(model.Scroll().VerticalPosition(), 0);

    // Rows past the height scroll the view one row each, clamped to the last row.
    Fill(15);
    EXPECT_TRUE(model.Scroll().VerticalBarNeeded());
    EXPECT_EQ(model.Scroll().VerticalPage(), 180);
    // Fifteen rows are 300 pixels high and 180 are visible below the header, so the view ends at
    // 120.
    EXPECT_EQ(model.Scroll().VerticalPosition(), 15 * 20 - 180);

    // Narrower than the Type column's right edge: the horizontal bar too.
    model.SetClientSize(200, 200);
    EXPECT_TRUE(model.Scroll().HorizontalBarNeeded());
    EXPECT_EQ(model.Scroll().HorizontalPage(), 200 - 16);
    // The header and the horizontal bar both come off the height, leaving 164.
    EXPECT_EQ(model.Scroll().VerticalPage(), 200 - 20 - 16);
    model.ScrollHorizontal(1000);
    // 1000 is far past the end and is cut to the widest useful offset, 66.
    EXPECT_EQ(model.Scroll().HorizontalPosition(), 250 - 184);
    // The argument is a target position, not a step: -5 lies before the start and becomes 0.
    model.ScrollVertical(-5);
    EXPECT_EQ(model.Scroll().VerticalPosition(), 0);
    // A negative step scrolls down by one row of 20 pixels each, so -2 gives 40.
    model.Wheel(-2);
    EXPECT_EQ(model.Scroll().VerticalPosition(), 40);

    model.SetClientSize(800, 800);
    EXPECT_FALSE(model.Scroll().VerticalBarNeeded());
    // When everything fits again the positions have to return to 0, or the first rows would stay
    // out of reach with no bar to scroll back.
    EXPECT_EQ(model.Scroll().VerticalPosition(), 0);
    EXPECT_EQ(model.Scroll().HorizontalPosition(), 0);
}

TEST_F(ExplorerModelTest, MouseSelection)
{
    // Six rows and the header take 140 of the 200 pixels, so nothing scrolls. The steps below run
    // on one model and each starts from the selection the previous one left.
    Fill(6);
    struct Step {
        const char* name;
        int row;  // -1: empty space right of the names
        // The first flag is ctrl and the second is shift.
        Keys keys;
        // The shift click starts at row 1 although the ctrl click before it had just deselected
        // that row: toggling a row off still makes it the anchor. The later ctrl shift click
        // counts from row 0 in the same way.
        std::vector<int> selected;
    } steps[] = {
        {"click", 1, {}, {1}},
        {"ctrl click adds", 3, {true, false}, {1, 3}},
        {"ctrl click toggles off", 1, {true, false}, {3}},
        {"shift click: range from the anchor (the last focus row)", 5, {false, true}, {1, 2, 3, 4, 5}},
        {"click selects only that row", 0, {}, {0}},
        {"ctrl shift click adds the range", 2, {true, true}, {0, 1, 2}},
        {"click on empty space clears", -1, {}, {}},
    };
    for (const Step& s : steps) {
        if (s.row < 0) {
            // At y 30 this is level with row 0, but x 200 is past the end of its name, and only
            // the name counts as the row.
            model.LeftDown(200, 30, s.keys);
            model.LeftUp(200, 30);
        } else {
            Click(s.row, s.keys);
        }
        EXPECT_EQ(Selected(), s.selected) << s.name;
    }
    // The objects carry the rows' marks after drawing.
    Click(4);
    EXPECT_TRUE(objects[4]->IsSelected());
    EXPECT_FALSE(objects[0]->IsSelected());
}

TEST_F(ExplorerModelTest, RubberBandSelectsIntersectingRows)
{
    Fill(8);
    // Row 6 is selected beforehand and lies outside the band, so it shows whether the band keeps
    // or drops an existing selection.
    Click(6);
    // From the right of the names at row 0 down-left to row 2.
    model.LeftDown(100, 30, {true, false});
    // The press was right of the name, which starts a band; a press on the name would have hit the
    // row.
    ASSERT_TRUE(model.RubberBand());
    // The band now spans y 30 to 75. Rows 0, 1 and 2 cover 20 to 80 between them, and touching a
    // row is enough to select it.
    model.MouseMove(5, 75, {true, false});
    EXPECT_EQ(Selected(), (std::vector<int> {0, 1, 2, 6})) << "ctrl keeps the others";
    // The selection is worked out again on each move: row 2 drops out because the band shrank, and
    // row 6 because ctrl is no longer held.
    model.MouseMove(5, 55, {false, false});
    EXPECT_EQ(Selected(), (std::vector<int> {0, 1})) << "without ctrl only the band's rows";
    model.LeftUp(5, 55);
    EXPECT_FALSE(model.RubberBand());
}

TEST_F(ExplorerModelTest, RenameAfterAClickOnTheSelectedRow)
{
    Fill(3);
    Click(1);
    EXPECT_FALSE(model.RenameTimerArmed()) << "first click only selects";
    // A click on a row that is already selected asks for a rename, and the release arms the timer.
    Click(1);
    ASSERT_TRUE(model.RenameTimerArmed());
    // Calls the timer's handler directly, so the test needs no event loop and no waiting.
    const auto request = model.OnRenameTimer();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->row, Row(1));
    // The edit goes where the name starts, 18 pixels from the left, and at the top of row 1, which
    // is y 40.
    EXPECT_EQ(request->x, 18);
    EXPECT_EQ(request->y, 20 + 20);
    EXPECT_EQ(request->width, Row(1)->nameWidth);
    model.SetEditOpen(true);
    // False means the key was not taken. Delete must not reach the receiver either, which the call
    // list below confirms.
    EXPECT_FALSE(model.KeyDown(Key::Delete, {})) << "keys go to the edit";
    model.EndRename(L"Renamed", Row(1));
    EXPECT_EQ(Row(1)->name, L"Renamed");
    // The new name is measured again: seven characters at 7 pixels are 49. An outdated width would
    // misplace the row's hit area.
    EXPECT_EQ(Row(1)->nameWidth, 49);
    EXPECT_EQ(receiver.calls, (std::vector<std::string> {"NameEdited"}));
    EXPECT_EQ(receiver.names.back(), L"Renamed");

    // An empty name keeps the row's name and reaches no one.
    receiver.calls.clear();
    model.BeginRename();
    // An open edit blocks the timer, so this also shows that the previous EndRename marked the
    // edit as closed.
    ASSERT_TRUE(model.OnRenameTimer());
    model.EndRename(L"", Row(1));
    EXPECT_EQ(Row(1)->name, L"Renamed");
    EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(ExplorerModelTest, DoubleClickOpensQuickSettingsAndNoEdit)
{
    Fill(3);
    // The first click selects the row and the second arms the rename timer, so the double click
    // has a rename to cancel.
    Click(2);
    Click(2);
    model.DoubleClick(10, RowY(2));
    EXPECT_FALSE(model.OnRenameTimer()) << "the double-click cancels the rename";
    EXPECT_EQ(receiver.calls, (std::vector<std::string> {"QuickSetting"}));
    EXPECT_EQ(receiver.objects.back(), objects[2].get());
}

// The steps share one model and build on each other. Shift extends the range from row 2 to row 3,
// and a plain Up then moves from row 3 and leaves only row 2 selected.
TEST_F(ExplorerModelTest, Keys)
{
    Fill(4);
    Click(1);
    struct Step {
        const char* name;
        Key key;
        Keys keys;
        std::vector<int> selected;
        std::vector<std::string> calls;
    } steps[] = {
        {"down", Key::Down, {}, {2}, {}},
        {"shift down", Key::Down, {false, true}, {2, 3}, {}},
        {"up selects only the row", Key::Up, {}, {2}, {}},
        {"delete", Key::Delete, {}, {2}, {"Delete 1"}},
        {"ctrl up", Key::Up, {true, false}, {2}, {"Forward"}},
        {"ctrl down", Key::Down, {true, false}, {2}, {"Backward"}},
        {"ctrl a", Key::A, {true, false}, {0, 1, 2, 3}, {}},
        {"ctrl c", Key::C, {true, false}, {0, 1, 2, 3}, {"Copy 4"}},
        {"ctrl shift c does nothing", Key::C, {true, true}, {0, 1, 2, 3}, {}},
        {"ctrl v", Key::V, {true, false}, {0, 1, 2, 3}, {"Paste"}},
    };
    for (const Step& s : steps) {
        // Cleared before each key so that the comparison sees only what this key caused.
        receiver.calls.clear();
        model.KeyDown(s.key, s.keys);
        EXPECT_EQ(Selected(), s.selected) << s.name;
        EXPECT_EQ(receiver.calls, s.calls) << s.name;
    }
    // Selecting everything does not move the focus row, so it is still the one reached with Up.
    EXPECT_EQ(model.FocusRow(), Row(2));
}

TEST_F(ExplorerModelTest, CutMarksLiveInTheRowsOnly)
{
    Fill(3);
    Click(0);
    Click(2, {true, false});
    model.KeyDown(Key::X, {true, false});
    EXPECT_EQ(receiver.calls, (std::vector<std::string> {"Cut 2"}));
    EXPECT_TRUE(Row(0)->IsCut());
    EXPECT_FALSE(Row(1)->IsCut());
    EXPECT_TRUE(Row(2)->IsCut());
    // Refilling builds new rows over the same three objects. Cut marks are stored in the rows
    // alone and vanish with them, while the selection is read back from the objects.
    Fill(3);
    for (const auto& row : model.Rows())
        EXPECT_FALSE(row->IsCut());
    EXPECT_EQ(Selected(), (std::vector<int> {0, 2})) << "the selection survives through the objects";
}

TEST_F(ExplorerModelTest, SelectionChangesAreReported)
{
    Fill(3);
    // The drawing that ends Fill reports once even though no row is selected yet.
    EXPECT_EQ(receiver.selectionChanges, 1) << "the first drawing after the shown object changed";
    Click(1);
    EXPECT_EQ(receiver.selectionChanges, 2);
    EXPECT_EQ(receiver.lastSelectionCount, 1);
    // Clicking the same row again leaves the selection as it was, so neither this click nor the
    // extra drawing may report anything.
    Click(1);
    model.Draw();
    EXPECT_EQ(receiver.selectionChanges, 2) << "unchanged";
    model.SetShownObject(nullptr);
    Click(0);
    EXPECT_EQ(receiver.selectionChanges, 2) << "nothing shown, nothing reported";
}

TEST_F(ExplorerModelTest, ContextMenuWithTheSelection)
{
    Fill(3);
    Click(0);
    Click(1, {true, false});
    // Row 1 is already part of the selection, so the menu is for both rows. Row 2 further down is
    // not, and pressing on it first replaces the selection with that row alone.
    model.RightDown(10, RowY(1), {});
    model.RightUp(10, RowY(1), 500, 600);
    EXPECT_EQ(receiver.calls.back(), "ContextMenu 2") << "a selected row keeps the selection";
    model.RightDown(10, RowY(2), {});
    model.RightUp(10, RowY(2), 500, 600);
    EXPECT_EQ(receiver.calls.back(), "ContextMenu 1");
    receiver.calls.clear();
    model.RightDown(10, RowY(2), {});
    // The view is 300 wide, so x 400 lies outside and no menu is asked for, although the press was
    // on a row.
    model.RightUp(400, 30, 0, 0);
    EXPECT_TRUE(receiver.calls.empty()) << "released outside the view";
}

TEST_F(ExplorerModelTest, DraggingRowsChangesNothing)
{
    Fill(4);
    Click(0);
    // Pressing on a selected row and then moving starts a drag, not a rubber band.
    model.LeftDown(10, RowY(0), {});
    model.MouseMove(12, RowY(2), {});
    EXPECT_TRUE(model.Dragging());
    EXPECT_EQ(model.DropTarget(), Row(2));
    EXPECT_EQ(model.CurrentCursor(), ExplorerViewModel::Cursor::Move);
    // Ctrl is read on each move, so the cursor can switch between move and copy during the drag.
    model.MouseMove(12, RowY(3), {true, false});
    EXPECT_EQ(model.CurrentCursor(), ExplorerViewModel::Cursor::Copy);

    // Over another window its receivers decide.
    receiver.window = 77;
    // The window matches, so the receiver is asked, but it leaves the result untouched and the
    // model's own answer is no drop. The drop target among the rows is cleared as well.
    model.DragOverWindow(77, 1, 1, {});
    EXPECT_EQ(model.CurrentCursor(), ExplorerViewModel::Cursor::NoDrop);
    EXPECT_EQ(model.DropTarget(), nullptr);
    // An answer of 0 allows the drop, and without ctrl the cursor shows a move.
    receiver.queryAnswer = 0;
    model.DragOverWindow(77, 1, 1, {});
    EXPECT_EQ(model.CurrentCursor(), ExplorerViewModel::Cursor::Move);
    // No receiver claims window 78, so the number of queries stays at two.
    model.DragOverWindow(78, 1, 1, {});
    EXPECT_EQ(std::count(receiver.calls.begin(), receiver.calls.end(), "QueryValue"), 2) << "only that window's";

    // Releasing over row 3 ends the drag without moving a row; the loop below compares each row
    // with its original object.
    model.LeftUp(12, RowY(3));
    EXPECT_FALSE(model.Dragging());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Row(i)->object, objects[static_cast<size_t>(i)].get()) << "order kept";
}

TEST_F(ExplorerModelTest, DroppedFiles)
{
    struct Case {
        const char* name;
        // What is shown decides how files are treated. A program window gets one call for each
        // file. A screen takes a single file as a solution to open and ignores a group of three.
        int shownType;  // -1: nothing shown
        std::vector<std::wstring> files;
        std::vector<std::string> calls;
    } cases[] = {
        {"three files on a window", PROPERTY_PROGRAM_WINDOW, {L"/a", L"/b", L"/c"},
         {"FileDropped", "FileDropped", "FileDropped"}},
        {"three files on a screen", PROPERTY_SCREEN, {L"/a", L"/b", L"/c"}, {}},
        {"one file on a screen", PROPERTY_SCREEN, {L"/s.slw"}, {"OpenSolution"}},
        {"nothing shown", -1, {L"/s.slw"}, {}},
    };
    for (const Case& c : cases) {
        if (c.shownType >= 0)
            Fill(1, c.shownType);
        else
            model.ClearItems(true);
        // Filling may notify the receiver too, so the records are emptied just before the drop.
        receiver.calls.clear();
        receiver.paths.clear();
        model.DropFiles(c.files);
        EXPECT_EQ(receiver.calls, c.calls) << c.name;
        if (!c.calls.empty()) {
            EXPECT_EQ(receiver.paths, c.files) << c.name;
        }
    }
}

TEST_F(ExplorerModelTest, HeaderColumns)
{
    Fill(2);
    model.SetItemName(Row(1), L"A much longer row name");  // 22 characters: 154 pixels
    // Double-clicking the divider fits Name to its longest row: 22 characters of 7 pixels and 19
    // more give 173.
    model.DoubleClick(149, 5);  // the Name column's divider
    EXPECT_EQ(model.Header().Columns()[0].width, 154 + 19);
    EXPECT_EQ(model.Header().Columns()[3].left, 173);

    // Dragging a divider resizes; releasing over a title makes it the highlighted column.
    model.LeftDown(249 + 23, 5, {});
    // After the fit Type ends at 273 and its divider covers 271 and 272, so the press at 272 just
    // hits it. Moving 30 to the right widens the column from 100 to 130.
    model.MouseMove(249 + 23 + 30, 5, {});
    model.LeftUp(249 + 23 + 30, 5);
    EXPECT_EQ(model.Header().Columns()[3].width, 130);
    // Type now covers 173 to 303, so x 200 is over its title and clear of both dividers.
    model.MouseMove(200, 5, {});
    EXPECT_TRUE(model.Header().Columns()[3].hot);
    model.LeftDown(200, 5, {});
    model.LeftUp(200, 5);
    EXPECT_EQ(model.Header().Highlighted(), 3);
    model.MouseLeave();
    EXPECT_FALSE(model.Header().Columns()[3].hot);
}

// ---------------------------------------------------------------- the window

class ExplorerViewCtrlTest : public ::testing::Test {
protected:
    ExplorerViewCtrlTest()
    {
        parent.resize(400, 300);
        view = std::make_unique<CExplorerViewCtrl>();
        view->Create(&parent, QRect(0, 0, 300, 200));
        view->Model().AddNotify(&receiver);
        // Shown last, once the view is in place; a child of a hidden parent never counts as
        // visible, and the scroll bar checks read isVisible.
        parent.show();
    }

    ViewsTestEnvironment env;
    QWidget parent;
    // Declared after parent so that it is deleted first. In the other order the parent would
    // delete its child widget and this pointer would delete it again.
    std::unique_ptr<CExplorerViewCtrl> view;
    Receiver receiver;
};

TEST_F(ExplorerViewCtrlTest, PaintsHeaderRowsAndSelection)
{
    FakeObject container(PROPERTY_PROGRAM, L"p");
    FakeObject solution(PROPERTY_SOLUTION, L"sol");
    FakeObject window(PROPERTY_PROGRAM_WINDOW, L"A window");
    // Set on the object before its row exists: the row has to take over the mark when it is added.
    window.SetSelected(true);
    view->Model().SetShownObject(&container);
    view->Model().AddObject(&solution);
    view->Model().AddObject(&window);
    view->FinishRefill();
    EXPECT_EQ(view->SelectedObjects(), (std::vector<IProperty*> {&window}));

    // grab renders the widget into a pixmap, so the colours do not depend on what is on the
    // screen.
    const QImage image = view->grab().toImage();
    EXPECT_EQ(image.pixelColor(100, 1), QColor(0xD3, 0xD3, 0xD3)) << "header strip";
    // The two rows end at y 60, so y 150 shows the bare column backgrounds: x 100 lies in Name and
    // x 200 in Type.
    EXPECT_EQ(image.pixelColor(100, 150), QColor(0xEC, 0xEC, 0xEC)) << "the highlighted Name column";
    EXPECT_EQ(image.pixelColor(200, 150), QColor(235, 235, 235)) << "background";
    EXPECT_EQ(image.pixelColor(5, 25), QColor(0xEC, 0xEC, 0xEC)) << "a kind-0 row has no icon";
    EXPECT_EQ(view->IconOf(0, false, false), nullptr);
    ASSERT_NE(view->IconOf(1, false, false), nullptr);
    const QColor box = image.pixelColor(19, 40);  // the selected row's box, above its text
    // Either of the two box colours is accepted, so the check does not depend on the state in
    // which the view happens to draw its selection.
    EXPECT_TRUE(box == QColor(0x80, 0x80, 0x80) || box == QColor(0x00, 0x00, 0x8B)) << box.name().toStdString();
    // 300 pixels hold the 250 of the columns and two rows fit the height, so neither bar is
    // needed.
    EXPECT_FALSE(view->HorizontalBar()->isVisible());
    EXPECT_FALSE(view->VerticalBar()->isVisible());
}

TEST_F(ExplorerViewCtrlTest, RenameTimerOpensTheInPlaceEdit)
{
    FakeObject container(PROPERTY_PROGRAM, L"p");
    FakeObject window(PROPERTY_PROGRAM_WINDOW, L"Window one");
    view->Model().SetShownObject(&container);
    view->Model().AddObject(&window);
    view->FinishRefill();
    // Two clicks on row 0 at y 30: the first selects it and the second arms the rename timer.
    view->Model().LeftDown(10, 30, {});
    view->Model().LeftUp(10, 30);
    view->Model().LeftDown(10, 30, {});
    view->Model().LeftUp(10, 30);
    EXPECT_TRUE(view->Model().RenameTimerArmed());
    // Called directly instead of waiting for the 500 milliseconds to pass.
    view->OnRenameTimer();
    ASSERT_NE(view->InPlaceEdit(), nullptr);
    EXPECT_EQ(view->InPlaceEdit()->text(), QStringLiteral("Window one"));
    EXPECT_EQ(view->InPlaceEdit()->geometry().topLeft(), QPoint(18, 20));
    view->InPlaceEdit()->setText(QStringLiteral("Window two"));
    // Ending the edit hands its text to the model and takes the edit away, so the pointer must be
    // fetched again for each use.
    view->InPlaceEdit()->EndEdit();
    EXPECT_EQ(view->InPlaceEdit(), nullptr);
    EXPECT_EQ(receiver.names, (std::vector<std::wstring> {L"Window two"}));
    EXPECT_EQ(view->Model().Rows()[0]->name, L"Window two");

    // The editor's rename command starts the same timer.
    view->BeginRename();
    // The command goes through the timer as well, so the edit is not open yet at this point.
    EXPECT_TRUE(view->RenameTimer().isActive());
    EXPECT_EQ(view->RenameTimer().interval(), 500);
    view->OnRenameTimer();
    ASSERT_NE(view->InPlaceEdit(), nullptr);
    EXPECT_EQ(view->InPlaceEdit()->text(), QStringLiteral("Window two"));
}

TEST_F(ExplorerViewCtrlTest, ServesTheEditorsRowQueries)
{
    FakeObject container(PROPERTY_PROGRAM, L"p");
    FakeObject a(PROPERTY_PROGRAM_WINDOW, L"a"), b(PROPERTY_PROGRAM_WINDOW, L"b");
    view->Model().SetShownObject(&container);
    view->Model().AddObject(&a);
    view->Model().AddObject(&b);
    view->FinishRefill();
    EXPECT_TRUE(view->IsFirstRow(&a));
    EXPECT_TRUE(view->IsLastRow(&b));
    EXPECT_FALSE(view->IsFirstRow(&b));
    view->Model().SelectAll(true, true);
    EXPECT_EQ(view->SelectedObjects().size(), 2u);
    view->ClearSelection();
    EXPECT_TRUE(view->SelectedObjects().empty());
    // Clearing must reach the objects and not only the rows, or a refill would bring the old
    // selection back.
    EXPECT_FALSE(a.IsSelected());
    view->RemoveRow(&a);
    // First and last follow the current rows, so b moves up as soon as a is gone.
    EXPECT_TRUE(view->IsFirstRow(&b));
    view->ClearRows();
    EXPECT_TRUE(view->Model().Rows().empty());
}

TEST_F(ExplorerViewCtrlTest, DragPictureAroundTheFocusRow)
{
    FakeObject container(PROPERTY_PROGRAM, L"p");
    std::vector<std::unique_ptr<FakeObject>> windows;
    view->Model().SetShownObject(&container);
    for (int i = 0; i < 20; ++i) {
        windows.push_back(std::make_unique<FakeObject>(PROPERTY_PROGRAM_WINDOW, L"Window " + std::to_wstring(i)));
        view->Model().AddObject(windows.back().get());
    }
    view->FinishRefill();
    const QColor magenta(0xFF, 0x00, 0xFF);
    const QColor darkBlue(0x00, 0x00, 0x8B);
    // Rows 2 and 3 selected, 3 the focus row: 3 at y 240, 2 one row above.
    view->Model().SelectAll(false, false);
    auto* rows = &view->Model().Rows();
    (*rows)[2]->SetSelected(true);
    (*rows)[3]->SetSelected(true);
    // Twenty rows are higher than the view and adding them scrolled it down. Back at the top, row
    // 3 is at y 90, where the next line presses.
    view->Model().ScrollVertical(0);
    // The press makes row 3 the focus row and is not released until the picture has been checked.
    view->Model().LeftDown(10, 20 + 3 * 20 + 10, {true, false});
    ASSERT_EQ(view->Model().FocusRow(), (*rows)[3].get());
    view->Model().Draw();
    QImage image = view->DragImage();
    // The picture is as wide as the view and 500 high, with the focus row in the middle: (500 -
    // 20) / 2 = 240.
    EXPECT_EQ(image.size(), QSize(300, 500));
    // Magenta fills whatever no selected row covers.
    EXPECT_EQ(image.pixelColor(150, 10), magenta);
    // One pixel into each box, above its text and inside the focus row's dotted frame.
    EXPECT_EQ(image.pixelColor(25, 240 - 1), darkBlue) << "the focus row's box";
    EXPECT_EQ(image.pixelColor(25, 220 - 1), darkBlue) << "the row above it";
    EXPECT_EQ(image.pixelColor(25, 260 - 1), magenta) << "row 4 is not selected";
    view->Model().LeftUp(0, 0);

    // More than six other rows: the top and bottom 120 pixels stay clear.
    view->Model().SelectAll(true, true);
    // All 20 rows are selected now, so 19 surround the focus row and the picture switches to its
    // faded form.
    image = view->DragImage();
    EXPECT_EQ(image.pixelColor(19, 100), magenta);
    EXPECT_EQ(image.pixelColor(19, 450), magenta);
    // The exact shade is left open: it only has to differ from the empty fill and from the plain
    // box colour.
    EXPECT_NE(image.pixelColor(25, 220 - 1), magenta) << "a gradient box";
    EXPECT_NE(image.pixelColor(25, 220 - 1), darkBlue) << "not the plain box";
}

}  // namespace
