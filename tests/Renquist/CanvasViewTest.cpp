// The physical-screen canvas as the user sees it in its window: the rulers and the
// corner, the scroll bars and their ranges at each zoom, the zoom steps and the view
// they keep, the wheel, the gold outline of a dragged screen over the picture as it
// was, and the cursor that tells what a click would do.

#include "Renquist/model/ChainEditing.h"
#include "Renquist/model/ScreenFields.h"
#include "Renquist/ui/PhysicsScreenCanvas.h"
#include "common/gui/RulerPaintInfo.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <cmath>

using namespace renquist;

namespace {

constexpr QRgb kRulerGrey = 0xFFCCCCCC;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGold = 0xFFFFD700;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kFrame = 0xFF949291;  // the frame colour 0x919294 (blue, green, red)
constexpr QRgb kBackground = 0xFF333333;
constexpr int kEdge = PhysicsScreenCanvas::kRuler;

// Screen 1 of 100 x 50 at (20, 20) and screen 2 of 64 x 40 at (100, 200), each
// with its points at its left and right middle, on a controller of two sockets.
PhysicsScreenDocument TwoScreens()
{
    PhysicsScreenDocument doc;
    doc.header.controller.lstSockets = {{L"GN", 0}, {L"GN", 1}};
    doc.RebuildLineBoards();
    const auto add = [&doc](int x, int y, int w, int h) {
        auto& s = doc.AddScreen();
        s.lX = x;
        s.lY = y;
        Width(s) = static_cast<uint16_t>(w);
        Height(s) = static_cast<uint16_t>(h);
        SetPoint(s, 1, 0, h / 2);
        SetPoint(s, 2, w, h / 2);
    };
    add(20, 20, 100, 50);
    add(100, 200, 64, 40);
    return doc;
}

void Mouse(QWidget& w, QEvent::Type type, Qt::MouseButton button, QPoint window, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(window), QPointF(w.mapToGlobal(window)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

void Press(QWidget& w, QPoint at) { Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::LeftButton); }
void Release(QWidget& w, QPoint at) { Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, at, Qt::NoButton); }
void Move(QWidget& w, QPoint at, Qt::MouseButtons held = Qt::NoButton)
{
    Mouse(w, QEvent::MouseMove, Qt::NoButton, at, held);
}

QRgb Shown(PhysicsScreenCanvas& canvas, QPoint at) { return canvas.grab().toImage().pixel(at); }

// The dark pixels of the ruler's numbers (drawn smooth, so not all of them black).
int DarkPixels(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += qGray(image.pixel(x, y)) < 100;
    return n;
}

// A point on the left edge of a screen's frame whose top left corner is shown at
// `corner` (the corner pixel itself is left out by the frame's join).
QPoint LeftEdge(QPoint corner) { return corner + QPoint(0, 14); }

// Two screens on a canvas shown in a window of 400 x 300, or of `size`.
class CanvasViewTest : public ::testing::Test {
protected:
    void Show(QSize size = {400, 300})
    {
        canvas.resize(size);
        canvas.SetDocument(&doc);
        canvas.show();
    }
    void ZoomToOne()
    {
        while (canvas.ZoomOut()) {
        }
    }

    PhysicsScreenDocument doc = TwoScreens();
    PhysicsScreenCanvas canvas;
};

}  // namespace

