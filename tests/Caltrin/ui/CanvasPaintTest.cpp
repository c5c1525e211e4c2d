// What the box canvas shows: module bodies, check errors, connection lines and the
// selection, at known pixels of the view.

#include "BoxFixtures.h"

#include "Caltrin/ui/CBoxDesignCtrl.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

namespace {

// Each test draws the canvas and compares exact colours at pixels worked out from the LED
// positions, 16 pixels a LED at the starting zoom. Most tests render the bare view into an image
// through Canvas, so (0, 0) is the first LED's corner. The last test uses a control in a shown
// window, where the rulers move the view to (16, 16) and the prepared pictures must exist before
// anything is drawn. The layout is shared with the control, so a change made to it shows at the
// next drawing.
const QColor kBackground(0x33, 0x33, 0x33);
const QColor kBody(0x4A, 0x6F, 0xA5);

// Counts exact matches, so blended pixels at the edges of letters are left out. QRect's bottom()
// and right() are the last row and column inside, hence the <= in both loops.
int Count(const QImage& image, const QRect& area, const QColor& colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}

PlacedModuleRecord Module(int16_t width, int16_t height)
{
    PlacedModuleRecord m = SampleModule(0, 0);
    m.width = width;
    m.height = height;
    m.inX = 0;
    m.inY = 0;
    // Plug positions are in quarters of a LED. For a width of 8 LEDs this gives 24, which is 6
    // LEDs from the left.
    m.outX = static_cast<int16_t>(width * 4 - 8);
    m.outY = static_cast<int16_t>(height * 4 - 8);
    return m;
}

struct Canvas {
    BoxLayout layout;
    CBoxDesignCtrl ctrl;
    // Shows 20 x 15 LEDs at the starting zoom.
    QImage view{320, 240, QImage::Format_RGB32};
    Canvas()
    {
        ctrl.SetLayout(&layout);
        // The view's size must match the image it is rendered into.
        ctrl.View().SetViewSize(view.width(), view.height());
    }
    void Render() { ctrl.RenderView(view); }
};

}  // namespace

