// The rulers of the LED layout canvas: where the module ruler puts its ticks and
// numbers (tables), that each tick stands at its cell's edge at every zoom, and what
// the painted rulers show at known pixels.

#include "ModuleSamples.h"

#include "Tesmara/layout/LayoutPainter.h"
#include "Tesmara/layout/LayoutViewport.h"
#include "common/gui/RulerPaintInfo.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using commongui::RulerPaintInfo;
using commongui::RulerTick;
using tesmara::LayoutPainter;
using tesmara::LayoutViewport;

namespace {

constexpr auto kModule = RulerPaintInfo::Variant::Module;
// The ruler's background. Its grey value of 204 lies well above the limit of 150 used by `Ink`, so
// a bare stretch of ruler never counts as a number.
const QColor kGrey(204, 204, 204);

// `origin` is the place of tick 0 along the ruler. It may be negative or beyond the end when the
// view is scrolled.
RulerPaintInfo Horizontal(float step, int origin, int width, int largest = 40)
{
    RulerPaintInfo info;
    info.step = step;
    info.largest = largest;
    info.orientation = 0;
    info.width = width;
    info.height = 16;
    info.origin = origin;
    return info;
}

// Positions are computed from the first tick and cut to whole pixels, so rounding does not add up.
// Every tenth value is major and numbered even when `labelled` is false: Minor(0, 10, 10, 7,
// false) runs from 10 to 80 and numbers 0 and 10.
std::vector<RulerTick> Minor(int from, int to, int first, float step, bool labelled)
{
    std::vector<RulerTick> ticks;
    for (int i = from; i <= to; ++i)
        ticks.push_back({i, first + static_cast<int>((i - from) * step), i % 10 == 0, labelled || i % 10 == 0});
    return ticks;
}

TEST(LayoutRuler, TheModuleRulerPlacesItsTicksAndNumbersByTheStepAndTheNumbersWidth)
{
    struct Case {
        const char* name;
        RulerPaintInfo info;
        int labelWidth;
        std::vector<RulerTick> ticks;
    };
    // A number 12 wide exceeds four steps of 2 pixels, so the odd ticks go. Tick 22 stands at 44,
    // the ruler's full width, and still belongs to the list: the end is inclusive.
    std::vector<RulerTick> thinned;
    for (int i = 0; i <= 22; i += 2)
        thinned.push_back({i, 2 * i, i % 20 == 0, i % 20 == 0});
    std::vector<RulerTick> far = {{0, 130, false, true}};
    far[0].major = true;
    // Tick 0 at 130 is listed although the ruler ends at 100. Ticks -1 and -2, at 120 and 110, are
    // left out; the list goes on with -3 at 100 and ends with -13 at 0.
    for (int i = -3; i >= -13; --i)
        far.push_back({i, 130 + 10 * i, i % 10 == 0, true});
    std::vector<RulerTick> narrow = Minor(0, 10, 10, 7.0f, false);
    // The ticks before 0 follow after all the others, and the comparison depends on that order.
    // Here only -1 fits, at 10 - 7 = 3; the next would stand at -4.
    narrow.push_back({-1, 3, false, false});
    RulerPaintInfo vertical = Horizontal(64.0f, 100, 16);
    vertical.orientation = 1;
    vertical.width = 16;
    vertical.height = 300;
    RulerPaintInfo unknown = Horizontal(64.0f, 100, 300);
    unknown.orientation = 2;
    const Case cases[] = {
        {"numbers fit in a step: every tick numbered", Horizontal(64.0f, 100, 300), 12,
         {{0, 100, true, true}, {1, 164, false, true}, {2, 228, false, true}, {3, 292, false, true},
          {-1, 36, false, true}}},
        {"the same down the left ruler", vertical, 12,
         {{0, 100, true, true}, {1, 164, false, true}, {2, 228, false, true}, {3, 292, false, true},
          {-1, 36, false, true}}},
        {"numbers wider than a step: only every tenth", Horizontal(7.0f, 10, 80), 12, narrow},
        {"wider than four steps: every second tick, numbers every 20", Horizontal(2.0f, 0, 44), 12, thinned},
        {"scrolled past tick 0: the ticks on the ruler only", Horizontal(64.0f, -100, 200), 12,
         {{2, 28, false, true}, {3, 92, false, true}, {4, 156, false, true}}},
        {"tick 0 beyond the end: painted, then back to position 0", Horizontal(10.0f, 130, 100), 5, far},
        {"an unknown orientation: no ticks", unknown, 12, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.info.Ticks(kModule, c.labelWidth), c.ticks) << c.name;
}

TEST(LayoutRuler, EachTickOfTheCanvasRulersStandsAtItsCellsEdgeAtEveryZoom)
{
    // zoom-outs -> pitch; the view scrolled so that column 3 and row 2 lie at the
    // window's first pixels right of and below the rulers
    const struct { int zoomOuts; int pitch; } cases[] = {{0, 64}, {2, 32}, {16, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        LayoutViewport view(40, 30);
        view.Resize({416, 316});
        for (int i = 0; i < c.zoomOuts; ++i)
            view.ZoomOut();
        ASSERT_EQ(view.PitchX(), c.pitch);
        // The module begins 1000 pixels into the canvas, so this offset puts column 3 directly
        // beside the ruler band. At pitch 64 the offset is 1192 and the ruler's origin -192.
        view.SetHorizontalOffset(1000 + 3 * c.pitch);
        view.SetVerticalOffset(1000 + 2 * c.pitch);

        const RulerPaintInfo top = LayoutPainter::Ruler(view, 0);
        EXPECT_EQ(top.orientation, 0);
        EXPECT_EQ(top.largest, 40);
        EXPECT_EQ(top.step, float(c.pitch));
        EXPECT_EQ(top.width, 400);
        EXPECT_EQ(top.height, 16);
        EXPECT_EQ(top.origin, -3 * c.pitch) << "column 0 lies three cells left of the window";
        const RulerPaintInfo left = LayoutPainter::Ruler(view, 1);
        EXPECT_EQ(left.orientation, 1);
        EXPECT_EQ(left.largest, 30);
        EXPECT_EQ(left.width, 16);
        EXPECT_EQ(left.height, 300);
        EXPECT_EQ(left.origin, -2 * c.pitch);

        const auto columns = top.Ticks(kModule, top.LabelWidth(kModule));
        ASSERT_FALSE(columns.empty());
        EXPECT_EQ(columns.front().value, 3) << "the first tick on the ruler";
        for (const RulerTick& t : columns) {
            // Tick positions count from the end of the 16-pixel ruler band, while ToWindow counts
            // from the window's edge. The band's width has to be added before the two can be
            // compared.
            const QPoint edge = view.ToWindow(view.CellRect(t.value, 0).topLeft());
            EXPECT_EQ(t.position + LayoutViewport::kRuler, edge.x()) << "column " << t.value;
        }
        for (const RulerTick& t : left.Ticks(kModule, left.LabelWidth(kModule))) {
            const QPoint edge = view.ToWindow(view.CellRect(0, t.value).topLeft());
            EXPECT_EQ(t.position + LayoutViewport::kRuler, edge.y()) << "row " << t.value;
        }
        // Cells of 64 and 32 pixels number every column; 7 pixels only every tenth.
        const bool allNumbered = std::all_of(columns.begin(), columns.end(), [](const RulerTick& t) { return t.labelled; });
        EXPECT_EQ(allNumbered, c.pitch >= 32);
    }
}

QImage Paint(const RulerPaintInfo& info)
{
    QImage image(info.width, info.height, QImage::Format_RGB32);
    // The image starts white, so finding grey between the ticks proves that Draw painted the
    // background itself.
    image.fill(Qt::white);
    QPainter painter(&image);
    info.Draw(painter, kModule);
    return image;
}

bool Black(const QImage& image, int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); }

// Whether some pixel of the rectangle is darker than the ruler's grey (a number's ink).
bool Ink(const QImage& image, QRect rect)
{
    // QRect's bottom and right are the last pixels inside it, so the loops must include them:
    // {101, 0, 8, 11} covers x 101 to 108 and y 0 to 10. That stays above the short ticks, whose
    // black would otherwise pass for ink.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 150)
                return true;
    return false;
}

TEST(LayoutRuler, ThePaintedRulerShowsItsTicksAndNumbersOnGrey)
{
    // Tick 0 stands at 100 and the next at 164 and 228, so x 130 and x 200 are clear of any tick.
    const QImage wide = Paint(Horizontal(64.0f, 100, 300));
    EXPECT_EQ(wide.pixelColor(130, 13), kGrey) << "between two ticks";
    EXPECT_TRUE(Black(wide, 100, 1)) << "the long tick of 0 from the top";
    EXPECT_TRUE(Black(wide, 100, 15)) << "to the bottom";
    EXPECT_TRUE(Black(wide, 164, 13)) << "the short tick of 1";
    EXPECT_EQ(wide.pixelColor(200, 13), kGrey);
    EXPECT_TRUE(Ink(wide, {101, 0, 8, 11})) << "the number 0 right of its tick";
    EXPECT_TRUE(Ink(wide, {160, 0, 8, 11})) << "the number 1 from 4 pixels before its tick";
    EXPECT_FALSE(Ink(wide, {110, 0, 40, 11})) << "no number between the ticks";

    const QImage narrow = Paint(Horizontal(7.0f, 10, 120));
    EXPECT_TRUE(Black(narrow, 17, 13)) << "a short tick at every cell";
    // The searched strip runs from x 17 to 74 and takes in ticks 1 to 9, the last at 10 + 63 = 73.
    // Tick 10 stands at 80, with its number to the right of it.
    EXPECT_FALSE(Ink(narrow, {17, 0, 58, 11})) << "no numbers at the short ticks when they do not fit";
    EXPECT_TRUE(Ink(narrow, {81, 0, 10, 11})) << "the number 10 at the tenth cell";

    RulerPaintInfo leftInfo = Horizontal(64.0f, 100, 16);
    leftInfo.orientation = 1;
    leftInfo.height = 300;
    const QImage left = Paint(leftInfo);
    EXPECT_TRUE(Black(left, 13, 164)) << "a short tick at the right edge";
    EXPECT_EQ(left.pixelColor(10, 164), kGrey) << "four pixels long";
    EXPECT_TRUE(Black(left, 1, 100)) << "the long tick of 0";
    EXPECT_TRUE(Ink(left, {0, 101, 16, 10})) << "the number below its tick";
}

TEST(LayoutRuler, TheCanvasShowsItsRulersOnlyAlongTheCanvas)
{
    tesmara::ModuleDocument doc = tesmaratest::SampleModule(4, 3, 1);
    LayoutPainter painter(doc.layout);
    painter.RebuildTiles();
    LayoutViewport view(4, 3);
    // At the smallest zoom the canvas (2028 pixels wide) is narrower than the view,
    // which keeps it centred: left of its start the ruler band stays white.
    view.Resize({2400, 300});
    for (int i = 0; i < 16; ++i)
        view.ZoomOut();
    // A negative offset means the canvas begins that far right of the ruler, at window x 16 minus
    // the offset. The limit of -100 leaves a band wide enough for the white pixel tested at x 20.
    ASSERT_LT(view.HorizontalOffset(), -100);
    QImage window(2400, 300, QImage::Format_RGB32);
    // With a black start, the white band and the grey pixels checked below can only come from
    // PaintWindow.
    window.fill(Qt::black);
    QPainter p(&window);
    painter.PaintWindow(p, view, std::nullopt);
    // Painting is ended before the pixels are read, so that everything drawn has reached the
    // image.
    p.end();
    const QPoint cell0 = view.ToWindow(view.CellRect(0, 0).topLeft());
    EXPECT_TRUE(Black(window, cell0.x(), 1)) << "the long tick of column 0 above the module";
    EXPECT_TRUE(Ink(window, {cell0.x() + 1, 0, 6, 11})) << "and its number";
    EXPECT_TRUE(Black(window, 1, cell0.y())) << "the long tick of row 0 beside it";
    EXPECT_EQ(window.pixelColor(cell0.x() + 3, 14), kGrey);
    EXPECT_EQ(window.pixelColor(20, 8), QColor(Qt::white)) << "the band left of the canvas";
    EXPECT_EQ(window.pixelColor(16 - view.HorizontalOffset() + 3, 14), kGrey) << "the canvas's first pixels";
    EXPECT_EQ(window.pixelColor(4, 4), kGrey) << "the corner";
}

}  // namespace
