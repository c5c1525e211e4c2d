// The connector page: where the user sees the cable ends, dragging them, zooming.

#include "SdramBoxes.h"

#include "Caltrin/file/BoxPageFields.h"
#include "Caltrin/pages/CBoxSocketDesignCtrl.h"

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