TEST(CanvasPaintTest, ACheckErrorIsAColouredBlockWithItsTextOnlyWhenLabelsAreShown)
{
    const struct {
        uint16_t kind;
        QColor fill;
    } cases[] = {{1, QColor(0xFF, 0xAA, 0xAA)}, {2, QColor(0xFF, 0xBB, 0xBB)}, {3, QColor(0xFF, 0xC0, 0xCC)},
                 {4, QColor(0xFF, 0x00, 0x00)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Canvas canvas;
        canvas.layout.AddModule(Module(8, 4), {}, 1, 1);
        canvas.layout.Modules()[0].checkError = c.kind;
        // LED (1, 1) with 8 x 4 LEDs, in pixels.
        const QRect body(16, 16, 128, 64);
        canvas.Render();
        // Close to the lower right corner, clear of the text.
        EXPECT_EQ(canvas.view.pixelColor(16 + 120, 16 + 60), c.fill);
        EXPECT_GT(Count(canvas.view, body, QColor(0xFF, 0xD7, 0x00)), 0) << "the error text";
        // Labels start out shown, so one toggle turns them off.
        canvas.ctrl.ToggleLabels();
        canvas.Render();
        EXPECT_EQ(Count(canvas.view, body, QColor(0xFF, 0xD7, 0x00)), 0) << "no text with labels off";
        EXPECT_EQ(Count(canvas.view, body, kBody), 0) << "the block replaces the module's picture";
    }
}

TEST(CanvasPaintTest, ModulesAreDrawnWhereTheyLieInTheScrolledView)
{
    Canvas canvas;
    // With the labels off, no text can cover the pixels checked below.
    canvas.ctrl.ToggleLabels();
    canvas.layout.AddModule(Module(8, 4), {}, 0, 0);
    // 100 LEDs are 1600 pixels, far beyond the 320 of the view.
    canvas.layout.AddModule(Module(8, 4), {}, 100, 0);  // far right of the view
    canvas.Render();
    EXPECT_EQ(canvas.view.pixelColor(60, 30), kBody);
    EXPECT_EQ(canvas.view.pixelColor(200, 30), kBackground);
    EXPECT_EQ(canvas.view.pixelColor(60, 100), kBackground);

    // Scrolled by 5 LEDs: the first module shows its right part at the view's edge.
    canvas.ctrl.View().ScrollHorizontalTo(5 * 16);
    canvas.Render();
    EXPECT_EQ(canvas.view.pixelColor(30, 30), kBody);
    EXPECT_EQ(canvas.view.pixelColor(60, 30), kBackground) << "3 LEDs of it are left in view";
}

TEST(CanvasPaintTest, ConnectionLinesAndTheSelectionShowInTheirColours)
{
    Canvas canvas;
    canvas.ctrl.ToggleLabels();
    canvas.layout.AddModule(Module(4, 2), {}, 0, 0);
    canvas.layout.AddModule(Module(4, 2), {}, 10, 0);
    // A line along y = 5 LEDs (80 px), well below both modules, then up into the
    // second module's body at x = 12 LEDs.
    ASSERT_EQ(canvas.layout.Connect(1, 2, {{4.0, 5.0}, {12.0, 5.0}, {12.0, 1.0}}), 1);
    canvas.Render();
    EXPECT_EQ(canvas.view.pixelColor(130, 80), QColor(0xCC, 0xCC, 0xCC));
    // The last leg runs at 12 * 16 = 192 from y = 80 up to 16, and the body ends at 32, so y = 24
    // shows the line drawn over the module.
    EXPECT_EQ(canvas.view.pixelColor(192, 24), QColor(0xCC, 0xCC, 0xCC)) << "the line's end over the module";
    EXPECT_EQ(canvas.view.pixelColor(130, 90), kBackground);

    // The point is in view pixels, on the long level part of the line.
    ASSERT_TRUE(canvas.layout.SelectAt({130, 80}, 16, 4.0f));
    EXPECT_EQ(canvas.layout.SelectionKind(), BoxLayout::Selection::Line);
    canvas.Render();
    EXPECT_EQ(canvas.view.pixelColor(130, 80), QColor(0xFF, 0xD7, 0x00)) << "the selected line";

    canvas.layout.SelectModule(2);
    canvas.Render();
    // The module lies at the top of the canvas, so the frame is seen on the body's own first row.
    EXPECT_EQ(canvas.view.pixelColor(160 + 30, 0), QColor(0xFF, 0xD7, 0x00)) << "the selection frame's top edge";
    EXPECT_EQ(canvas.view.pixelColor(160 + 30, 16), kBody);
}

// The selected module wears a gold frame, and its label (when labels are shown) is
// red on white, over the grey label the others have.
TEST(CanvasPaintTest, TheSelectedModuleHasAGoldFrameAndARedLabelOnWhite)
{
    const QColor kGold(0xFF, 0xD7, 0x00), kWhite(0xFF, 0xFF, 0xFF), kRed(0xFF, 0, 0), kGrey(0xCC, 0xCC, 0xCC);
    Canvas canvas;
    canvas.layout.AddModule(Module(8, 4), {}, 2, 1);  // on the view from (32, 16) to (160, 80)
    const QRect label(32 + 12, 16, 48, 12);           // right of the plug's cross
    canvas.Render();
    EXPECT_GT(Count(canvas.view, label, kGrey), 0) << "a module's label";
    EXPECT_EQ(Count(canvas.view, label, kRed), 0);
    // One pixel left of the body; the same pixel turns gold once the module is selected.
    EXPECT_EQ(canvas.view.pixelColor(31, 50), kBackground);

    // Selects by the module's number, not by its index in the list.
    canvas.layout.SelectModule(canvas.layout.Modules()[0].number);
    ASSERT_EQ(canvas.layout.SelectionKind(), BoxLayout::Selection::Module);
    canvas.Render();
    // The body covers columns 32 to 159 and rows 16 to 79; these points lie one pixel outside it
    // on the left, right, bottom and top.
    for (const QPoint edge : {QPoint(31, 50), QPoint(160, 50), QPoint(100, 80), QPoint(100, 15)})
        EXPECT_EQ(canvas.view.pixelColor(edge), kGold) << edge.x() << "," << edge.y();
    EXPECT_GT(Count(canvas.view, label, kWhite), 0) << "the label's box";
    EXPECT_GT(Count(canvas.view, label, kRed), 0) << "the label's text";
    // The label of the selected module replaces the grey one completely.
    EXPECT_EQ(Count(canvas.view, label, kGrey), 0);
    EXPECT_EQ(canvas.view.pixelColor(100, 60), kBody) << "the module's body";
}

TEST(CanvasPaintTest, TheWindowShowsItsPicturesOnceTheyAreMadeWithRulersForTheZoom)
{
    QWidget window;
    BoxLayout layout;
    CBoxDesignCtrl ctrl(&window);
    ctrl.resize(400, 300);
    ctrl.SetLayout(&layout);
    ctrl.ToggleLabels();
    layout.AddModule(Module(8, 4), {}, 2, 1);
    window.show();
    // The module body at LED (4, 2), in the window: the view starts at (16, 16).
    const QPoint body(16 + 4 * 16, 16 + 2 * 16 + 8);

    // Showing the window does not make the pictures; CreateBuffers has to be called for that.
    ASSERT_FALSE(ctrl.HasBuffers());
    EXPECT_EQ(ctrl.grab().toImage().pixelColor(body), kBackground) << "no pictures, nothing drawn";

    ASSERT_EQ(ctrl.CreateBuffers(), 0);
    ASSERT_TRUE(ctrl.HasBuffers());
    // The rulers are made for the whole canvas: 65536 / 16 = 4096 LEDs across and 32768 / 16 =
    // 2048 down.
    EXPECT_EQ(ctrl.TopRuler().size(), QSize(65536, 16));
    EXPECT_EQ(ctrl.LeftRuler().size(), QSize(16, 32768));
    // Ruler ticks one LED (16 pixels) apart, a long one every five: tick 5 at 80.
    EXPECT_EQ(ctrl.TopRuler().pixelColor(80, 11), QColor(0, 0, 0));
    // Half a LED past the tick, where the ruler's plain ground shows.
    EXPECT_EQ(ctrl.TopRuler().pixelColor(88, 11), QColor(204, 204, 204));
    EXPECT_EQ(ctrl.LeftRuler().pixelColor(11, 80), QColor(0, 0, 0));
    // constBits() makes no copy, so an equal address afterwards means that the same picture is
    // still in use.
    const uchar* top = ctrl.TopRuler().constBits();
    EXPECT_EQ(ctrl.CreateBuffers(), 0);
    EXPECT_EQ(ctrl.TopRuler().constBits(), top) << "a picture that exists is kept";

    QImage shown = ctrl.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(204, 204, 204)) << "the corner";
    EXPECT_EQ(shown.pixelColor(body), kBody);
    EXPECT_EQ(shown.pixelColor(16 + 80, 11), QColor(0, 0, 0)) << "tick 5 of the top ruler";
    EXPECT_EQ(shown.pixelColor(11, 16 + 80), QColor(0, 0, 0)) << "tick 5 of the left ruler";

    // Scrolling copies the rulers from the scroll position; the view follows.
    for (QScrollBar* bar : ctrl.findChildren<QScrollBar*>())
        if (bar->orientation() == Qt::Horizontal)
            bar->setValue(40);
    ASSERT_EQ(ctrl.View().ScrollX(), 40);
    shown = ctrl.grab().toImage();
    EXPECT_EQ(shown.pixelColor(16 + 80 - 40, 11), QColor(0, 0, 0)) << "tick 5, 40 pixels left";
    EXPECT_EQ(shown.pixelColor(16 + 80, 11), QColor(204, 204, 204));
    EXPECT_EQ(shown.pixelColor(body - QPoint(40, 0)), kBody);
    // The right edge is at 16 + 160 - 40 = 136; the two checks look 2 pixels to either side of it.
    EXPECT_EQ(shown.pixelColor(16 + (2 + 8) * 16 - 40 - 2, body.y()), kBody) << "the module's right edge";
    EXPECT_EQ(shown.pixelColor(16 + (2 + 8) * 16 - 40 + 2, body.y()), kBackground) << "right of the module";

    // A click selects the module: its frame over the modules; a click beside it
    // takes the frame away again.
    auto click = [&ctrl](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, ctrl.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&ctrl, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, ctrl.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&ctrl, &release);
    };
    // The first row of the body, 30 pixels from its left edge after the scroll. It shows the frame
    // while the module is selected and the body otherwise.
    const QPoint frameTop(16 + 2 * 16 - 40 + 30, 16 + 16);
    click(body - QPoint(40, 0));
    ASSERT_EQ(layout.SelectionKind(), BoxLayout::Selection::Module);
    EXPECT_EQ(ctrl.grab().toImage().pixelColor(frameTop), QColor(0xFF, 0xD7, 0x00));
    click(QPoint(300, 200));
    ASSERT_EQ(layout.SelectionKind(), BoxLayout::Selection::None);
    EXPECT_EQ(ctrl.grab().toImage().pixelColor(frameTop), kBody);

    // Another zoom paints the rulers again: at 14 pixels a LED, tick 5 at 70.
    ASSERT_EQ(ctrl.ZoomOut(), 0);
    EXPECT_EQ(ctrl.TopRuler().pixelColor(70, 11), QColor(0, 0, 0));
    // Tick 5 was here before. At 14 pixels a LED the ticks nearby are at 70 and 84, so the old
    // drawing must be gone.
    EXPECT_EQ(ctrl.TopRuler().pixelColor(80, 11), QColor(204, 204, 204));
    EXPECT_EQ(ctrl.LeftRuler().pixelColor(11, 70), QColor(0, 0, 0));
}
