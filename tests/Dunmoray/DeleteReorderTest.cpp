/*
 * Runs the delete and reorder commands against a small solution and checks that the model, the
 * tree, the explorer and the fake players still agree afterwards. The commands act on the side
 * that has the focus: the selected rows of a container when it is the explorer, otherwise the
 * object in the tree. Tests choose the side with FocusExplorer or by clearing explorer.focused.
 * Forward means towards the front of the list, and a refused or failed move returns -1.
 */
#include "EditorFixture.h"

#include "Dunmoray/editor/ObjectDeleter.h"
#include "Dunmoray/editor/ObjectReorderer.h"
#include "common/OstrelleIds.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The helpers read names back from the model and from the players separately, so a test can tell
// when one was changed without the other.
class DeleteReorderTest : public EditorFixture {
protected:
    // A screen "S" with programme "P" holding window "W" with items A, B, C, D.
    void BuildItems()
    {
        // A further call builds a new screen and points the members at it; the earlier screen
        // stays in the solution until the test deletes it.
        screen = NewScreen();
        screen->SetName(L"S");
        program = NewProgram(screen);
        program->SetName(L"P");
        window = NewWindow(program);
        window->SetName(L"W");
        // Creation order is list order, so A stands at the front and D at the back.
        for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
            NewItem(window, name, PROPERTY_PICTURE);
    }
    // Screens named as given, each with one programme and one window.
    std::vector<IProperty*> BuildScreens(std::initializer_list<const wchar_t*> names)
    {
        // Returned in the order of the names, so screens[0] is the first one given.
        std::vector<IProperty*> built;
        for (const wchar_t* name : names) {
            CScreenPropertyImpl* s = NewScreen();
            s->SetName(name);
            NewWindow(NewProgram(s));
            built.push_back(s);
        }
        return built;
    }
    // The order the window's player was last given. The cast holds because this fixture's players
    // are the fakes.
    std::vector<std::wstring> ItemPlayerOrder() const
    {
        std::vector<std::wstring> names;
        for (HPROGRAM item : static_cast<FakeWindowPlayer*>(WindowEntryOf(window)->player)->order)
            names.push_back(NameOf(item));
        return names;
    }
    std::vector<std::wstring> AttachedScreens() const
    {
        std::vector<std::wstring> names;
        for (IVelmoraScreenMgr* player : players.attached)
            names.push_back(NameOf(player));
        return names;
    }
    // Returns the first child with that name, or null if there is none. The name is wrapped in a
    // wstring because comparing two wchar_t pointers would compare addresses.
    IProperty* Item(const wchar_t* name)
    {
        for (IProperty* item : Children(window))
            if (std::wstring(item->GetName()) == name)
                return item;
        return nullptr;
    }

    // Set by BuildItems and null before it, so Item and ItemPlayerOrder can't be used in a test
    // that calls only BuildScreens.
    CScreenPropertyImpl* screen = nullptr;
    CProgramPropertyImpl* program = nullptr;
    CProgramWndPropertyImpl* window = nullptr;
};

TEST_F(DeleteReorderTest, DeletingAScreenFromTheTreeTakesEverythingBelowIt)
{
    BuildItems();
    IProperty* deck = NewItem(window, L"/d/deck.pptx", PROPERTY_OFFICE);
    CScreenPropertyImpl* other = NewScreen();
    // Building may have left entries in the history, so it starts empty for the selections below.
    context.history.Clear();
    tree.Select(program);
    tree.Select(window);
    tree.Select(other);
    // Both entries lie below the screen that is about to go, so neither may survive.
    context.history.forward = {window, program};
    slides.calls.clear();
    TakeNotifications();

    tree.Select(screen);
    ObjectDeleter(context).DeleteObject(screen);

    // Children go before their parents: the items in list order, then window, programme and
    // screen.
    EXPECT_THAT(engine.log, ElementsAre("destroy item A", "destroy item B", "destroy item C", "destroy item D",
                                        "destroy item deck.pptx", "destroy window W", "destroy program P",
                                        "destroy screen S"));
    // The office item alone reaches the slide service, and its presentation is closed before it is
    // removed.
    EXPECT_THAT(slides.calls, ElementsAre(std::make_pair(std::string("ClosePresentation"), deck),
                                          std::make_pair(std::string("RemovePresentation"), deck)));
    // The selections went programme, window, other, screen. Deleting the screen takes the first
    // two out of the history and leaves the other screen.
    EXPECT_THAT(context.history.back, ElementsAre(other));
    EXPECT_THAT(context.history.forward, IsEmpty());
    EXPECT_EQ(context.screens.size(), 1u);
    // The remaining screen keeps the number it was created with, although it is now the first.
    EXPECT_THAT(tree.ChildNames(solution), ElementsAre(L"LED Screen[2]"));
    EXPECT_EQ(solution->GetSolutionValue(), 1);
    using namespace ostrelle;
    const auto sent = TakeNotifications();
    ASSERT_GE(sent.size(), 6u);
    // Changing the selection may send messages earlier, so only the closing six are compared, in
    // their fixed order.
    EXPECT_THAT(std::vector<int>(sent.end() - 6, sent.end()),
                ElementsAre(NTF_BACK_STATE, NTF_UP_STATE, NTF_PLAY_STATE, NTF_EXPLORER_STATE, NTF_PROPERTY_STATE,
                            NTF_CONTENT_STATE));
    EXPECT_EQ(context.documentState, DOCUMENT_MODIFIED);
}

