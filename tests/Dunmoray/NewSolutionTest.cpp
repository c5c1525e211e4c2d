/*
 * Checks how NewSolutionMaker replaces the open solution with a new one, either from the dialog or
 * as a default. The maker first consults the guard if there are unsaved changes, then obtains the
 * fields from the dialog object, and only then closes the old solution and builds the new one.
 * Fakes stand at both decision points, so a test can make either refuse and check that the old
 * solution is still in place. A result of 0 means replaced and -1 means left alone.
 */
#include "EditorFixture.h"

#include "Dunmoray/editor/NewSolutionMaker.h"
#include "common/OstrelleIds.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Hands out prepared fields and counts its uses, with separate switches for a cancelled dialog and
// a default that cannot be prepared.
class FakeNewSolutionDialog final : public INewSolutionDialog {
public:
    bool confirm = true;
    bool prepares = true;
    NewSolutionFields fields;
    int runs = 0;
    int prepared = 0;

    bool Run(NewSolutionFields& out) override
    {
        ++runs;
        // The fields are filled in even when the dialog is cancelled, so the caller has to go by
        // the return value.
        out = fields;
        return confirm;
    }
    bool PrepareDefault(NewSolutionFields& out) override
    {
        ++prepared;
        out = fields;
        // A default solution has no screens, even though the fixture's fields list two.
        out.screens.clear();
        return prepares;
    }
};

// Stands for the save question and the save behind it.
class FakeReplaceGuard final : public ISolutionReplaceGuard {
public:
    bool answer = true;
    int asked = 0;
    bool MayReplaceSolution() override
    {
        ++asked;
        return answer;
    }
};

class NewSolutionTest : public EditorFixture {
protected:
    NewSolutionTest()
    {
        dialog.fields.name = L"Hall";
        dialog.fields.location = L"/home/op/VELMORA/Projects";
        dialog.fields.driverFile = L"/home/op/screens.pdt";
        dialog.fields.driverWindowMode = true;
        // Two screens of 640 by 480 side by side: the second spans 640 to 1280, which is where the
        // later check of X position 640 comes from.
        dialog.fields.screens = {RECT{0, 0, 640, 480}, RECT{640, 0, 1280, 480}};
    }
    // An open solution with a screen holding a presentation, a copied screen and history.
    void OpenSomething()
    {
        deck = NewItem(NewWindowOnNewScreen(), L"/d/deck.pptx", PROPERTY_OFFICE);
        tree.Select(context.screens.front()->object.get());
        clipboardFilled = context.clipboard.Add(solution, context.screens.front()->object.get());
        // Clears what the set-up recorded, so the logs hold only what closing the solution does.
        slides.calls.clear();
        engine.log.clear();
    }

    FakeNewSolutionDialog dialog;
    FakeReplaceGuard guard;
    // Declared after the dialog and the guard, since it is built from both and members are
    // initialised in declaration order.
    NewSolutionMaker maker{context, &dialog, guard, ops};
    IProperty* deck = nullptr;
    bool clipboardFilled = false;
};

