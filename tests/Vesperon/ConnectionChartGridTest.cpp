// The connection chart in its grid and as a picture: the place texts, the colours
// of each kind of place, the sizes of the rows and columns, and the PNG read back.
#include "Vesperon/ui/ConnectionChartGrid.h"

#include "common/widgets/GridPainter.h"
#include "support/FixtureHelpers.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>

using namespace vesperon;

namespace {

std::shared_ptr<const design::BoxDesignRecord> Box(int32_t width, int32_t height, const std::wstring& name)
{
    auto box = std::make_shared<design::BoxDesignRecord>();
    box->lParam9 = width;
    box->lParam10 = height;
    std::copy(name.begin(), name.end(), box->wszName.begin());
    return box;
}

ChartCellTexts English()
{
    return {QStringLiteral("Name   : %s\nAP     : P%d\nNo.    : %d\nWidth  : %d\nHeight : %d"),
            QStringLiteral("Name   : Empty\nAP     : Empty\nNo.    : Empty\nWidth  : %d\nHeight : %d")};
}

// 4 x 3: row 1 on P0, row 2 on P1 with an own box at column 2, row 3 empty.
ConnectionChart SampleChart()
{
    ConnectionChart chart;
    chart.SetDefaultBox(L"/boxes/default.BDT", Box(128, 64, L"Hall"));
    chart.Resize(4, 3, kPortP0);
    chart.SetPort({{2, 1}, {2, 2}, {2, 3}, {2, 4}}, kPortP1);
    chart.SetPort({{3, 1}, {3, 2}, {3, 3}, {3, 4}}, kPortEmpty);
    chart.At({2, 2})->usesDefaultBox = 0;
    chart.At({2, 2})->box = Box(96, 64, L"Side");
    chart.SetWidth({{2, 2}}, 90);
    chart.ApplyConnectionLayout(kPortP0, 0);
    return chart;
}

// The text is drawn smoothed: a pixel counts as of a colour when each channel lies
// within 100 of it.
bool Near(const QColor& pixel, const QColor& colour)
{
    return std::abs(pixel.red() - colour.red()) < 100 && std::abs(pixel.green() - colour.green()) < 100 &&
           std::abs(pixel.blue() - colour.blue()) < 100;
}

// Pixels near `colour` inside the place (row, column) of a picture of 75-pixel
// places, and the leftmost of them.
int CountIn(const QImage& picture, int row, int column, const QColor& colour, int* leftmost = nullptr)
{
    const int x0 = 20 + (column - 1) * 75;
    const int y0 = 20 + (row - 1) * 75;
    int count = 0;
    int left = 1000;
    for (int y = y0; y < y0 + 74; ++y)
        for (int x = x0; x < x0 + 74; ++x)
            if (Near(picture.pixelColor(x, y), colour)) {
                ++count;
                left = std::min(left, x - x0);
            }
    if (leftmost)
        *leftmost = left;
    return count;
}

}  // namespace

TEST(ConnectionChartGridTest, PlacesShowTheirTextsAndColours)
{
    const ConnectionChart chart = SampleChart();
    gridkit::GridModel grid;
    ConnectionChartGrid::Prepare(grid, 0xF0F0F0);
    EXPECT_EQ(grid.ColumnWidth(0), 50) << "before the first rebuild";
    ConnectionChartGrid::Rebuild(grid, chart, English());

    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.ColumnCount(), 5);
    EXPECT_EQ(grid.Text({0, 3}), L"3");
    EXPECT_EQ(grid.Text({2, 0}), L"2");
    EXPECT_EQ(grid.Text({1, 4}), L"Name   : Hall\nAP     : P0\nNo.    : 4\nWidth  : 128\nHeight : 64");
    EXPECT_EQ(grid.Text({2, 2}), L"Name   : Side\nAP     : P1\nNo.    : 1\nWidth  : 90\nHeight : 64");
    EXPECT_EQ(grid.Text({3, 1}), L"Name   : Empty\nAP     : Empty\nNo.    : Empty\nWidth  : 128\nHeight : 64");
    struct Case {
        gridkit::CellId cell;
        COLORREF background, text;
    };
    const Case cases[] = {
        {{1, 1}, 0x000000, 0x00FF00},  // P0, default box
        {{2, 1}, 0x800080, 0x00FF00},  // P1, default box
        {{2, 2}, 0x800080, 0x00FFFF},  // P1, own box: yellow
        {{3, 4}, 0xFFFFFF, 0x000000},  // empty
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.Background(c.cell), c.background) << c.cell.row << "," << c.cell.column;
        EXPECT_EQ(grid.Foreground(c.cell), c.text) << c.cell.row << "," << c.cell.column;
        EXPECT_TRUE(grid.IsReadOnly(c.cell));
    }
    EXPECT_EQ(grid.Background({0, 0}), 0xC8C8C8u);
    EXPECT_EQ(grid.At({1, 1}).format, 0x20014u);
    EXPECT_EQ(grid.At({0, 1}).format, 0x25u);
}

