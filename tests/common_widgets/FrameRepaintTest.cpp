// What a new frame asks the window to repaint: the rectangle of the pixels that
// changed from the frame before (none when none did, all of a frame of another
// size), and the item window link asking the window for exactly that.

#include "common/gui/ChangedRect.h"
#include "common/widgets/ItemWindowLink.h"
#include "support/Eventually.h"
#include "support/PaintWatch.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

QImage Frame(QSize size = {120, 80})
{
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            frame.setPixel(x, y, qRgba(x, y, 7, 255));
    return frame;
}

QImage Changed(const std::vector<QPoint>& points, QSize size = {120, 80})
{
    QImage frame = Frame(size);
    for (const QPoint& p : points)
        frame.setPixel(p, qRgba(255, 255, 255, 255));
    return frame;
}

TEST(FrameRepaintTest, TheRectangleOfThePixelsThatChanged)
{
    const QImage before = Frame();
    const struct {
        const char* name;
        QImage after;
        QRect wanted;
    } rows[] = {
        {"the same pixels", Frame(), {}},
        {"the same image", before, {}},
        {"one pixel", Changed({{37, 21}}), QRect(37, 21, 1, 1)},
        {"the corners", Changed({{0, 0}, {119, 79}}), QRect(0, 0, 120, 80)},
        {"two apart", Changed({{100, 5}, {3, 60}}), QRect(QPoint(3, 5), QPoint(100, 60))},
        {"a row's last pixel", Changed({{119, 40}}), QRect(119, 40, 1, 1)},
        {"another size", Frame({60, 80}), QRect(0, 0, 60, 80)},
        {"no frame after", QImage(), {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(content::ChangedRect(before, row.after), row.wanted) << row.name;
    EXPECT_EQ(content::ChangedRect(QImage(), before), before.rect()) << "nothing before";
}

using testsupport::PaintWatch;

TEST(FrameRepaintTest, TheLinkRepaintsOnlyWhatTheNewFrameChanged)
{
    int argc = 1;
    char name[] = "frame_repaint_test";
    char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    window.resize(120, 80);
    window.show();
    PaintWatch watch;
    content::ItemWindowLink link(&window);
    window.installEventFilter(&watch);  // after the link's: sees what reaches the window
    const auto painted = [&watch] {
        return testsupport::EventuallyWithEvents([&watch] { return !watch.rects.empty(); });
    };
    link.Present(Frame());
    ASSERT_TRUE(painted());
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&window] { return window.isVisible(); }));
    QCoreApplication::processEvents();
    // The same frame again asks for nothing: the repaint that follows is the changed
    // pixels' alone (Qt would join a repaint of the whole to it).
    watch.rects.clear();
    link.Present(Frame());
    link.Present(Changed({{37, 21}, {40, 30}}));
    ASSERT_TRUE(painted());
    EXPECT_EQ(watch.rects.front(), QRect(QPoint(37, 21), QPoint(40, 30)));
    EXPECT_EQ(link.PresentedCount(), 3);
}

}  // namespace
