// The designers' image button and the progress prompt window, by what they show.

#include "common/widgets/CGdipButton.h"
#include "common/gui/ButtonLooks.h"
#include "common/widgets/CPromptMessageDlg.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// The format is ARGB32 without premultiplied alpha, so a colour with alpha 128 is stored and read
// back exactly. That lets the tests compare pixels for equality.
QImage Filled(QColor colour)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Both looks work on channels in the range 0 to 1. For HoverLook, 100 gives 100 x 1.05 + 0.05 x
// 255 = 117.75, rounded to 118, and 250 would give 275.25, so it is held at 255. For GreyLook, a
// full red gives 0.3 x 255 = 76.5, rounded to 77 in all three channels.
TEST(CGdipButton, ColourMatricesOnKnownPixels)
{
    const QImage bright = HoverLook(Filled(QColor(100, 200, 250, 128)));
    EXPECT_EQ(bright.pixelColor(3, 3), QColor(118, 223, 255, 128)) << "x 1.05 + 0.05, clamped, alpha kept";
    const QImage grey = GreyLook(Filled(QColor(255, 0, 0)));
    EXPECT_EQ(grey.pixelColor(3, 3), QColor(77, 77, 77)) << "0.3 of red";
    // Green weighs more than red, so equal intensities do not give equal greys: 150 here against
    // 77 above.
    EXPECT_EQ(GreyLook(Filled(QColor(0, 255, 0))).pixelColor(0, 0), QColor(150, 150, 150));
}

// Each row pairs a state with a type that reacts to it or one that does not: focus presses a push
// button but leaves a highlight button normal, and hover lights a highlight button but not a plain
// one. The last row shows that the disabled face wins over hover.
TEST(CGdipButton, TheFaceFollowsTypeFocusHoverAndState)
{
    QWidget parent;
    parent.resize(100, 100);
    parent.show();
    struct Case {
        int type;
        bool focus, hover, enabled;
        CGdipButton::Face face;
    } cases[] = {
        {CGdipButton::PushType, true, false, true, CGdipButton::PressedFace},
        {CGdipButton::HighlightType, true, false, true, CGdipButton::NormalFace},
        {CGdipButton::PlainType, false, true, true, CGdipButton::NormalFace},
        {CGdipButton::HighlightType, false, true, true, CGdipButton::HoverFace},
        {CGdipButton::PushType, false, true, false, CGdipButton::DisabledFace},
    };
    for (const Case& c : cases) {
        // A new button for each row keeps focus and hover of one case from leaking into the next.
        CGdipButton button(&parent);
        button.SetButtonType(c.type);
        button.resize(28, 28);
        button.show();
        ASSERT_TRUE(button.LoadNormalImage(Filled(QColor(200, 0, 0))));
        button.EnableButton(c.enabled);
        if (c.focus) {
            // A widget gets the keyboard focus only in an active window, and activation arrives as
            // an event. Hence the activation first, then the event processing, and the assertion
            // before the face is judged.
            parent.activateWindow();
            button.setFocus();
            QApplication::processEvents();
            ASSERT_TRUE(button.hasFocus());
        }
        // The offscreen cursor may rest on the button: hover is set by the events alone.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &leave);
        if (c.hover) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(&button, &enter);
        }
        // The type in the message does not single out a row, since two types occur twice; the
        // order of the table helps to find the failing one.
        EXPECT_EQ(button.CurrentFace(), c.face) << "type " << c.type;
    }
}

// The sequence is enter, wait, leave, then a quick enter and leave. The timer is the button's own
// child object, so the test can watch the delay itself and not only the window it opens.
TEST(CGdipButton, TheTooltipShowsOnItsOwnShortDelayAndGoesWithTheMouse)
{
    QWidget parent;
    parent.resize(100, 100);
    parent.show();
    CGdipButton button(&parent);
    button.resize(28, 28);
    button.show();
    button.SetToolTipText(QStringLiteral("连线"));
    const auto* delay = button.findChild<QTimer*>();
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->interval(), 200) << "the toolbars' tooltip delay, not the style's";
    EXPECT_EQ(delay->interval(), CGdipButton::kToolTipDelayMs);

    // The global position is worked out from the button, unlike in the face test, because here a
    // real tooltip window is placed on the screen.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), button.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(delay->isActive()) << "resting on the button starts the delay";
    // The 5000 ms are an upper bound for a slow machine. The wait processes events, which the
    // timer needs to fire, and ends as soon as the tooltip is visible.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("连线"));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000)) << "gone when the mouse leaves";
    // Leaving before the delay ran out shows nothing.
    QApplication::sendEvent(&button, &enter);
    // No events are processed between the enter and this leave, so the timer cannot fire in
    // between and only the stop on leaving can make it inactive.
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(delay->isActive());
}

