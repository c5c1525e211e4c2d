// The rulers of the design canvases at known pixels.

#include "common/gui/RulerPaintInfo.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using commongui::RulerPaintInfo;

namespace {

const QColor kGrey(204, 204, 204);

QImage Paint(RulerPaintInfo info, RulerPaintInfo::Variant variant = RulerPaintInfo::Variant::Box)
{
    QImage image(info.width, info.height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    info.Draw(painter, variant);
    return image;
}

bool Black(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); }

}  // namespace

TEST(RulerTest, OnlyTheBackgroundForAnUnknownOrientation)
{
    const QImage image = Paint({16.0f, 0, 2, 120, 16, 0});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), kGrey) << x << "," << y;
}

TEST(RulerTest, TheBoxRulerHasATickPerLedAndALongOneEveryFive)
{
    const QImage image = Paint({16.0f, 0, 0, 200, 16, 0});
    EXPECT_TRUE(Black(image, 40, 15)) << "the border along the inner edge";
    EXPECT_TRUE(Black(image, 16, 13)) << "a short tick at LED 1";
    EXPECT_EQ(image.pixelColor(16, 8), kGrey) << "a short tick is 4 pixels long";
    EXPECT_EQ(image.pixelColor(24, 13), kGrey) << "between two ticks";
    EXPECT_TRUE(Black(image, 80, 1)) << "the long tick at LED 5";

    // Scrolled by 3 LEDs: LED 5 stands at 32 pixels.
    const QImage scrolled = Paint({16.0f, 0, 0, 200, 16, -48});
    EXPECT_TRUE(Black(scrolled, 32, 1));
    EXPECT_FALSE(Black(scrolled, 80, 1));

    // Vertical: ticks at the right edge.
    const QImage vertical = Paint({16.0f, 0, 1, 16, 200, 0});
    EXPECT_TRUE(Black(vertical, 13, 16));
    EXPECT_EQ(vertical.pixelColor(8, 16), kGrey);
    EXPECT_TRUE(Black(vertical, 1, 80));
}

TEST(RulerTest, NarrowStepsThinOutTheTicksAndAFarOriginCountsBackToZero)
{
    // Zoom 1: the label is wider than a step, so only every k-th tick is drawn.
    const QImage narrow = Paint({1.0f, 0, 0, 200, 16, 0});
    int shortTicks = 0;
    for (int x = 1; x < 60; ++x)
        shortTicks += Black(narrow, x, 13);
    EXPECT_GT(shortTicks, 0);
    EXPECT_LT(shortTicks, 30) << "not a tick at every pixel";

    // Tick 0 lies beyond the end: the backward pass paints down to position 0.
    const QImage far = Paint({16.0f, 0, 0, 200, 16, 300});
    EXPECT_TRUE(Black(far, 188, 13)) << "tick -7";
    EXPECT_TRUE(Black(far, 140, 1)) << "tick -10 is a long one";
    EXPECT_TRUE(Black(far, 12, 13)) << "tick -18";
}
