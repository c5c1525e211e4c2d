/*
 * Drives cut, copy, paste and the clipboard queries over a small tree of screens, programmes,
 * windows and items. A test builds the tree, selects a source in the tree or the explorer, calls
 * CutOrCopy (1 copies, 0 cuts), selects a target and pastes. Results are read back from the tree,
 * the entries in the shared context, the fake players and the engine's log of destroyed objects. A
 * focused explorer supplies the selection in place of the tree, so tests drop its focus before
 * choosing a target in the tree.
 */
#include "EditorFixture.h"

#include "Dunmoray/editor/ClipboardCommands.h"
#include "Dunmoray/editor/ObjectDeleter.h"
#include "common/OstrelleIds.h"
#include "common/property/IOfficeProperty.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The object pointers stay null until Build runs, so each test calls it first. After a cut has
// been pasted or a source deleted, the pointers to the removed objects must not be followed.
class ClipboardTest : public EditorFixture {
protected:
    // Screen A with programmes P1 (windows W1 with items i1, i2) and P2; screen B empty.
    void Build()
    {
        a = NewScreen();
        a->SetName(L"A");
        b = NewScreen();
        b->SetName(L"B");
        p1 = NewProgram(a);
        p1->SetName(L"P1");
        p2 = NewProgram(a);
        p2->SetName(L"P2");
        w1 = NewWindow(p1);
        w1->SetName(L"W1");
        NewItem(w1, L"/p/i1.png", PROPERTY_PICTURE);
        NewItem(w1, L"/p/i2.png", PROPERTY_PICTURE);
        explorer.focused = false;
    }
    std::vector<std::wstring> ScreenNames() const { return tree.ChildNames(solution); }

    // The copied content lives in the context, not in this object, so another ClipboardCommands on
    // the same context works with the same clipboard.
    ClipboardCommands clipboard{context};
    CScreenPropertyImpl* a = nullptr;
    CScreenPropertyImpl* b = nullptr;
    CProgramPropertyImpl* p1 = nullptr;
    CProgramPropertyImpl* p2 = nullptr;
    CProgramWndPropertyImpl* w1 = nullptr;
};

TEST_F(ClipboardTest, ACopiedScreenPastesTwiceWithItsOwnPlayersAndContent)
{
    Build();
    a->SetWidth(320);
    w1->SetBackgroundColor(0x123456);
    tree.Select(a);
    ASSERT_EQ(clipboard.CutOrCopy(1), 0);
    // The source changes between copy and paste. The pasted screens must still be called A and be
    // 320 wide, which shows that the content is captured at the copy and not read from the source
    // at the paste.
    a->SetName(L"A renamed after the copy");
    a->SetWidth(640);
    tree.Select(solution);
    ASSERT_EQ(clipboard.Paste(), 0);
    ASSERT_EQ(clipboard.Paste(), 0);
    EXPECT_THAT(ScreenNames(), ElementsAre(L"A renamed after the copy", L"B", L"A", L"A"));
    // Two original screens plus two pastes make 4, and each of the four has its own player
    // attached.
    EXPECT_EQ(solution->GetSolutionValue(), 4);
    EXPECT_EQ(players.attached.size(), 4u);
    // Pasted screens are appended after A and B, so the copies sit at positions 2 and 3.
    ScreenEntry& first = *context.screens[2];
    ScreenEntry& second = *context.screens[3];
    EXPECT_NE(first.player, second.player);
    EXPECT_NE(first.object->GetIdentity(), std::wstring(second.object->GetIdentity()));
    // The copies carry the whole subtree, with players and owners at every level.
    EXPECT_THAT(tree.ChildNames(first.object.get()), ElementsAre(L"P1", L"P2"));
    WindowEntry& window = *first.programs[0]->windows[0];
    EXPECT_EQ(window.object->GetOwner(), &window);
    EXPECT_EQ(first.object->GetWidth(), 320);
    EXPECT_EQ(window.object->GetBackgroundColor(), 0x123456);
    EXPECT_EQ(Names(Children(window.object.get())), (std::vector<std::wstring>{L"i1.png", L"i2.png"}));
    EXPECT_EQ(static_cast<FakeWindowPlayer*>(window.player)->order.size(), 2u);
    EXPECT_EQ(services.shown.back(), solution);
    EXPECT_EQ(context.documentState, DOCUMENT_MODIFIED);
}

