// The large-screen canvas drawn into a picture, checked at known pixels: the
// background, box bodies and frames, labels, connector crosses, lines in their
// colours, the selection, boxes outside the visible area, and the rulers.
#include "Vesperon/ui/CanvasPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

using namespace vesperon;

namespace {

// Zoom 2. Box 0 "A" at (10, 10), 40 x 20, two modules of 20 x 20, connector 1 at its
// left middle, 2 at its right middle; box 1 "B" at (60, 10) the same, highlighted;
// box 2 far outside the window. One line from A's connector 2 to B's connector 1.
LargeScreenModel Screen()
{
    LargeScreenModel model;
    model.zoom = 2;
    const auto box = [&](const wchar_t* name, uint16_t x, uint16_t y, bool highlighted) {
        LargeScreenBoxItem b;
        b.name = name;
        b.x = x;
        b.y = y;
        b.width = 40;
        b.height = 20;
        b.connector1 = {0, 10};
        b.connector2 = {40, 10};
        b.modules = {{0, 0, 20, 20, 1}, {20, 0, 20, 20, 2}};
        b.highlighted = highlighted;
        model.boxItems.push_back(b);
    };
    box(L"A", 10, 10, false);
    box(L"B", 60, 10, true);
    box(L"C", 900, 900, false);
    LargeScreenLine line;
    line.fromBox = 0;
    line.fromConnector = 2;
    line.toBox = 1;
    line.toConnector = 1;
    line.screenPoints = {{100, 40}, {120, 40}};
    model.connectionLines.push_back(line);
    return model;
}

CanvasView View()
{
    CanvasView view;
    view.client = QSize(400, 300);
    return view;
}

bool Near(const QColor& pixel, const QColor& colour, int tolerance = 40)
{
    return std::abs(pixel.red() - colour.red()) <= tolerance && std::abs(pixel.green() - colour.green()) <= tolerance &&
           std::abs(pixel.blue() - colour.blue()) <= tolerance;
}

int Count(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 40)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Near(image.pixelColor(x, y), colour, tolerance);
    return count;
}

const QColor kDark(0x33, 0x33, 0x33);
const QColor kBlack(0, 0, 0);
const QColor kGold(255, 215, 0);
const QColor kFrame(0x94, 0x92, 0x91);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kLightGrey(204, 204, 204);
const QColor kLabelText(0x10, 0x51, 0x33);

}  // namespace

