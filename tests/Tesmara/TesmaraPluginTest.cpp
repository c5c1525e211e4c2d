// The module designer's plug-in object, toolbar and socket canvas as the frame and
// the pages use them.

#include "Tesmara/CTesmaraImpl.h"
#include "Tesmara/document/SocketPins.h"
#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/ModuleDesignToolbar.h"
#include "Tesmara/ui/LayoutPageCommands.h"
#include "Tesmara/ui/SocketFrameCanvas.h"
#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/CGdipButton.h"
#include "platform/WindowHandle.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The plug-in is given up through Release() and not by delete, so the smart pointer needs its own
// deleter. It also runs when an ASSERT leaves the test early.
struct PluginDeleter {
    void operator()(tesmara::CTesmaraImpl* p) const { p->Release(); }
};

// The steps depend on each other: asking for the notify sink creates the panel object, but the
// panel is handed out as an interface only between Create and Destroy.
TEST(TesmaraPlugin, ThePanelIsServedOnlyOnceItsWindowExists)
{
    std::unique_ptr<tesmara::CTesmaraImpl, PluginDeleter> plugin(new tesmara::CTesmaraImpl());
    // A pointer that is not null to begin with shows that a refused query really writes null and
    // does not just leave the variable alone.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
    EXPECT_EQ(out, nullptr);
    ASSERT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &out));
    EXPECT_NE(plugin->Panel(), nullptr) << "the sink makes the panel without a window";
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out)) << "still no window";
    EXPECT_EQ(plugin->Hide(), 1);
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_TOOLBAR, &out));
    // The query returns an untyped pointer, and a base class can lie at another address than the
    // object itself. The cast to the interface gives the address that must match.
    EXPECT_EQ(out, static_cast<IToobarInterface*>(plugin->Toolbar()));
    void* unserved = reinterpret_cast<void*>(7);
    EXPECT_FALSE(plugin->QueryInterface(0x12345, &unserved));
    EXPECT_EQ(unserved, nullptr) << "an unserved id answers false with a null interface";

    QWidget parent;
    EXPECT_EQ(plugin->Create(platform::ToHandle(&parent), 0, 0, 400, 300), 1);
    ASSERT_TRUE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
    EXPECT_EQ(out, static_cast<IDesignUIPlugin*>(plugin->Panel()));
    EXPECT_EQ(plugin->Panel()->parentWidget(), &parent);
    // The parent widget is declared after the plug-in and so is destroyed before it. Destroying
    // the panel's window here comes ahead of both.
    plugin->Destroy();
    EXPECT_FALSE(plugin->QueryInterface(IID_DESIGN_UI_PLUGIN, &out));
}