TEST_F(ClipboardTest, CutProgrammesMoveOnceToAnotherScreen)
{
    Build();
    FocusExplorer(a, {p1, p2});
    ASSERT_EQ(clipboard.CutOrCopy(0), 0);
    explorer.focused = false;
    tree.Select(a);
    // A cut may not go back under the parent it came from, unlike a copy.
    EXPECT_FALSE(clipboard.CanPaste());
    tree.Select(b);
    EXPECT_TRUE(clipboard.CanPaste());
    // Drains what the setup and the cut sent, so the list read after the paste holds the paste's
    // notifications alone.
    TakeNotifications();
    ASSERT_EQ(clipboard.Paste(), 0);
    EXPECT_THAT(tree.ChildNames(a), IsEmpty());
    EXPECT_THAT(tree.ChildNames(b), ElementsAre(L"P1", L"P2"));
    EXPECT_TRUE(ScreenEntryOf(a)->programs.empty());
    EXPECT_EQ(static_cast<FakeScreenPlayer*>(ScreenEntryOf(a)->player)->order.size(), 0u);
    EXPECT_EQ(static_cast<FakeScreenPlayer*>(ScreenEntryOf(b)->player)->order.size(), 2u);
    // A move is a copy followed by the deletion of the sources, children before their parents:
    // W1's items, W1, then P1. P2 has no windows and adds a single entry.
    EXPECT_THAT(engine.log, ElementsAre("destroy item i1.png", "destroy item i2.png", "destroy window W1",
                                        "destroy program P1", "destroy program P2"));
    using namespace ostrelle;
    const auto sent = TakeNotifications();
    // Without two entries, end() - 2 would point before the start of the list, so this has to stop
    // the test. Only the last two notifications and their order are fixed.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_THAT(std::vector<int>(sent.end() - 2, sent.end()), ElementsAre(NTF_CLIPBOARD_STATE, NTF_PLAY_STATE));
    // A cut pastes once.
    EXPECT_FALSE(clipboard.CanPaste());
    EXPECT_EQ(clipboard.Paste(), -1);
    EXPECT_EQ(ScreenEntryOf(b)->programs.size(), 2u);
}

TEST_F(ClipboardTest, ACutScreenIsPastedAsACopy)
{
    Build();
    tree.Select(a);
    ASSERT_EQ(clipboard.CutOrCopy(0), 0);
    tree.Select(solution);
    ASSERT_EQ(clipboard.Paste(), 0);
    // Unlike programmes and items, a cut screen stays where it was; the paste adds a second A, and
    // the clipboard is then emptied, so the next paste returns -1.
    EXPECT_THAT(ScreenNames(), ElementsAre(L"A", L"B", L"A"));
    EXPECT_EQ(clipboard.Paste(), -1);  // emptied
    EXPECT_FALSE(context.clipboard.HasContent());
}

TEST_F(ClipboardTest, CutItemsMoveBetweenWindowsAndTheirPreviewIsForgotten)
{
    Build();
    CProgramWndPropertyImpl* w2 = NewWindow(p2);
    // The preview points at the player of the item about to be moved. That player goes away with
    // its source, so the paste has to reset the pointer or it would dangle.
    context.preview = WindowEntryOf(w1)->items[0]->player;
    FocusExplorer(w1, {Children(w1)[0]});
    ASSERT_EQ(clipboard.CutOrCopy(0), 0);
    explorer.focused = false;
    tree.Select(w2);
    ASSERT_EQ(clipboard.Paste(), 0);
    EXPECT_EQ(Names(Children(w1)), std::vector<std::wstring>{L"i2.png"});
    EXPECT_EQ(Names(Children(w2)), std::vector<std::wstring>{L"i1.png"});
    EXPECT_EQ(context.preview, nullptr);
}

