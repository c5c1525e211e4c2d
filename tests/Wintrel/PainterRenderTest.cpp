// A few rendered faces sampled at fixed points (offscreen platform).

#include "Wintrel/ClockPainter.h"
#include "Wintrel/ClockTextMeasure.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace wintrel;

namespace {

// Paints whole clock faces into an image and compares single pixels with the colours set for each
// part. The marks, the hands and the background each get a colour of their own, so a matching
// pixel also tells which part was drawn there. The tests go through Render, which makes a new
// painter for each call. Colour settings keep red in the low byte, so Argb must convert them
// before they are compared with QImage pixels.
constexpr int kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kYellow = 0x00FFFF, kWhite = 0xFFFFFF;
constexpr int kGrey = 0x404040;

ClockSettings AnalogClock(int shape)
{
    ClockSettings s;
    s.bkColor = kGrey;
    s.clockType = kAnalog;
    AnalogSettings& a = s.analog;
    a.shape = shape;
    a.hourColor = kRed;
    a.minuteColor = kGreen;
    a.minuteStyle = kMarkSquare;
    a.hourStyle = kMarkCircle;
    a.hourHandColor = kBlue;
    a.minuteHandColor = kYellow;
    a.secondHandColor = kWhite;
    return s;
}

// The image starts with uninitialised pixels, so Paint has to write them all, the fully
// transparent ones included. The inputs hold pointers to locals and to the caller's background,
// which live until the image is returned.
QImage Render(const ClockSettings& s, const TimeFields& time, int w = 200, int h = 200, const QImage* bk = nullptr)
{
    QtTextMeasurer measurer;
    ClockPainter painter(measurer);
    ClockTexts texts;
    texts.dateFormat = L"%d/%d";
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    FrameInputs in;
    in.settings = &s;
    in.time = time;
    in.texts = &texts;
    in.background = bk;
    painter.Paint(image, in);
    return image;
}

QRgb Argb(int colorref) { return ToOpaqueArgb(colorref); }

}  // namespace

TEST(RenderedDial, CircleAtHalfPastThreeSeconds)
{
    const QImage image = Render(AnalogClock(kCircle), TimeFields{2024, 3, 9, 3, 0, 30});
    struct Sample {
        int x, y;
        int colour;
        const char* what;
    };
    // The centre is (100, 100) and the marks sit about 95 pixels from it. At 3:00:30 a minute hand
    // leaning 3 degrees for the half minute is about 2 pixels right of the centre line at 40
    // pixels up, hence x = 102.
    const Sample samples[] = {
        {100, 5, kRed, "twelve o'clock mark"},
        {195, 100, kRed, "three o'clock mark"},
        {109, 4, kGreen, "minute mark 1"},
        {130, 100, kBlue, "hour hand towards three"},
        {102, 60, kYellow, "minute hand towards twelve"},
        {100, 150, kWhite, "second hand towards six"},
        {3, 196, kGrey, "background"},
    };
    for (const Sample& s : samples)
        EXPECT_EQ(image.pixel(s.x, s.y), Argb(s.colour)) << s.what;
}

TEST(RenderedDial, TransparentBackgroundKeepsAlpha)
{
    ClockSettings s = AnalogClock(kSquare);
    s.bkTransparent = true;
    // The dial takes the largest centred square: 200 by 200 at y = 100 to 299, so (100, 20) and
    // (3, 396) lie outside it.
    const QImage image = Render(s, TimeFields{2024, 3, 9, 3, 0, 30}, 200, 400);
    EXPECT_EQ(qAlpha(image.pixel(3, 396)), 0);
    EXPECT_EQ(qAlpha(image.pixel(100, 20)), 0);  // above the square
    // The twelve o'clock mark of the square dial is centred at (100, 105).
    EXPECT_EQ(image.pixel(100, 105), Argb(kRed));
    EXPECT_EQ(image.pixel(195, 200), Argb(kRed));
}

TEST(RenderedDial, CustomFormatDrawsOnlyTheBackgroundImageOverTheColour)
{
    ClockSettings s = AnalogClock(kCircle);
    s.clockType = kCustomFormat;
    s.imageEnabled = true;
    s.imageStyle = 0;  // centred
    QImage bk(20, 10, QImage::Format_ARGB32);
    bk.fill(QColor(Qt::magenta));
    // A 20 by 10 image centred in 200 by 200 covers x 90 to 109 and y 95 to 104. The samples are
    // its first and last pixels and the one just left of it.
    const QImage image = Render(s, TimeFields{2024, 3, 9, 3, 0, 30}, 200, 200, &bk);
    EXPECT_EQ(image.pixel(90, 95), QColor(Qt::magenta).rgba());
    EXPECT_EQ(image.pixel(109, 104), QColor(Qt::magenta).rgba());
    EXPECT_EQ(image.pixel(89, 95), Argb(kGrey));
    EXPECT_EQ(image.pixel(100, 5), Argb(kGrey));  // no marks
}

TEST(RenderedText, TextClockDrawsInItsRowOnly)
{
    ClockSettings s;
    s.bkColor = 0;
    s.clockType = kTextDashed;
    s.text.showHour = s.text.showMinute = s.text.showSecond = true;
    s.text.hourStyle = 1;
    s.text.color = kWhite;
    s.text.font.lfHeight = -32;
    SetFaceName(s.text.font, L"DejaVu Sans");
    const QImage image = Render(s, TimeFields{2024, 3, 9, 18, 45, 30}, 300, 100);
    // Rows 30 to 69 are a band around the middle row, 50, with room for the 32-pixel font.
    // Smoothed edge pixels count as lit too, and the low limit of 100 does not depend on exact
    // glyph shapes.
    int lit = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != Argb(0))
                (y >= 30 && y < 70 ? lit : outside)++;
    EXPECT_GT(lit, 100);
    EXPECT_EQ(outside, 0);
}