TEST_F(DeleteReorderTest, AStepBackNeverLandsOnADeletedWindow)
{
    BuildItems();
    context.history.Clear();
    tree.Select(program);
    tree.Select(window);
    tree.Select(screen);
    tree.Select(program);
    context.history.forward = {window};
    ObjectDeleter(context).DeleteObject(program);
    // The selections were programme, window, screen, programme. The deleted programme and its
    // window drop out wherever they stand, which leaves the screen.
    EXPECT_THAT(context.history.back, ElementsAre(screen));
    EXPECT_THAT(context.history.forward, IsEmpty());
    EXPECT_EQ(context.current, nullptr);  // the deleted programme was the current object
}

TEST_F(DeleteReorderTest, TheSolutionIsNeverDeletedButTheClosingStepsRun)
{
    BuildScreens({L"S1"});
    tree.Select(solution);
    context.documentState = DOCUMENT_SAVED;
    TakeNotifications();
    // Reports success although nothing is deleted: the six closing messages still go out and the
    // document counts as modified.
    EXPECT_EQ(ObjectDeleter(context).DeleteSelection(), 0);
    EXPECT_EQ(context.screens.size(), 1u);
    EXPECT_EQ(TakeNotifications().size(), 6u);
    EXPECT_EQ(context.documentState, DOCUMENT_MODIFIED);

    tree.Clear();
    // Without a selection there is nothing to act on, and the command fails.
    EXPECT_EQ(ObjectDeleter(context).DeleteSelection(), -1);
}

TEST_F(DeleteReorderTest, DeletingScreensThroughTheExplorerEmptiesBothHistories)
{
    auto screens = BuildScreens({L"S1", L"S2", L"S3"});
    context.history.forward = {screens[2]};
    // The rows are selected in another order than they stand in, S3 before S1.
    FocusExplorer(solution, {screens[2], screens[0]});
    // With the explorer focused, the argument names the container and its selected rows are
    // deleted, not the container itself.
    ObjectDeleter(context).DeleteObject(solution);
    EXPECT_THAT(tree.ChildNames(solution), ElementsAre(L"S2"));
    EXPECT_THAT(AttachedScreens(), ElementsAre(L"S2"));
    EXPECT_THAT(explorer.rows, ElementsAre(screens[1]));
    EXPECT_THAT(context.history.back, IsEmpty());
    EXPECT_THAT(context.history.forward, IsEmpty());
    // The explorer is refilled once for the whole deletion, not once per row.
    EXPECT_EQ(explorer.finishRefills, 1);
    EXPECT_EQ(solution->GetSolutionValue(), 1);
}

TEST_F(DeleteReorderTest, TheExplorerDeletesOnlyTheSelectedChildrenOfTheContainer)
{
    BuildItems();
    CProgramWndPropertyImpl* elsewhere = NewWindow(program);
    IProperty* stranger = NewItem(elsewhere, L"X", PROPERTY_PICTURE);
    // The selection holds a row that is not a child of the window: it stays.
    FocusExplorer(window, {Item(L"D"), Item(L"B"), stranger});
    ObjectDeleter(context).DeleteObject(window);
    EXPECT_EQ(Names(Children(window)), (std::vector<std::wstring>{L"A", L"C"}));
    EXPECT_THAT(ItemPlayerOrder(), ElementsAre(L"A", L"C"));
    EXPECT_EQ(Children(elsewhere), std::vector<IProperty*>{stranger});
    // Items are destroyed in the order of the selection, D before B, and the stranger does not
    // appear.
    EXPECT_THAT(engine.log, ElementsAre("destroy item D", "destroy item B"));
}