TEST_F(CanvasViewTest, RulersCountDesignPixelsAndScrollWithTheCanvas)
{
    Show();
    ASSERT_EQ(canvas.Zoom(), 4) << "a new canvas shows 4 canvas pixels per design pixel";

    // A tick every n design pixels (n the width of the wide digit in steps), a long
    // one with its number every 5 n.
    const int digit = QFontMetrics(commongui::RulerPaintInfo::LabelFont(commongui::RulerPaintInfo::Variant::Screen))
                          .horizontalAdvance(QChar(0x03E8));
    const int n = static_cast<int>(std::ceil(digit / 4.0));
    ASSERT_GT(n, 0);
    const int q = 5 * n;
    const QImage picture = canvas.grab().toImage();
    EXPECT_EQ(picture.pixel(5, 5), kRulerGrey) << "the corner";
    EXPECT_EQ(picture.pixel(kEdge, 1), kBlack) << "the long tick at 0";
    EXPECT_EQ(picture.pixel(kEdge + 4 * q, 1), kBlack) << "the long tick at " << q;
    EXPECT_EQ(picture.pixel(kEdge + 4 * n, 14), kBlack) << "a short tick at " << n;
    EXPECT_EQ(picture.pixel(kEdge + 4 * n, 5), kRulerGrey) << "is 4 pixels long";
    EXPECT_EQ(picture.pixel(kEdge + 4 * n + 2, 14), kRulerGrey) << "and nothing between the ticks";
    EXPECT_GT(DarkPixels(picture, QRect(kEdge + 4 * q + 1, 0, 10, 9)), 3) << "the number " << q;
    EXPECT_EQ(picture.pixel(1, kEdge + 4 * q), kBlack) << "the vertical ruler counts the same way down";
    EXPECT_EQ(picture.pixel(14, kEdge + 4 * n), kBlack);
    EXPECT_EQ(picture.pixel(LeftEdge({kEdge + 20 * 4, kEdge + 20 * 4})), kFrame)
        << "the screen's frame right of and below the rulers";
    EXPECT_EQ(picture.pixel(LeftEdge({kEdge + 20 * 4, kEdge + 20 * 4}) - QPoint(1, 0)), kBackground);

    // The horizontal bar moves the canvas and the ruler with it.
    ASSERT_FALSE(canvas.HorizontalBar()->isHidden());
    canvas.HorizontalBar()->setValue(4 * q);
    EXPECT_EQ(canvas.ScrollX(), 4 * q);
    const QImage scrolled = canvas.grab().toImage();
    EXPECT_EQ(scrolled.pixel(kEdge, 1), kBlack) << "the long tick at " << q << " is now at the ruler's start";
    EXPECT_EQ(scrolled.pixel(kEdge + 4 * q, 1), kBlack) << "and the one at " << 2 * q << " where " << q << " was";
    EXPECT_EQ(scrolled.pixel(LeftEdge({kEdge + 20 * 4 - 4 * q, kEdge + 20 * 4})), kFrame)
        << "the screen moved left as much";
}

TEST_F(CanvasViewTest, ScrollBarsRangeOverWhatTheWindowDoesNotShowAtEachZoom)
{
    Show();
    const int visibleW = 400 - 2 * kEdge, visibleH = 300 - 2 * kEdge;
    EXPECT_EQ(canvas.HorizontalBar()->geometry(), QRect(kEdge, 300 - kEdge, visibleW, kEdge)) << "along the bottom";
    EXPECT_EQ(canvas.VerticalBar()->geometry(), QRect(400 - kEdge, kEdge, kEdge, visibleH)) << "along the right";

    const int steps[] = {4, 6, 8, 10, 12, 14, 16};
    for (const int zoom : steps) {
        EXPECT_EQ(canvas.Zoom(), zoom);
        EXPECT_EQ(canvas.HorizontalBar()->maximum(), zoom * 2048 - visibleW) << "zoom " << zoom;
        EXPECT_EQ(canvas.VerticalBar()->maximum(), zoom * 2048 - visibleH) << "zoom " << zoom;
        EXPECT_EQ(canvas.HorizontalBar()->pageStep(), visibleW);
        EXPECT_EQ(canvas.ZoomIn(), zoom != 16) << "zoom " << zoom;
    }
    EXPECT_EQ(canvas.Zoom(), 16) << "no step beyond 16";
    for (const int zoom : {14, 12, 10, 8, 6, 4, 2, 1})
        ASSERT_TRUE(canvas.ZoomOut()) << "to " << zoom;
    EXPECT_FALSE(canvas.ZoomOut()) << "no step below 1";
    EXPECT_EQ(canvas.HorizontalBar()->maximum(), 2048 - visibleW);

    // A window wider than the canvas hides that bar and shows the canvas from 0;
    // narrowed again the bar comes back.
    canvas.HorizontalBar()->setValue(300);
    canvas.resize(2048 + 2 * kEdge + 10, 300);
    EXPECT_TRUE(canvas.HorizontalBar()->isHidden());
    EXPECT_EQ(canvas.ScrollX(), 0);
    EXPECT_FALSE(canvas.VerticalBar()->isHidden());
    canvas.resize(400, 300);
    EXPECT_FALSE(canvas.HorizontalBar()->isHidden());

    // The wheel: 50 down for a negative amount, 50 up otherwise, never before 0 or
    // past the end.
    canvas.ScrollBy(-120);
    EXPECT_EQ(canvas.ScrollY(), 50);
    EXPECT_EQ(canvas.VerticalBar()->value(), 50) << "the bar follows";
    canvas.ScrollBy(120);
    canvas.ScrollBy(0);
    EXPECT_EQ(canvas.ScrollY(), 0);
    canvas.VerticalBar()->setValue(canvas.VerticalBar()->maximum() - 20);
    canvas.ScrollBy(-1);
    EXPECT_EQ(canvas.ScrollY(), canvas.VerticalBar()->maximum());
}

