/*
 * Tests adding programmes, windows and files at the object selected in the tree, and turning
 * filter texts into Qt's form. The selection decides what happens: a screen gets a new programme
 * with its windows, a programme gets windows only, and a window takes files as items. A callback
 * replaces the file dialog; it notes the filter and returns the paths in chosen. The fixture's
 * services record refreshes, traces and quick pages, and its engine can refuse to make a player.
 */
#include "Dunmoray/views/FileFilter.h"
#include "Dunmoray/views/ProgramLayoutCreator.h"

#include "../EditorFixture.h"

using dunmoray::LayoutWindow;
using dunmoray::ProgramLayoutCreator;
using dunmoray::QtFileFilter;

namespace {

// Holds a position and a size, not the right and bottom edges that a RECT has.
struct Rect {
    int x, y, w, h;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Lets a failed comparison print the rectangles as numbers; without it the test library would show
// their raw bytes.
std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}

std::vector<Rect> WindowRects(const std::vector<IProperty*>& windows)
{
    std::vector<Rect> rects;
    for (IProperty* object : windows) {
        // The cast is not checked, so the list may hold windows only, such as the children of a
        // programme.
        auto* window = static_cast<CProgramWndPropertyImpl*>(object);
        rects.push_back({window->GetXPos(), window->GetYPos(), window->GetWidth(), window->GetHeight()});
    }
    return rects;
}

class ProgramLayoutTest : public EditorFixture {
protected:
    ProgramLayoutTest()
    {
        services.texts[L"IDS_LAYOUT_FILTYER_ALL"] = L"All files |*.*|";
        screen = NewScreen();
        // Odd sizes make the halves inexact: 1001 / 2 gives 500 and 601 / 2 gives 300, so the
        // rounding shows in the expected rectangles.
        screen->SetWidth(1001);
        screen->SetHeight(601);
    }

    CScreenPropertyImpl* screen = nullptr;
    std::vector<QString> filters;
    std::vector<std::wstring> chosen;
    // The callback reads chosen when the dialog is asked for, so a test can fill or clear the list
    // after the creator is built.
    ProgramLayoutCreator creator {context, [this](const QString& filter) {
                                      filters.push_back(filter);
                                      return chosen;
                                  }};
};

TEST_F(ProgramLayoutTest, LayoutsOnTheScreen)
{
    // Layout 1 puts two windows side by side, 2 one above the other, and 3 makes quarters, going
    // down the left column before the right. The pixel lost in halving stays uncovered at the
    // edge: two widths of 500 fill 1000 of 1001.
    struct Case {
        int layout;
        std::vector<Rect> windows;
    } cases[] = {
        {1, {{0, 0, 500, 601}, {500, 0, 500, 601}}},
        {2, {{0, 0, 1001, 300}, {0, 300, 1001, 300}}},
        {3, {{0, 0, 500, 300}, {0, 300, 500, 300}, {500, 0, 500, 300}, {500, 300, 500, 300}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        tree.Select(screen);
        // The rounds share one screen and its programmes pile up, so the counts are compared with
        // those at the start of the round, and the new programme is the last child.
        const size_t before = Children(screen).size();
        const int refreshes = services.explorerRefreshes;
        const int orders = services.playerOrderRefreshes;
        ASSERT_NE(creator.AddProgramWithLayout(c.layout), 0);
        EXPECT_EQ(services.explorerRefreshes, refreshes + 1);
        EXPECT_GT(services.playerOrderRefreshes, orders);
        EXPECT_EQ(context.documentState, DOCUMENT_MODIFIED);
        const std::vector<IProperty*> programs = Children(screen);
        ASSERT_EQ(programs.size(), before + 1);
        IProperty* program = programs.back();
        EXPECT_EQ(WindowRects(Children(program)), c.windows);
        EXPECT_EQ(tree.ChildrenOf(program), Children(program)) << "every window is in the tree";
    }
    EXPECT_EQ(tree.ChildNames(screen),
              (std::vector<std::wstring> {L"Program[1]", L"Program[2]", L"Program[3]"}));
}

TEST_F(ProgramLayoutTest, SingleWindowKeepsTheDefaultPosition)
{
    // Supplies the position a new window has by itself. Layout 0 leaves that alone and takes only
    // the size from the screen.
    const CProgramWndPropertyImpl defaults;
    tree.Select(screen);
    ASSERT_NE(creator.AddProgramWithLayout(0), 0);
    const std::vector<IProperty*> windows = Children(Children(screen).back());
    EXPECT_EQ(WindowRects(windows), (std::vector<Rect> {{defaults.GetXPos(), defaults.GetYPos(), 1001, 601}}));
    // An unknown layout number gives an empty list.
    EXPECT_TRUE(ProgramLayoutCreator::LayoutWindows(4, 10, 10).empty());
}

TEST_F(ProgramLayoutTest, OnAProgramOnlyWindowsAreAdded)
{
    CProgramPropertyImpl* program = NewProgram(screen);
    tree.Select(program);
    // Only the difference counts, so the test does not depend on how many windows a new programme
    // starts with.
    const size_t windows = Children(program).size();
    ASSERT_NE(creator.AddProgramWithLayout(1), 0);
    EXPECT_EQ(Children(screen).size(), 1u) << "no programme created";
    EXPECT_EQ(Children(program).size(), windows + 2);
}

TEST_F(ProgramLayoutTest, OtherSelectionsAndFailuresCreateNothing)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    tree.Select(window);
    EXPECT_EQ(creator.AddProgramWithLayout(3), 0);
    tree.Select(solution);
    EXPECT_EQ(creator.AddProgramWithLayout(3), 0);

    // A refused programme player: nothing made, traced.
    tree.Select(screen);
    engine.refuse["program"] = 1;
    EXPECT_EQ(creator.AddProgramWithLayout(1), 0);
    EXPECT_TRUE(Children(screen).empty());
    ASSERT_FALSE(services.traces.empty());
    EXPECT_EQ(services.traces.back().second, "add program fail!");

    // A refused window ends the layout; the windows made before stay.
    engine.refuse["window"] = 0;
    CProgramPropertyImpl* program = NewProgram(screen);
    tree.Select(program);
    const size_t before = Children(program).size();
    // This layout succeeds and adds two windows. The refused one after it adds none, which is why
    // both counts are before + 2.
    EXPECT_NE(creator.AddProgramWithLayout(1), 0);
    EXPECT_EQ(Children(program).size(), before + 2);
    engine.refuse["window"] = 1;
    EXPECT_EQ(creator.AddProgramWithLayout(0), 0) << "its only window refused";
    EXPECT_EQ(Children(program).size(), before + 2);
}

TEST_F(ProgramLayoutTest, FilesByKind)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    tree.Select(window);
    // The extension is compared without regard to case and as a whole: .MP4 is taken, while .t is
    // not accepted as the beginning of .txt. Files of unknown kind or without an extension are
    // skipped.
    struct Case {
        const wchar_t* path;
        std::vector<int> kinds;  // the kinds of the items added
    } cases[] = {
        {L"/clips/Show.MP4", {PROPERTY_MEDIA}},
        {L"/art/Logo.gif", {PROPERTY_PICTURE}},
        {L"/docs/Notes.xyz", {}},
        {L"/docs/README", {}},
        {L"/docs/plan.t", {}},
        {L"/docs/plan.docx", {PROPERTY_OFFICE}},
        {L"/docs/note.rtf", {PROPERTY_TEXT}},
    };
    for (const Case& c : cases) {
        const std::vector<IProperty*> before = Children(window);
        // Returns 0 for skipped files as well, so only the items added to the window tell whether
        // a file was taken.
        EXPECT_EQ(creator.OnFileDropped(c.path), 0);
        std::vector<IProperty*> after = Children(window);
        std::vector<int> kinds;
        for (size_t i = before.size(); i < after.size(); ++i)
            kinds.push_back(after[i]->GetType());
        EXPECT_EQ(kinds, c.kinds) << QString::fromWCharArray(c.path).toStdString();
    }
}

// Dropped files become items at once; their quick pages wait for the drop to be over
// and then open one after another, once.
TEST_F(ProgramLayoutTest, DroppedItemsAreSetUpInTurnOnceTheDropIsOver)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    tree.Select(window);
    // The file in the middle has an unknown kind. It must leave neither an item nor a waiting
    // quick page between the other two.
    for (const wchar_t* path : {L"/art/a.png", L"/docs/skip.xyz", L"/clips/b.mp4"})
        creator.OnFileDropped(path);
    ASSERT_EQ(Names(Children(window)), (std::vector<std::wstring>{L"a.png", L"b.mp4"}));
    EXPECT_TRUE(services.quickSettings.empty()) << "no page during the drop";
    creator.SetUpDropped();
    EXPECT_EQ(services.quickSettings, Children(window));
    // The first call has emptied the list of waiting items, so this one opens nothing more.
    creator.SetUpDropped();
    EXPECT_EQ(services.quickSettings.size(), 2u) << "each is set up once";
}

