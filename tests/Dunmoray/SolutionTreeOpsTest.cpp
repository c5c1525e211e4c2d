#include "EditorFixture.h"

#include "Dunmoray/editor/ObjectDeleter.h"
#include "common/OstrelleIds.h"

using ::testing::ElementsAre;

namespace {

using SolutionTreeOpsTest = EditorFixture;

TEST_F(SolutionTreeOpsTest, ScreenNamesCountOnAndLeaveGapsAfterDeletes)
{
    CScreenPropertyImpl* first = NewScreen();
    NewScreen();
    tree.Select(first);
    ObjectDeleter(context).DeleteSelection();
    NewScreen();
    EXPECT_THAT(tree.ChildNames(solution), ElementsAre(L"LED Screen[2]", L"LED Screen[3]"));
    EXPECT_EQ(solution->GetSolutionValue(), 2);
    EXPECT_GE(tree.labelUpdates[solution], 3);
}

TEST_F(SolutionTreeOpsTest, ScreenCounterNeverGivesANumberAtOrBelowTheScreenCount)
{
    // counter as a load leaves it, screens already there -> name of the next screen
    struct Case {
        int counter;
        int screens;
        const wchar_t* expected;
    };
    for (const Case& c : {Case{3, 3, L"LED Screen[4]"}, Case{5, 5, L"LED Screen[6]"}, Case{1, 3, L"LED Screen[4]"},
                          Case{7, 2, L"LED Screen[8]"}}) {
        SCOPED_TRACE(c.expected);
        while (!context.screens.empty()) {
            tree.Select(context.screens.back()->object.get());
            ObjectDeleter(context).DeleteSelection();
        }
        for (int i = 0; i < c.screens; ++i)
            NewScreen();
        context.screenNameCounter = c.counter;
        EXPECT_EQ(std::wstring(NewScreen()->GetName()), c.expected);
    }
}

TEST_F(SolutionTreeOpsTest, ProgrammeAndWindowCountersBelongToTheirParentEntries)
{
    CScreenPropertyImpl* a = NewScreen();
    CScreenPropertyImpl* b = NewScreen();
    CProgramPropertyImpl* a1 = NewProgram(a);
    NewProgram(a);
    NewProgram(b);
    NewWindow(a1);
    NewWindow(a1);
    EXPECT_THAT(tree.ChildNames(a), ElementsAre(L"Program[1]", L"Program[2]"));
    EXPECT_THAT(tree.ChildNames(b), ElementsAre(L"Program[1]"));
    EXPECT_THAT(tree.ChildNames(a1), ElementsAre(L"Program window[1]", L"Program window[2]"));
}

TEST_F(SolutionTreeOpsTest, EveryNewObjectGetsItsPlayerAndItsEntryAsOwner)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    ScreenEntry& screen = *context.screens.front();
    ASSERT_EQ(players.attached.size(), 1u);
    auto* screenPlayer = static_cast<FakeScreenPlayer*>(screen.player);
    EXPECT_EQ(players.attached.front(), screen.player);
    EXPECT_EQ(screenPlayer->zOrder, 0);
    ProgramEntry& program = *screen.programs.front();
    EXPECT_EQ(program.object->GetOwner(), &program);
    EXPECT_EQ(program.player->GetProperty(), program.object.get());
    WindowEntry* entry = WindowEntryOf(window);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->program, &program);
    EXPECT_TRUE(static_cast<FakeWindowPlayer*>(entry->player)->hidden);
    EXPECT_EQ(players.selected, program.player);
    EXPECT_EQ(context.documentState, DOCUMENT_MODIFIED);
}

TEST_F(SolutionTreeOpsTest, ANewWindowNeverStartsLargerThanItsScreen)
{
    environment.WriteSystemSettings({{L"programwindow", {{L"width", L"200"}, {L"height", L"100"}}}});
    struct Case {
        int screenWidth, screenHeight, width, height;
    };
    for (const Case& c : {Case{64, 32, 64, 32}, Case{1024, 768, 200, 100}, Case{150, 768, 150, 100}}) {
        SCOPED_TRACE(c.screenWidth);
        CScreenPropertyImpl* screen = NewScreen();
        screen->SetWidth(c.screenWidth);
        screen->SetHeight(c.screenHeight);
        CProgramWndPropertyImpl* window = NewWindow(NewProgram(screen));
        EXPECT_EQ(window->GetWidth(), c.width);
        EXPECT_EQ(window->GetHeight(), c.height);
    }
}

