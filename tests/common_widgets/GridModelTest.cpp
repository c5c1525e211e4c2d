// The grid's cell model without widgets: contents, geometry, selection by the mouse and
// the user's edits, and the picture of the whole grid.
#include "common/widgets/GridModel.h"
#include "common/widgets/GridPainter.h"

#include <QFont>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

using namespace gridkit;

namespace {

// 1 fixed row and 1 fixed column, 3 x 4 cells; columns 30, 40, 50, 60 wide, rows 20, 25, 30 high.
void MakeGrid(GridModel& grid)
{
    grid.SetRowCount(3);
    grid.SetColumnCount(4);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    // The pixel positions used in the tests follow from these sizes. Columns start at x = 0, 30,
    // 70 and 120 and end at 180; rows start at y = 0, 20 and 45 and end at 75.
    const int widths[] = {30, 40, 50, 60};
    const int heights[] = {20, 25, 30};
    for (int c = 0; c < 4; ++c)
        grid.SetColumnWidth(c, widths[c]);
    for (int r = 0; r < 3; ++r)
        grid.SetRowHeight(r, heights[r]);
}

// A COLORREF keeps red in its lowest byte and blue in its third, the reverse of QRgb, so the bytes
// are taken apart and put together again. 0x0000FF, for example, becomes (255, 0, 0).
QRgb Rgb(COLORREF c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Bounding box of the pixels within `area` that differ from `paper`.
QRect Ink(const QImage& image, const QRect& area, QRgb paper)
{
    // The box starts as a null rectangle, and uniting that with a pixel gives just the pixel. An
    // area without ink therefore returns a null box, which callers must check before they use its
    // centre or edges. The masks leave alpha out of the comparison.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (paper & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

TEST(GridModelTest, CellsKeepWhatTheOwnerStoresAndReadOnlyFollowsFixedCells)
{
    GridModel grid;
    MakeGrid(grid);
    grid.SetFixedBackground(0xCFCFCF);
    // The last row and column of the 3 x 4 grid, so that dropping one column further down drops
    // this cell.
    const CellId cell{2, 3};
    EXPECT_TRUE(grid.SetText(cell, L"Plug :1\nNumber :2"));
    EXPECT_TRUE(grid.SetFormat(cell, 0x20014));
    EXPECT_TRUE(grid.SetBackground(cell, 0x7D98F5));
    EXPECT_TRUE(grid.SetForeground(cell, 0x0000FF));
    EXPECT_TRUE(grid.SetData(cell, 12345));
    EXPECT_EQ(grid.Text(cell), L"Plug :1\nNumber :2");
    EXPECT_EQ(grid.At(cell).format, 0x20014u);
    EXPECT_EQ(grid.Background(cell), 0x7D98F5u);
    EXPECT_EQ(grid.Foreground(cell), 0x0000FFu);
    EXPECT_EQ(grid.Data(cell), 12345);

    // Defaults by kind; a cleared background goes back to its kind's default.
    EXPECT_EQ(grid.Background({0, 2}), 0xCFCFCFu);
    EXPECT_EQ(grid.Background({1, 0}), 0xCFCFCFu);
    EXPECT_EQ(grid.Background({1, 1}), 0xFFFFFFu);
    grid.ClearBackground(cell);
    EXPECT_EQ(grid.Background(cell), 0xFFFFFFu);

    EXPECT_TRUE(grid.IsReadOnly({0, 1}));
    EXPECT_TRUE(grid.IsReadOnly({1, 0}));
    EXPECT_FALSE(grid.IsReadOnly({1, 1}));
    grid.SetReadOnly({1, 1}, true);
    EXPECT_TRUE(grid.IsReadOnly({1, 1}));

    // Outside the grid nothing is stored and an empty cell is read.
    EXPECT_FALSE(grid.SetText({3, 0}, L"x"));
    // Indexes count from 0, so row 3 and column 4 are each one past the end.
    EXPECT_FALSE(grid.SetData({0, 4}, 1));
    EXPECT_FALSE(grid.SetText({-1, 0}, L"x"));
    EXPECT_EQ(grid.Text({3, 0}), L"");
    EXPECT_TRUE(grid.IsReadOnly({3, 0}));

    // Growing and shrinking keep the cells that stay.
    grid.SetColumnCount(6);
    grid.SetRowCount(5);
    EXPECT_EQ(grid.Data(cell), 12345);
    EXPECT_EQ(grid.Text(cell), L"Plug :1\nNumber :2");
    EXPECT_EQ(grid.Text({4, 5}), L"");
    EXPECT_EQ(grid.ColumnWidth(3), 60);
    // Three columns leave indexes 0 to 2, so column 3 goes with its text and data. Growing back to
    // four must make a new cell and not bring the old 12345 to light.
    grid.SetColumnCount(3);
    EXPECT_EQ(grid.Text(cell), L"");
    grid.SetColumnCount(4);
    EXPECT_EQ(grid.Data(cell), 0) << "a cell dropped by shrinking comes back empty";
}

TEST(GridModelTest, PixelsMapToCellsAndOutsideIsMinusOne)
{
    GridModel grid;
    MakeGrid(grid);
    EXPECT_EQ(grid.TotalWidth(), 180);
    EXPECT_EQ(grid.TotalHeight(), 75);
    struct Case {
        int x, y;
        CellId cell;
    };
    // A cell owns its first pixel but not the one after its last: column 1 covers x = 30 to 69,
    // and x = 70 belongs to column 2. The points 180 and 75 equal the total width and height and
    // so lie just outside. One coordinate outside is enough to make both indexes -1, as at (180,
    // 10), where the row alone would be valid.
    const Case cases[] = {
        {0, 0, {0, 0}},     {29, 19, {0, 0}},   {30, 20, {1, 1}},  {69, 44, {1, 1}}, {70, 45, {2, 2}},
        {179, 74, {2, 3}},  {180, 10, {-1, -1}}, {10, 75, {-1, -1}}, {-1, 5, {-1, -1}}, {5, -1, {-1, -1}},
    };
    for (const Case& c : cases) {
        const CellId got = grid.CellAt(c.x, c.y);
        EXPECT_EQ(got.row, c.cell.row) << "at " << c.x << "," << c.y;
        EXPECT_EQ(got.column, c.cell.column) << "at " << c.x << "," << c.y;
    }
    // The left edge is the sum of the columns before it, 30 + 40 + 50 = 120, and the top is 20 +
    // 25 = 45.
    const PixelRect r = grid.CellRect({2, 3});
    EXPECT_EQ(r.x, 120);
    EXPECT_EQ(r.y, 45);
    EXPECT_EQ(r.width, 60);
    EXPECT_EQ(r.height, 30);
}

TEST(GridModelTest, MouseSelectsNormalCellsAndReportsClicksOnRelease)
{
    GridModel grid;
    MakeGrid(grid);
    // The rows added here start at y = 75, which puts the later click at y = 80 in row 3.
    grid.SetRowCount(5);
    std::vector<std::pair<CellId, MouseButton>> clicks;
    int selectionChanges = 0;
    grid.onClick = [&](CellId cell, MouseButton b) { clicks.push_back({cell, b}); };
    grid.onSelectionChanged = [&] { ++selectionChanges; };

    // A press on cell (1, 1) selects it and focuses it; the click comes on release.
    grid.Press(35, 25, MouseButton::Left);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(grid.SelectedRange(), (CellRange{1, 1, 1, 1}));
    EXPECT_EQ(grid.FocusCell(), (CellId{1, 1}));
    // Dragging to (2, 3) selects the rectangle; dragging onto a fixed cell changes nothing.
    grid.DragTo(150, 50);
    EXPECT_EQ(grid.SelectedRange(), (CellRange{1, 1, 2, 3}));
    EXPECT_EQ(grid.SelectedCount(), 6u);
    grid.DragTo(5, 5);
    EXPECT_EQ(grid.SelectedRange(), (CellRange{1, 1, 2, 3}));
    // The click names the cell under the release point, neither the pressed cell (1, 1) nor the
    // fixed cell that the drag touched last.
    grid.Release(150, 50, MouseButton::Left);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, (CellId{2, 3}));

    // Ctrl toggles one cell: the range stays but not every cell in it is selected.
    grid.Click(80, 50, MouseButton::Left, {false, true});
    EXPECT_FALSE(grid.IsSelected({2, 2}));
    EXPECT_EQ(grid.SelectedCount(), 5u);
    EXPECT_EQ(grid.SelectedRange(), (CellRange{1, 1, 2, 3}));

    // Shift extends from the focus cell.
    grid.Click(35, 25);
    grid.Click(35, 80, MouseButton::Left, {true, false});
    EXPECT_EQ(grid.SelectedRange(), (CellRange{1, 1, 3, 1}));

    // Outside the cells: reported as (-1, -1), the selection stays; fixed cells are never selected.
    const int before = selectionChanges;
    grid.Click(500, 500);
    EXPECT_EQ(clicks.back().first, (CellId{-1, -1}));
    grid.Click(5, 5);
    EXPECT_EQ(clicks.back().first, (CellId{0, 0}));
    EXPECT_EQ(grid.SelectedRange(), (CellRange{1, 1, 3, 1}));
    EXPECT_EQ(selectionChanges, before);

    // A right press inside the selection keeps it; outside it selects the one cell.
    grid.Click(35, 50, MouseButton::Right);
    EXPECT_EQ(clicks.back().second, MouseButton::Right);
    EXPECT_EQ(grid.SelectedCount(), 3u);
    grid.Click(150, 25, MouseButton::Right);
    EXPECT_EQ(grid.SelectedRange(), (CellRange{1, 3, 1, 3}));

    // The owner's range is clipped to normal cells; clearing empties range and count.
    grid.SetSelectedRange({0, 0, 1, 2});
    EXPECT_EQ(grid.SelectedRange(), (CellRange{1, 1, 1, 2}));
    grid.ClearSelection();
    EXPECT_FALSE(grid.SelectedRange().IsValid());
    grid.SetFocusCell({-1, -1});
    EXPECT_FALSE(grid.FocusCell().IsValid());
}

TEST(GridModelTest, EditsAreRefusedOnReadOnlyCellsAndReported)
{
    GridModel grid;
    MakeGrid(grid);
    std::vector<CellId> edited;
    grid.onEdited = [&](CellId cell) { edited.push_back(cell); };
    grid.SetReadOnly({2, 2}, true);
    // The four commits cover a normal cell, one marked read-only, a fixed one and one outside the
    // grid. Only the first may return true, store its text and call onEdited.
    EXPECT_TRUE(grid.CommitEdit({1, 1}, L"07"));
    EXPECT_FALSE(grid.CommitEdit({2, 2}, L"x"));
    EXPECT_FALSE(grid.CommitEdit({0, 1}, L"x"));
    EXPECT_FALSE(grid.CommitEdit({9, 9}, L"x"));
    EXPECT_EQ(grid.Text({1, 1}), L"07");
    EXPECT_EQ(grid.Text({2, 2}), L"");
    // This must stop the test on a wrong count, since the next line reads element 0.
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0], (CellId{1, 1}));
}

