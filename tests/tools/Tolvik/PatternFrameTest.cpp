// Frames as the user sees them: known pixels of each pattern.
#include "tools/Tolvik/PatternFrame.h"

#include <gtest/gtest.h>

using namespace tolvik;

namespace {

QColor At(const QImage& frame, int x, int y) { return frame.pixelColor(x, y); }

// How many pixels of `colour` lie in `rect`.
int Count(const QImage& frame, const QRect& rect, QColor colour)
{
    int count = 0;
    // bottom() and right() still belong to a QRect, hence <=; QRect(0, 10, 60, 1) is row 10 alone.
    // The rectangle must lie inside the frame, as pixelColor() needs a valid position. Only exact
    // matches count, so blended edge pixels of text are left out.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += frame.pixelColor(x, y) == colour;
    return count;
}

}  // namespace

TEST(PatternFrame, GridAndLinesAtTheirPhase)
{
    PatternScene scene;
    scene.pattern = kMovingGrid;
    scene.colour = MakeColour(255, 255, 255);
    scene.spacing = 5;  // period 15
    // Lines lie at 2 + n * 15 on both axes: x = 2, 17, 32, 47 and y = 2, 17, 32.
    scene.lineOffset = 2;
    QImage frame;
    DrawPatternFrame(frame, QSize(60, 45), scene);
    EXPECT_EQ(At(frame, 2, 10), Qt::white);   // vertical line x = 2
    EXPECT_EQ(At(frame, 47, 40), Qt::white);  // vertical line x = 47
    EXPECT_EQ(At(frame, 40, 17), Qt::white);  // horizontal line y = 17
    EXPECT_EQ(At(frame, 3, 10), Qt::black);
    EXPECT_EQ(At(frame, 40, 18), Qt::black);
    // Row 10 has no horizontal line on it, so each white pixel belongs to a vertical one.
    EXPECT_EQ(Count(frame, QRect(0, 10, 60, 1), Qt::white), 4);  // x = 2, 17, 32, 47

    scene.pattern = kHorizontalLines;
    DrawPatternFrame(frame, QSize(60, 45), scene);
    // This pixel was white in the grid. The same image is drawn into again, so the old vertical
    // lines must be gone.
    EXPECT_EQ(At(frame, 2, 10), Qt::black);
    EXPECT_EQ(At(frame, 40, 32), Qt::white);

    scene.pattern = kVerticalLines;
    scene.colour = MakeColour(0, 255, 0);
    DrawPatternFrame(frame, QSize(60, 45), scene);
    EXPECT_EQ(At(frame, 32, 0), QColor(0, 255, 0));
    EXPECT_EQ(At(frame, 40, 17), Qt::black);
}

TEST(PatternFrame, DiagonalsAndTheirOppositeDirection)
{
    PatternScene scene;
    scene.pattern = kDiagonalLines;
    scene.colour = MakeColour(255, 255, 255);
    scene.spacing = 2;  // period 6, starts 0, 6, 12, ...
    QImage frame;
    DrawPatternFrame(frame, QSize(40, 30), scene);
    EXPECT_EQ(At(frame, 3, 3), Qt::white);    // x + y = 6
    // The sum 36 is more than the height of 30: the starts run on past the left edge, otherwise
    // the lower right part would stay empty.
    EXPECT_EQ(At(frame, 20, 16), Qt::white);  // x + y = 36
    EXPECT_EQ(At(frame, 4, 3), Qt::black);
    // 1 + 19 = 20 and 5 + 29 = 34 are no multiples of 6, so the first direction misses both
    // points. Their differences y - x, 18 and 24, put them on lines of the second direction.
    EXPECT_EQ(At(frame, 1, 19), Qt::black);  // no second direction without the option
    EXPECT_EQ(At(frame, 5, 29), Qt::black);

    scene.option = true;
    DrawPatternFrame(frame, QSize(40, 30), scene);
    EXPECT_EQ(At(frame, 1, 19), Qt::white);  // from (12, 30) to (0, 18)
    EXPECT_EQ(At(frame, 5, 29), Qt::white);  // from (6, 30) to (0, 24)
    // The option adds the second direction and keeps the first.
    EXPECT_EQ(At(frame, 3, 3), Qt::white);
}

