// The caption frame the brightness, gamma and box-number popups share, as the user
// sees it (colours of the frame, the caption and the close box) and as the mouse
// drives it (drag, the close box's press and release).

#include "Halvern/dialogs/CBoxSerialNumberCtrl.h"
#include "Halvern/dialogs/CLUMAddjustCtrl.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Delivers a left-button mouse event to the widget at once, without moving the real cursor. The
// global position is worked out from the local one at the time of the call, so it follows a widget
// that has moved in the meantime.
void Mouse(QWidget& widget, QEvent::Type type, QPoint local)
{
    const QPointF global = widget.mapToGlobal(QPointF(local));
    // On a release the button is no longer among those held down, which is how Qt reports it; the
    // other events carry it as held.
    QMouseEvent event(type, QPointF(local), global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// grab() renders the widget afresh, so the colour shows its present state without waiting for a
// paint event.
QColor At(QWidget& widget, QPoint point) { return widget.grab().toImage().pixelColor(point); }

}  // namespace

TEST(CaptionFrameTest, FrameCaptionAndCloseBoxInTheirColours)
{
    CLUMAddjustCtrl brightness;
    CBoxSerialNumberCtrl boxNumber;
    struct Case {
        const char* name;
        CaptionFrameDialog* dialog;
        QColor client;
        int captionBottom;  // last caption row
    };
    // The two captions differ in height: the bar is sampled at row 21 or 18 and the client area
    // two rows lower, at 23 or 20.
    const Case cases[] = {{"brightness", &brightness, QColor(200, 200, 200), 21},
                          {"box number", &boxNumber, QColor(204, 203, 183), 18}};
    for (const Case& c : cases) {
        CaptionFrameDialog& d = *c.dialog;
        d.show();
        const int w = d.width();
        const int h = d.height();
        EXPECT_EQ(At(d, {1, h / 2}), QColor(146, 143, 130)) << c.name << ": the outer frame";
        EXPECT_EQ(At(d, {2, h / 2}), QColor(239, 237, 222)) << c.name << ": its inner line";
        EXPECT_EQ(At(d, {w / 2, h - 2}), QColor(146, 143, 130)) << c.name;
        EXPECT_EQ(At(d, {w - 40, c.captionBottom}), QColor(172, 168, 153)) << c.name << ": the caption bar";
        EXPECT_EQ(At(d, {w - 40, c.captionBottom + 2}), c.client) << c.name << ": the client area below it";
        const QRect box = d.CloseBox();
        // QRect::right() is the last column inside the rectangle, so four columns remain between
        // the close box and the dialog's edge.
        EXPECT_EQ(box.right(), w - 5) << c.name;
        EXPECT_EQ(At(d, box.topLeft() + QPoint(1, 1)), QColor(172, 168, 153)) << c.name << ": close box at rest";
        Mouse(d, QEvent::MouseMove, box.center());
        EXPECT_EQ(At(d, box.topLeft() + QPoint(1, 1)), QColor(193, 210, 238)) << c.name << ": under the cursor";
        // No real cursor is over the dialog, so the leave event that ends the highlight has to be
        // sent by hand.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&d, &leave);
        EXPECT_EQ(At(d, box.topLeft() + QPoint(1, 1)), QColor(172, 168, 153)) << c.name << ": left again";
        d.hide();
    }
}

TEST(CaptionFrameTest, CloseBoxClosesOnlyWhenPressedAndReleasedOnItAndDraggingMoves)
{
    CLUMAddjustCtrl dialog;
    dialog.show();
    dialog.move(100, 100);
    const QRect box = dialog.CloseBox();

    Mouse(dialog, QEvent::MouseButtonPress, box.center());
    Mouse(dialog, QEvent::MouseButtonRelease, {40, 60});
    // Pending events are run before the check, so a close that was only queued would show up here
    // too.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible()) << "pressed on the close box, released elsewhere";

    // Row 10 lies in the caption, whose last row is 21 for this dialog, so the press starts a
    // drag.
    Mouse(dialog, QEvent::MouseButtonPress, {40, 10});
    EXPECT_TRUE(dialog.Dragging());
    EXPECT_EQ(dialog.cursor().shape(), Qt::SizeAllCursor) << "the four-headed arrow while dragging";
    const QPoint before = dialog.pos();
    // From the press at (40, 10) to (70, 30) the cursor travels 30 right and 20 down, and the
    // dialog has to move by the same amount.
    Mouse(dialog, QEvent::MouseMove, {70, 30});
    EXPECT_EQ(dialog.pos(), before + QPoint(30, 20)) << "the dialog keeps its offset to the cursor";
    Mouse(dialog, QEvent::MouseButtonRelease, {70, 30});
    EXPECT_FALSE(dialog.Dragging());
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());

    Mouse(dialog, QEvent::MouseButtonPress, box.center());
    Mouse(dialog, QEvent::MouseButtonRelease, box.center());
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible()) << "a click on the close box closes as Cancel";
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
