// Walking point by point with the walking tools: which LEDs of a cell a step
// designates (alone, a parallel group, or the user's choice in the parallel-LED
// popup), the exec point it records and how the walk cursor moves to the end; the
// popup itself; and the space key on the canvas, which waits for the hardware
// between steps.

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/layout/LayoutModel.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/layout/LayoutCommandRules.h"
#include "Tesmara/ui/ParallelLEDSelectedCtrl.h"

#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

using namespace tesmara;

namespace {

CellLed Led(uint16_t index, uint16_t colour, uint16_t parallel, uint16_t x, uint16_t y)
{
    CellLed led;
    led.indexInCell = index;
    led.colour = colour;
    led.parallelGroup = parallel;
    led.x = x;
    led.y = y;
    led.width = led.height = 16;
    return led;
}

// A module of `columns` x 1 cells with the cell design `leds`, every cell in the work
// area with its LEDs dimmed (not walked), and one channel of `perRow` points in
// `rows` scan rows.
struct Walk {
    Walk(std::vector<CellLed> leds, uint16_t columns = 2, uint16_t perRow = 2, uint16_t rows = 1)
        : model(layout, columns, 1)
    {
        for (auto& list : layout.variants)
            list = leds;
        layout.BuildCells(columns, 1);
        for (LayoutCell& cell : layout.cells)
            cell.inWorkArea = 1;
        model.ApplyPixelDecomposition(0, 0, 0);
        ExecPointGroup group{perRow, 0, uint16_t(perRow * rows), 0, {}};
        for (uint16_t r = 1; r <= rows; ++r)
            group.rows.push_back(ExecPointRow{r, {}});
        layout.groups = {group};
        model.StartPointWalk();
    }
    ModuleLayoutData layout;
    LayoutModel model;
};

TEST(ManualWalkDesignation, AStepDesignatesAParallelGroupOrAsksWhichLedIsLit)
{
    using Kind = LayoutModel::LedChoice::Kind;
    // cell design, walking colour -> what a step on cell 0 does
    const struct { const char* name; std::vector<CellLed> leds; int colour; Kind kind; uint16_t group; } cases[] = {
        {"one red LED", {Led(0, 0, 0, 8, 8), Led(1, 1, 0, 40, 40)}, 0, Kind::Parallel, 0},
        {"no blue LED", {Led(0, 0, 0, 8, 8), Led(1, 1, 0, 40, 40)}, 2, Kind::Nothing, 0},
        {"two red LEDs in parallel group 3", {Led(0, 0, 3, 8, 8), Led(1, 0, 3, 40, 40)}, 0, Kind::Parallel, 3},
        {"two red LEDs not in parallel", {Led(0, 0, 0, 8, 8), Led(1, 0, 0, 40, 40)}, 0, Kind::Ask, 0},
        {"red LEDs in two parallel groups", {Led(0, 0, 1, 8, 8), Led(1, 0, 2, 40, 40)}, 0, Kind::Ask, 0},
    };
    for (const auto& c : cases) {
        Walk walk(c.leds);
        const LayoutModel::LedChoice choice = walk.model.ChooseLed(0, c.colour);
        EXPECT_EQ(choice.kind, c.kind) << c.name;
        EXPECT_EQ(choice.parallelGroup, c.group) << c.name;
    }
    Walk outside({Led(0, 0, 0, 8, 8)});
    outside.layout.cells[0].inWorkArea = 0;
    EXPECT_EQ(outside.model.ChooseLed(0, 0).kind, Kind::Nothing) << "a cell outside the work area";
    Walk walked({Led(0, 0, 0, 8, 8)});
    walked.layout.cells[0].leds[0].dim = 0;
    EXPECT_EQ(walked.model.ChooseLed(0, 0).kind, Kind::Nothing) << "its LED is walked already";
}

TEST(ManualWalkDesignation, TheRecordedPointNamesTheWalkedLedAndTheCursorRunsToTheEnd)
{
    Walk walk({Led(0, 1, 0, 0, 0), Led(1, 0, 3, 8, 8), Led(2, 0, 3, 40, 40), Led(3, 0, 0, 24, 24)}, 4, 2, 2);
    ModuleLayoutData& layout = walk.layout;
    using Step = LayoutModel::PointStep;
    // Parallel group 3: both of its red LEDs light, the first is the walked one.
    EXPECT_EQ(walk.model.RecordPointStep(1, 0, 3, std::nullopt), Step::Recorded);
    const auto& leds = layout.cells[1].leds;
    EXPECT_EQ((std::array{leds[0].dim, leds[1].dim, leds[2].dim, leds[3].dim}), (std::array<uint16_t, 4>{1, 0, 0, 1}));
    EXPECT_TRUE(layout.cells[1].ownPicture);
    const ExecPoint& first = layout.groups[0].rows[0].points.at(0);
    EXPECT_EQ((std::array{int(first.column), int(first.row), int(first.colour), int(first.channel),
                          int(first.reserved), int(first.variant), int(first.rowValue), int(first.positionInRow)}),
              (std::array{1, 0, 0, 1, 3, 2, 1, 1}));

    // Chosen in the popup (group 0): only the LED of that index.
    EXPECT_EQ(walk.model.RecordPointStep(2, 0, 0, uint16_t{3}), Step::RowDone);
    EXPECT_EQ(layout.cells[2].leds[3].dim, 0);
    EXPECT_EQ(layout.cells[2].leds[1].dim, 1);
    EXPECT_EQ(layout.groups[0].rows[0].points.at(1).channel, 3);
    EXPECT_EQ(layout.groups[0].rows[0].points.at(1).positionInRow, 2);
    EXPECT_EQ(walk.model.Cursor().row, 1u) << "the first row is full";

    EXPECT_EQ(walk.model.RecordPointStep(0, 2, 0, std::nullopt), Step::Nothing) << "no blue LED: nothing recorded";
    EXPECT_EQ(walk.model.RecordPointStep(0, 1, 0, std::nullopt), Step::Recorded);
    EXPECT_FALSE(layout.walkFinished);
    EXPECT_EQ(walk.model.RecordPointStep(3, 1, 0, std::nullopt), Step::WalkFinished);
    EXPECT_TRUE(layout.walkFinished);
    EXPECT_TRUE(walk.model.CursorAtEnd());
    EXPECT_EQ(layout.groups[0].rows[1].points.at(1).rowValue, 2);
    EXPECT_EQ(walk.model.RecordPointStep(1, 1, 0, std::nullopt), Step::Nothing) << "after the end";
}

TEST(ParallelLEDSelectedCtrl, ShowsTheUnwalkedLedsOfTheColourAroundTheCursorAndTakesTheOneClicked)
{
    std::vector<CellLed> leds = {Led(0, 0, 0, 8, 8), Led(1, 0, 0, 16, 16), Led(2, 1, 0, 40, 8), Led(3, 0, 0, 40, 40)};
    for (CellLed& led : leds)
        led.dim = 1;
    leds[3].dim = 0;  // walked already
    ParallelLEDSelectedCtrl popup(QImage(), leds, 0, QPoint(500, 300));
    EXPECT_EQ(popup.geometry(), QRect(QPoint(372, 172), QPoint(627, 427)));
    EXPECT_EQ(popup.Candidates(), (std::vector<size_t>{0, 1}));
    const QImage& shown = popup.Picture();
    EXPECT_EQ(shown.size(), QSize(256, 256));
    EXPECT_EQ(shown.pixel(8 * 4 + 30, 8 * 4 + 4), 0xFFFF0000) << "a candidate, four times enlarged";
    EXPECT_EQ(shown.pixel(40 * 4 + 30, 8 * 4 + 30), 0xFF333333) << "the green LED is not drawn";
    EXPECT_EQ(shown.pixel(40 * 4 + 30, 40 * 4 + 30), 0xFF333333) << "nor the walked one";

    popup.show();
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(40 * 4 + 30, 8 * 4 + 30));
    EXPECT_FALSE(popup.Selected()) << "a click beside the candidates";
    EXPECT_EQ(popup.result(), QDialog::Rejected);
    QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(16 * 4 + 10, 16 * 4 + 10));  // where 0 and 1 overlap
    ASSERT_TRUE(popup.Selected());
    EXPECT_EQ(popup.Selected()->indexInCell, 1) << "the later of two overlapping LEDs";
    EXPECT_EQ(popup.result(), QDialog::Accepted);

    // Each LED is drawn as its lamp's picture; one whose lamp has none, in its colour.
    QImage lamp(8, 8, QImage::Format_RGB32);
    lamp.fill(QColor(0x10, 0x20, 0xF0));
    leds[1].lampId = 7;
    leds[0].lampId = 9;
    const ParallelLEDSelectedCtrl pictured(QImage(), leds, 0, QPoint(500, 300), nullptr, {{7, lamp}});
    EXPECT_EQ(pictured.Picture().pixel(16 * 4 + 10, 16 * 4 + 10), 0xFF1020F0) << "the lamp's picture, enlarged";
    EXPECT_EQ(pictured.Picture().pixel(8 * 4 + 30, 8 * 4 + 4), 0xFFFF0000) << "no picture for lamp 9";

    ParallelLEDSelectedCtrl escaped(QImage(), leds, 0, QPoint(500, 300));
    escaped.show();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
    EXPECT_FALSE(escaped.Selected());
}