TEST_F(SolutionTreeOpsTest, ARefusedPlayerLeavesNothingBehind)
{
    CScreenPropertyImpl* screen = NewScreen();
    CProgramPropertyImpl* program = NewProgram(screen);
    struct Case {
        const char* kind;
        IProperty* selection;
        const char* trace;
    };
    for (const Case& c : {Case{"screen", solution, "create screen failed !!!"}, Case{"program", screen, "add program fail!"},
                          Case{"window", program, "new memory failed!"}}) {
        SCOPED_TRACE(c.kind);
        tree.Select(c.selection);
        const auto children = tree.ChildrenOf(c.selection);
        services.traces.clear();
        engine.refuse[c.kind] = 1;
        EXPECT_EQ(ops.CreateChildObject(), -1);
        EXPECT_EQ(tree.ChildrenOf(c.selection), children);
        EXPECT_EQ(Children(c.selection), children);
        ASSERT_EQ(services.traces.size(), 1u);
        EXPECT_EQ(services.traces.front(), std::make_pair(4, std::string(c.trace)));
    }
    EXPECT_EQ(solution->GetSolutionValue(), 1);
}

TEST_F(SolutionTreeOpsTest, AProgrammeWindowSelectionOffersTheAddFileMenu)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    tree.Select(window);
    EXPECT_EQ(ops.CreateChildObject(), 0);
    EXPECT_EQ(services.addFileMenus, 1);
    EXPECT_TRUE(tree.ChildrenOf(window).empty());
}

TEST_F(SolutionTreeOpsTest, ScreensFromRectanglesTakeTheirAreas)
{
    EXPECT_EQ(ops.CreateScreensFromRects({}), 0);
    EXPECT_TRUE(context.screens.empty());
    ASSERT_EQ(ops.CreateScreensFromRects({RECT{0, 0, 1024, 768}, RECT{1024, 10, 1280, 74}}), 0);
    ASSERT_EQ(context.screens.size(), 2u);
    const CScreenPropertyImpl& second = *context.screens[1]->object;
    EXPECT_EQ(second.GetXPos(), 1024);
    EXPECT_EQ(second.GetYPos(), 10);
    EXPECT_EQ(second.GetWidth(), 256);
    EXPECT_EQ(second.GetHeight(), 64);
    EXPECT_THAT(tree.ChildNames(solution), ElementsAre(L"LED Screen[1]", L"LED Screen[2]"));
    EXPECT_EQ(solution->GetSolutionValue(), 2);

    engine.refuse["screen"] = 1;
    EXPECT_EQ(ops.CreateScreensFromRects({RECT{0, 0, 8, 8}}), -1);
    EXPECT_EQ(context.screens.size(), 2u);
}

TEST_F(SolutionTreeOpsTest, ScreenPositionsAreRefusedAsAWholeInTheseStates)
{
    NewScreen();
    NewScreen();
    struct Case {
        const char* name;
        size_t points;
        bool playing;
        bool loading;
    };
    for (const Case& c : {Case{"fewer points", 1, false, false}, Case{"more points", 3, false, false},
                          Case{"playing", 2, true, false}, Case{"loading", 2, false, true}}) {
        SCOPED_TRACE(c.name);
        context.playing = c.playing;
        context.loading = c.loading;
        EXPECT_EQ(ops.ApplyScreenPositions(std::vector<POINT>(c.points, POINT{50, 60})), -1);
        EXPECT_EQ(context.screens[0]->object->GetXPos(), 0);
    }
}

