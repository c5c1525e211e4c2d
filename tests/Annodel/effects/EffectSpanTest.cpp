// The row-by-row drawing of the effects beside the drawing it replaces: the shapes'
// rows against a clip path of the same outline, the scaled pages against sampling
// each pixel on its own.

#include "Annodel/effects/EffectShapes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace effect_shapes;

// A page whose every pixel differs from its neighbours and from the other page's.
QImage Page(int width, int height, uint32_t seed)
{
    QImage page(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(page.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = 0xff000000u | ((uint32_t(x) * 2654435761u + uint32_t(y) * 40503u + seed) & 0xffffffu);
    }
    return page;
}

// The drawing the row spans replace: the outside whole, then the inside through the
// outline as a clip path (or filled along it).
QImage Reference(const EffectScene& scene, const EffectShape& shape, const QImage* inside, const QImage* outside)
{
    QImage frame(scene.page.size(), QImage::Format_ARGB32_Premultiplied);
    if (outside)
        frame = outside->copy();
    else
        frame.fill(scene.Fill());
    QPainter painter(&frame);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (inside) {
        painter.setClipPath(shape.Path());
        painter.drawImage(QPoint(0, 0), *inside);
    } else {
        painter.fillPath(shape.Path(), scene.Fill());
    }
    return frame;
}

struct Outcome {
    long inside = 0;     // pixels the reference takes from the inside
    long differing = 0;  // pixels that differ from the reference
    std::string fault;   // the first pixel that is neither the reference's nor next to its outline
};

// Every pixel is the reference's, or lies next to (8 neighbours) a pixel the
// reference took from the other side, or beyond the frame: the outline may move by
// one pixel, no more.
Outcome Compare(const QImage& frame, const QImage& reference, const QImage& insideColours)
{
    Outcome outcome;
    const int width = frame.width(), height = frame.height();
    auto isInside = [&](int x, int y) { return reference.pixel(x, y) == insideColours.pixel(x, y); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool in = isInside(x, y);
            outcome.inside += in;
            if (frame.pixel(x, y) == reference.pixel(x, y))
                continue;
            ++outcome.differing;
            bool nearOutline = false;
            for (int dy = -1; dy <= 1 && !nearOutline; ++dy)
                for (int dx = -1; dx <= 1 && !nearOutline; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    nearOutline = nx < 0 || ny < 0 || nx >= width || ny >= height || isInside(nx, ny) != in;
                }
            // A pixel that changed sides shows the other side's colour, nothing else.
            if (!nearOutline && outcome.fault.empty())
                outcome.fault = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return outcome;
}

TEST(EffectSpanTest, ShapesMatchTheirClipPathsUpToOnePixelOfOutline)
{
    struct Size {
        int width, height;
    };
    const Size sizes[] = {{37, 23}, {64, 64}, {101, 63}, {23, 41}, {200, 90}};
    struct ShapeCase {
        const char* name;
        EffectShape (*make)(int W, int H, int step);
    };
    const ShapeCase shapes[] = {
        {"growing ellipse", [](int W, int H, int c) { return Ellipse(W / 2 - c, H / 2 - c * H / W, W / 2 + c, H / 2 + c * H / W); }},
        {"growing circle", [](int W, int H, int c) { return Ellipse(W / 2 - c, H / 2 - c, W / 2 + c, H / 2 + c); }},
        {"growing rhombus", [](int W, int H, int c) { return Rhombus(W, H, c, false); }},
        {"closing rhombus", [](int W, int H, int c) { return Rhombus(W, H, c, true); }},
        {"closing ellipse", [](int W, int H, int c) { return ClosingEllipse(W, H, c); }},
        {"diagonal wipe 37", [](int W, int H, int c) { return DiagonalTriangle(37, W, H, c); }},
        {"diagonal wipe 40", [](int W, int H, int c) { return DiagonalTriangle(40, W, H, c); }},
        {"clock hands 90", [](int W, int H, int a) { return Swept(41, W, H, a % 91); }},
        {"clock hands 180", [](int W, int H, int a) { return Swept(42, W, H, a % 181); }},
        {"clock hand 360", [](int W, int H, int a) { return Swept(43, W, H, (a * 7) % 361); }},
    };
    long differing = 0, outline = 0;
    for (const Size& size : sizes) {
        for (const bool transparent : {false, true}) {
            EffectScene scene;
            scene.page = Page(size.width, size.height, 0x123456);
            scene.previous = Page(size.width, size.height, 0x654321);
            scene.background = QColor(10, 20, 30);
            scene.transparent = transparent;
            QImage fill(scene.page.size(), QImage::Format_ARGB32_Premultiplied);
            fill.fill(scene.Fill());
            for (const ShapeCase& shape : shapes) {
                for (int step = 0; step <= 2 * size.width; step += 3) {
                    const EffectShape outlineOf = shape.make(size.width, size.height, step);
                    // Page inside over the previous page, the previous inside the page,
                    // the page inside the background and the background inside the page.
                    const QImage* pairs[][2] = {{&scene.page, &scene.previous},
                                                {&scene.previous, &scene.page},
                                                {&scene.page, nullptr},
                                                {nullptr, &scene.page}};
                    for (const auto& pair : pairs) {
                        QImage frame(scene.page.size(), QImage::Format_ARGB32_Premultiplied);
                        frame.fill(Qt::magenta);  // every pixel must be written
                        {
                            EffectCanvas canvas(frame, scene);
                            canvas.Split(outlineOf, pair[0], pair[1]);
                        }
                        const QImage reference = Reference(scene, outlineOf, pair[0], pair[1]);
                        const Outcome outcome = Compare(frame, reference, pair[0] ? *pair[0] : fill);
                        EXPECT_EQ(outcome.fault, "") << shape.name << " step " << step << " in " << size.width << "x"
                                                     << size.height << (transparent ? " (transparent)" : "");
                        differing += outcome.differing;
                        outline += outcome.inside > 0;
                    }
                }
            }
        }
    }
    // The shapes were drawn, and pixels that change sides stay rare.
    EXPECT_GT(outline, 1000);
    EXPECT_LT(differing, outline * 4);
}

TEST(EffectSpanTest, ScaledPagesAreEachPixelsNearestSample)
{
    // A narrow source, and a wide one whose rows hold many blocks of eight target
    // pixels: scaled to a quarter, a half, seven eighths, nearly and just its size
    // (its width only, and with its left cut off), to scales whose rows mix blocks of
    // two kinds, pixels near the row's end (where a block's loads would pass it) and
    // below a quarter. (CTest runs it on the AVX2 blocks too, where the processor has
    // AVX-512.)
    const QImage narrow = Page(61, 37, 0xabcdef), wide = Page(301, 23, 0x123456);
    const struct {
        const QImage& source;
        QRect target;
    } cases[] = {{narrow, {0, 0, 61, 37}},  {narrow, {5, 3, 20, 11}},   {narrow, {-7, -4, 150, 90}},
                 {narrow, {10, 20, 400, 9}}, {narrow, {3, 1, 13, 200}}, {narrow, {40, 30, 50, 50}},
                 {narrow, {0, 0, 1, 1}},     {narrow, {-30, 0, 62, 37}}, {wide, {0, 0, 76, 20}},
                 {wide, {1, 2, 75, 23}},     {wide, {0, 0, 150, 11}},    {wide, {-5, 3, 151, 40}},
                 {wide, {0, 0, 96, 17}},     {wide, {2, 0, 290, 23}},    {wide, {0, 0, 60, 23}},
                 {wide, {0, 0, 301, 23}},    {wide, {3, 1, 270, 20}},    {wide, {4, 0, 263, 23}},
                 {wide, {0, 5, 299, 7}},     {wide, {0, 0, 113, 19}},    {wide, {0, 2, 301, 9}},
                 {narrow, {-10, 5, 61, 20}}};
    for (const auto& [source, target] : cases) {
        EffectScene scene;
        scene.page = Page(330, 71, 1);
        QImage frame = scene.page.copy();
        {
            EffectCanvas canvas(frame, scene);
            canvas.Scaled(source, target);
        }
        int scaled = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                QRgb want = scene.page.pixel(x, y);
                if (target.contains(x, y)) {
                    const int sx = int((2 * int64_t(x - target.left()) + 1) * source.width() / (2 * target.width()));
                    const int sy = int((2 * int64_t(y - target.top()) + 1) * source.height() / (2 * target.height()));
                    want = source.pixel(sx, sy);
                    ++scaled;
                }
                ASSERT_EQ(frame.pixel(x, y), want) << "at " << x << ", " << y << " of target " << target.x() << ","
                                                   << target.y() << " " << target.width() << "x" << target.height();
            }
        }
        EXPECT_GT(scaled, 0);
    }
}