TEST(ManualWalkKey, TheSpaceKeyWalksTheLitLedAndWaitsForTheHardwareBetweenSteps)
{
    // What the walking-point worker sent; it outlives the canvas.
    std::mutex lock;
    std::vector<std::vector<uint8_t>> sent;
    ModuleDocument doc;
    doc.info.width = 2;
    doc.info.height = 1;
    doc.info.scans = 1;
    for (auto& list : doc.layout.variants)
        list = {Led(0, 0, 0, 8, 8), Led(1, 0, 0, 40, 40)};  // two red LEDs not in parallel
    doc.layout.BuildCells(2, 1);
    for (LayoutCell& cell : doc.layout.cells)
        cell.inWorkArea = 1;
    CLedLayoutCtrl canvas(doc);
    canvas.resize(300, 200);
    canvas.Refresh();
    canvas.Model().ApplyPixelDecomposition(0, 0, 0);
    doc.layout.groups = {ExecPointGroup{2, 0, 2, 0, {ExecPointRow{1, {}}}}};  // the hardware's one channel
    canvas.Model().StartPointWalk();
    canvas.SetWalkPointTransport([&](const std::vector<uint8_t>& bytes) {
        std::lock_guard<std::mutex> guard(lock);
        sent.push_back(bytes);
        return true;
    });
    QStringList told;
    canvas.SetMessageSink([&told](const QString& text) { told << text; });
    std::vector<std::vector<size_t>> offered;
    QPoint choose;  // where the user clicks in the popup
    canvas.SetDialogRunner([&](QDialog& dialog) {
        auto& popup = static_cast<ParallelLEDSelectedCtrl&>(dialog);
        offered.push_back(popup.Candidates());
        popup.ChooseAt(choose);
        return popup.result();
    });
    canvas.EnterManualWalkingMode(true);
    canvas.SetMode(layoutcommand::ToolMode::WalkRed);
    const LayoutViewport& view = canvas.Viewport();
    auto waitForHardware = [&] {
        return QTest::qWaitFor([&] { return !canvas.WalkingPointWorkerRunning(); }, 5000);
    };

    QTest::mouseClick(&canvas, Qt::LeftButton, {}, view.ToWindow(view.CellRect(0, 0).center()));
    QTest::keyClick(&canvas, Qt::Key_Space);
    EXPECT_EQ(told, QStringList{QStringLiteral("正在执行硬件走点数据...")}) << "the first point is not lit yet";
    ASSERT_TRUE(canvas.StartWalkingPointWorker(0));
    ASSERT_TRUE(waitForHardware());
    ASSERT_FALSE(canvas.HardwareBusy());

    choose = QPoint(40 * 4 + 8, 40 * 4 + 8);  // the second red LED
    QTest::keyClick(&canvas, Qt::Key_Space);
    ASSERT_EQ(offered, (std::vector<std::vector<size_t>>{{0, 1}}));
    EXPECT_TRUE(canvas.HardwareBusy()) << "the step waits for the hardware";
    const ExecPoint& point = doc.layout.groups[0].rows[0].points.at(0);
    EXPECT_EQ(point.channel, 1);
    // The walked cell shows the chosen LED lit and the other one dimmed.
    const QImage shown = canvas.grab().toImage();
    const QPoint cell = view.ToWindow(view.CellRect(0, 0).topLeft());
    EXPECT_EQ(shown.pixel(cell + QPoint(48, 48)), 0xFFFF0000);
    EXPECT_EQ(shown.pixel(cell + QPoint(16, 16)), 0xFF7F0000);
    ASSERT_TRUE(waitForHardware());
    EXPECT_FALSE(canvas.HardwareBusy());
    {
        std::lock_guard<std::mutex> guard(lock);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1][9], 2) << "point 2 lit for the next step";
    }

    // A click beside the LEDs in the popup records nothing and frees the key again.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, view.ToWindow(view.CellRect(1, 0).center()));
    choose = QPoint(250, 5);
    QTest::keyClick(&canvas, Qt::Key_Space);
    EXPECT_EQ(doc.layout.groups[0].rows[0].points.size(), 1u);
    EXPECT_FALSE(canvas.HardwareBusy());

    told.clear();
    choose = QPoint(8 * 4 + 8, 8 * 4 + 8);
    QTest::keyClick(&canvas, Qt::Key_Space);
    EXPECT_TRUE(doc.layout.walkFinished);
    EXPECT_EQ(told, QStringList{QStringLiteral("走点完毕")});
    ASSERT_TRUE(waitForHardware());
    EXPECT_EQ(canvas.Flags().finished, true);
    QTest::keyClick(&canvas, Qt::Key_Space);
    EXPECT_EQ(told, (QStringList{QStringLiteral("走点完毕"), QStringLiteral("走点完毕")}));
    EXPECT_FALSE(canvas.BlinkTimerActive()) << "the end of the walk stops the blink";
}

}  // namespace