TEST_F(ClipboardTest, PasteNeedsASelectionOfTheParentType)
{
    Build();
    tree.Select(p1);
    ASSERT_EQ(clipboard.CutOrCopy(1), 0);
    // A programme belongs under a screen, so the solution above it, a sibling programme and a
    // window below it are all refused, and nothing is added.
    for (IProperty* wrong : std::vector<IProperty*>{solution, p2, w1}) {
        tree.Select(wrong);
        EXPECT_FALSE(clipboard.CanPaste());
        EXPECT_EQ(clipboard.Paste(), -1);
    }
    EXPECT_THAT(ScreenNames(), ElementsAre(L"A", L"B"));
    tree.Select(a);
    EXPECT_TRUE(clipboard.CanPaste());  // a copy may go back under its own parent
    EXPECT_EQ(clipboard.Paste(), 0);
    EXPECT_THAT(tree.ChildNames(a), ElementsAre(L"P1", L"P2", L"P1"));
}

TEST_F(ClipboardTest, ACutSourceDeletedBeforeThePasteIsNotDeletedAgain)
{
    Build();
    FocusExplorer(a, {p1, p2});
    ASSERT_EQ(clipboard.CutOrCopy(0), 0);
    explorer.focused = false;
    tree.Select(p1);
    // P1 is deleted while the clipboard still names it as a source. Its copy can still be pasted
    // because the content was taken at the cut.
    ObjectDeleter(context).DeleteSelection();
    // Drops the entries of the explicit deletion, so the log shows only what the paste destroys.
    engine.log.clear();
    tree.Select(b);
    ASSERT_EQ(clipboard.Paste(), 0);
    // The copies of both arrive; only the source still there is removed.
    EXPECT_THAT(tree.ChildNames(b), ElementsAre(L"P1", L"P2"));
    EXPECT_THAT(tree.ChildNames(a), IsEmpty());
    EXPECT_THAT(engine.log, ElementsAre("destroy program P2"));
}

TEST_F(ClipboardTest, ACutWhoseParentWasDeletedPastesWithoutDeletingAnything)
{
    Build();
    FocusExplorer(a, {p2});
    ASSERT_EQ(clipboard.CutOrCopy(0), 0);
    explorer.focused = false;
    tree.Select(a);
    ObjectDeleter(context).DeleteSelection();
    CScreenPropertyImpl* c = NewScreen();  // may reuse the freed addresses
    NewProgram(c);
    engine.log.clear();
    tree.Select(b);
    ASSERT_EQ(clipboard.Paste(), 0);
    EXPECT_THAT(tree.ChildNames(b), ElementsAre(L"P2"));
    // If the paste looked for its source by bare address, the new programme under C could be
    // mistaken for the deleted P2. It must survive, and the engine log must stay empty.
    EXPECT_EQ(tree.ChildNames(c).size(), 1u);
    EXPECT_THAT(engine.log, IsEmpty());
}

TEST_F(ClipboardTest, APasteThatFailsHalfwayKeepsTheSourcesAndBecomesACopy)
{
    Build();
    FocusExplorer(a, {p1, p2});
    ASSERT_EQ(clipboard.CutOrCopy(0), 0);
    explorer.focused = false;
    tree.Select(b);
    engine.refuse["program"] = 0;
    // The refusal hits W1 after P1 itself has been built, so the paste stops with a bare P1 under
    // B and never gets to P2. It is used up by then, which lets the second paste succeed.
    engine.refuse["window"] = 1;  // P1's window cannot be built
    engine.log.clear();
    EXPECT_EQ(clipboard.Paste(), -1);
    EXPECT_THAT(tree.ChildNames(a), ElementsAre(L"P1", L"P2"));  // nothing was taken away
    EXPECT_THAT(tree.ChildNames(b), ElementsAre(L"P1"));         // what was built stays
    EXPECT_THAT(engine.log, IsEmpty());
    EXPECT_EQ(context.documentState, DOCUMENT_MODIFIED);
    // Turning the cut into a copy is what protects the sources on a retry: B ends with the partial
    // P1 plus a full P1 and P2, while A keeps both of its own.
    EXPECT_EQ(context.clipboard.Mode(), EditorClipboard::kCopy);
    // Pasting again adds copies and still takes nothing away.
    EXPECT_EQ(clipboard.Paste(), 0);
    EXPECT_THAT(tree.ChildNames(a), ElementsAre(L"P1", L"P2"));
    EXPECT_THAT(tree.ChildNames(b), ElementsAre(L"P1", L"P1", L"P2"));
    EXPECT_THAT(engine.log, IsEmpty());
}

