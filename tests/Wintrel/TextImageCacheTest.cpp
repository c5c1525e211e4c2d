// The clock's kept text images beside drawing the text straight onto the frame, and
// frames of a painter that keeps texts beside those of a fresh painter.

#include "Wintrel/ClockPainter.h"
#include "Wintrel/ClockTextMeasure.h"
#include "Wintrel/TextImageCache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace wintrel;

namespace {

// Equal arguments give equal pixels, which lets the test use one call as the canvas and another as
// the reference for finding inked pixels.
QImage Background(int width, int height, bool transparent)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (transparent) {
        // A new QImage has undefined pixels, so even the transparent case must be filled.
        image.fill(Qt::transparent);
        return image;
    }
    // Red grows to the right and green downwards, so text is blended over many different colours
    // and not just one.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 90));
    return image;
}

// The largest difference in one channel, not a sum: colours that differ by 1 in red and 1 in green
// are 1 apart.
int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

TEST(TextImageCacheTest, KeptTextLooksLikeTextDrawnOnTheFrameWithinOneStep)
{
    struct Case {
        const wchar_t* text;
        int emPixels;
        bool bold, italic;
        double x, y;
    };
    const Case cases[] = {
        {L"北京时间 10:08:31", 96, true, false, 13.3, 7.7},  // drawn from outlines
        {L"2026年12月31日", 96, true, false, -20.5, 140.25},  // partly beyond the frame
        {L"星期四", 36, false, false, 101.75, 60.5},
        {L"12", 24, true, false, 250.0, 10.0},
        {L"Wg", 48, false, true, 400.6, 150.9},  // overhanging slanted glyphs
    };
    // The opaque background checks the blended colours, the transparent one also the alpha that
    // the text leaves behind.
    for (const bool transparent : {false, true}) {
        for (const Case& c : cases) {
            PlacedText t{c.text, ClockFont{L"DejaVu Sans", c.emPixels, c.bold, c.italic, false, false}, 0xFFFF8020u, c.x,
                         c.y};
            QImage direct = Background(480, 240, transparent);
            {
                // The inner block ends the painter before the pixels of the image are read.
                const QFont font = ToQFont(t.font);
                QPainter p(&direct);
                p.setFont(font);
                p.setPen(QColor::fromRgba(t.argb));
                // drawText takes the baseline, while t.y is the top of the text, so the ascent is
                // added.
                p.drawText(QPointF(t.x, t.y + QFontMetricsF(font).ascent()), QString::fromStdWString(t.text));
            }
            TextImageCache cache;
            QImage kept = Background(480, 240, transparent);
            for (int frame = 0; frame < 2; ++frame) {  // drawn, then laid from the kept image
                // A clean background for each round: otherwise the second text would lie over the
                // first and its soft edges would grow darker. The image compared below is that of
                // the second round.
                kept = Background(480, 240, transparent);
                QPainter p(&kept);
                cache.Draw(p, t);
            }
            // Two draws of the same text share one entry; a second entry would mean that the kept
            // image was not found again.
            EXPECT_EQ(cache.Size(), 1u);
            const QImage background = Background(480, 240, transparent);
            int inked = 0, worst = 0;
            for (int y = 0; y < direct.height(); ++y)
                for (int x = 0; x < direct.width(); ++x) {
                    inked += direct.pixel(x, y) != background.pixel(x, y);
                    worst = std::max(worst, ChannelDistance(direct.pixel(x, y), kept.pixel(x, y)));
                }
            const std::string name = QString::fromWCharArray(c.text).toStdString();
            // Guards the comparison below, which two frames without any text would also pass.
            EXPECT_GT(inked, 50) << name;
            // One step is left for rounding, since kept text is blended twice: into its own image
            // and then onto the frame.
            EXPECT_LE(worst, 1) << name << (transparent ? " (transparent)" : "");
        }
    }
}

TEST(TextImageCacheTest, PainterThatKeepsTextsDrawsWhatAFreshOneDraws)
{
    ClockSettings s;
    s.clockType = kTextChinese;
    s.bkColor = 0x102030;
    TextFormSettings& text = s.text;
    text.label = L"北京时间";
    text.showYear = text.showMonth = text.showDay = text.showWeek = true;
    text.showHour = text.showMinute = text.showSecond = text.showHalfDay = true;
    text.rowStyle = 1;
    text.font.lfHeight = -72;
    text.font.lfWeight = 700;
    text.color = 0x0000FF;
    SetFaceName(text.font, L"DejaVu Sans");
    ClockTexts texts;
    texts.dateFormat = L"%d/%d";
    texts.weekdays = {L"日", L"一", L"二", L"三", L"四", L"五", L"六"};
    // Both painters measure with the same object, so a difference between their frames cannot come
    // from the measuring.
    QtTextMeasurer measurer;
    ClockPainter keeping(measurer);
    // The settings are captured by reference, so a colour changed later reaches the following
    // frames. The image is not filled here: equal frames rely on Paint covering every pixel.
    auto frame = [&](ClockPainter& painter, const TimeFields& time) {
        QImage image(640, 360, QImage::Format_ARGB32_Premultiplied);
        FrameInputs in;
        in.settings = &s;
        in.time = time;
        in.texts = &texts;
        painter.Paint(image, in);
        return image;
    };
    // Many seconds, days and a change of colour: no kept text may outlive its time.
    const TimeFields times[] = {{2026, 12, 31, 23, 59, 58}, {2026, 12, 31, 23, 59, 58}, {2026, 12, 31, 23, 59, 59},
                                {2027, 1, 1, 0, 0, 0},      {2027, 1, 1, 12, 0, 1},     {2027, 1, 1, 0, 0, 0}};
    // The times hold an immediate repeat, a change of second, a turn of the year and a return to
    // an earlier time. The second pass repeats them in the new colour, where an image kept in the
    // old one would show.
    for (int pass = 0; pass < 2; ++pass) {
        for (const TimeFields& time : times) {
            // A painter made for this one frame has no kept texts, so its frame is the reference.
            ClockPainter fresh(measurer);
            const QImage expected = frame(fresh, time);
            EXPECT_TRUE(frame(keeping, time) == expected) << time.hour << ":" << time.minute << ":" << time.second;
        }
        text.color = 0x00FF00;
    }
    // Texts a frame no longer draws are let go: at most those of two frames stay.
    size_t kept = 0;
    for (int second = 0; second < 40; ++second) {
        frame(keeping, TimeFields{2027, 1, 2, 8, 0, second});
        kept = std::max(kept, keeping.KeptTexts());
    }
    // The lower bound shows that texts are kept at all; the upper one is two frames of five
    // pieces.
    EXPECT_GE(kept, 3u);
    EXPECT_LE(kept, 10u);
    // Goes back to a date and time not drawn during the last 40 frames. The lambda is called on
    // the spot and only gives the fresh painter a scope.
    EXPECT_TRUE(frame(keeping, times[0]) == [&] {
        ClockPainter fresh(measurer);
        return frame(fresh, times[0]);
    }());
}

}  // namespace
