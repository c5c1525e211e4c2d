// The LED layout canvas as a user sees it: a small module painted at three zoom
// levels (LEDs, background, the grey outline of cells outside the work area, the red
// frame of the current cell, dimmed walked cells), one cell repainted alone, and
// the manual walk done with clicks and arrow keys on the widget.

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/layout/LayoutModel.h"
#include "Tesmara/layout/LayoutPainter.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/WalkStatusBar.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace tesmara;

namespace {

// The alpha byte is written out because QImage::pixel returns 0xFF there for an RGB32 image.
// Without it no comparison would match.
constexpr QRgb kBackground = 0xFF333333;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;

// LEDs are 16 pixels square and placed by their top left corner, so one at (8, 8) has its centre
// at (16, 16). The tests sample at that centre.
CellLed Led(uint16_t colour, uint16_t x, uint16_t y)
{
    CellLed led;
    led.colour = colour;
    led.x = x;
    led.y = y;
    led.width = led.height = 16;
    return led;
}

// A 4 x 3 module: a red LED at (8, 8) and a green one at (40, 40) of every cell;
// cell (1, 0) outside the work area, cell (3, 2) walked with dimmed LEDs.
ModuleDocument SmallModule(uint16_t columns = 4, uint16_t rows = 3)
{
    ModuleDocument doc;
    doc.info.width = columns;
    doc.info.height = rows;
    doc.info.scans = 1;
    for (auto& list : doc.layout.variants)
        list = {Led(0, 8, 8), Led(1, 40, 40)};
    doc.layout.BuildCells(columns, rows);
    // All cells start inside the work area. Taking cell (1, 0) out and dimming cell (3, 2) is left
    // to the zoom test, so the other tests get a uniform module.
    for (LayoutCell& cell : doc.layout.cells)
        cell.inWorkArea = 1;
    return doc;
}

struct Picture {
    // The image is filled with magenta, a colour no test expects, so a place the painter missed
    // cannot pass for background.
    explicit Picture(const LayoutViewport& view) : image(view.Window(), QImage::Format_RGB32)
    {
        image.fill(Qt::magenta);
    }
    // The pixel at (u, v) of the 64-pixel design space of a cell.
    QRgb At(const LayoutViewport& view, int column, int row, int u, int v) const
    {
        // Design coordinates are scaled in whole numbers. At a pitch of 7 the points 16, 32 and 48
        // become 1, 3 and 5, which still hit the red LED, the gap and the green LED.
        const QPoint at = view.ToWindow(view.CellRect(column, row).topLeft()) +
                          QPoint(u * view.PitchX() / 64, v * view.PitchY() / 64);
        return image.pixel(at);
    }
    QImage image;
};

TEST(LayoutCanvas, ASmallModuleShowsItsLedsFramesAndOutlinesAtThreeZoomLevels)
{
    ModuleDocument doc = SmallModule();
    LayoutModel model(doc.layout, 4, 3);
    model.SetInWorkArea(1, 0, false);
    LayoutCell& walked = doc.layout.cells[*model.CellAt(3, 2)];
    walked.ownPicture = 1;
    for (CellLed& led : walked.leds)
        led.dim = 1;
    model.SelectCell(2, 1);
    LayoutPainter painter(doc.layout);
    painter.RebuildTiles();

    LayoutViewport view(4, 3);
    view.Resize({400, 300});
    // Each ZoomOut adds 0.5 to the divisor, and the view is kept from one round to the next. The
    // list must therefore rise: 16 steps give 9.0, and 64 / 9 is cut to 7.
    for (int zoomOuts : {0, 2, 16}) {  // divisors 1.0, 2.0 and 9.0: pitches 64, 32 and 7
        while (view.ZoomDivisor() < 1.0 + zoomOuts * 0.5)
            view.ZoomOut();
        SCOPED_TRACE(view.PitchX());
        Picture picture(view);
        {
            // The block ends the QPainter before the image is saved or read.
            QPainter p(&picture.image);
            painter.PaintWindow(p, view, model.CurrentCell());
        }
        if (zoomOuts == 0)
            picture.image.save(QString::fromStdString(testing::TempDir()) + "/layout-canvas-64.png");
        EXPECT_EQ(picture.image.pixel(4, 4), 0xFFCCCCCC) << "the ruler corner";
        const QPoint cell00 = view.ToWindow(view.CellRect(0, 0).topLeft());
        EXPECT_EQ(picture.image.pixel(cell00.x() + view.PitchX() / 2, 11), 0xFFCCCCCC) << "the top ruler";
        EXPECT_EQ(picture.image.pixel(cell00 - QPoint(5, 5)), kBackground) << "the margin around the module";
        // The sampled cells leave out the three special ones: (1, 0) outside the work area, (3, 2)
        // dimmed and (2, 1) with the frame of the current cell.
        for (auto [c, r] : {std::pair{0, 0}, {2, 0}, {0, 2}, {3, 1}}) {
            EXPECT_EQ(picture.At(view, c, r, 16, 16), kRed) << c << "," << r;
            EXPECT_EQ(picture.At(view, c, r, 48, 48), kGreen) << c << "," << r;
            EXPECT_EQ(picture.At(view, c, r, 32, 32), kBackground) << "between the LEDs";
        }
        EXPECT_EQ(picture.At(view, 1, 0, 16, 16), kBackground) << "no LEDs outside the work area";
        EXPECT_EQ(picture.At(view, 1, 0, 32, 0), 0xFF808080) << "but a grey outline";
        // Dimming halves the colour: 255 becomes 127, which is 0x7F.
        EXPECT_EQ(picture.At(view, 3, 2, 16, 16), 0xFF7F0000) << "the walked cell is dimmed";
        // The red frame 2 pixels inside the current cell, where other cells show background.
        const QPoint frame = view.ToWindow(view.CellRect(2, 1).topLeft()) + QPoint(2, view.PitchY() / 2);
        EXPECT_EQ(picture.image.pixel(frame), kRed);
        // The same spot is taken two columns to the left, in cell (0, 1). It shows background, so
        // the red above belongs to the frame and not to something every cell has there.
        EXPECT_EQ(picture.image.pixel(frame + view.CellRect(0, 1).topLeft() - view.CellRect(2, 1).topLeft()),
                  kBackground);
    }
}

TEST(LayoutCanvas, ScrollingShowsAnotherPartAndTheRestIsNotPainted)
{
    ModuleDocument doc = SmallModule(40, 30);
    LayoutPainter painter(doc.layout);
    painter.RebuildTiles();
    LayoutViewport view(40, 30);
    view.Resize({300, 200});
    // The module starts at 1000 in the view's own coordinates and cells are 64 pixels wide, so
    // column 10 begins at 1640. In the window it appears right of the 16-pixel ruler.
    view.SetHorizontalOffset(1000 + 10 * 64);  // column 10 at the left edge of the view
    view.SetVerticalOffset(1000 + 5 * 64);     // row 5 at the top
    Picture picture(view);
    QPainter p(&picture.image);
    painter.PaintWindow(p, view, std::nullopt);
    p.end();
    EXPECT_EQ(picture.image.pixel(16 + 16, 16 + 16), kRed) << "column 10, row 5 begins right of the rulers";
    EXPECT_EQ(view.CellAtWindow({16 + 16, 16 + 16}), QPoint(10, 5));
    // 16 for the ruler, 64 for column 10 and 48 to the LED's centre give x = 128, the green LED of
    // column 11.
    EXPECT_EQ(picture.image.pixel(16 + 64 + 48, 16 + 48), kGreen) << "column 11";
}

TEST(LayoutCanvas, RepaintingTheCurrentCellLeavesTheOtherCellsAsTheyWere)
{
    ModuleDocument doc = SmallModule();
    LayoutModel model(doc.layout, 4, 3);
    LayoutPainter painter(doc.layout);
    painter.RebuildTiles();
    LayoutViewport view(4, 3);
    view.Resize({400, 300});
    Picture picture(view);
    QPainter p(&picture.image);
    painter.PaintWindow(p, view, std::nullopt);
    // The model changes after the window was painted. If PaintCell drew more than its own cell,
    // the LEDs of cell (3, 0) would vanish from the picture.
    model.SetInWorkArea(3, 0, false);  // not painted yet
    model.SelectCell(0, 0);
    painter.PaintCell(p, view, *model.CurrentCell(), true);
    p.end();
    EXPECT_EQ(picture.At(view, 3, 0, 16, 16), kRed) << "another cell keeps its old picture";
    EXPECT_EQ(picture.image.pixel(view.ToWindow(view.CellRect(0, 0).topLeft()) + QPoint(2, 32)), kRed)
        << "the current cell shows its frame";
}

TEST(LayoutCanvas, ClicksAndArrowKeysWalkTheFirstPassAndEndInAGeneratedWalk)
{
    ModuleDocument doc = SmallModule(4, 2);
    doc.info.scans = 2;
    CLedLayoutCtrl canvas(doc);
    canvas.resize(400, 300);
    canvas.Refresh();
    std::vector<uint16_t> lit;
    // The callback stands in for the hardware and records which point it is told to light.
    // Returning true lets the walk go on.
    canvas.StartManualWalk([&lit](uint16_t n) {
        lit.push_back(n);
        return true;
    });
    QStringList messages;
    canvas.SetMessageSink([&messages](const QString& text) { messages << text; });
    int changes = 0;
    canvas.SetChangeSink([&changes] { ++changes; });
    // The viewport is asked anew on every call, so the position stays right if the canvas scrolls
    // or zooms between clicks.
    auto centre = [&canvas](int c, int r) {
        const LayoutViewport& view = canvas.Viewport();
        return view.ToWindow(view.CellRect(c, r).center());
    };

    // The click takes the first of four columns and three Right keys take the others, which
    // completes the pass along the top edge in four steps.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, centre(0, 0));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&canvas, Qt::Key_Right);
    // Each step lights the point to be found next; after the pass, point 1 of the next pass.
    EXPECT_EQ(lit, (std::vector<uint16_t>{2, 3, 4, 1}));
    EXPECT_EQ(changes, 4);
    ASSERT_TRUE(doc.layout.walkFinished) << "the pass along the top edge generates the walk";
    ASSERT_EQ(doc.layout.groups.size(), 2u) << "a red and a green channel";
    const ExecPointRow& second = doc.layout.groups[1].rows.at(1);
    // The pass ended in column 3 of the top row, and the generated second row starts in the cell
    // right beneath it. Colour 1 marks the green channel.
    EXPECT_EQ(second.points.front().column, 3);
    EXPECT_EQ(second.points.front().row, 1);
    EXPECT_EQ(second.points.front().colour, 1);

    QTest::mouseClick(&canvas, Qt::LeftButton, {}, centre(0, 1));  // a row start
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, centre(1, 1));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages[0].isEmpty());
    // A text starting with IDS_ would be the bare key of a message whose translation was not
    // found.
    EXPECT_FALSE(messages[0].startsWith(QStringLiteral("IDS_")));

    const QImage shown = canvas.grab().toImage();
    const LayoutViewport& view = canvas.Viewport();
    EXPECT_EQ(shown.pixel(view.ToWindow(view.CellRect(1, 1).topLeft()) + QPoint(2, 32)), kRed)
        << "the cell clicked last is framed";
    EXPECT_NE(shown.pixel(view.ToWindow(view.CellRect(3, 0).topLeft()) + QPoint(2, 32)), kRed);
}

