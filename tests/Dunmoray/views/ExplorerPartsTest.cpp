// The explorer view's parts on their own: the column header, the scrolling, the
// rubber band and the in-place rename.
#include "Dunmoray/views/ExplorerBand.h"
#include "Dunmoray/views/ExplorerHeader.h"
#include "Dunmoray/views/ExplorerRename.h"
#include "Dunmoray/views/ExplorerScroll.h"

#include <gtest/gtest.h>

using namespace dunmoray;

// Hover and Leave return true only when the hot state changed, so a caller can tell from the
// result whether there is anything to redraw.
TEST(ExplorerHeaderTest, HitTestsHoverResizeAndHighlight)
{
    ExplorerHeader header({L"Name", L"Path", L"Size", L"Type"});
    // Name 0..150, Type 150..250 (Path and Size hidden); a divider is the last 2 pixels.
    struct Hit {
        // Both answers are indices, with -1 for none, and no point here is on a divider and a
        // title at once: x 148 gives divider 0 and no column, x 150 gives column 3. The index
        // counts hidden columns too. At y 20 the header has ended.
        int x, y, divider, column;
    } hits[] = {{0, 5, -1, 0},     {147, 5, -1, 0}, {148, 5, 0, -1}, {149, 5, 0, -1}, {150, 5, -1, 3},
                {248, 5, 3, -1}, {250, 5, -1, -1}, {10, 20, -1, -1}, {10, -1, -1, -1}};
    for (const Hit& h : hits) {
        EXPECT_EQ(header.DividerAt(h.x, h.y), h.divider) << h.x << "," << h.y;
        EXPECT_EQ(header.ColumnAt(h.x, h.y), h.column) << h.x << "," << h.y;
    }

    EXPECT_TRUE(header.Hover(160, 5));
    EXPECT_TRUE(header.Columns()[3].hot);
    EXPECT_FALSE(header.Hover(161, 5)) << "the same column stays hot";
    EXPECT_TRUE(header.Hover(149, 5)) << "no column is hot over a divider";
    EXPECT_TRUE(header.OverDivider());
    EXPECT_FALSE(header.Columns()[3].hot);

    // A resize follows the pointer by its moves and keeps a column at least 1 wide.
    EXPECT_FALSE(header.BeginResize(100, 5, 100));
    // The third argument is the pointer position from which later moves are measured. Going from
    // 60 to 90 adds 30, so Name grows from 150 to 180 and Type shifts along with it.
    EXPECT_TRUE(header.BeginResize(149, 5, 60));
    header.ResizeTo(90);
    EXPECT_EQ(header.Columns()[0].width, 180);
    EXPECT_EQ(header.Columns()[3].left, 180);
    EXPECT_EQ(header.Right(), 280);
    header.ResizeTo(-1000);
    EXPECT_EQ(header.Columns()[0].width, 1);
    // Name is 1 wide at this point, so Type covers 1 to 101 and x 50 falls on it.
    header.Hover(50, 5);  // Type is hot
    EXPECT_FALSE(header.HighlightHot()) << "no highlight while resizing";
    header.EndResize();
    EXPECT_TRUE(header.HighlightHot());
    EXPECT_EQ(header.Highlighted(), 3);
    EXPECT_TRUE(header.Leave());
    // The first Leave already cooled Type, so the second has nothing to change.
    EXPECT_FALSE(header.Leave());

    header.FitName(40);
    // The fitted width is the text's 40 pixels plus 19.
    EXPECT_EQ(header.Columns()[0].width, 59);
    EXPECT_EQ(header.Right(), 159);
}

