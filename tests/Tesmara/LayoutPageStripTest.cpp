// The strip under the LED layout canvas: its bar lies along the top of the strip and
// moves the canvas's viewport sideways, except to position 0 and while there is no
// canvas.

#include "Tesmara/layout/LayoutViewport.h"
#include "Tesmara/ui/CCLayoutPageCtrl.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

using namespace tesmara;

TEST(LayoutPageStripTest, TheBarMovesTheCanvasButNeverToZeroNorWithoutOne)
{
    CCLayoutPageCtrl strip;
    strip.resize(300, 20);
    strip.show();
    EXPECT_EQ(strip.ScrollBar()->geometry(), QRect(0, 2, 300, 16));
    EXPECT_FALSE(strip.ScrollBar()->isEnabled()) << "the canvas enables it";

    LayoutViewport view(64, 32);
    view.Resize(QSize(500, 300));
    auto canvas = std::make_unique<QWidget>();
    int redraws = 0;
    strip.SetCanvas(canvas.get(), [&](int position) {
        view.SetHorizontalOffset(position);
        ++redraws;
    });
    strip.ScrollBar()->setEnabled(true);
    strip.ScrollBar()->setRange(0, view.MaxHorizontalOffset());
    strip.ScrollBar()->setValue(1200);
    EXPECT_EQ(view.HorizontalOffset(), 1200);
    strip.ScrollBar()->setValue(0);
    EXPECT_EQ(view.HorizontalOffset(), 1200) << "position 0 is ignored";
    EXPECT_EQ(redraws, 1);

    canvas.reset();
    strip.ScrollBar()->setValue(800);
    EXPECT_EQ(view.HorizontalOffset(), 1200) << "no canvas, no change";
    EXPECT_EQ(redraws, 1);
}