// The parent is declared before the toolbar, so the toolbar is destroyed first and the parent
// never has to delete a child that lives on the stack.
TEST(ModuleDesignToolbar, OnlyTheActiveGroupIsShownEnabledAndClicked)
{
    QWidget parent;
    tesmara::ModuleDesignToolbar toolbar;
    // The toolbar's Create answers 0 for success and -1 for a null parent, unlike the plug-in's
    // Create above, which answers 1 for success.
    EXPECT_EQ(toolbar.Create(nullptr, 0, 0, 600, 34), -1);
    ASSERT_EQ(toolbar.Create(platform::ToHandle(&parent), 0, 0, 600, 34), 0);
    parent.show();
    // The socket page's first three signals in one group, the layout page's switch to
    // the background in the other.
    using tesmara::SocketPins;
    constexpr int kBackground = tesmara::LayoutPageCommands::kSwitchToBackground;
    int first = 0, second = 0;
    // Only the addresses of these two variables matter: they are the keys of the groups. Their
    // equal values do not mix the groups up, since two objects have different addresses.
    const int a = 0, b = 0;
    toolbar.AddButtonGroup(&a, [&first](int command) { first = command; });
    toolbar.AddButtonGroup(&b, [&second](int command) { second = command; });
    for (int i = 0; i < 3; ++i)
        toolbar.AddButton(&a, SocketPins::kDataLineCommand + i, QString(), QString());
    toolbar.AddButton(&b, kBackground, QString(), QString());
    EXPECT_FALSE(toolbar.EnableButton(SocketPins::kDataLineCommand, false)) << "no active group";
    ASSERT_TRUE(toolbar.SetActiveGroup(&a));
    EXPECT_FALSE(toolbar.EnableButton(kBackground, false)) << "an id of a group that is not active";
    for (int i = 0; i < 3; ++i) {
        CGdipButton* button = toolbar.Button(SocketPins::kDataLineCommand + i);
        ASSERT_NE(button, nullptr);
        // Buttons are 28 pixels wide with a gap of 5, so they start at x = 5, 38 and 71.
        EXPECT_EQ(button->geometry(), QRect(5 + 33 * i, 3, 28, 28)) << i;
        EXPECT_TRUE(button->isVisible());
    }
    QTest::mouseClick(toolbar.Button(SocketPins::kSignal0x2FCommand), Qt::LeftButton);
    EXPECT_EQ(first, SocketPins::kSignal0x2FCommand);
    EXPECT_EQ(second, 0);
    // The result tells whether the button was found in the active group, not its new state, so
    // disabling also returns true.
    ASSERT_TRUE(toolbar.EnableButton(SocketPins::kSignal0x10Command, false));
    EXPECT_FALSE(toolbar.Button(SocketPins::kSignal0x10Command)->isEnabled());
    // The earlier click left its command in the variable. Without this reset a wrongly sent
    // command could not be told from the old value.
    first = 0;
    toolbar.Click(SocketPins::kSignal0x10Command);
    EXPECT_EQ(first, 0) << "a disabled button sends nothing";
    toolbar.SetActiveGroup(&b);
    // Buttons are looked up in the active group only, so after the switch the first group's ids
    // give null although its buttons were added.
    EXPECT_EQ(toolbar.Button(SocketPins::kDataLineCommand), nullptr);
}

// The canvas works on the same pin object as the test: a pin selected through pins is the one the
// canvas assigns to, and keys pressed on the canvas show up in pins.Selection().
TEST(SocketFrameCanvas, CellsInTwoColumnsAndTheCanvasSize)
{
    tesmara::SocketPins pins;
    pins.Setup(7, 1);
    tesmara::SocketFrameCanvas canvas(pins);
    canvas.LoadPictures(QStringLiteral("/nonexistent/"));
    EXPECT_EQ(canvas.CellSize(), QSize(32, 32)) << "without a frame picture";
    // The width is two cells of 32 with a margin of 50 on either side, 50 + 64 + 50 = 164. Seven
    // pins need 4 rows, 4 x 32 = 128.
    EXPECT_EQ(canvas.CanvasSize(), QSize(164, 128)) << "7 pins: 4 rows";
    EXPECT_EQ(canvas.CellOf(0), QRect(50, 0, 32, 32));
    EXPECT_EQ(canvas.CellOf(5), QRect(82, 64, 32, 32));
    // The point lies in the right column of row 3 (100 / 32), which would be pin 7. Pins run from
    // 0 to 6, so the result is -1, while the left cell of that row is pin 6.
    EXPECT_EQ(canvas.PinAt(QPoint(90, 100)), -1) << "no pin 7 there";
    EXPECT_EQ(canvas.PinAt(QPoint(60, 100)), 6);
    // A signal without its picture shows its code in the cell.
    pins.Select(6);
    ASSERT_TRUE(canvas.AssignSignal(tesmara::SocketPins::kSignal0x10Command));
    const QImage shown = canvas.grab().toImage();
    // The offset (9, 8) hits a stroke of the drawn code, so this check depends on how the canvas
    // draws its characters and on the cell size of 32.
    EXPECT_EQ(shown.pixelColor(canvas.CellOf(6).topLeft() + QPoint(9, 8)), QColor(90, 90, 90));
    EXPECT_EQ(shown.pixelColor(canvas.CellOf(6).topLeft() + QPoint(5, 5)), QColor(255, 0, 0)) << "the selection";
    QTest::keyClick(&canvas, Qt::Key_Down);
    EXPECT_EQ(pins.Selection(), 0) << "down from the last left pin wraps to the top";
    QTest::keyClick(&canvas, Qt::Key_Right);
    EXPECT_EQ(pins.Selection(), 1);
}

}  // namespace

#include "Tesmara/document/BackgroundData.h"
#include "Tesmara/ui/BackgroundDesignView.h"

#include <QBuffer>
#include <QSignalSpy>

