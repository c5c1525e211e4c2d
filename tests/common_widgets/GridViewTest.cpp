// The grid's view: mouse and keys go to its model, scrolled or not, and the cell editor
// commits to the model or is dropped.
#include "common/widgets/GridView.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace gridkit;

namespace {

// Gives each test a shown view of 11 x 11 cells, each 50 x 20, so the grid is 550 x 220 pixels.
// The viewport is 200 x 100 and shows four columns and five rows at a time, which leaves room to
// scroll both ways.
struct ViewFixture : ::testing::Test {
    GridView view;
    void SetUp() override
    {
        GridModel& grid = view.Model();
        grid.SetRowCount(11);
        grid.SetColumnCount(11);
        grid.SetFixedRowCount(1);
        grid.SetFixedColumnCount(1);
        for (int i = 0; i < 11; ++i) {
            grid.SetColumnWidth(i, 50);
            grid.SetRowHeight(i, 20);
        }
        // The frame is added on both sides so that the viewport itself is exactly 200 x 100.
        // Visible scroll bars would take space from it; hidden ones still keep their range and can
        // be set by code.
        view.resize(200 + 2 * view.frameWidth(), 100 + 2 * view.frameWidth());
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
};

}  // namespace

TEST_F(ViewFixture, ClicksReachTheModelAtTheScrolledCell)
{
    std::vector<CellId> clicks;
    view.Model().onClick = [&](CellId cell, MouseButton) { clicks.push_back(cell); };
    // 75 / 50 gives column 1 and 30 / 20 gives row 1.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(75, 30));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], (CellId{1, 1}));
    EXPECT_EQ(view.Model().SelectedRange(), (CellRange{1, 1, 1, 1}));

    // The same viewport point now means grid pixel (75 + 100, 30 + 40) = (175, 70), which is
    // column 3, row 3.
    view.horizontalScrollBar()->setValue(100);
    view.verticalScrollBar()->setValue(40);
    EXPECT_EQ(view.ViewportOrigin(), QPoint(100, 40));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(75, 30));
    EXPECT_EQ(clicks.back(), (CellId{3, 3}));

    // Scrolled to the end, a point beyond the last column lies outside the cells.
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 550 - 200);
    view.Model().SetColumnCount(8);  // 400 pixels: the range shrinks with the grid
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 200);
    // The old scroll value of 350 is cut to the new maximum of 200, so x = 199 means grid pixel
    // 399, the last one of column 7. The vertical scroll is still 40, hence row 3.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(199, 30));
    EXPECT_EQ(clicks.back(), (CellId{3, 7}));
}

TEST_F(ViewFixture, TypingOpensTheEditorAndEnterCommitsEscapeDrops)
{
    GridModel& grid = view.Model();
    std::vector<CellId> edited;
    grid.onEdited = [&](CellId cell) { edited.push_back(cell); };
    grid.SetText({1, 2}, L"5");
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(125, 30));
    view.setFocus();
    // A typed character replaces the cell's text: the editor opens with "3" alone, not with the
    // stored "5".
    QTest::keyClick(&view, Qt::Key_3);
    ASSERT_NE(view.Editor(), nullptr);
    EXPECT_EQ(view.Editor()->text(), QStringLiteral("3"));
    QTest::keyClick(view.Editor(), Qt::Key_1);
    QTest::keyClick(view.Editor(), Qt::Key_Return);
    EXPECT_EQ(view.Editor(), nullptr);
    EXPECT_EQ(grid.Text({1, 2}), L"31");
    ASSERT_EQ(edited.size(), 1u);

    // Escape keeps the model's text.
    view.setFocus();
    // F2, by contrast, opens the editor on the text the cell has, so the 9 typed next is a change
    // that Escape must drop.
    QTest::keyClick(&view, Qt::Key_F2);
    ASSERT_NE(view.Editor(), nullptr);
    EXPECT_EQ(view.Editor()->text(), QStringLiteral("31"));
    QTest::keyClick(view.Editor(), Qt::Key_9);
    QTest::keyClick(view.Editor(), Qt::Key_Escape);
    EXPECT_EQ(view.Editor(), nullptr);
    EXPECT_EQ(grid.Text({1, 2}), L"31");
    EXPECT_EQ(edited.size(), 1u);

    // The arrow key moves the focus; a read-only cell opens no editor.
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(grid.FocusCell(), (CellId{1, 3}));
    // The focus is on this cell, so the key that follows would open its editor if the flag were
    // not heeded.
    grid.SetReadOnly({1, 3}, true);
    QTest::keyClick(&view, Qt::Key_4);
    EXPECT_EQ(view.Editor(), nullptr);
    EXPECT_EQ(grid.Text({1, 3}), L"");
}

TEST_F(ViewFixture, ScreenShowsTheModelsColoursWhereTheCellsLie)
{
    view.Model().SetBackground({2, 2}, 0x00D7FF);  // (255, 215, 0)
    view.Model().SetFixedBackground(0xCFCFCF);
    // The grab leaves out the frame and nothing is scrolled, so picture and grid coordinates
    // agree. (110, 50) lies in cell (2, 2), and (10, 50) in the fixed column.
    const QImage shot = view.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixel(110, 50) & 0xFFFFFF, qRgb(255, 215, 0) & 0xFFFFFF);
    EXPECT_EQ(shot.pixel(10, 50) & 0xFFFFFF, qRgb(0xCF, 0xCF, 0xCF) & 0xFFFFFF);
    // This picture covers all 550 x 220 pixels of the grid, not just the part in the viewport.
    const QImage whole = view.RenderImage();
    EXPECT_EQ(whole.size(), QSize(550, 220));
    EXPECT_EQ(whole.pixel(110, 50) & 0xFFFFFF, qRgb(255, 215, 0) & 0xFFFFFF);
}