TEST(LayoutCanvas, ControlWheelZoomsAndTheWheelScrolls)
{
    ModuleDocument doc = SmallModule(40, 30);
    CLedLayoutCtrl canvas(doc);
    canvas.resize(400, 300);
    canvas.Refresh();
    const auto wheel = [&canvas](int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The event is sent straight to the widget and handled before sendEvent returns, so the
        // offset can be read right after each turn.
        QWheelEvent event(QPointF(100, 100), canvas.mapToGlobal(QPointF(100, 100)), {}, {0, delta}, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&canvas, &event);
    };
    const int top = canvas.Viewport().VerticalOffset();
    ASSERT_GT(top, 20) << "the module is shown centred, with room above";
    // Every turn moves the view 5 pixels, not a cell, whatever its size.
    const struct {
        // The moves add up from row to row, so each value is the distance from the start and not
        // from the turn before. Only the sign of the turn counts: -240 and -1 both move the view
        // by 5.
        int delta;
        int moved;  // from the first offset
    } turns[] = {{120, -5}, {-120, 0}, {-240, 5}, {-1, 10}, {360, 5}, {120, 0}};
    for (const auto& t : turns) {
        wheel(t.delta);
        EXPECT_EQ(canvas.Viewport().VerticalOffset(), top + t.moved) << "after a turn of " << t.delta;
    }
    wheel(-120, Qt::ControlModifier);
    // The divisor goes from 1.0 to 1.5, and 64 / 1.5 is cut to 42. The next turn is three times as
    // large but still takes one step, to 64 / 2 = 32.
    EXPECT_EQ(canvas.CellPixels(), 42) << "Control and a backward turn make the cells smaller";
    wheel(-360, Qt::ControlModifier);
    EXPECT_EQ(canvas.CellPixels(), 32) << "one step for one turn";
}