// The 10 x 10 picture centred in 28 x 28 starts at (28 - 10) / 2 = 9 and covers pixels 9 to 18
// both ways. So 14 lies in the picture, while 2 and 3 lie beside it, where the normal face is
// transparent and the hover face shows its field.
TEST(CGdipButton, FacesPlaceThePictureAndTheHighlight)
{
    CGdipButton button;
    button.resize(28, 28);
    button.SetButtonType(CGdipButton::HighlightType);
    ASSERT_TRUE(button.LoadNormalImage(Filled(QColor(200, 0, 0))));
    const QImage normal = button.FaceImage(CGdipButton::NormalFace);
    EXPECT_EQ(normal.pixelColor(14, 14), QColor(200, 0, 0)) << "centred without a caption";
    EXPECT_EQ(normal.pixelColor(2, 2).alpha(), 0) << "outside the 10 x 10 picture";
    const QImage hover = button.FaceImage(CGdipButton::HoverFace);
    EXPECT_EQ(hover.pixelColor(3, 3), QColor(193, 210, 238)) << "the light blue field";
    EXPECT_EQ(hover.pixelColor(0, 14), QColor(49, 106, 197)) << "the blue frame";
    EXPECT_EQ(hover.pixelColor(14, 14), QColor(200, 0, 0));
    EXPECT_FALSE(button.LoadNormalImage(QStringLiteral("/nonexistent.png")));
}

TEST(CPromptMessageDlg, OneGoldLineInTheFrameAndNullIsIgnored)
{
    CPromptMessageDlg prompt;
    EXPECT_EQ(prompt.size(), QSize(300, 100));
    EXPECT_EQ(prompt.Picture().pixelColor(150, 20), QColor(80, 66, 82)) << "background";
    EXPECT_EQ(prompt.Picture().pixelColor(4, 50), QColor(128, 128, 128)) << "the grey frame";
    EXPECT_EQ(prompt.Picture().pixelColor(150, 96), QColor(128, 128, 128)) << "the frame's bottom edge";
    // The long run of wide letters is meant to exceed the 300 pixel window, so that both wrapping
    // and running over the frame would show up in the pixels.
    prompt.SetMessage("Writing the module ... " "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    const QImage shown = prompt.Picture();
    int gold = 0, goldBelow = 0;
    // The columns 8 to 291 leave out the frame at the sides. Neither the background (80, 66, 82)
    // nor the grey 128 passes the colour test, so only bright text pixels are counted.
    for (int y = 0; y < 100; ++y)
        for (int x = 8; x < 292; ++x)
            if (shown.pixelColor(x, y).red() > 200 && shown.pixelColor(x, y).green() > 150) {
                ++gold;
                goldBelow += y > 49;
            }
    EXPECT_GT(gold, 50) << "the text in gold";
    // Some gold below row 49 is allowed, because letters such as the g reach under the base line.
    // A wrapped second line would put far more than a quarter there.
    EXPECT_LT(goldBelow, gold / 4) << "one line on the base line at y 45, no second line";
    EXPECT_EQ(shown.pixelColor(296, 40), QColor(128, 128, 128)) << "a long text ends at the frame";
    prompt.SetMessage(nullptr);
    EXPECT_TRUE(QString::fromStdWString(prompt.Message()).startsWith(QStringLiteral("Writing"))) << "a null text keeps the shown one";
    bool started = false;
    // The callback has to be set before show(), and the flag is checked without processing events,
    // so it must run within show() itself.
    prompt.SetStartOnOpen([&started] { started = true; });
    prompt.show();
    EXPECT_TRUE(started) << "the worker starts as the window opens";
}

}  // namespace