TEST_F(NewSolutionTest, ANewOrModifiedSolutionIsReplacedOnlyWhenTheGuardAllows)
{
    struct Case {
        const char* name;
        int documentState;
        bool allowed;
        int result;
        int asked;
    };
    // In the last two rows the guard would refuse, yet the result is 0, which shows that its
    // answer plays no part when nothing is unsaved.
    const Case cases[] = {
        {"modified, cancelled or not saved", DOCUMENT_MODIFIED, false, -1, 1},
        {"new, cancelled or not saved", DOCUMENT_NEW, false, -1, 1},
        {"modified, saved or discarded", DOCUMENT_MODIFIED, true, 0, 1},
        {"unchanged: not asked", DOCUMENT_OPENED, false, 0, 0},
        {"saved: not asked", DOCUMENT_SAVED, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewScreen();
        CSolutionPropertyImpl* before = context.solution.get();
        // Set after the new screen, because adding one is itself an edit and could change the
        // state.
        context.documentState = c.documentState;
        guard.answer = c.allowed;
        guard.asked = 0;
        EXPECT_EQ(maker.PromptAndNewSolution(NewSolutionMaker::kWithDialog), c.result);
        EXPECT_EQ(guard.asked, c.asked);
        if (c.result < 0) {
            EXPECT_EQ(context.solution.get(), before);
            EXPECT_EQ(context.documentState, c.documentState);
            EXPECT_FALSE(context.screens.empty());
        } else {
            EXPECT_EQ(std::wstring(context.solution->GetName()), L"Hall");
            EXPECT_EQ(context.documentState, DOCUMENT_NEW);
            EXPECT_EQ(tree.ChildrenOf(context.solution.get()).size(), 2u);  // the dialog's screens
        }
        // The fixture's pointer must follow the replacement, or the next row would work on the
        // solution just closed.
        solution = context.solution.get();
    }
}

TEST_F(NewSolutionTest, TheOpenSolutionIsClosedWithEverythingItHeld)
{
    OpenSomething();
    ASSERT_TRUE(clipboardFilled);
    context.documentState = DOCUMENT_OPENED;
    TakeNotifications();
    ASSERT_EQ(maker.PromptAndNewSolution(NewSolutionMaker::kWithDialog), 0);
    // Children go before their parents, from item up to screen.
    EXPECT_THAT(engine.log, ElementsAre("destroy item deck.pptx", "destroy window Program window[1]",
                                        "destroy program Program[1]", "destroy screen LED Screen[1]"));
    // By now the deck is only a pointer value to compare and must not be dereferenced.
    EXPECT_THAT(slides.calls, ElementsAre(std::make_pair(std::string("ClosePresentation"), deck),
                                          std::make_pair(std::string("RemovePresentation"), deck),
                                          std::make_pair(std::string("CloseAllPresentations"), nullptr),
                                          std::make_pair(std::string("ClearPresentations"), nullptr)));
    EXPECT_FALSE(context.clipboard.HasContent());
    EXPECT_THAT(context.history.forward, IsEmpty());
    CSolutionPropertyImpl* created = context.solution.get();
    EXPECT_THAT(context.history.back, ElementsAre(created));  // selected when it entered the tree
    EXPECT_EQ(created->GetFolder(), L"/home/op/VELMORA/Projects");
    EXPECT_EQ(created->GetDriverFilePath(), L"/home/op/screens.pdt");
    EXPECT_TRUE(created->GetDriverWindowMode());
    EXPECT_FALSE(context.defaultSolution);
    // The dialog's screens were made below the new solution.
    EXPECT_EQ(context.screens.size(), 2u);
    EXPECT_EQ(created->GetSolutionValue(), 2);
    EXPECT_EQ(context.screens[1]->object->GetXPos(), 640);
    EXPECT_EQ(tree.ParentOf(context.screens[0]->object.get()), created);
    using namespace ostrelle;
    const auto sent = TakeNotifications();
    const std::vector<int> expected = {NTF_PLAY_STATE,     NTF_BACK_STATE,    NTF_FORWARD_STATE,
                                       NTF_UP_STATE,       NTF_EXPLORER_STATE, NTF_PROPERTY_STATE,
                                       NTF_CONTENT_STATE,  NTF_SOLUTION_CREATED, NTF_SOLUTION_LOADED};
    // The expected notifications must appear as one unbroken run in this order, though others may
    // come before or after it.
    EXPECT_NE(std::search(sent.begin(), sent.end(), expected.begin(), expected.end()), sent.end());
    EXPECT_EQ(services.shown.back(), created);
}

TEST_F(NewSolutionTest, ADefaultSolutionComesWithoutTheDialogAndWithoutScreens)
{
    context.documentState = DOCUMENT_OPENED;
    ASSERT_EQ(maker.PromptAndNewSolution(NewSolutionMaker::kDefaultSolution), 0);
    EXPECT_EQ(dialog.runs, 0);
    EXPECT_EQ(dialog.prepared, 1);
    EXPECT_TRUE(context.defaultSolution);
    EXPECT_TRUE(context.screens.empty());

    dialog.prepares = false;
    CSolutionPropertyImpl* before = context.solution.get();
    // The solution just made left the state as new, which would bring in the guard. Resetting it
    // makes sure that the -1 results come from the dialog.
    context.documentState = DOCUMENT_OPENED;
    EXPECT_EQ(maker.PromptAndNewSolution(NewSolutionMaker::kDefaultSolution), -1);
    dialog.confirm = false;
    EXPECT_EQ(maker.PromptAndNewSolution(NewSolutionMaker::kWithDialog), -1);
    EXPECT_EQ(context.solution.get(), before);
    // Without a dialog object the request fails with -1 instead of falling back to a default
    // solution.
    EXPECT_EQ(NewSolutionMaker(context, nullptr, guard, ops).PromptAndNewSolution(NewSolutionMaker::kWithDialog), -1);
}

}  // namespace
