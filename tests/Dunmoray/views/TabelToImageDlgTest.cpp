/*
 * Renders blocks of table cells to images and compares them with the grid widget they come from.
 * PrepareTable lays the grid out, RenderTable puts a PNG into the request's imageBytes, and
 * RenderImage returns the picture directly. The renderer keeps its grid between calls, so a layout
 * made by one request still sets the column widths of the next.
 */
#include "Dunmoray/views/TabelToImageDlg.h"

#include "platform/Types.h"

#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <gtest/gtest.h>

using dunmoray::CTabelToImageDlg;

namespace {

// Cells are listed row by row, so the text for row r and column c is at r * columns + c. With 2
// columns, row 1 column 0 is cells[2]. An empty list gives blank cells.
TableBlockRequest Block(int rows, int columns, std::vector<std::wstring> cells, bool fit = true)
{
    TableBlockRequest request;
    request.rows = rows;
    request.columns = columns;
    request.grid = fit ? 1 : 0;
    request.color1 = static_cast<int32_t>(RGB(0, 0, 0));    // text
    request.color2 = static_cast<int32_t>(RGB(255, 0, 0));  // lines
    request.cells = std::move(cells);
    return request;
}

// The image has to be exactly this wide: the grid lines lie inside the columns and add nothing.
int SumWidths(const QTableWidget& grid)
{
    int sum = 0;
    for (int c = 0; c < grid.columnCount(); ++c)
        sum += grid.columnWidth(c);
    return sum;
}

int SumHeights(const QTableWidget& grid)
{
    int sum = 0;
    for (int r = 0; r < grid.rowCount(); ++r)
        sum += grid.rowHeight(r);
    return sum;
}

TEST(TabelToImageDlgTest, RendersTheBlockAsAPngOfTheGridsSize)
{
    CTabelToImageDlg renderer;
    TableBlockRequest layout = Block(3, 2, {L"Name", L"Amount", L"a much longer cell text", L"1", L"c", L"2"});
    EXPECT_TRUE(renderer.PrepareTable(layout));
    QTableWidget& grid = *renderer.Grid();
    EXPECT_GT(grid.columnWidth(0), grid.columnWidth(1)) << "fit sizes the columns to their contents";

    TableBlockRequest block = Block(3, 2, {L"Name", L"Amount", L"a much longer cell text", L"1", L"c", L"2"});
    ASSERT_TRUE(renderer.RenderTable(block));
    QImage image;
    ASSERT_TRUE(image.loadFromData(block.imageBytes.data(), static_cast<int>(block.imageBytes.size()), "PNG"));
    EXPECT_EQ(image.width(), SumWidths(grid));
    EXPECT_EQ(image.height(), SumHeights(grid));
    EXPECT_EQ(grid.item(1, 0)->text(), QStringLiteral("a much longer cell text"));

    // The left and top borders in the line colour; black text turned transparent.
    EXPECT_EQ(image.pixel(0, image.height() / 2), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(image.width() / 2, 0), qRgb(255, 0, 0));
    // Counts the pixels with alpha 0. The loop after it compares with qRgb, whose alpha is 255, so
    // a black pixel that has become transparent passes there and an opaque one fails.
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                ++transparent;
    EXPECT_GT(transparent, 0) << "the black text";
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixel(x, y), qRgb(0, 0, 0)) << "no opaque black left at " << x << "," << y;
}

TEST(TabelToImageDlgTest, EmptyCellsStillGiveTheGridWithItsLines)
{
    CTabelToImageDlg renderer;
    renderer.PrepareTable(Block(2, 2, {}));
    TableBlockRequest block = Block(2, 2, {});
    const QImage image = renderer.RenderImage(block);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(SumWidths(*renderer.Grid()), SumHeights(*renderer.Grid())));
    // The line takes the last pixel of the column. If the column were 100 wide, the line would be
    // at x = 99 and x = 97 would show the white background. Row 2 is far enough down to miss the
    // top border.
    const int firstRight = renderer.Grid()->columnWidth(0) - 1;
    EXPECT_EQ(image.pixel(firstRight, 2), qRgb(255, 0, 0)) << "the grid line after the first column";
    EXPECT_EQ(image.pixel(firstRight - 2, 2), qRgb(255, 255, 255));
}

TEST(TabelToImageDlgTest, RenderWithoutLayoutKeepsTheCurrentWidths)
{
    CTabelToImageDlg renderer;
    TableBlockRequest block = Block(1, 3, {L"x", L"y", L"z"}, false);
    ASSERT_TRUE(renderer.RenderTable(block));
    // Nothing has laid the grid out, so the three columns have the header's default width.
    const int defaultWidth = renderer.Grid()->horizontalHeader()->defaultSectionSize();
    QImage image;
    ASSERT_TRUE(image.loadFromData(block.imageBytes.data(), static_cast<int>(block.imageBytes.size())));
    EXPECT_EQ(image.width(), 3 * defaultWidth);

    // A later block over a laid-out table keeps that layout's widths.
    renderer.PrepareTable(Block(2, 1, {L"a rather long text in the first row", L"b"}));
    const int fitted = renderer.Grid()->columnWidth(0);
    // This request has the fit flag set too, yet rendering does not fit the column to the short
    // "c"; only PrepareTable changes the widths here.
    TableBlockRequest next = Block(1, 1, {L"c"});
    const QImage nextImage = renderer.RenderImage(next);
    EXPECT_EQ(nextImage.width(), fitted);
}

TEST(TabelToImageDlgTest, AnEmptyTableRendersNothing)
{
    CTabelToImageDlg renderer;
    TableBlockRequest block = Block(0, 0, {});
    // With no rows and no columns the call fails and leaves the request without image bytes.
    EXPECT_FALSE(renderer.RenderTable(block));
    EXPECT_TRUE(block.imageBytes.empty());
}

}  // namespace
