// What the box canvas shows: module bodies, check errors, connection lines and the
// selection, at known pixels of the view.

#include "BoxFixtures.h"

#include "Caltrin/ui/CBoxDesignCtrl.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

namespace {

const QColor kBackground(0x33, 0x33, 0x33);
const QColor kBody(0x4A, 0x6F, 0xA5);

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
    m.outX = static_cast<int16_t>(width * 4 - 8);
    m.outY = static_cast<int16_t>(height * 4 - 8);
    return m;
}

struct Canvas {
    BoxLayout layout;
    CBoxDesignCtrl ctrl;
    QImage view{320, 240, QImage::Format_RGB32};
    Canvas()
    {
        ctrl.SetLayout(&layout);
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
        const QRect body(16, 16, 128, 64);
        canvas.Render();
        EXPECT_EQ(canvas.view.pixelColor(16 + 120, 16 + 60), c.fill);
        EXPECT_GT(Count(canvas.view, body, QColor(0xFF, 0xD7, 0x00)), 0) << "the error text";
        canvas.ctrl.ToggleLabels();
        canvas.Render();
        EXPECT_EQ(Count(canvas.view, body, QColor(0xFF, 0xD7, 0x00)), 0) << "no text with labels off";
        EXPECT_EQ(Count(canvas.view, body, kBody), 0) << "the block replaces the module's picture";
    }
}

TEST(CanvasPaintTest, ModulesAreDrawnWhereTheyLieInTheScrolledView)
{
    Canvas canvas;
    canvas.ctrl.ToggleLabels();
    canvas.layout.AddModule(Module(8, 4), {}, 0, 0);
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
    EXPECT_EQ(canvas.view.pixelColor(192, 24), QColor(0xCC, 0xCC, 0xCC)) << "the line's end over the module";
    EXPECT_EQ(canvas.view.pixelColor(130, 90), kBackground);

    ASSERT_TRUE(canvas.layout.SelectAt({130, 80}, 16, 4.0f));
    EXPECT_EQ(canvas.layout.SelectionKind(), BoxLayout::Selection::Line);
    canvas.Render();
    EXPECT_EQ(canvas.view.pixelColor(130, 80), QColor(0xFF, 0xD7, 0x00)) << "the selected line";

    canvas.layout.SelectModule(2);
    canvas.Render();
    EXPECT_EQ(canvas.view.pixelColor(160 + 30, 0), QColor(0xFF, 0x00, 0x00)) << "the selection frame's top edge";
    EXPECT_EQ(canvas.view.pixelColor(160 + 30, 16), kBody);
}
