/*
 * Checks the clipboard that holds copied or cut objects of a solution, using screens, programmes,
 * windows and items from the editor fixture. A test clears it, sets the mode and adds objects
 * together with their parent; the copies are then read with GetCopies and, one level at a time,
 * with GetCopiedChildren. Cut mode also records the source objects in the order they were added.
 * Most tests use a clipboard of their own instead of the shared instance, so no state passes
 * between them.
 */
#include "Dunmoray/views/OperatorClass.h"

#include "../EditorFixture.h"

using dunmoray::COperatorClass;

namespace {

class OperatorClassTest : public EditorFixture {
protected:
    // A screen with two programmes of three windows each, every window with two items.
    CScreenPropertyImpl* BigScreen()
    {
        CScreenPropertyImpl* screen = NewScreen();
        for (int p = 0; p < 2; ++p) {
            CProgramPropertyImpl* program = NewProgram(screen);
            for (int w = 0; w < 3; ++w) {
                CProgramWndPropertyImpl* window = NewWindow(program);
                // The two items differ in kind, so the copy test can recognise a changed order by
                // type alone.
                NewItem(window, L"/a/pic.jpg", PROPERTY_PICTURE);
                NewItem(window, L"/a/note.txt", PROPERTY_TEXT);
            }
        }
        return screen;
    }

    COperatorClass clipboard;
};

TEST_F(OperatorClassTest, CopyingAScreenCopiesEverythingInOrder)
{
    CScreenPropertyImpl* screen = BigScreen();
    clipboard.Clear();
    clipboard.mode = COperatorClass::kCopy;
    ASSERT_TRUE(clipboard.AddObject(solution, screen));
    EXPECT_EQ(clipboard.sourceParent, solution);
    EXPECT_EQ(clipboard.sourceParentType, PROPERTY_SOLUTION);

    std::vector<IProperty*> copies;
    ASSERT_TRUE(clipboard.GetCopies(copies));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0], screen) << "a copy, not the screen";
    EXPECT_EQ(std::wstring(copies[0]->GetName()), screen->GetName());

    std::vector<IProperty*> programs;
    // The children of a copy are asked from the clipboard with the copy as the key, since copies
    // have no entry of their own. The source side is read with Children, and equal positions must
    // match.
    ASSERT_TRUE(clipboard.GetCopiedChildren(copies[0], programs));
    EXPECT_EQ(Names(programs), Names(Children(screen)));
    for (size_t p = 0; p < programs.size(); ++p) {
        std::vector<IProperty*> windows;
        ASSERT_TRUE(clipboard.GetCopiedChildren(programs[p], windows));
        const std::vector<IProperty*> sourceWindows = Children(Children(screen)[p]);
        EXPECT_EQ(Names(windows), Names(sourceWindows));
        for (size_t w = 0; w < windows.size(); ++w) {
            std::vector<IProperty*> items;
            ASSERT_TRUE(clipboard.GetCopiedChildren(windows[w], items));
            ASSERT_EQ(items.size(), 2u);
            EXPECT_EQ(items[0]->GetType(), PROPERTY_PICTURE);
            EXPECT_EQ(items[1]->GetType(), PROPERTY_TEXT);
            EXPECT_EQ(items[0]->GetOwner(), nullptr) << "copies have no entry";
        }
    }
    std::vector<IProperty*> sources;
    EXPECT_FALSE(clipboard.GetCutSources(sources)) << "copy mode records no source";

    // Copies stay for further pastes: reading them again gives the same copies.
    std::vector<IProperty*> again;
    clipboard.GetCopies(again);
    EXPECT_EQ(again, copies);
}

TEST_F(OperatorClassTest, CuttingItemsRecordsTheSourcesInOrder)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    IProperty* a = NewItem(window, L"/a/a.jpg", PROPERTY_PICTURE);
    IProperty* b = NewItem(window, L"/a/b.txt", PROPERTY_TEXT);
    IProperty* c = NewItem(window, L"/a/c.swf", PROPERTY_FLASH);
    clipboard.Clear();
    clipboard.mode = COperatorClass::kCut;
    // Added in another order than the window holds them, so the checks tell the order of adding
    // from the order in the window.
    for (IProperty* item : {c, a, b})
        ASSERT_TRUE(clipboard.AddObject(window, item));
    std::vector<IProperty*> sources;
    ASSERT_TRUE(clipboard.GetCutSources(sources));
    EXPECT_EQ(sources, (std::vector<IProperty*> {c, a, b}));
    EXPECT_EQ(clipboard.sourceParent, window);
    std::vector<IProperty*> copies;
    // Cutting makes copies too, in the same order as the recorded sources: the Flash item was
    // added first and comes first.
    clipboard.GetCopies(copies);
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0]->GetType(), PROPERTY_FLASH);

    clipboard.Clear();
    EXPECT_EQ(clipboard.mode, COperatorClass::kEmpty);
    EXPECT_EQ(clipboard.sourceParentType, -1);
    sources.clear();
    EXPECT_FALSE(clipboard.GetCutSources(sources));
    // The list still holds the three copies from before the clearing, so a call that emptied it or
    // added to it would show in the count below.
    EXPECT_FALSE(clipboard.GetCopies(copies));
    EXPECT_EQ(copies.size(), 3u) << "an empty clipboard leaves the list alone";
}

TEST_F(OperatorClassTest, WrongKindsAndUnknownCopies)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    // The solution has just this one screen with one programme, so index 0 leads to the parents of
    // the window.
    IProperty* screen = Children(solution)[0];
    IProperty* program = Children(screen)[0];
    clipboard.Clear();
    clipboard.mode = COperatorClass::kCopy;
    // The kinds must be direct neighbours in the order solution, screen, programme, window, item.
    // These rows skip a level, turn it round, repeat it or have no parent at all.
    struct Case {
        const char* name;
        IProperty* parent;
        IProperty* object;
    } refused[] = {
        {"a programme under the solution", solution, program},
        {"a window under a screen", screen, window},
        {"a screen under a programme", program, screen},
        {"a window under a window", window, window},
        {"anything under an item's kind", nullptr, window},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(clipboard.AddObject(c.parent, c.object)) << c.name;
        // The check of the kinds has to come before the parent is recorded, or a refused object
        // would leave a wrong source parent behind.
        EXPECT_EQ(clipboard.sourceParentType, -1) << c.name << ": left as it was";
    }
    std::vector<IProperty*> list;
    EXPECT_FALSE(clipboard.GetCopiedChildren(window, list)) << "empty clipboard";

    // No Clear is needed after the refusals. From here on the clipboard has content, so asking for
    // the children of an object it does not know is no longer a failure.
    ASSERT_TRUE(clipboard.AddObject(program, window));
    EXPECT_TRUE(clipboard.GetCopiedChildren(window, list)) << "not a copy: true, nothing appended";
    EXPECT_TRUE(list.empty());
}

TEST_F(OperatorClassTest, OneClipboardPerModule)
{
    EXPECT_EQ(&COperatorClass::Instance(), &COperatorClass::Instance());
}

}  // namespace