TEST_F(ProgramLayoutTest, AddFilesDialogAddsEveryChosenFile)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    tree.Select(window);
    chosen = {L"/a/one.jpg", L"/a/two.avi", L"/a/three.swf", L"/a/skip.xyz"};
    // The result counts the items made, not the files chosen: the last of the four has an unknown
    // kind.
    EXPECT_EQ(creator.AddFilesDialog(), 3);
    EXPECT_EQ(Names(Children(window)), (std::vector<std::wstring> {L"one.jpg", L"two.avi", L"three.swf"}));
    EXPECT_EQ(services.quickSettings, Children(window)) << "each new item on its quick page, in turn";
    ASSERT_EQ(filters.size(), 1u);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("All files (*.*);;Text files(*.txt;*.rtf) (*.txt *.rtf)")))
        << filters[0].toStdString();
    EXPECT_TRUE(filters[0].endsWith(QStringLiteral("(*.bmp *.jpg *.gif *.png)"))) << filters[0].toStdString();

    // An empty list is what a cancelled dialog returns.
    chosen.clear();
    EXPECT_EQ(creator.AddFilesDialog(), 0) << "cancelled";
}

TEST(FileFilterTest, FiltersInQtForm)
{
    // A filter text is a row of names and patterns separated by bars. Each pair becomes the name
    // with its patterns in brackets, semicolons turning into spaces there but not in the name, and
    // pairs are joined by two semicolons. One or two closing bars add no entry, and the space
    // after "All files" is not doubled.
    struct Case {
        const wchar_t* filter;
        const char* qt;
    } cases[] = {
        {L"Text files(*.txt;*.rtf)|*.txt;*.rtf|", "Text files(*.txt;*.rtf) (*.txt *.rtf)"},
        {L"All files |*.*|Flash files(*.swf)|*.swf||", "All files (*.*);;Flash files(*.swf) (*.swf)"},
        {L"Large screen driver file (.PDT)|*.PDT||", "Large screen driver file (.PDT) (*.PDT)"},
        {L"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtFileFilter(c.filter).toStdString(), c.qt);
}

}  // namespace
