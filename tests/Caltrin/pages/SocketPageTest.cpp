// The connector page: where the user sees the cable ends, dragging them, zooming.

#include "SdramBoxes.h"

#include "Caltrin/file/BoxPageFields.h"
#include "Caltrin/pages/CBoxSocketDesignCtrl.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

TEST(SocketPageTest, TheCableEndsAreMarkedOnThePictureAndDraggedOnIt)
{
    BoxLayout layout;
    layout.AddModule(SdramModule(L"M", 64, 32, 0, 0), {}, 0, 0);
    BoxSocketRecord record;
    ASSERT_TRUE(BoxPageFields::FollowBoxSize(record, layout));
    QImage blue(64, 32, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 200));
    CBoxSocketDesignCtrl page;
    page.resize(400, 300);
    int changed = 0;
    page.SetChangedHandler([&changed] { ++changed; });
    page.SetRecord(&record, blue);
    record.ax = 1;  // showing again puts the points back at their places
    page.ShowPage();
    EXPECT_EQ(record.ax, 8);
    EXPECT_EQ(page.Scale(), 1);

    const QPoint o = page.Origin();
    EXPECT_EQ(o, QPoint((2048 - 64) / 2, (2048 - 32) / 2));
    QImage canvas = page.RenderCanvas();
    EXPECT_EQ(canvas.pixelColor(o + QPoint(30, 5)), QColor(0, 0, 200)) << "the picture";
    EXPECT_EQ(canvas.pixelColor(o + QPoint(8 + 3, 16)), QColor(255, 0, 0)) << "the cross of A at (8, 16)";
    EXPECT_EQ(canvas.pixelColor(o + QPoint(56, 16 - 3)), QColor(255, 0, 0)) << "the cross of B at (56, 16)";
    EXPECT_EQ(canvas.pixelColor(o + QPoint(-2, 10)), QColor(255, 0, 0)) << "the frame outside the picture";
    EXPECT_EQ(canvas.pixelColor(o + QPoint(-10, 10)), QColor(0x33, 0x33, 0x33));

    page.Press(o + QPoint(60, 20));
    EXPECT_EQ(page.Grabbed(), 1) << "B is near";
    page.Move(o + QPoint(500, 20));
    EXPECT_EQ(record.bx, 64) << "stops at the picture's right edge";
    EXPECT_EQ(record.by, 20);
    EXPECT_EQ(changed, 1);
    page.Release();
    page.Press(o + QPoint(30, 30));
    EXPECT_EQ(page.Grabbed(), -1) << "no point there";
    page.Move(o + QPoint(0, 0));
    EXPECT_EQ(record.ax, 8);

    EXPECT_FALSE(page.ZoomOut()) << "not below 1";
    for (int i = 2; i <= 32; ++i)
        ASSERT_TRUE(page.ZoomIn()) << i;
    EXPECT_FALSE(page.ZoomIn()) << "64 x 33 would pass 2048";
    EXPECT_EQ(page.Scale(), 32);
    EXPECT_EQ(page.RenderCanvas().pixelColor(page.Origin() + QPoint(64 * 32 - 1, 5)), QColor(0, 0, 200));
}

TEST(SocketPageTest, RulersAndScrollBarsFrameThePictureAndMoveTheView)
{
    BoxSocketRecord record;
    record.pictureWidth = 64;
    record.pictureHeight = 32;
    QImage blue(64, 32, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 200));
    QWidget window;
    CBoxSocketDesignCtrl page(&window);
    page.resize(400, 300);
    page.SetRecord(&record, blue);
    window.show();
    QScrollBar* h = page.HorizontalBar();
    QScrollBar* v = page.VerticalBar();

    BoxSocketRecord none;
    page.SetRecord(&none, blue);
    page.ShowPage();
    EXPECT_TRUE(h->isHidden() && v->isHidden()) << "no picture size, no bars";
    page.SetRecord(&record, blue);
    page.ShowPage();
    ASSERT_FALSE(h->isHidden());
    ASSERT_FALSE(v->isHidden());
    EXPECT_EQ(v->geometry(), QRect(400 - 16, 0, 16, 300 - 16));
    EXPECT_EQ(h->geometry(), QRect(0, 300 - 16, 400, 16));
    EXPECT_EQ(page.ScrollX(), (2080 - 400) / 2);
    EXPECT_EQ(page.ScrollY(), (2080 - 300) / 2);
    EXPECT_EQ(h->maximum(), 2048 - 400);
    EXPECT_EQ(h->pageStep(), 400);
    EXPECT_EQ(v->value(), page.ScrollY());

    // The picture's top-left corner in the window: the view starts at (16, 16).
    const QPoint corner = QPoint(16, 16) + page.Origin() - QPoint(page.ScrollX(), page.ScrollY());
    EXPECT_EQ(corner, QPoint(16 + 992 - 840, 16 + 1008 - 890));
    QImage shown = page.grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), QColor(204, 204, 204)) << "the corner square";
    EXPECT_EQ(shown.pixelColor(corner + QPoint(30, 5)), QColor(0, 0, 200)) << "the picture";
    EXPECT_EQ(shown.pixelColor(corner + QPoint(-10, 5)), QColor(0x33, 0x33, 0x33)) << "the canvas beside it";
    // Tick 0 of both rulers stands at the picture's edge (a long tick, the whole
    // ruler deep); two pixels on there is no tick.
    EXPECT_EQ(shown.pixelColor(corner.x(), 11), QColor(0, 0, 0)) << "top ruler, tick 0";
    EXPECT_EQ(shown.pixelColor(corner.x() + 2, 11), QColor(204, 204, 204));
    EXPECT_EQ(shown.pixelColor(11, corner.y()), QColor(0, 0, 0)) << "left ruler, tick 0";
    EXPECT_EQ(shown.pixelColor(11, corner.y() + 2), QColor(204, 204, 204));

    // Line and page steps both move the view by 2 pixels; the ruler moves with it.
    h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(page.ScrollX(), 842);
    h->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(page.ScrollX(), 844);
    h->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(page.ScrollX(), 842);
    shown = page.grab().toImage();
    EXPECT_EQ(shown.pixelColor(corner.x() - 2, 11), QColor(0, 0, 0)) << "tick 0 two pixels left";
    EXPECT_EQ(shown.pixelColor(corner.x() - 2 + 30, corner.y() + 5), QColor(0, 0, 200));

    // The wheel: 20 pixels a step, never above the top.
    v->setValue(10);
    page.Wheel(120);
    EXPECT_EQ(page.ScrollY(), 0);
    EXPECT_EQ(v->value(), 0);
    page.Wheel(-120);
    EXPECT_EQ(page.ScrollY(), 20);

    // Zooming centres the view again; a window wider than the canvas needs no
    // horizontal bar and shows the canvas from its left edge.
    ASSERT_TRUE(page.ZoomIn());
    EXPECT_EQ(page.ScrollX(), 840);
    EXPECT_EQ(page.ScrollY(), 890);
    page.resize(2100, 300);
    EXPECT_TRUE(h->isHidden());
    EXPECT_FALSE(v->isHidden());
    EXPECT_EQ(page.ScrollX(), 0);
}