TEST(GridModelTest, RedrawOffGathersChangesIntoOneNotification)
{
    GridModel grid;
    int a = 0, b = 0;
    grid.AddChangeListener([&] { ++a; });
    grid.AddChangeListener([&] { ++b; });
    // Redraw goes off before the grid is set up, so that counts, sizes and texts all fall into the
    // one pending notice. Each listener must then get it once.
    grid.SetRedraw(false);
    MakeGrid(grid);
    for (int c = 1; c < 4; ++c)
        grid.SetText({1, c}, L"x");
    EXPECT_EQ(a, 0);
    grid.SetRedraw(true);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    grid.SetRedraw(false);
    grid.SetRedraw(true);
    EXPECT_EQ(a, 1) << "nothing changed, nothing told";
}

TEST(GridModelTest, PictureOfTheWholeGridShowsColoursLinesAndPlacedText)
{
    GridModel grid;
    MakeGrid(grid);
    // Column 3 now spans x = 120 to 239 and row 2 spans y = 45 to 104, which puts the centre of
    // cell (2, 3) at (180, 75).
    grid.SetColumnWidth(3, 120);
    grid.SetRowHeight(2, 60);
    grid.SetFixedBackground(0xCFCFCF);
    grid.SetGridLineColour(0x808080);
    grid.SetBackground({1, 1}, 0x9D98F5);  // (245, 152, 157)
    grid.SetText({2, 3}, L"X");
    grid.SetFormat({2, 3}, format::kCenter | format::kVCenter | format::kSingleLine);
    grid.SetText({2, 1}, L"X");
    grid.SetFormat({2, 1}, format::kVCenter | format::kSingleLine);  // left
    grid.SetSelectedRange({2, 3, 2, 3});
    QFont font;
    font.setPixelSize(14);

    // Cell (2, 3) is selected, and its highlight would count as ink all over the cell. The marks
    // are switched off so that only the text differs from white.
    PaintOptions noSelection;
    noSelection.showSelection = false;
    const QImage image = GridPainter::RenderImage(grid, font, noSelection);
    ASSERT_EQ(image.size(), QSize(30 + 40 + 50 + 120, 20 + 25 + 60));
    EXPECT_EQ(image.pixel(10, 10), Rgb(0xCFCFCF)) << "corner";
    EXPECT_EQ(image.pixel(50, 30), Rgb(0x9D98F5)) << "cell (1, 1) in its own colour";
    EXPECT_EQ(image.pixel(100, 30), Rgb(0xFFFFFF)) << "cell (1, 2) in the normal default";
    // A grid line takes the last pixel of its cell: column 1 ends at x = 69 and row 1 at y = 44.
    EXPECT_EQ(image.pixel(69, 30), Rgb(0x808080)) << "line at the right edge of column 1";
    EXPECT_EQ(image.pixel(50, 44), Rgb(0x808080)) << "line at the bottom of row 1";

    // Centred text lies about the cell's centre; left text starts at the margin.
    const QRect centred = Ink(image, QRect(120, 45, 119, 59), qRgb(255, 255, 255));
    ASSERT_FALSE(centred.isNull());
    EXPECT_NEAR(centred.center().x(), 120 + 60, 4);
    EXPECT_NEAR(centred.center().y(), 45 + 30, 4);
    // Smoothed glyph edges are grey, so the darkest pixel tells the text colour, not just any
    // inked one.
    int darkest = 255;
    for (int y = centred.top(); y <= centred.bottom(); ++y)
        for (int x = centred.left(); x <= centred.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    EXPECT_LT(darkest, 60) << "the text is drawn in black";
    const QRect left = Ink(image, QRect(30, 45, 39, 59), qRgb(255, 255, 255));
    ASSERT_FALSE(left.isNull());
    EXPECT_LE(left.left(), 30 + GridPainter::kTextMargin + 2);
    EXPECT_NEAR(left.center().y(), 45 + 30, 4);

    // With selection marks the selected cell is the highlight colour.
    const QImage marked = GridPainter::RenderImage(grid, font);
    EXPECT_EQ(marked.pixel(125, 50), PaintOptions{}.highlight.rgb());

    // A model without rows and columns has no area, and its picture is a null image.
    GridModel empty;
    EXPECT_TRUE(GridPainter::RenderImage(empty, font).isNull());
}

TEST(GridModelTest, AutoSizeTakesTheLargestCellOfEachRowAndColumn)
{
    GridModel grid;
    MakeGrid(grid);
    grid.SetText({1, 2}, L"a much longer text");
    grid.SetText({2, 2}, L"short");
    grid.SetText({2, 1}, L"two\nlines");
    grid.SetFormat({2, 1}, format::kWordBreak);
    QFont font;
    font.setPixelSize(12);
    // The model knows no font; it asks this function for the width and height that a cell needs.
    grid.AutoSize([&font](const Cell& cell) { return GridPainter::Measure(cell, font); });
    EXPECT_GT(grid.ColumnWidth(2), grid.ColumnWidth(1));
    // The width comes from (1, 2), the longest text in column 2; "short" below it has no say.
    EXPECT_EQ(grid.ColumnWidth(2), GridPainter::Measure(grid.At({1, 2}), font).first);
    EXPECT_GT(grid.RowHeight(2), grid.RowHeight(1)) << "two lines are higher than one";
    // Column 3 holds no text, so the size of a default cell replaces the width of 60 that MakeGrid
    // gave it.
    EXPECT_EQ(grid.ColumnWidth(3), GridPainter::Measure(Cell{}, font).first) << "an empty column keeps the margins";
}