// The selected items become one block, next to the neighbour of the first one when moving forward
// and of the last one when moving backward.
TEST_F(DeleteReorderTest, ExplorerMovesGatherTheSelectionNextToItsNeighbour)
{
    struct Case {
        const char* name;
        std::vector<const wchar_t*> selected;
        bool forward;
        int result;
        std::vector<std::wstring> order;
    };
    // For B and D forward, the neighbour in front of B is A, so the block lands before A: B, D, A,
    // C. Backward, D has nothing behind it and the whole move is refused. For A and C backward,
    // the neighbour behind C is D, so the block lands after D: B, D, A, C.
    const Case cases[] = {
        {"B, D forward", {L"B", L"D"}, true, 0, {L"B", L"D", L"A", L"C"}},
        {"B, D backward", {L"B", L"D"}, false, -1, {L"A", L"B", L"C", L"D"}},
        {"A, C backward", {L"A", L"C"}, false, 0, {L"B", L"D", L"A", L"C"}},
        {"A forward", {L"A"}, true, -1, {L"A", L"B", L"C", L"D"}},
        {"D backward", {L"D"}, false, -1, {L"A", L"B", L"C", L"D"}},
        {"C forward", {L"C"}, true, 0, {L"A", L"C", L"B", L"D"}},
        {"A backward", {L"A"}, false, 0, {L"B", L"A", L"C", L"D"}},
        {"nothing", {}, true, -1, {L"A", L"B", L"C", L"D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildItems();
        std::vector<IProperty*> selected;
        for (const wchar_t* name : c.selected)
            selected.push_back(Item(name));
        FocusExplorer(window, selected);
        services.traces.clear();
        ObjectReorderer reorderer(context);
        EXPECT_EQ(c.forward ? reorderer.MoveForward() : reorderer.MoveBackward(), c.result);
        EXPECT_EQ(Names(Children(window)), c.order);
        // A refused move changes nothing and leaves one trace; a successful move leaves none.
        if (c.result == 0) {
            EXPECT_EQ(ItemPlayerOrder(), c.order);
            EXPECT_THAT(services.traces, IsEmpty());
        } else {
            EXPECT_THAT(services.traces, ElementsAre(std::make_pair(1, std::string("不应该被执行"))));
        }
        tree.Select(screen);
        // The focus has to leave the explorer before the delete, which would otherwise take the
        // selected rows instead of the screen. The next case then builds its items afresh.
        explorer.focused = false;
        ObjectDeleter(context).DeleteObject(screen);
        engine.log.clear();
    }
}

TEST_F(DeleteReorderTest, ExplorerMovesOfScreensRebuildTheTreeAndReattachThePlayers)
{
    auto screens = BuildScreens({L"S1", L"S2", L"S3"});
    FocusExplorer(solution, {screens[2]});
    ASSERT_EQ(ObjectReorderer(context).MoveForward(), 0);
    EXPECT_THAT(tree.ChildNames(solution), ElementsAre(L"S1", L"S3", L"S2"));
    EXPECT_THAT(AttachedScreens(), ElementsAre(L"S1", L"S3", L"S2"));
    // The moved screen's subtree came back with it.
    ASSERT_EQ(tree.ChildrenOf(screens[2]).size(), 1u);
    // The first level below the screen is its programme, the second its window.
    EXPECT_EQ(tree.ChildrenOf(tree.ChildrenOf(screens[2]).front()).size(), 1u);
    EXPECT_EQ(explorer.redraws, 1);
}

TEST_F(DeleteReorderTest, TreeMovesSwapWithTheNeighbourWithinTheParent)
{
    auto screens = BuildScreens({L"S1", L"S2", L"S3"});
    // From here on the moves follow the tree's selection.
    explorer.focused = false;
    tree.Select(screens[0]);
    EXPECT_EQ(ObjectReorderer(context).MoveForward(), -1);
    tree.Select(screens[2]);
    EXPECT_EQ(ObjectReorderer(context).MoveBackward(), -1);
    tree.Select(solution);
    EXPECT_EQ(ObjectReorderer(context).MoveForward(), -1);

    tree.Select(screens[1]);
    ASSERT_EQ(ObjectReorderer(context).MoveForward(), 0);
    EXPECT_THAT(tree.ChildNames(solution), ElementsAre(L"S2", L"S1", L"S3"));
    EXPECT_THAT(AttachedScreens(), ElementsAre(L"S2", L"S1", L"S3"));
    EXPECT_EQ(Names(Children(solution)), (std::vector<std::wstring>{L"S2", L"S1", L"S3"}));
    // S1 got its node again, with its programme and window below it.
    ASSERT_EQ(tree.ChildrenOf(screens[0]).size(), 1u);
    EXPECT_EQ(tree.ChildrenOf(tree.ChildrenOf(screens[0]).front()).size(), 1u);
    // The moved screen is still selected, so the move back below needs no new selection.
    EXPECT_EQ(tree.GetSelected(), screens[1]);

    ASSERT_EQ(ObjectReorderer(context).MoveBackward(), 0);
    EXPECT_THAT(AttachedScreens(), ElementsAre(L"S1", L"S2", L"S3"));
    EXPECT_EQ(tree.GetSelected(), screens[1]);  // the moved node is still the selection
    EXPECT_EQ(context.current, screens[1]);
    // At least one refresh for each of the two successful moves.
    EXPECT_GE(services.playerOrderRefreshes, 2);
}

TEST_F(DeleteReorderTest, TreeMovesNeverCrossIntoAnotherParent)
{
    auto screens = BuildScreens({L"S1", L"S2"});
    // Each screen has a single programme, so these two are neighbours in the tree but have
    // different parents.
    IProperty* lastOfFirst = Children(screens[0]).back();
    IProperty* firstOfSecond = Children(screens[1]).front();
    explorer.focused = false;
    tree.Select(firstOfSecond);
    // An only child has no sibling to change places with, so it can move neither way.
    EXPECT_EQ(ObjectReorderer(context).GetMoveState(), 0);
    EXPECT_EQ(ObjectReorderer(context).MoveForward(), -1);
    tree.Select(lastOfFirst);
    EXPECT_EQ(ObjectReorderer(context).MoveBackward(), -1);
    EXPECT_EQ(Children(screens[0]), std::vector<IProperty*>{lastOfFirst});
    EXPECT_EQ(Children(screens[1]), std::vector<IProperty*>{firstOfSecond});
    EXPECT_EQ(tree.ParentOf(firstOfSecond), screens[1]);
}

TEST_F(DeleteReorderTest, TreeMovesOfProgrammeWindowsReorderTheirPlayers)
{
    BuildItems();
    CProgramWndPropertyImpl* second = NewWindow(program);
    second->SetName(L"W2");
    explorer.focused = false;
    tree.Select(second);
    ASSERT_EQ(ObjectReorderer(context).MoveForward(), 0);
    EXPECT_THAT(tree.ChildNames(program), ElementsAre(L"W2", L"W"));
    std::vector<std::wstring> order;
    // The programme's player has to be given the new window order as well, not just the tree.
    for (IVelmoraProgramWindowMgr* player : static_cast<FakeProgramPlayer*>(ProgramEntryOf(program)->player)->order)
        order.push_back(NameOf(player));
    EXPECT_THAT(order, ElementsAre(L"W2", L"W"));
}

TEST_F(DeleteReorderTest, APlayerThatThrowsEndsTheMoveWithAFailure)
{
    BuildItems();
    // C has a neighbour in front, so the first failure comes from the exception and not from its
    // place. It also still has one for the second attempt, even if the failed move had already
    // shifted it by one.
    FocusExplorer(window, {Item(L"C")});
    engine.throwOnReorder = true;
    EXPECT_EQ(ObjectReorderer(context).MoveForward(), -1);
    engine.throwOnReorder = false;
    // The lock was given back: the next move runs.
    EXPECT_EQ(ObjectReorderer(context).MoveForward(), 0);
}

// The state is a sum: 1 if the selection can move forward, 2 if it can move backward.
TEST_F(DeleteReorderTest, MoveStateFollowsTheSelectionsPlace)
{
    BuildItems();
    struct Case {
        std::vector<const wchar_t*> selected;
        int state;
    };
    // A is first and can only go back, giving 2; D is last, giving 1. A and D together touch both
    // ends, giving 0, while B and C touch neither, giving 3.
    for (const Case& c : {Case{{L"A"}, 2}, Case{{L"B"}, 3}, Case{{L"D"}, 1}, Case{{L"A", L"D"}, 0},
                          Case{{L"B", L"C"}, 3}, Case{{}, 0}}) {
        std::vector<IProperty*> selected;
        for (const wchar_t* name : c.selected)
            selected.push_back(Item(name));
        FocusExplorer(window, selected);
        EXPECT_EQ(ObjectReorderer(context).GetMoveState(), c.state) << c.selected.size();
    }
    explorer.focused = false;
    // A second window gives the first one a sibling, so the tree selection has somewhere to move.
    CProgramWndPropertyImpl* second = NewWindow(program);
    tree.Select(window);
    EXPECT_EQ(ObjectReorderer(context).GetMoveState(), 2);
    tree.Select(second);
    EXPECT_EQ(ObjectReorderer(context).GetMoveState(), 1);
    tree.Select(solution);
    EXPECT_EQ(ObjectReorderer(context).GetMoveState(), 0);
}

}  // namespace