TEST_F(CanvasViewTest, ZoomKeepsTheSelectedScreensCentreOrTheTopLeftDesignPixel)
{
    Show();

    canvas.Select(2);  // x 100, 64 wide; y 200, 40 high
    ASSERT_TRUE(canvas.ZoomIn());  // 4 -> 6
    EXPECT_EQ(canvas.ScrollX(), 2 * 100 + 64);
    EXPECT_EQ(canvas.ScrollY(), 2 * 200 + 40);
    ASSERT_TRUE(canvas.ZoomOut());  // 6 -> 4
    EXPECT_EQ(canvas.ScrollX(), 0);
    EXPECT_EQ(canvas.ScrollY(), 0);

    canvas.Select(0);
    canvas.HorizontalBar()->setValue(403);  // design pixel 100 at the left edge, 3 into it
    ASSERT_TRUE(canvas.ZoomIn());
    EXPECT_EQ(canvas.ScrollX(), 403 + 100 * 2);
    ASSERT_TRUE(canvas.ZoomOut());
    ASSERT_TRUE(canvas.ZoomOut());  // 4 -> 2
    EXPECT_EQ(canvas.ScrollX(), 403 - 100 * 2);
    EXPECT_EQ(canvas.ToWindow(100, 0).x(), kEdge + 2 * 100 - (403 - 200));
}

TEST_F(CanvasViewTest, ADraggedScreenIsAGoldOutlineOverThePictureUntilTheButtonIsReleased)
{
    Show({600, 400});
    ZoomToOne();
    int changes = 0;
    canvas.SetChangedHandler([&changes] { ++changes; });
    const QPoint oldCorner = canvas.ToWindow(20, 20);  // screen 1's top left
    ASSERT_EQ(Shown(canvas, LeftEdge(oldCorner)), kFrame);

    Press(canvas, canvas.ToWindow(50, 40));
    Move(canvas, canvas.ToWindow(50 + 150, 40 + 120), Qt::LeftButton);
    ASSERT_TRUE(canvas.Dragging());
    EXPECT_EQ(doc.FindScreen(1)->lX, 170);
    EXPECT_EQ(doc.FindScreen(1)->lY, 140);
    const QImage dragging = canvas.grab().toImage();
    EXPECT_EQ(dragging.pixel(LeftEdge(oldCorner)), kRed) << "the screen stays drawn, selected, where it was";
    const QPoint newCorner = canvas.ToWindow(170, 140);
    EXPECT_EQ(dragging.pixel(LeftEdge(newCorner)), kGold) << "a gold outline where it is now";
    EXPECT_EQ(dragging.pixel(newCorner + QPoint(99, 49)), kGold) << "round all of it";
    EXPECT_EQ(dragging.pixel(newCorner + QPoint(50, 25)), kBackground) << "only an outline";
    EXPECT_EQ(changes, 0);

    Release(canvas, canvas.ToWindow(200, 160));
    EXPECT_FALSE(canvas.Dragging());
    EXPECT_EQ(changes, 1) << "the design changed once";
    const QImage dropped = canvas.grab().toImage();
    EXPECT_EQ(dropped.pixel(LeftEdge(oldCorner)), kBackground) << "nothing where it was";
    EXPECT_EQ(dropped.pixel(LeftEdge(newCorner)), kRed) << "drawn, selected, at its new place";

    // A drag of less than a design pixel at zoom 4 moves nothing and changes nothing.
    canvas.ZoomIn();
    canvas.ZoomIn();
    ASSERT_EQ(canvas.Zoom(), 4);
    const QPoint inside = canvas.ToWindow(200, 160);
    Press(canvas, inside);
    Move(canvas, inside + QPoint(3, 3), Qt::LeftButton);
    Release(canvas, inside + QPoint(3, 3));
    EXPECT_EQ(doc.FindScreen(1)->lX, 170);
    EXPECT_EQ(changes, 1);
}