// The header and each row are 20 pixels high and a scroll bar takes 16. In the last case 20 + 9 *
// 20 fits 200 exactly, but the horizontal bar leaves only 184, so the vertical bar appears as well
// and narrows the horizontal page to 184.
TEST(ExplorerScrollTest, BarsPagesAndClamping)
{
    struct Case {
        int width, height, rows, contentWidth;
        bool h, v;
        int hPage, vPage;
    } cases[] = {
        {300, 200, 9, 250, false, false, 0, 0},   // header and 9 rows fit in 200
        {300, 200, 10, 250, false, true, 0, 180}, // the tenth row needs the bar
        {200, 200, 3, 250, true, false, 200, 0},  // narrower than the columns
        {200, 200, 9, 250, true, true, 184, 164}, // with the horizontal bar 9 rows need the other
    };
    for (const Case& c : cases) {
        ExplorerScroll scroll;
        scroll.SetClientSize(c.width, c.height);
        // Both positions start far past the end so that Update has to pull them back to content
        // minus page. In the last case that is 250 - 184 = 66 across and 180 - 164 = 16 down.
        scroll.SetHorizontal(1000);
        scroll.SetVertical(1000);
        scroll.Update(c.rows, c.contentWidth);
        EXPECT_EQ(scroll.HorizontalBarNeeded(), c.h) << c.width << "x" << c.height << " " << c.rows;
        EXPECT_EQ(scroll.VerticalBarNeeded(), c.v) << c.width << "x" << c.height << " " << c.rows;
        EXPECT_EQ(scroll.HorizontalPage(), c.hPage);
        EXPECT_EQ(scroll.VerticalPage(), c.vPage);
        EXPECT_EQ(scroll.HorizontalPosition(), c.h ? c.contentWidth - c.hPage : 0);
        EXPECT_EQ(scroll.VerticalPosition(), c.v ? c.rows * 20 - c.vPage : 0);
        // Both positions go well below zero, and Clamp has to bring them back to 0.
        scroll.MoveBy(-5000, -5000);
        scroll.Clamp(c.rows, c.contentWidth);
        EXPECT_EQ(scroll.HorizontalPosition(), 0);
        EXPECT_EQ(scroll.VerticalPosition(), 0);
    }
    ExplorerScroll scroll;
    // A negative width counts as 0, and then no point is inside.
    scroll.SetClientSize(-4, 30);
    EXPECT_EQ(scroll.ClientWidth(), 0);
    EXPECT_FALSE(scroll.Inside(0, 0));
    scroll.SetClientSize(10, 30);
    // The right and bottom edges are exclusive: a width of 10 covers x 0 to 9.
    EXPECT_TRUE(scroll.Inside(9, 29));
    EXPECT_FALSE(scroll.Inside(10, 29));
}

TEST(ExplorerBandTest, KeepsItsStartOnTheListWhileItScrolls)
{
    ExplorerBand band;
    EXPECT_FALSE(band.InList(0, 0).has_value());
    band.Begin(50, 60, 10, 40);  // pressed at (50, 60) with the list scrolled to (10, 40)
    // The start is kept in list coordinates as (60, 100). With the scroll at (10, 100) the pointer
    // stands at (30, 130), so the corners have to be swapped horizontally for left to be less than
    // right.
    band.MoveTo(20, 30);
    auto rect = band.InList(10, 100);  // scrolled down 60 since
    ASSERT_TRUE(rect.has_value());
    EXPECT_EQ(rect->left, 30);
    EXPECT_EQ(rect->right, 60);
    EXPECT_EQ(rect->top, 100);
    EXPECT_EQ(rect->bottom, 130);
    band.End();
    EXPECT_FALSE(band.Active());
    EXPECT_FALSE(band.InList(10, 100).has_value());
}

TEST(ExplorerRenameTest, TheTimerOpensTheEditUnlessCalledOff)
{
    struct Case {
        const char* name;
        // The lambdas capture nothing, which lets them convert to plain function pointers.
        void (*steps)(ExplorerRename&);
        bool opens;
    } cases[] = {
        {"F2", [](ExplorerRename& r) { r.Begin(); }, true},
        {"second press released", [](ExplorerRename& r) { r.Ask(); r.StartTimer(); }, true},
        {"asked, never released", [](ExplorerRename& r) { r.Ask(); }, false},
        {"double click", [](ExplorerRename& r) { r.Begin(); r.DoubleClicked(); }, false},
        {"new press", [](ExplorerRename& r) { r.Begin(); r.CallOff(); }, false},
        {"edit already open", [](ExplorerRename& r) { r.Begin(); r.SetEditOpen(true); }, false},
    };
    for (const Case& c : cases) {
        ExplorerRename rename;
        c.steps(rename);
        // Fire answers whether the edit should open and disarms the timer in either case.
        EXPECT_EQ(rename.Fire(), c.opens) << c.name;
        EXPECT_FALSE(rename.TimerArmed()) << c.name;
    }
    // A double click calls off one firing only.
    ExplorerRename rename;
    rename.Begin();
    rename.DoubleClicked();
    EXPECT_FALSE(rename.Fire());
    // No new Begin is needed: the first Fire used up the double click but left the rename pending.
    EXPECT_TRUE(rename.Fire());

    int ends = 0;
    // The callback is asked to close the edit and runs only while one is open. This one just
    // counts, so the test reports the close itself through Ended, which also drops the pending
    // rename.
    rename.SetEndEdit([&] { ++ends; });
    rename.EndEdit();
    EXPECT_EQ(ends, 0) << "no edit open";
    rename.SetEditOpen(true);
    rename.EndEdit();
    EXPECT_EQ(ends, 1);
    rename.Ended();
    EXPECT_FALSE(rename.EditOpen());
    EXPECT_FALSE(rename.Pending());
    EXPECT_FALSE(rename.Fire());
}