TEST(LayoutCanvas, DecompositionLinesRunFromEachLedToItsNeighboursInTheVariantsTheChoiceNames)
{
    ModuleDocument doc = SmallModule(2, 2);  // red LED centre at (16, 16), green at (48, 48)
    LayoutViewport view(2, 2);
    view.Resize({300, 300});
    auto segments = [&](int column, int row, int colour, uint32_t choice) {
        // Cells are stored column by column, so with two rows a cell's index is column * 2 + row.
        const LayoutCell& cell = doc.layout.cells[size_t(column) * 2 + size_t(row)];
        return LayoutPainter::DecompositionSegments(doc.layout, view, cell, colour, choice);
    };
    // The module's origin lies at 1000 and the red LED's centre 16 further on. As the table shows,
    // choices 1 to 4 give one line in two diagonal cells, 5 to 8 a square in one cell, and 0 and 9
    // nothing.
    const QPoint a(1000 + 16, 1000 + 16);  // red of cell (0, 0)
    // choice -> the cells (variant 1 (0,0), 2 (1,0), 3 (0,1), 4 (1,1)) with lines, lines per LED
    const struct { uint32_t choice; std::array<int, 4> perCell; } cases[] = {
        {0, {0, 0, 0, 0}}, {1, {1, 0, 0, 1}}, {2, {0, 1, 1, 0}}, {3, {1, 0, 0, 1}}, {4, {0, 1, 1, 0}},
        {5, {4, 0, 0, 0}}, {6, {0, 4, 0, 0}}, {7, {0, 0, 4, 0}}, {8, {0, 0, 0, 4}}, {9, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const int cells[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(segments(cells[i][0], cells[i][1], 0, c.choice).size(), size_t(c.perCell[i]))
                << "choice " << c.choice << " cell " << i;
    }
    EXPECT_EQ(segments(0, 0, 0, 1), std::vector<QLine>{QLine(a, a + QPoint(64, 0))});
    EXPECT_EQ(segments(0, 0, 0, 3), std::vector<QLine>{QLine(a, a + QPoint(0, 64))});
    // The square joins the LED with its right, lower and diagonal neighbours. Vectors compare in
    // order, so the sequence of the four lines is part of the check.
    const std::vector<QLine> square = {QLine(a, a + QPoint(64, 0)), QLine(a, a + QPoint(0, 64)),
                                       QLine(a + QPoint(64, 0), a + QPoint(64, 64)),
                                       QLine(a + QPoint(0, 64), a + QPoint(64, 64))};
    EXPECT_EQ(segments(0, 0, 0, 5), square);
    view.ZoomOut();
    view.ZoomOut();  // divisor 2: LED centres and cells at half size
    // At divisor 2 the green centre moves from 48 to 24 and a cell is 32 pixels wide. The helper
    // holds the view by reference and so sees the new zoom.
    const QPoint half(1000 + 24, 1000 + 24);  // green of cell (0, 0)
    EXPECT_EQ(segments(0, 0, 1, 1), std::vector<QLine>{QLine(half, half + QPoint(32, 0))});

    // In the red view with choice 5 the square shows white over the neighbouring cells;
    // the green LEDs are gone.
    doc.layout.decomposition = {5, 0, 0};
    LayoutPainter painter(doc.layout);
    view = LayoutViewport(2, 2);
    view.Resize({300, 300});
    for (bool single : {false, true}) {
        painter.SetSingleColour(single ? std::optional<int>(0) : std::nullopt, 5);
        Picture picture(view);
        QPainter p(&picture.image);
        painter.PaintWindow(p, view, std::nullopt);
        p.end();
        // This point is at (16, 48) inside cell (1, 0), where neither LED reaches. White there can
        // only come from the line.
        const QPoint midRight = view.ToWindow(a + QPoint(64, 32));  // on R-D, inside cell (1, 0)
        EXPECT_EQ(picture.image.pixel(midRight) == 0xFFFFFFFF, single);
        EXPECT_EQ(picture.At(view, 0, 0, 48, 48) == kGreen, !single);
        // The red LED covers 8 to 24 both ways and the lines run through 16, so (10, 20) is inside
        // the LED but off the lines.
        EXPECT_EQ(picture.At(view, 0, 0, 10, 20), kRed) << "beside the line through its centre";
    }

    // An LED three pixels wide has its centre at 1.5; at divisor 1.5 that is one
    // window pixel in (its integer half-width would start the line at 0).
    view = LayoutViewport(2, 2);
    view.Resize({300, 300});
    view.ZoomOut();
    ASSERT_EQ(view.ZoomDivisor(), 1.5);
    // Only the variant's list is changed and the cells are not rebuilt. The expected line
    // therefore also shows that the segments are computed from the variants.
    for (CellLed& led : doc.layout.variants[0])
        if (led.colour == 0)
            led.x = 0, led.y = 0, led.width = 3, led.height = 3;
    const QPoint corner = view.CellRect(0, 0).topLeft() + QPoint(1, 1);
    EXPECT_EQ(segments(0, 0, 0, 3), std::vector<QLine>{QLine(corner, corner + QPoint(0, view.CellRect(0, 0).height()))});
}

TEST(WalkStatusBar, ShowsItsValuesAndRedrawsOnlyOnAChange)
{
    WalkStatusBar bar;
    EXPECT_TRUE(bar.SelectedText().endsWith(QStringLiteral("-1,-1")));
    EXPECT_TRUE(bar.CursorText().endsWith(QStringLiteral("-1,-1")));
    EXPECT_FALSE(bar.StatusText().isEmpty());
    EXPECT_FALSE(bar.StatusText().startsWith(QStringLiteral("IDS_")));
    // setter call -> refreshes so far
    bar.SetSelectedCell(3, 2);
    EXPECT_EQ(bar.Refreshes(), 1);
    bar.SetSelectedCell(3, 2);
    // These are the values a new bar already holds: no cursor cell, and group, row and position 0.
    // Setting them again must not count as a change.
    bar.SetCursorCell(-1, -1);
    bar.SetGroup(0);
    bar.SetRow(0);
    bar.SetRowPosition(0);
    bar.SetStatusText(bar.StatusText());
    EXPECT_EQ(bar.Refreshes(), 1) << "no value changed";
    bar.SetRowPosition(4);
    bar.SetStatusText(QStringLiteral("x"));
    bar.SetStatusText(QStringLiteral("X"));
    // The count goes from 1 to 4 through the new row position, the text x and the text X.
    EXPECT_EQ(bar.Refreshes(), 4) << "texts compare case-sensitively";
    EXPECT_TRUE(bar.SelectedText().endsWith(QStringLiteral("3,2")));
    EXPECT_TRUE(bar.WalkText().endsWith(QStringLiteral("4")));
}

TEST(WalkStatusBar, TheCanvasReportsTheCellsAndTheWalk)
{
    ModuleDocument doc = SmallModule();
    CLedLayoutCtrl canvas(doc);
    canvas.resize(400, 300);
    canvas.Refresh();
    WalkStatusBar bar;
    canvas.SetStatusBar(&bar);
    const LayoutViewport& view = canvas.Viewport();
    auto moveTo = [&canvas](QPoint at) {
        // The event is built and sent by hand with no button down, so the test depends neither on
        // the real pointer nor on mouse tracking.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), canvas.mapToGlobal(QPointF(at)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &move);
    };
    moveTo(view.ToWindow(view.CellRect(2, 1).center()));
    // The canvas counts cells from 0 but reports them from 1, so cell (2, 1) is shown as 3,2. The
    // bar itself shows whatever numbers it is given.
    EXPECT_TRUE(bar.CursorText().endsWith(QStringLiteral("3,2"))) << bar.CursorText().toStdString();
    moveTo(QPoint(5, 5));
    EXPECT_TRUE(bar.CursorText().endsWith(QStringLiteral("-1,-1"))) << "over the ruler";
    // An empty callback is allowed: the walk then runs without anything being lit. The status text
    // is read after the start, so the later difference comes from the click.
    canvas.StartManualWalk({});
    const QString before = bar.StatusText();
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, view.ToWindow(view.CellRect(1, 0).center()));
    EXPECT_TRUE(bar.SelectedText().endsWith(QStringLiteral("2,1")));
    EXPECT_TRUE(bar.WalkText().endsWith(QStringLiteral("1"))) << "the first point of the row";
    EXPECT_NE(bar.StatusText(), before);
}

}  // namespace