TEST(PatternFrame, RampScrollsAlongItsDirection)
{
    PatternScene scene;
    scene.pattern = kScrollingRamp;
    scene.lineOffset = 5;
    QImage frame;
    DrawPatternFrame(frame, QSize(450, 20), scene);  // along x
    EXPECT_EQ(At(frame, 0, 10), QColor(5, 5, 5));
    // The level is (x + offset) modulo 200: 194 + 5 = 199 is the brightest step, and x = 195 falls
    // back to 0.
    EXPECT_EQ(At(frame, 194, 19), QColor(199, 199, 199));
    EXPECT_EQ(At(frame, 195, 0), QColor(0, 0, 0));  // the next copy starts at 200 - 5
    EXPECT_EQ(At(frame, 250, 7), QColor(55, 55, 55));

    scene.option = true;
    // The long side is now the height, so that the repeat at 200 can be seen along y.
    DrawPatternFrame(frame, QSize(20, 450), scene);  // along y
    EXPECT_EQ(At(frame, 10, 0), QColor(5, 5, 5));
    EXPECT_EQ(At(frame, 3, 250), QColor(55, 55, 55));
}

TEST(PatternFrame, SolidFieldWithItsTextInTheInverseColour)
{
    PatternScene scene;
    scene.pattern = kGreyField;
    scene.colour = MakeColour(200, 0, 0);
    scene.fontSize = 18;
    QImage frame;
    DrawPatternFrame(frame, QSize(400, 200), scene);
    EXPECT_EQ(At(frame, 2, 2), QColor(200, 0, 0));
    EXPECT_EQ(SolidFieldText(scene.colour), QStringLiteral("Blue = 0, Green = 0, Red = 200"));
    // The text lies in the middle band, in (55, 255, 255).
    const QColor inverse(55, 255, 255);
    // The inverse is 255 minus each channel: 255 - 200 = 55 for red, 255 for green and blue. The
    // rectangle covers rows 85..114 around the middle row, 100.
    EXPECT_GT(Count(frame, QRect(0, 85, 400, 30), inverse), 50);
    EXPECT_EQ(Count(frame, QRect(0, 0, 400, 70), inverse), 0);

    scene.infoHidden = true;
    DrawPatternFrame(frame, QSize(400, 200), scene);
    // The whole area is counted, so no pixel of the text drawn before may be left in the reused
    // image.
    EXPECT_EQ(Count(frame, frame.rect(), QColor(200, 0, 0)), 400 * 200);
}

TEST(PatternFrame, CrossLinesAndTheirText)
{
    PatternScene scene;
    scene.pattern = kPositionCross;
    scene.colour = MakeColour(0, 255, 0);
    scene.cross = QPoint(30, 20);
    scene.fontSize = 14;
    QImage frame;
    DrawPatternFrame(frame, QSize(300, 200), scene);
    // The cross at (30, 20) gives a line along y = 20 and one along x = 30, each reaching far
    // across the frame.
    EXPECT_EQ(At(frame, 250, 20), QColor(0, 255, 0));
    EXPECT_EQ(At(frame, 30, 190), QColor(0, 255, 0));
    EXPECT_EQ(At(frame, 250, 150), Qt::black);
    // Left of and above the centre: the text starts 10 pixels right of and below the point.
    EXPECT_GT(Count(frame, QRect(40, 30, 160, 20), Qt::white), 20);
    // The text is white while the lines are green, so counting white finds the text alone.
    EXPECT_EQ(Count(frame, QRect(0, 0, 29, 19), Qt::white), 0);

    scene.cross = QPoint(250, 150);
    DrawPatternFrame(frame, QSize(300, 200), scene);
    // The point is now right of and below the centre (150, 100), so the text ends 10 pixels before
    // it on both axes. The rectangle reaches x = 239 and y = 139.
    EXPECT_GT(Count(frame, QRect(80, 115, 160, 25), Qt::white), 20);
    EXPECT_EQ(Count(frame, QRect(0, 0, 300, 100), Qt::white), 0);
}