// The steps that lay pieces of the two pages put the background only into the gaps
// the pieces leave: each step's pixels are those of the whole redraw that fills the
// frame first, whatever the reused frame held, for every family that lays pieces, a
// step near each end and between, with and without a page before, on a see-through
// and on an opaque background, and pieces that reach past the pages.
TEST(EffectSpanTest, PieceStepsFillOnlyTheGapsAsTheWholeRedrawWould)
{
    const auto run = [](const EffectScene& scene, const std::function<void(EffectCanvas&)>& draw, QRgb held) {
        QImage frame(scene.page.size(), QImage::Format_ARGB32_Premultiplied);
        frame.fill(held);
        EffectCanvas canvas(frame, scene);
        draw(canvas);
        return frame;
    };
    const QRgb junk = qRgba(1, 250, 3, 255);
    int compared = 0, gapped = 0;
    for (const bool transparent : {false, true}) {
        for (const bool withPrevious : {false, true}) {
            EffectScene scene;
            scene.page = Page(97, 61, 7);
            scene.previous = withPrevious ? Page(97, 61, 99) : QImage();
            scene.background = QColor(200, 40, 90);
            scene.transparent = transparent;
            scene.time = 10;
            const QRgb fill = qPremultiply(scene.Fill().rgba());
            std::vector<int> codes;
            for (int code = 5; code <= 20; ++code)
                codes.push_back(code);
            for (int code = 33; code <= 36; ++code)
                codes.push_back(code);
            for (const int code : codes) {
                EffectRandom random;
                const EffectSteps steps = PlanEntryEffect(code, scene, random);
                ASSERT_TRUE(steps.covers) << code;
                for (const int p : {1, steps.limit / 3, steps.limit / 2, steps.limit - 1}) {
                    const auto draw = [&steps, p](EffectCanvas& canvas) { steps.draw(canvas, p); };
                    const QImage whole = run(scene, draw, fill);
                    const QImage step = run(scene, draw, junk);
                    ASSERT_EQ(step, whole) << "code " << code << " at " << p << (transparent ? " see-through" : "")
                                           << (withPrevious ? " over a page" : "");
                    gapped += whole.pixel(0, 0) == fill || whole.pixel(96, 60) == fill;
                    ++compared;
                }
            }
            // Pieces that reach past the pages' edges: only what lands is laid.
            const auto past = [](EffectCanvas& canvas) {
                effect_shapes::TwoPages(canvas, {Piece(-10, 5, 0, 5, 50, 20), Piece(80, 40, 60, 40, 40, 40)},
                                        {Piece(0, -8, 50, 0, 30, 30)});
            };
            const QImage whole = run(scene, past, fill);
            ASSERT_EQ(run(scene, past, junk), whole) << "pieces past the pages";
            EXPECT_EQ(whole.pixel(5, 10), fill) << "left of a piece moved in by its clipping";
            EXPECT_EQ(whole.pixel(12, 10), scene.page.pixel(2, 10));
        }
    }
    EXPECT_EQ(compared, 2 * 2 * 20 * 4);
    EXPECT_GT(gapped, 0);  // steps with gaps were among them
}

}  // namespace