TEST(CanvasPainterTest, BoxesLinesAndBackgroundAtKnownPixels)
{
    const LargeScreenModel model = Screen();
    QImage picture(400, 300, QImage::Format_RGB32);
    std::vector<size_t> drawn;
    {
        QPainter painter(&picture);
        drawn = CanvasPainter::Paint(painter, model, View());
    }
    EXPECT_EQ(drawn, (std::vector<size_t>{0, 1})) << "the far box is not drawn";

    // The canvas starts at (16, 16): box A covers (36, 36)-(115, 75), B (136, 36)-(215, 75).
    EXPECT_EQ(picture.pixelColor(316, 216), kDark);
    EXPECT_EQ(picture.pixelColor(66, 66), kBlack) << "A's body";
    EXPECT_EQ(picture.pixelColor(186, 70), kGold) << "B is highlighted";
    EXPECT_TRUE(Near(picture.pixelColor(115, 70), kFrame)) << "A's frame on its right edge";
    EXPECT_TRUE(Near(picture.pixelColor(136, 70), kFrame)) << "B's frame on its left edge";
    // The dotted module outline between A's two modules.
    EXPECT_GT(Count(picture, QRect(76, 60, 1, 14), QColor(128, 128, 128)), 3);
    // Crosses: red at A's connector 1 (36, 56), green at its connector 2 (116, 56).
    EXPECT_GT(Count(picture, QRect(31, 54, 4, 4), kRed), 4);
    EXPECT_GT(Count(picture, QRect(113, 50, 5, 5), kGreen), 4);
    // The line from A's connector 2 to B's connector 1, light grey between the boxes.
    EXPECT_GT(Count(picture, QRect(122, 54, 8, 4), kLightGrey), 8);
    // A's label in the top left corner: grey field, dark green text.
    EXPECT_GT(Count(picture, QRect(36, 36, 30, 14), kLightGrey), 40);
    EXPECT_GT(Count(picture, QRect(36, 36, 30, 14), kLabelText), 5);

    // Busy, labels off, box A selected, the line in its own blue.
    LargeScreenModel own = model;
    own.connectionLines[0].ownColour = true;
    own.connectionLines[0].lineColour = 0xFF0000;  // COLORREF: blue
    CanvasView view = View();
    view.busy = true;
    view.labelsShown = false;
    view.selectionKind = CanvasView::Selected::Box;
    view.selected = 0;
    const QImage busy = CanvasPainter::Render(own, view);
    EXPECT_EQ(busy.pixelColor(316, 216), QColor(0x99, 0x99, 0x99));
    EXPECT_EQ(Count(busy, QRect(36, 36, 30, 14), kLightGrey), 0) << "no label";
    EXPECT_GT(Count(busy, QRect(122, 54, 8, 4), QColor(0, 0, 255)), 8);
    EXPECT_GT(Count(busy, QRect(60, 74, 30, 3), kRed), 20) << "the selected box's red frame";
    EXPECT_EQ(Count(busy, QRect(160, 74, 30, 3), kRed), 0) << "B is not selected";

    // The line selected: drawn again in gold.
    view.selectionKind = CanvasView::Selected::Line;
    const QImage line = CanvasPainter::Render(own, view);
    EXPECT_GT(Count(line, QRect(122, 54, 8, 4), kGold), 8);

    // Scrolled so that A lies wholly left of the visible area.
    view.scrollX = 100;
    view.selectionKind = CanvasView::Selected::None;
    QImage scrolled(400, 300, QImage::Format_RGB32);
    QPainter painter(&scrolled);
    EXPECT_EQ(CanvasPainter::Paint(painter, own, view), (std::vector<size_t>{1}));
}

TEST(CanvasPainterTest, RulersCountScreenPixels)
{
    const LargeScreenModel model = Screen();
    const QImage picture = CanvasPainter::Render(model, View());
    EXPECT_EQ(picture.pixelColor(5, 5), kLightGrey) << "the corner";

    const int digit = QFontMetrics(CanvasPainter::RulerFont()).horizontalAdvance(QChar(0x03E8));
    const int n = static_cast<int>(std::ceil(digit / 2.0f));
    ASSERT_GT(n, 0);
    const int q = 5 * n;
    EXPECT_EQ(picture.pixelColor(16 + q, 1), kLightGrey) << "between the numbers at 0 and q";
    // Horizontal ruler: a long tick at 0 and at q, short ticks every n screen pixels
    // in between, none elsewhere (2 canvas pixels per screen pixel, from x = 16).
    EXPECT_EQ(picture.pixelColor(16, 1), kBlack);
    EXPECT_EQ(picture.pixelColor(16 + 2 * q, 1), kBlack);
    EXPECT_EQ(picture.pixelColor(16 + 2 * n, 14), kBlack);
    EXPECT_NE(picture.pixelColor(16 + 2 * n, 5), kBlack) << "a short tick";
    if (n > 1) {
        EXPECT_NE(picture.pixelColor(16 + 2 * (n + 1), 14), kBlack);
    }
    // Vertical ruler the same way down.
    EXPECT_EQ(picture.pixelColor(1, 16 + 2 * q), kBlack);
    EXPECT_EQ(picture.pixelColor(14, 16 + 2 * n), kBlack);
    // A number next to the long tick at q.
    EXPECT_GT(Count(picture, QRect(16 + 2 * q + 1, 0, 10, 9), kBlack, 100), 3);
    EXPECT_EQ(Count(picture, QRect(16 + 2 * q + 1, 0, 10, 9), kBlack, 100) > 3,
              Count(picture, QRect(1, 16 + 2 * q + 1, 9, 10), kBlack, 100) > 3)
        << "the vertical ruler is numbered at the same places";
}
