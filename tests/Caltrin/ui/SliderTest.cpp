// The slider of labelled stops: where the stops lie, what a user sees of them,
// and the picks that a click or a drag makes.

#include "Caltrin/ui/CSliderCtrlEx.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace caltrin;

namespace {

// Sends one left-button event at a fixed height of 20, so only x decides what is hit. `buttons` is
// what is held once the event has happened: left for a press or a drag, none for a release.
void Mouse(QWidget& w, QEvent::Type type, int x, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(x, 20), QPointF(x, 20), Qt::LeftButton, buttons, Qt::NoModifier);
    // sendEvent delivers before it returns, so the selection can be checked on the next line.
    QApplication::sendEvent(&w, &e);
}

}  // namespace

TEST(SliderTest, StopsAreLaidOutDrawnAndPicked)
{
    // Declared before the slider so that it is destroyed after it: a QWidget deletes the children
    // it still has, and this slider lives on the stack.
    QWidget parent;
    CSliderCtrlEx slider;
    EXPECT_EQ(slider.AddItem(QStringLiteral("8"), 8), -1) << "no window yet";
    EXPECT_EQ(slider.Count(), 0);
    ASSERT_TRUE(slider.Create(QRect(0, 0, 224, 40), &parent));
    for (int v : {8, 16, 24, 32})
        EXPECT_EQ(slider.AddItem(QString::number(v), v), v / 8 - 1);
    // Step = round(200 / 4) = 50: stops at 4, 54, 104, 154.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(slider.ItemAt(i).x, 4 + 50 * i);
    // Indexes count from 0, so 2 is the third stop; an index past either end reads as 0.
    EXPECT_EQ(slider.GetItemValue(2), 24);
    EXPECT_EQ(slider.GetItemValue(4), 0);
    EXPECT_EQ(slider.GetItemValue(-1), 0);

    const QImage image = slider.Render();
    const QColor tick(144, 156, 153);
    EXPECT_EQ(image.pixelColor(54, 40 - 12), tick) << "a tall tick";
    // The pixel at 120, 24 lies between the stops at 104 and 154 and serves as the background
    // colour.
    EXPECT_EQ(image.pixelColor(154, 40 - 12), image.pixelColor(120, 24)) << "the last stop's short tick starts lower";
    EXPECT_EQ(image.pixelColor(154, 40 - 10), tick);
    EXPECT_EQ(image.pixelColor(4, 40 - 8), QColor(95, 158, 160)) << "the triangle of the selected first stop";
    EXPECT_NE(image.pixelColor(54, 40 - 8), QColor(95, 158, 160));
    EXPECT_EQ(image.pixelColor(100, 40 - 4), tick) << "the track's top row";

    // 80 is 26 pixels from the stop at 54 and 24 from the one at 104, so a press does not snap to
    // the nearest stop.
    Mouse(slider, QEvent::MouseButtonPress, 80, Qt::LeftButton);
    Mouse(slider, QEvent::MouseButtonRelease, 80, Qt::NoButton);
    EXPECT_EQ(slider.Selected(), 0) << "between stops nothing changes";
    Mouse(slider, QEvent::MouseButtonPress, 57, Qt::LeftButton);
    Mouse(slider, QEvent::MouseMove, 107, Qt::LeftButton);
    EXPECT_EQ(slider.Selected(), 2) << "dragging over a stop picks it";
    // No move comes before this, so the release itself picks the stop at 154, from 3 pixels to its
    // left.
    Mouse(slider, QEvent::MouseButtonRelease, 151, Qt::NoButton);
    EXPECT_EQ(slider.Selected(), 3);
    const QImage after = slider.Render();
    EXPECT_EQ(after.pixelColor(154, 40 - 8), QColor(95, 158, 160));
    EXPECT_EQ(after.pixelColor(4, 40 - 12), tick) << "the first stop's tall tick, no longer under the mark";
    slider.setParent(nullptr);
}

TEST(SliderTest, TheStepIsRoundedToTheNearestPixelOnBothSides)
{
    // (width - 24) / stops: 101 / 2 = 50.5 rounds up; a slider narrower than its
    // margins, -3 / 2 = -1.5, rounds away from zero as well.
    const struct { int width; int step; } cases[] = {{125, 51}, {224, 100}, {21, -2}};
    // Plain integer division would give 50 and -1 for the two halves; the width of 224 divides
    // evenly.
    for (const auto& c : cases) {
        QWidget parent;
        CSliderCtrlEx slider;
        ASSERT_TRUE(slider.Create(QRect(0, 0, c.width, 40), &parent));
        slider.AddItem(QStringLiteral("8"), 8);
        slider.AddItem(QStringLiteral("16"), 16);
        // Read after both stops are added, as the step depends on their count; the difference
        // cancels the left margin.
        EXPECT_EQ(slider.ItemAt(1).x - slider.ItemAt(0).x, c.step) << "width " << c.width;
        slider.setParent(nullptr);
    }
}