TEST_F(ClipboardTest, CopyAndCutNeedSomethingToTake)
{
    Build();
    EXPECT_EQ(ClipboardCommands(context).CutOrCopy(1), 0);
    // A focused explorer with no rows means nothing is selected; the command does not fall back to
    // the tree.
    FocusExplorer(a, {});
    EXPECT_EQ(clipboard.CutOrCopy(1), -1);
    // With no explorer at all, the commands fail and the queries give 0 or false instead of
    // following the null pointer.
    context.explorer = nullptr;
    EXPECT_EQ(clipboard.CutOrCopy(1), -1);
    EXPECT_EQ(clipboard.GetCopyState(), 0);
    EXPECT_EQ(clipboard.GetLockState(), 0);
    EXPECT_FALSE(clipboard.CanDelete());
    EXPECT_FALSE(clipboard.CanRename());
    EXPECT_FALSE(clipboard.CanPaste());
}

TEST_F(ClipboardTest, QueriesFollowTheSelection)
{
    Build();
    w1->SetLocked(true);
    struct Case {
        const char* name;
        IProperty* treeSelection;
        bool focused;
        std::vector<IProperty*> rows;
        int lock, copy;
        bool canDelete, canRename;
    };
    // The lock state is 1 for a single unlocked screen, 2 for the locked window, 3 for several
    // rows, and 0 for a single programme, the solution or nothing. The copy state is 2 for
    // screens, 3 for programmes and windows, and 0 for the solution or nothing. Several rows can
    // be deleted together but not renamed, and the solution can be renamed but not deleted.
    const Case cases[] = {
        {"tree: solution", solution, false, {}, 0, 0, false, true},
        {"tree: unlocked screen", a, false, {}, 1, 2, true, true},
        {"tree: programme", p1, false, {}, 0, 3, true, true},
        {"tree: locked window", w1, false, {}, 2, 3, true, true},
        {"explorer: three screens", solution, true, {a, b, a}, 3, 2, true, false},
        {"explorer: two programmes", a, true, {p1, p2}, 3, 3, true, false},
        {"explorer: one programme", a, true, {p1}, 0, 3, true, true},
        {"explorer: one screen", solution, true, {b}, 1, 2, true, true},
        {"explorer: nothing", a, true, {}, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.Select(c.treeSelection);
        explorer.focused = c.focused;
        // Empties the explorer first so that no rows or selection carry over from the previous
        // case.
        explorer.Show({}, {});
        explorer.Show(c.rows, c.rows);
        EXPECT_EQ(clipboard.GetLockState(), c.lock);
        EXPECT_EQ(clipboard.GetCopyState(), c.copy);
        EXPECT_EQ(clipboard.CanDelete(), c.canDelete);
        EXPECT_EQ(clipboard.CanRename(), c.canRename);
    }
}

TEST_F(ClipboardTest, OnlyOneSelectedPresentationCounts)
{
    Build();
    // Both files are office items, so the property type alone cannot tell the presentation from
    // the letter.
    IProperty* deck = NewItem(w1, L"/d/deck.pptx", PROPERTY_OFFICE);
    IProperty* letter = NewItem(w1, L"/d/letter.docx", PROPERTY_OFFICE);
    struct Case {
        std::vector<IProperty*> rows;
        bool focused;
        bool expected;
    };
    // Only the deck, selected alone in a focused explorer, counts. The letter, both together, the
    // deck without focus and the picture item each give false.
    for (const Case& c : {Case{{deck}, true, true}, Case{{letter}, true, false}, Case{{deck, letter}, true, false},
                          Case{{deck}, false, false}, Case{{Children(w1)[0]}, true, false}}) {
        explorer.focused = c.focused;
        explorer.Show(Children(w1), c.rows);
        EXPECT_EQ(clipboard.IsSinglePresentationSelected(), c.expected) << c.rows.size() << c.focused;
    }
}

}  // namespace