TEST_F(SolutionTreeOpsTest, AScreenPositionTheEditorRefusesIsPutBack)
{
    NewScreen();
    NewScreen();
    RecordingListener& listener = environment.InstallListener();
    listener.answer = 1;
    EXPECT_EQ(ops.ApplyScreenPositions({POINT{0, 0}, POINT{300, 40}}), 0);
    EXPECT_EQ(context.screens[1]->object->GetXPos(), 0);
    EXPECT_EQ(context.screens[1]->object->GetYPos(), 0);
    ASSERT_EQ(listener.calls.size(), 2u);  // only the second screen moved: x, then y
    EXPECT_TRUE(services.updated.empty());

    listener.answer = 0;
    EXPECT_EQ(ops.ApplyScreenPositions({POINT{0, 0}, POINT{300, 40}}), 0);
    EXPECT_EQ(context.screens[1]->object->GetXPos(), 300);
    EXPECT_EQ(context.screens[1]->object->GetYPos(), 40);
    EXPECT_EQ(services.updated.size(), 2u);
}

TEST_F(SolutionTreeOpsTest, FilesFromAListGetOneKindByTheirExactExtension)
{
    EXPECT_EQ(ops.AddFilesFromList({L"/m/a.png"}), -1);  // no screen yet
    NewScreen();
    struct Case {
        const wchar_t* path;
        int kind;  // -1: not added
    };
    const Case cases[] = {
        {L"/m/clip.GIF", PROPERTY_PICTURE}, {L"/m/notes.doc", PROPERTY_OFFICE}, {L"/m/Show.MP4", PROPERTY_MEDIA},
        {L"/m/a.txt", PROPERTY_TEXT},       {L"/m/movie.swf", PROPERTY_FLASH},  {L"/m/readme.md", -1},
        {L"/m/half.do", -1},                {L"/m/noextension", -1},            {L"/m/dot.", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path, c.path + wcslen(c.path)));
        const size_t before = context.screens[0]->programs.empty()
                                  ? 0
                                  : context.screens[0]->programs[0]->windows.back()->items.size();
        EXPECT_EQ(ops.AddFilesFromList({c.path}), 0);
        const auto& items = context.screens[0]->programs[0]->windows.back()->items;
        if (c.kind < 0) {
            EXPECT_EQ(items.size(), before);
        } else {
            ASSERT_EQ(items.size(), before + 1);
            EXPECT_EQ(items.back()->object->GetType(), c.kind);
        }
    }
    // The missing programme and window were made once, with their generated names.
    EXPECT_THAT(tree.ChildNames(context.screens[0]->object.get()), ElementsAre(L"Program[1]"));
    EXPECT_EQ(context.screens[0]->programs[0]->windows.size(), 1u);
}

TEST_F(SolutionTreeOpsTest, TheTreeSelectionIsRecordedUnlessLoadingOrNavigating)
{
    CScreenPropertyImpl* screen = NewScreen();
    context.history.Clear();
    TakeNotifications();
    tree.Select(screen);
    EXPECT_EQ(context.current, screen);
    EXPECT_THAT(context.history.back, ElementsAre(screen));
    using namespace ostrelle;
    EXPECT_THAT(TakeNotifications(),
                ElementsAre(NTF_UP_STATE, NTF_BACK_STATE, NTF_FORWARD_STATE, NTF_PREVIEW_STATE, NTF_TREE_SELECTION_STATE,
                            NTF_EXPLORER_SELECTION_STATE, NTF_CLIPBOARD_STATE, NTF_CONTENT_STATE));

    context.loading = true;
    tree.Select(solution);
    EXPECT_EQ(context.current, screen);
    context.loading = false;

    context.history.navigating = true;
    tree.Select(solution);
    EXPECT_EQ(context.current, solution);
    EXPECT_THAT(context.history.back, ElementsAre(screen));
    EXPECT_FALSE(context.history.navigating);
}

TEST_F(SolutionTreeOpsTest, TheBackHistoryKeepsTheNewestHundredSelections)
{
    CScreenPropertyImpl* screen = NewScreen();
    context.history.Clear();
    for (int i = 0; i < 60; ++i) {
        tree.Select(screen);
        tree.Select(solution);
    }
    ASSERT_EQ(context.history.back.size(), 100u);
    EXPECT_EQ(context.history.back.front(), screen);
    EXPECT_EQ(context.history.back.back(), solution);
}

}  // namespace
