/*
 * Drives the error-code dialog with synthetic mouse events and button clicks, and checks its
 * texts, its position and the pixels it paints. The dialog draws its own title bar and close box,
 * so hovering, dragging and closing are tested through the mouse events it receives. Messages go
 * to a sink that collects them, so no message box waits for a user.
 */
#include "tools/Mirdel/CMirdelDlg.h"
#include "../../support/ProgramIconCheck.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class MirdelDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.SetMessageSink([this](const QString& text) { messages << text; });
        // A known place away from the screen's corner leaves room for the drags, which are
        // measured against the position read at the start of a test.
        dialog.move(200, 100);
        dialog.show();
        QApplication::processEvents();
    }

    void Mouse(QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // Local and global positions are both filled in and agree at the moment of sending. Once
        // the window has moved, the same local point therefore means another global one.
        QMouseEvent event(type, QPointF(local), QPointF(dialog.mapToGlobal(local)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &event);
    }
    void Press(QPoint at) { Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
    // A release reports the button that went up but no longer lists it among the held ones; a move
    // names no button and lists only the held ones.
    void Release(QPoint at) { Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }
    void Move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton) { Mouse(QEvent::MouseMove, at, Qt::NoButton, buttons); }

    QString Lookup(const QString& text)
    {
        dialog.CodeEdit()->setText(text);
        dialog.LookupButton()->click();
        return dialog.TextEdit()->toPlainText();
    }

    // Renders the dialog anew on each call, so a changed state shows without waiting for a paint
    // event.
    QColor Pixel(QPoint at) { return dialog.grab().toImage().pixelColor(at); }

    CMirdelDlg dialog;
    QStringList messages;
};

}  // namespace

TEST_F(MirdelDialogTest, LookupShowsTheTextAndKeepsTheLastCodeForBadInput)
{
    EXPECT_EQ(Lookup("19"), QString::fromUtf8("正在从设备中创建校正文件"));
    EXPECT_EQ(Lookup("20"), QString::fromUtf8("找不到信息"));
    // 65538 - 65536 = 2, so the text of code 2 appears; that code is also the one kept for the
    // empty input below.
    EXPECT_EQ(Lookup("65538"), QString::fromUtf8("箱体编号不存在或者不合法"));
    EXPECT_TRUE(messages.isEmpty());

    // An emptied edit is no integer: the framework's message, then the previous code's text.
    EXPECT_EQ(Lookup(""), QString::fromUtf8("箱体编号不存在或者不合法"));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("请输入一个整数。")});
    EXPECT_EQ(dialog.Code(), 2);
}

TEST_F(MirdelDialogTest, PaintsItsOwnTitleBarAndFrame)
{
    fixture::ExpectProgramIcon(dialog.windowIcon(), fixture::kMirdelTile, "the error-code lookup's window");
    const int w = dialog.width();
    const int h = dialog.height();
    EXPECT_EQ(Pixel({w / 2, 4}), CMirdelDlg::kTitleBar);
    EXPECT_EQ(Pixel({1, h / 2}), CMirdelDlg::kOuterFrame);
    EXPECT_EQ(Pixel({2, h / 2}), CMirdelDlg::kInnerFrame);
    EXPECT_EQ(Pixel({w - 3, h / 2}), CMirdelDlg::kInnerFrame);
    EXPECT_EQ(Pixel({w / 2, h - 2}), CMirdelDlg::kOuterFrame);
    EXPECT_EQ(Pixel({w / 2, 27}), CMirdelDlg::kBackground);
    // The title is written in white on the bar.
    const QImage image = dialog.grab().toImage();
    // The exact glyphs depend on the font, so the test only counts pure white pixels in the area
    // of the title and asks for more than 20.
    int white = 0;
    for (int y = 6; y < 22; ++y)
        for (int x = 4; x < 70; ++x)
            white += image.pixelColor(x, y) == Qt::white;
    EXPECT_GT(white, 20);
}

TEST_F(MirdelDialogTest, CloseBoxLightsUnderThePointerAndClosesOnAClickInside)
{
    const QRect box = dialog.CloseBox();
    // One pixel inside the corner shows the box's fill, which is the title bar's colour until the
    // pointer is over it.
    const QPoint corner = box.topLeft() + QPoint(1, 1);
    EXPECT_EQ(Pixel(corner), CMirdelDlg::kTitleBar);
    Move(box.center());
    EXPECT_EQ(Pixel(corner), CMirdelDlg::kCloseBoxHot);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&dialog, &leave);
    EXPECT_EQ(Pixel(corner), CMirdelDlg::kTitleBar);

    // Pressed inside and released outside: neither dragged nor closed.
    const QPoint position = dialog.pos();
    Press(box.center());
    // The button is held while the pointer leaves the box. A press that began in the box must not
    // turn into a drag, although the box lies on the title bar.
    Move(box.center() + QPoint(-40, 30), Qt::LeftButton);
    Release(box.center() + QPoint(-40, 30));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.pos(), position);

    Press(box.center());
    Release(box.center());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(MirdelDialogTest, DraggingKeepsTheGrabPointUnderThePointer)
{
    const QPoint start = dialog.pos();
    // The press takes the grab point (100, 12). The move to (130, 32) is 30 right and 20 down of
    // it, and the window shifts by just that.
    Press({100, 12});
    Move({130, 32}, Qt::LeftButton);
    EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
    // The pointer is again over the grab point; a further move goes on from there.
    Move({90, 12}, Qt::LeftButton);
    // The window has moved already, so local (90, 12) is 10 left of the grab point: 30 - 10 = 20
    // across, and 20 down as before.
    EXPECT_EQ(dialog.pos(), start + QPoint(20, 20));
    Release({100, 12});
    EXPECT_TRUE(dialog.isVisible());
}
