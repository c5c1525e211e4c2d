/*
 * Tests the back and forward lists of selected objects, their menus and the steps through them.
 * The end of the back list is the present selection: a step back moves that entry to the forward
 * list and selects the new end, so A B C becomes A B with C ahead. Ordinary selections in the tree
 * append to the back list, while those made by a step must not, which the navigating flag takes
 * care of. Many tests write the lists directly, after the selections that would otherwise add to
 * them.
 */
#include "EditorFixture.h"

#include "Dunmoray/editor/ObjectDeleter.h"
#include "Dunmoray/editor/SelectionHistory.h"
#include "common/OstrelleIds.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class SelectionHistoryTest : public EditorFixture {
protected:
    // Screens A, B, C selected in this order, with a history of just these.
    void SelectThree()
    {
        for (const wchar_t* name : {L"A", L"B", L"C"}) {
            CScreenPropertyImpl* s = NewScreen();
            s->SetName(name);
            screens.push_back(s);
        }
        // Selecting the solution first and then clearing removes what the creation of the screens
        // recorded. The three selections that follow leave exactly A, B, C in the back list.
        tree.Select(solution);
        context.history.Clear();
        for (IProperty* s : screens)
            tree.Select(s);
    }
    // Keeps the order of the rows and drops their command numbers, which are checked separately.
    std::vector<std::wstring> MenuNames(const std::vector<EditorMenuEntry>& menu) const
    {
        std::vector<std::wstring> names;
        for (const auto& [id, text] : menu)
            names.push_back(text);
        return names;
    }

    std::vector<IProperty*> screens;
    SelectionHistory history{context};
};

TEST_F(SelectionHistoryTest, BackAndForwardWalkTheSelections)
{
    SelectThree();
    TakeNotifications();
    ASSERT_EQ(history.GoBack(), 0);
    EXPECT_EQ(tree.GetSelected(), screens[1]);
    EXPECT_EQ(context.current, screens[1]);
    EXPECT_THAT(context.history.back, ElementsAre(screens[0], screens[1]));
    EXPECT_THAT(context.history.forward, ElementsAre(screens[2]));
    using namespace ostrelle;
    const auto sent = TakeNotifications();
    // Compares the last three notifications, because the selection itself may send others before
    // them.
    EXPECT_THAT(std::vector<int>(sent.end() - 3, sent.end()), ElementsAre(NTF_UP_STATE, NTF_BACK_STATE, NTF_FORWARD_STATE));

    ASSERT_EQ(history.GoForward(), 0);
    EXPECT_EQ(tree.GetSelected(), screens[2]);
    EXPECT_THAT(context.history.back, ElementsAre(screens[0], screens[1], screens[2]));
    EXPECT_THAT(context.history.forward, IsEmpty());
    EXPECT_EQ(history.GoForward(), -1);

    // A selection the operator makes after the steps is recorded again.
    tree.Select(screens[0]);
    // Shows that the steps left recording switched on.
    EXPECT_EQ(context.history.back.back(), screens[0]);
}