TEST(PatternFrame, PreviewBarsAndGradient)
{
    PreviewScene bars;
    bars.kind = 1;
    bars.width = 10;
    bars.horizontal = true;
    QImage frame;
    // A bar is three times the width, 30 rows, with a gap of the same size. The bars start at 0,
    // 60 and 120, so the third falls outside the 100 rows.
    DrawPreviewFrame(frame, QSize(100, 100), bars);  // 3 bars of 30 rows, 60 apart
    EXPECT_EQ(At(frame, 50, 0), Qt::white);
    EXPECT_EQ(At(frame, 50, 29), Qt::white);
    EXPECT_EQ(At(frame, 50, 30), Qt::black);
    EXPECT_EQ(At(frame, 50, 60), Qt::white);
    EXPECT_EQ(At(frame, 50, 90), Qt::black);

    bars.horizontal = false;
    DrawPreviewFrame(frame, QSize(100, 100), bars);
    EXPECT_EQ(At(frame, 5, 2), Qt::black);  // vertical bars start 3 rows down
    EXPECT_EQ(At(frame, 5, 3), Qt::white);
    EXPECT_EQ(At(frame, 65, 99), Qt::white);
    EXPECT_EQ(At(frame, 35, 50), Qt::black);

    PreviewScene gradient;
    gradient.kind = 2;
    gradient.width = 2;
    gradient.colour = MakeColour(255, 0, 1);
    DrawPreviewFrame(frame, QSize(10, 5), gradient);
    EXPECT_EQ(At(frame, 0, 0), QColor(255, 0, 1));
    EXPECT_EQ(At(frame, 1, 4), QColor(255, 0, 1));
    // One band further, red and blue are each one lower. Green is 0 in the base colour and does
    // not take part.
    EXPECT_EQ(At(frame, 2, 0), QColor(254, 0, 0));
    // Blue has gone 1, 0 and then wraps to 255, while red goes on down to 253.
    EXPECT_EQ(At(frame, 4, 0), QColor(253, 0, 255));
}

TEST(PatternFrame, FrameImageIsReusedAtTheSameSize)
{
    PatternScene scene;
    scene.pattern = kMovingGrid;
    QImage frame;
    DrawPatternFrame(frame, QSize(320, 200), scene);
    // constBits() gives the address without detaching the image; bits() could make a copy and
    // spoil the comparison.
    const uchar* bits = frame.constBits();
    scene.lineOffset = 3;
    DrawPatternFrame(frame, QSize(320, 200), scene);
    // The phase changed but the size did not, so the second drawing must go into the same buffer.
    EXPECT_EQ(frame.constBits(), bits);
    DrawPatternFrame(frame, QSize(640, 400), scene);
    EXPECT_EQ(frame.size(), QSize(640, 400));
}

// The row-by-row drawing against the lines drawn one by one as they are defined:
// every phase, two spacings and sizes that do not divide by the period.
TEST(PatternFrame, RowDrawingMatchesTheLinesOneByOne)
{
    // The periods are 3 and 12, and both sides leave a remainder: 47 = 3 * 12 + 11 and 31 = 2 * 12
    // + 7. The cut-off last period is therefore tested too.
    const QSize size(47, 31);
    for (int spacing : {1, 4}) {
        const int period = LinePeriod(spacing);
        for (int offset = 0; offset < period; ++offset) {
            // The bit 0x1000 carries the option alongside the pattern number in the low byte, so
            // diagonals run once with one direction and once with both.
            for (int pattern : {int(kMovingGrid), int(kDiagonalLines), int(kDiagonalLines) | 0x1000}) {
                PatternScene scene;
                scene.pattern = pattern & 0xff;
                scene.option = (pattern & 0x1000) != 0;
                scene.colour = MakeColour(255, 255, 255);
                scene.spacing = spacing;
                scene.lineOffset = offset;
                QImage frame;
                DrawPatternFrame(frame, size, scene);
                QImage expected(size, QImage::Format_RGB32);
                expected.fill(Qt::black);
                const int w = size.width(), h = size.height();
                // Clips to the frame, because diagonal starts go up to width plus height. For m =
                // 60 the point at t = 0 is (0, 60), far below the last row, 30.
                auto set = [&](int x, int y) {
                    if (x >= 0 && y >= 0 && x < w && y < h)
                        expected.setPixelColor(x, y, Qt::white);
                };
                if (scene.pattern == kMovingGrid) {
                    for (int x : LinePositions(w, spacing, offset))
                        for (int y = 0; y < h; ++y)
                            set(x, y);
                    for (int y : LinePositions(h, spacing, offset))
                        for (int x = 0; x < w; ++x)
                            set(x, y);
                } else {
                    for (int m : DiagonalStarts(w, h, spacing, offset))
                        for (int t = 0; t <= m; ++t) {
                            set(t, m - t);               // (0, m) to (m, 0)
                            if (scene.option)
                                set(t, h - m + t);       // (0, H - m) to (m, H)
                        }
                }
                // QImage's comparison also looks at the format, so the frame is brought to that of
                // the expected image first.
                EXPECT_EQ(frame.convertToFormat(QImage::Format_RGB32), expected)
                    << "pattern " << pattern << " spacing " << spacing << " offset " << offset;
            }
        }
    }
}