TEST(ConnectionChartGridTest, PictureOfTheWholeChartIsSavedAsPng)
{
    const ConnectionChart chart = SampleChart();
    gridkit::GridModel grid;
    ConnectionChartGrid::Prepare(grid, 0xF0F0F0);
    ConnectionChartGrid::Rebuild(grid, chart, English());
    grid.SetSelectedRange({1, 1, 2, 2});  // the picture shows no selection

    const auto folder = fixture::MakeTemporaryFolder("vesperon-chart-picture");
    const QString path = QString::fromStdString((folder / "chart.png").string());
    ASSERT_TRUE(ConnectionChartGrid::SavePicture(grid, QApplication::font(), path));
    QImage picture(path, "PNG");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(20 + 4 * 75, 20 + 3 * 75));

    // The corner and headers grey; each place's top right corner, where no text
    // reaches, in the place's background.
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(200, 200, 200));
    EXPECT_EQ(picture.pixelColor(20 + 75 * 2 - 3, 21), QColor(0, 0, 0));        // (1, 2) P0
    EXPECT_EQ(picture.pixelColor(20 + 75 * 2 - 3, 20 + 75 + 1), QColor(128, 0, 128));  // (2, 2) P1
    EXPECT_EQ(picture.pixelColor(20 + 75 * 4 - 3, 20 + 150 + 1), QColor(255, 255, 255));  // (3, 4) empty

    // The texts: green on the P0 places and yellow on the own box, starting at the
    // left margin; black on the empty places.
    int left = 0;
    EXPECT_GT(CountIn(picture, 1, 1, QColor(0, 255, 0), &left), 30);
    EXPECT_LE(left, 6) << "texts start at the left";
    EXPECT_GT(CountIn(picture, 2, 2, QColor(255, 255, 0)), 30);
    EXPECT_EQ(CountIn(picture, 2, 2, QColor(0, 255, 0)), 0);
    EXPECT_GT(CountIn(picture, 3, 1, QColor(0, 0, 0)), 30);
    EXPECT_EQ(CountIn(picture, 1, 1, QColor(0, 120, 215)), 0) << "no selection colour";
    EXPECT_GT(CountIn(picture, 2, 1, QColor(128, 0, 128)), 74 * 74 / 2) << "a P1 place is purple";
    EXPECT_LT(CountIn(picture, 1, 1, QColor(128, 0, 128)), 10) << "a P0 place is not";

    // A chart without places gives no picture and no file.
    gridkit::GridModel empty;
    ConnectionChartGrid::Prepare(empty, 0xF0F0F0);
    EXPECT_FALSE(ConnectionChartGrid::SavePicture(empty, QApplication::font(), path + ".none.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "chart.png.none.png"));
    std::filesystem::remove_all(folder);
}

// The five lines of a place stand whole inside its 75 pixels in the Chinese texts
// too, whose glyphs take taller lines, with a Chinese box name that wraps: the text
// laid out as the place draws it fits inside its margins, none of its lines is cut
// at the place's top or bottom edge, and the five lines are there, apart.
TEST(ConnectionChartGridTest, TheLinesOfAPlaceFitInItWithChineseTexts)
{
    ConnectionChart chart;
    chart.SetDefaultBox(L"/boxes/default.BDT", Box(128, 64, L"大厅主屏箱体"));
    chart.Resize(2, 1, kPortP0);
    chart.ApplyConnectionLayout(kPortP0, 0);
    const ChartCellTexts chinese{QStringLiteral("名称 : %s\n网口 : P%d\n序号 : %d\n宽度 : %d\n高度 : %d"),
                                 QStringLiteral("名称 : 空\n网口 : 空\n序号 : 空\n宽度 : %d\n高度 : %d")};
    gridkit::GridModel grid;
    ConnectionChartGrid::Prepare(grid, 0xF0F0F0);
    ConnectionChartGrid::Rebuild(grid, chart, chinese);
    const QFont font = QApplication::font();
    const QImage picture = ConnectionChartGrid::Picture(grid, font);
    ASSERT_FALSE(picture.isNull());

    const gridkit::Cell& place = grid.At({1, 1});
    const QRect text = QRect(20, 20, 75, 75).adjusted(gridkit::GridPainter::kTextMargin, gridkit::GridPainter::kTextMargin,
                                                    -gridkit::GridPainter::kTextMargin - 1,
                                                    -gridkit::GridPainter::kTextMargin - 1);
    const QFont drawn = gridkit::GridPainter::TextFont(place, text.size(), font);
    const QRect laid = QFontMetrics(drawn).boundingRect(QRect(QPoint(0, 0), text.size()),
                                                        gridkit::GridPainter::QtFlags(place.format),
                                                        QString::fromStdWString(place.text));
    EXPECT_LE(laid.height(), text.height()) << "the lines fit the place";
    EXPECT_GE(QFontInfo(drawn).pixelSize(), gridkit::GridPainter::kSmallestPixels);

    // The rows of the place (1, 1) that hold text, the grid line below it left out.
    std::vector<bool> inked;
    for (int y = 20; y < 20 + 74; ++y) {
        bool any = false;
        for (int x = 20; x < 20 + 74 && !any; ++x)
            any = Near(picture.pixelColor(x, y), QColor(0, 255, 0));
        inked.push_back(any);
    }
    EXPECT_FALSE(inked[0] || inked[1]) << "a line cut at the place's top";
    EXPECT_FALSE(inked[72] || inked[73]) << "a line cut at the place's bottom";
    int lines = 0;
    for (size_t y = 0; y < inked.size(); ++y)
        lines += inked[y] && (y == 0 || !inked[y - 1]);
    EXPECT_GE(lines, 5) << "the name, port, number, width and height lines";
}
