// Mouse editing on the canvas widget itself (offscreen): small drags, and a
// connection drawn from one module's output plug to the next one's input plug.

#include "BoxFixtures.h"

#include "Caltrin/ui/CBoxDesignCtrl.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

namespace {

// Sends made-up mouse events straight to a CBoxDesignCtrl and checks what they do to the layout
// and how many changes the canvas reports. Points are given on the canvas, and the ruler's width
// is added here to get widget coordinates. Two modules of 4 x 2 LEDs lie at x = 0 and x = 10; at
// 16 pixels a LED they start at pixels 0 and 160.
void Mouse(QWidget* w, QEvent::Type type, QPoint canvasPoint, Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPointF at(canvasPoint + QPoint(CBoxDesignCtrl::kRuler, CBoxDesignCtrl::kRuler));
    QMouseEvent event(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

PlacedModuleRecord Module()
{
    PlacedModuleRecord m = SampleModule(0, 0);
    m.width = 4;
    m.height = 2;
    m.inX = 0;
    m.inY = 0;
    m.outX = 8;  // 32 px at zoom 16
    m.outY = 0;
    return m;
}

struct Fixture {
    // Declared before the canvas, which is given a pointer to it, so it is destroyed after the
    // canvas.
    BoxLayout layout;
    CBoxDesignCtrl canvas;
    int changes = 0;
    Fixture()
    {
        canvas.resize(400, 300);
        canvas.SetLayout(&layout);
        canvas.SetChangedHandler([this] { ++changes; });
        // Added to the layout directly and not through the canvas, so the change count is still 0
        // when a test begins.
        layout.AddModule(Module(), {}, 0, 0);
        layout.AddModule(Module(), {}, 10, 0);
    }
};

}  // namespace

TEST(CanvasMouseTest, ADragOfLessThanOneLedMovesNothingAndReportsNothing)
{
    Fixture f;
    Mouse(&f.canvas, QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton);
    // 15 pixels right and 15 up from the press, one short of a LED both ways.
    Mouse(&f.canvas, QEvent::MouseMove, {35, 5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.layout.Modules()[0].x, 0);
    EXPECT_EQ(f.changes, 0);
    // 36 - 20 = 16 pixels, exactly one LED.
    Mouse(&f.canvas, QEvent::MouseMove, {36, 20}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.layout.Modules()[0].x, 1);
    EXPECT_EQ(f.changes, 1);
    Mouse(&f.canvas, QEvent::MouseMove, {-100, 20}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.layout.Modules()[0].x, 0) << "stops at the left edge";
    Mouse(&f.canvas, QEvent::MouseButtonRelease, {-100, 20}, Qt::LeftButton, Qt::NoButton);
}

TEST(CanvasMouseTest, AConnectionIsDrawnFromAnOutputPlugToAnInputPlug)
{
    Fixture f;
    f.canvas.ToggleConnectionMode();
    Mouse(&f.canvas, QEvent::MouseButtonPress, {36, 4}, Qt::LeftButton, Qt::LeftButton);   // module 1's output
    // Module 2's input plug begins at pixel 160 and its middle is (164, 4), so a click 2 pixels
    // too low still hits it.
    Mouse(&f.canvas, QEvent::MouseButtonPress, {164, 6}, Qt::LeftButton, Qt::LeftButton);  // snaps to y = 4
    // The right button ends the line and stores it.
    Mouse(&f.canvas, QEvent::MouseButtonPress, {164, 6}, Qt::RightButton, Qt::RightButton);
    ASSERT_EQ(f.layout.Lines().size(), 1u);
    const ConnectionLineRecord& line = f.layout.Lines()[0];
    EXPECT_EQ(line.startModule, 1);
    EXPECT_EQ(line.endModule, 2);
    EXPECT_EQ(line.points, (std::vector<LinePoint>{{36 / 16.0, 4 / 16.0}, {164 / 16.0, 4 / 16.0}}));
    // The whole line counts as one change, not one for each click.
    EXPECT_EQ(f.changes, 1);

    // A second line out of module 1 is refused.
    Mouse(&f.canvas, QEvent::MouseButtonPress, {36, 4}, Qt::LeftButton, Qt::LeftButton);
    Mouse(&f.canvas, QEvent::MouseButtonPress, {4, 40}, Qt::LeftButton, Qt::LeftButton);
    Mouse(&f.canvas, QEvent::MouseButtonPress, {4, 40}, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(f.layout.Lines().size(), 1u);
    EXPECT_EQ(f.changes, 1);
}