namespace {

TEST(BackgroundDesignView, PictureRulersAndADraggedMarker)
{
    // The module is 8 x 4 points, and at 4 units a point it measures 32 x 16 units. The first
    // markers stand one point in from the left and right edges, at 4 and 32 - 4 = 28, at half the
    // height.
    tesmara::BackgroundData background;
    background.SetModuleSize(8, 4);
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // PNG keeps colours without loss, so the later pixel check can ask for the exact fill colour.
    picture.save(&buffer, "PNG");
    QString error;
    ASSERT_TRUE(background.SetPicture(L"bg.png", png.toStdString(), 1, &error));
    EXPECT_EQ(background.marker1, (tesmara::MarkerPoint{4, 8}));
    EXPECT_EQ(background.marker2, (tesmara::MarkerPoint{28, 8}));

    tesmara::BackgroundDesignView view(background);
    // Zoom levels 1.0, 1.5, 2.0 ... 9.0 give 16, 10, 8 ... 1 pixels a unit.
    EXPECT_FALSE(view.ZoomIn()) << "at level 1.0";
    // The scale is 16 divided by the level, cut to a whole number: level 1.5 gives 10.67 and so
    // 10, level 3.5 gives 4.57 and so 4, level 8.5 gives 1.88 and so 1. Neighbouring levels can
    // therefore share a scale.
    const double scales[] = {10, 8, 6, 5, 4, 4, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1};
    for (double scale : scales) {
        ASSERT_TRUE(view.ZoomOut());
        EXPECT_EQ(view.Scale(), scale) << "level " << view.ZoomLevel();
    }
    EXPECT_EQ(view.ZoomLevel(), 9.0);
    EXPECT_FALSE(view.ZoomOut()) << "beyond level 9.0";
    // Levels move in steps of 0.5, which a double holds exactly, so the loop ends at 3.5
    // precisely. The sizes and pixel positions below rely on the scale of 4 found there.
    while (view.ZoomLevel() > 3.5)
        view.ZoomIn();
    ASSERT_EQ(view.Scale(), 4.0);
    // The view has to have its full size before it is grabbed, or the checked points could fall
    // outside the image.
    view.resize(view.sizeHint());
    EXPECT_EQ(view.sizeHint(), QSize(16 + 80 + 128, 16 + 80 + 64)) << "4 pixels a unit, 4 units a point";
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixelColor(8, 100), QColor(204, 204, 204)) << "the left ruler";
    EXPECT_EQ(shown.pixelColor(view.ViewPoint(20, 12).toPoint()), QColor(10, 200, 30)) << "the picture";
    EXPECT_EQ(shown.pixelColor(view.ViewPoint(0, 0).toPoint() - QPoint(10, 10)), QColor(51, 51, 51)) << "around it";
    EXPECT_EQ(shown.pixelColor(view.ViewPoint(4, 8).toPoint() + QPoint(0, 4)), QColor(255, 0, 0)) << "marker 1's ring";

    QSignalSpy changed(&view, &tesmara::BackgroundDesignView::Changed);
    // The press is 4 pixels off the marker's centre both ways, which is one unit at this scale.
    // The drag still lands on exactly (12, 10), so the marker follows the pointer and does not
    // keep that offset.
    const QPoint grip = view.ViewPoint(4, 8).toPoint() + QPoint(4, 4);
    QTest::mousePress(&view, Qt::LeftButton, {}, grip);
    QTest::mouseMove(&view, view.ViewPoint(12, 10).toPoint());
    EXPECT_EQ(background.marker1, (tesmara::MarkerPoint{12, 10}));
    // Pixel (2, 2) lies on the rulers, outside the module, so both coordinates are held at 0.
    QTest::mouseMove(&view, QPoint(2, 2));
    EXPECT_EQ(background.marker1, (tesmara::MarkerPoint{0, 0})) << "stops at the module's edge";
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(2, 2));
    // One signal for each of the two moves that shifted the marker; the press and the release at
    // an unchanged place add none.
    EXPECT_EQ(changed.count(), 2);
    QTest::mouseMove(&view, view.ViewPoint(20, 10).toPoint());
    EXPECT_EQ(background.marker1, (tesmara::MarkerPoint{0, 0})) << "released: nothing moves";
}

}  // namespace