TEST_F(SelectionHistoryTest, ASingleEntryCountsOnlyWhenItIsNotWhatIsSelectedNow)
{
    SelectThree();
    struct Case {
        const char* name;
        IProperty* entry;
        IProperty* current;
        IProperty* treeSelection;
        int expected;
    };
    // A lone entry offers no step when it is the current object, or when it is the solution and
    // the tree has the solution selected. A null entry matches neither and is counted.
    const Case cases[] = {
        {"the current object", screens[0], screens[0], screens[0], 0},
        {"the selected solution", solution, screens[1], solution, 0},
        {"the solution not selected", solution, screens[1], screens[1], 1},
        {"another object", screens[2], screens[1], screens[1], 1},
        {"null", nullptr, screens[1], screens[1], 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.Select(c.treeSelection);
        // The current object and both lists are set after the selection, because selecting changes
        // them itself.
        context.current = c.current;
        context.history.back = {c.entry};
        context.history.forward = {c.entry};
        EXPECT_EQ(history.CanGoBack(), c.expected);
        EXPECT_EQ(history.CanGoForward(), c.expected);
    }
    // With more than one entry the plain length is returned, repeated objects included.
    context.history.back = {screens[0], screens[0], screens[1]};
    EXPECT_EQ(history.CanGoBack(), 3);
    context.history.back.clear();
    EXPECT_EQ(history.CanGoBack(), 0);
    EXPECT_EQ(history.ShowBackMenu(0, 0), -1);
    EXPECT_THAT(services.menus, IsEmpty());
}

TEST_F(SelectionHistoryTest, GoingBackFromALoneEntryDropsItAndSelectsNothing)
{
    SelectThree();
    context.history.back = {screens[0]};
    context.history.forward.clear();
    // The entry leaves the back list without entering the forward list, since no step took place.
    EXPECT_EQ(history.GoBack(), -1);
    EXPECT_THAT(context.history.back, IsEmpty());
    EXPECT_THAT(context.history.forward, IsEmpty());
    EXPECT_EQ(tree.GetSelected(), screens[2]);
    // Nothing was selected, so the next selection is recorded.
    tree.Select(screens[1]);
    EXPECT_THAT(context.history.back, ElementsAre(screens[1]));
}

TEST_F(SelectionHistoryTest, TheMenuListsNewestFirstWithoutTheSelectionAndAtMostEleven)
{
    for (int i = 0; i < 14; ++i) {
        CScreenPropertyImpl* s = NewScreen();
        s->SetName((L"S" + std::to_wstring(i)).c_str());
        screens.push_back(s);
    }
    context.history.back = screens;
    // Puts S13 between S11 and S12 as well, so the menu has to skip it in the middle of the list
    // and not just at the end.
    context.history.back.insert(context.history.back.begin() + 12, screens[13]);  // the selection, twice
    tree.Select(screens[13]);
    context.history.back.pop_back();  // what that selection recorded
    context.history.back.push_back(screens[13]);
    ASSERT_EQ(history.ShowBackMenu(5, 6), 0);
    ASSERT_EQ(services.menus.size(), 1u);
    const auto& menu = services.menus.front();
    // S13 is left out in each place, which leaves S12 down to S0. Eleven rows fit, so S2 is the
    // last and S1 and S0 are dropped.
    EXPECT_THAT(MenuNames(menu), ElementsAre(L"S12", L"S11", L"S10", L"S9", L"S8", L"S7", L"S6", L"S5", L"S4", L"S3",
                                             L"S2"));
    EXPECT_EQ(menu.front().first, 0x4000);
    EXPECT_EQ(menu.back().first, 0x400A);
}

TEST_F(SelectionHistoryTest, AJumpMovesTheOldestOccurrenceToTheOtherHistory)
{
    SelectThree();
    // back: A B A C (C selected); the menu lists A (0x4000), B (0x4001), A (0x4002)
    context.history.back = {screens[0], screens[1], screens[0], screens[2]};
    // The first row shows the newer A, yet it is the older one at the front that leaves the list:
    // A B A C becomes B A C. The jump's own selection is not recorded, or another A would follow
    // C.
    ASSERT_TRUE(history.Jump(0x4000));
    EXPECT_EQ(tree.GetSelected(), screens[0]);
    EXPECT_THAT(context.history.back, ElementsAre(screens[1], screens[0], screens[2]));
    EXPECT_THAT(context.history.forward, ElementsAre(screens[0]));

    // Forward jump: F lists A; it goes back to the back history.
    tree.Select(screens[2]);
    // Overwrites what the selection above recorded, leaving the forward list with the A from the
    // first jump.
    context.history.back = {screens[2]};
    ASSERT_TRUE(history.Jump(0x5000));
    EXPECT_EQ(tree.GetSelected(), screens[0]);
    EXPECT_THAT(context.history.forward, IsEmpty());
    EXPECT_THAT(context.history.back, ElementsAre(screens[2], screens[0]));

    EXPECT_FALSE(history.Jump(0x4005));  // past the listed entries
    // Eleven rows use 0x4000 to 0x400A, so this is the first number after them.
    EXPECT_FALSE(history.Jump(0x400B));
    // This number lies in neither the back range nor the forward range.
    EXPECT_FALSE(history.Jump(0x6000));
}

TEST_F(SelectionHistoryTest, DeletedObjectsLeaveBothHistories)
{
    SelectThree();
    ASSERT_EQ(history.GoBack(), 0);  // forward: C
    tree.Select(screens[2]);
    tree.Select(screens[1]);
    ObjectDeleter(context).DeleteObject(screens[2]);
    ASSERT_EQ(context.history.back.size(), 3u);
    // Before the deletion the list was A B C B. Removing C leaves B twice in a row; the two are
    // not merged.
    EXPECT_THAT(context.history.back, ElementsAre(screens[0], screens[1], screens[1]));
    EXPECT_THAT(context.history.forward, IsEmpty());
    // Back from B lands on A, never on the deleted C.
    ASSERT_EQ(history.GoBack(), 0);  // to the B that is selected already
    EXPECT_EQ(tree.GetSelected(), screens[1]);
    ASSERT_EQ(history.GoBack(), 0);
    EXPECT_EQ(tree.GetSelected(), screens[0]);
}

TEST_F(SelectionHistoryTest, AStepToTheObjectSelectedAlreadyStillRecordsTheNextSelection)
{
    SelectThree();
    // The step moves from C to C, so the tree's selection does not change. The flag must be
    // cleared by the step itself, or the next real selection would be taken for part of it and go
    // unrecorded.
    context.history.back = {screens[0], screens[1], screens[2], screens[2]};  // as deletions can leave it
    ASSERT_EQ(history.GoBack(), 0);
    EXPECT_EQ(tree.GetSelected(), screens[2]);
    EXPECT_FALSE(context.history.navigating);
    tree.Select(screens[0]);
    EXPECT_EQ(context.history.back.back(), screens[0]);
}

}  // namespace