TEST_F(CanvasViewTest, TheCursorTellsWhatAClickWouldDo)
{
    ASSERT_NE(ChainEditing::AddLine(doc, 1, 2, 2, 1, {}), 0);  // screen 1's end to screen 2's start
    Show({600, 400});
    ZoomToOne();
    const QPoint nothing = canvas.ToWindow(400, 100);
    const QPoint onScreen = canvas.ToWindow(50, 40);
    const QPoint freePoint = canvas.ToWindow(20, 45);   // screen 1's start
    const QPoint endPoint = canvas.ToWindow(164, 220);  // screen 2's end, free
    const QPoint wiredPoint = canvas.ToWindow(100, 220);  // screen 2's start holds the line

    struct Step {
        const char* what;
        std::function<void()> act;
        CanvasCursor cursor;
        Qt::CursorShape shape;
    };
    const Step steps[] = {
        {"over nothing", [&] { Move(canvas, nothing); }, CanvasCursor::Default, Qt::ArrowCursor},
        {"over a screen", [&] { Move(canvas, onScreen); }, CanvasCursor::Hand, Qt::PointingHandCursor},
        {"pressed on nothing", [&] { Press(canvas, nothing); }, CanvasCursor::NoEntry, Qt::ForbiddenCursor},
        {"moved with the button held",
         [&] { Move(canvas, onScreen, Qt::LeftButton); }, CanvasCursor::NoEntry, Qt::ForbiddenCursor},
        {"released", [&] { Release(canvas, onScreen); }, CanvasCursor::Default, Qt::ArrowCursor},
        {"line mode", [&] { canvas.ToggleLineMode(); }, CanvasCursor::Cross, Qt::CrossCursor},
        {"over a free point", [&] { Move(canvas, freePoint); }, CanvasCursor::SizeAll, Qt::SizeAllCursor},
        {"over a wired point", [&] { Move(canvas, wiredPoint); }, CanvasCursor::Cross, Qt::CrossCursor},
        {"a line started", [&] { Press(canvas, endPoint); }, CanvasCursor::SizeAll, Qt::SizeAllCursor},
        {"moved with the button held in line mode",
         [&] { Move(canvas, nothing, Qt::LeftButton); }, CanvasCursor::NoEntry, Qt::ForbiddenCursor},
        {"the line given up", [&] { canvas.CancelLine(); }, CanvasCursor::Cross, Qt::CrossCursor},
        {"line mode left", [&] { canvas.ToggleLineMode(); }, CanvasCursor::Default, Qt::ArrowCursor},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(canvas.CursorKind(), step.cursor) << step.what;
        EXPECT_EQ(canvas.cursor().shape(), step.shape) << step.what;
    }
}
