// The full-screen window and the manual-colour dialog driven as the user drives them
// (offscreen), checked by the pixels of the frame the window shows.
#include "TolvikFixture.h"
#include "tools/Tolvik/CFullScreenWnd.h"
#include "tools/Tolvik/CManuColorDlg.h"

#include <QCheckBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace tolvik;
using namespace tolvik_test;

namespace {

// Each test gets a fresh program folder and a window that is not yet created, so it can set the
// pattern's fields first. The runner that would open the manual-colour dialog only counts its
// calls.
class FullScreenWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeProgramFolder();
        window = std::make_unique<CFullScreenWnd>(folder);
        window->SetManualColourRunner([this] { ++manualRuns; });
    }
    void TearDown() override
    {
        // The window goes before the folder it was given, so it never outlives its files.
        window.reset();
        std::filesystem::remove_all(folder);
    }

    // Pattern and speed are set before Create because Create already draws the first frame of most
    // patterns and starts the timer.
    void Open(int pattern, int speed = 10)
    {
        window->pattern = pattern;
        window->speed = speed;
        ASSERT_TRUE(window->Create(QRect(0, 0, 320, 240)));
        // The sweep shows its first frame at its first tick; every other pattern at once.
        if (pattern != kGreySweep) {
            ASSERT_EQ(window->Frame().size(), QSize(320, 240));
        }
    }
    // Reads the frame image the window keeps, not the screen.
    QColor Pixel(int x, int y) const { return window->Frame().pixelColor(x, y); }

    std::filesystem::path folder;
    std::unique_ptr<CFullScreenWnd> window;
    int manualRuns = 0;
};

}  // namespace

TEST_F(FullScreenWindowTest, GreyFieldFollowsClicksArrowsAndSpace)
{
    EXPECT_EQ(window->FontSize(), 18);  // from the shipped Run.ini
    Open(kGreyField);
    EXPECT_EQ(Pixel(2, 2), Qt::black);
    Mouse(window.get(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    // A click goes to the next colour at full level: from the black start to red 255, and with the
    // next click to green 255.
    EXPECT_EQ(Pixel(2, 2), QColor(255, 0, 0));
    Key(window.get(), Qt::Key_Down);
    EXPECT_EQ(Pixel(2, 2), QColor(254, 0, 0));
    Mouse(window.get(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);  // green
    Key(window.get(), Qt::Key_Up);                                          // 255 + 1 wraps to 0
    EXPECT_EQ(Pixel(2, 2), Qt::black);
    // The wrap changes the level alone. The mode is still 2, green, which is why the next Down
    // brings back green at 255 and not black.
    EXPECT_EQ(window->Grey(), (GreyState{2, 0}));
    Key(window.get(), Qt::Key_Down);
    EXPECT_EQ(Pixel(2, 2), QColor(0, 255, 0));

    // Space opens the manual-colour dialog once the key is handled (queued).
    Key(window.get(), Qt::Key_Space, QStringLiteral(" "));
    // Still 0 right after the key: the call waits in the event queue, so the dialog would not open
    // inside the key handler. On the grey field Space does not pause.
    EXPECT_EQ(manualRuns, 0);
    QApplication::processEvents();
    EXPECT_EQ(manualRuns, 1);
    EXPECT_FALSE(window->Paused());

    // F2 hides the information text: the field is one colour.
    Key(window.get(), Qt::Key_F2);
    const QImage& frame = window->Frame();
    // Counts every pixel that is not the field's green, so a remainder of the text anywhere in the
    // frame fails the test.
    int other = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            other += frame.pixelColor(x, y) != QColor(0, 255, 0);
    EXPECT_EQ(other, 0);
}

TEST_F(FullScreenWindowTest, SweepAdvancesOnItsTimerUnlessPaused)
{
    Open(kGreySweep, 20);
    EXPECT_EQ(window->TimerInterval(), 40);
    EXPECT_TRUE(window->Frame().isNull());
    window->Tick();
    // The first tick shows red at level 0, the second 1 and the third 2, so the pixel below is (2,
    // 0, 0).
    EXPECT_EQ(window->Grey(), (GreyState{1, 0}));
    window->Tick();
    window->Tick();
    EXPECT_EQ(Pixel(2, 2), QColor(2, 0, 0));
    Key(window.get(), Qt::Key_Space, QStringLiteral(" "));
    EXPECT_TRUE(window->Paused());
    // A tick while paused leaves the level alone, and the sweep goes on with 3 afterwards instead
    // of jumping. Here Space toggles the pause, so the manual-colour runner is not called.
    window->Tick();
    EXPECT_EQ(Pixel(2, 2), QColor(2, 0, 0));
    Key(window.get(), Qt::Key_Space, QStringLiteral(" "));
    window->Tick();
    EXPECT_EQ(Pixel(2, 2), QColor(3, 0, 0));
    EXPECT_EQ(manualRuns, 0);
}

TEST_F(FullScreenWindowTest, MovingPatternsDrawAtOnceThenMoveOnePixelPerFrame)
{
    window->spacing = 5;
    window->colour = MakeColour(255, 255, 255);
    Open(kMovingGrid, 20);
    // The intervals of the moving patterns here, 100 at speed 20 and 195 at speed 1, both fit 200
    // - 5 * speed; the sweep has a different one, 40 at speed 20.
    EXPECT_EQ(window->TimerInterval(), 100);
    EXPECT_EQ(Pixel(0, 7), Qt::white);  // first frame at offset 0
    // The offset moves on after drawing, so it names the next frame: the window shows offset 0
    // while the counter is already 1.
    EXPECT_EQ(window->LineOffset(), 1);
    window->Tick();
    EXPECT_EQ(Pixel(0, 7), Qt::black);
    EXPECT_EQ(Pixel(1, 7), Qt::white);
    // With the frame from Open and the tick above this makes 16 frames. At a period of 15 the
    // counter is back at 16 - 15 = 1.
    for (int i = 0; i < 14; ++i)
        window->Tick();
    EXPECT_EQ(window->LineOffset(), 1);  // period 15
    window->Destroy();
    EXPECT_FALSE(window->HasWindow());
    // Destroying the window has to stop its timer as well, or ticks would reach a window that is
    // gone.
    EXPECT_EQ(window->TimerInterval(), 0);

    // Created again: the offset starts afresh; the ramp comes back after 201 frames.
    window->option = true;
    Open(kScrollingRamp, 1);
    EXPECT_EQ(window->TimerInterval(), 195);
    // A copy of its own, so that later ticks cannot change the image it is compared with.
    const QImage first = window->Frame().copy();
    EXPECT_EQ(first.pixelColor(0, 10), QColor(10, 10, 10));
    // Open drew offset 0, so these ticks draw offsets 1 to 199. Row 10 then shows (10 + 199) mod
    // 200 = 9.
    for (int i = 0; i < 199; ++i)
        window->Tick();
    EXPECT_EQ(window->Frame().pixelColor(0, 10), QColor(9, 9, 9));  // offset 199
    window->Tick();
    EXPECT_EQ(window->Frame(), first);  // offset 200 shows the whole strip from the top
    window->Tick();
    EXPECT_EQ(window->Frame(), first);  // offset 0 again, after 201 frames
    EXPECT_EQ(window->LineOffset(), 1);
}

TEST_F(FullScreenWindowTest, CrossFollowsTheMouseUntilClickedThenMovesByArrows)
{
    window->colour = MakeColour(0, 0, 255);
    Open(kPositionCross);
    Mouse(window.get(), QEvent::MouseMove, {30, 40}, Qt::NoButton);
    // Both points lie far from the crossing at (30, 40), one on the horizontal and one on the
    // vertical line, so the lines must span the window.
    EXPECT_EQ(Pixel(300, 40), QColor(0, 0, 255));
    EXPECT_EQ(Pixel(30, 200), QColor(0, 0, 255));

    Mouse(window.get(), QEvent::MouseButtonPress, {100, 238}, Qt::LeftButton);
    EXPECT_FALSE(window->Tracking());
    // The click ends the tracking and fixes the cross at its own position; the mouse move below is
    // then ignored.
    EXPECT_EQ(window->CrossPoint(), QPoint(100, 238));
    Mouse(window.get(), QEvent::MouseMove, {10, 10}, Qt::NoButton);
    EXPECT_EQ(window->CrossPoint(), QPoint(100, 238));
    // Three steps from 238 would give 241, but the cross stops at 240, one past the last pixel row
    // of the 240 high window.
    Key(window.get(), Qt::Key_Down);
    Key(window.get(), Qt::Key_Down);
    Key(window.get(), Qt::Key_Down);
    EXPECT_EQ(window->CrossPoint(), QPoint(100, 240));  // the client height can be reached
    Key(window.get(), Qt::Key_Left);
    EXPECT_EQ(Pixel(99, 5), QColor(0, 0, 255));
    Key(window.get(), Qt::Key_Space, QStringLiteral(" "));  // no pause for the cross
    EXPECT_FALSE(window->Paused());
    // Starting from x = 99, 120 steps would run below zero; the cross stops at 0 and does not wrap
    // as the grey level does.
    for (int i = 0; i < 120; ++i)
        Key(window.get(), Qt::Key_Left);
    EXPECT_EQ(window->CrossPoint(), QPoint(0, 240));

    // The click toggles: a second one lets the cross follow the mouse again.
    Mouse(window.get(), QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    EXPECT_TRUE(window->Tracking());
    Mouse(window.get(), QEvent::MouseMove, {60, 70}, Qt::NoButton);
    EXPECT_EQ(window->CrossPoint(), QPoint(60, 70));
}

TEST_F(FullScreenWindowTest, EscAndRightButtonAskToCloseAndClosingShowsTheCursor)
{
    Open(kGreyField);
    int closeRequests = 0;
    // The window only sends a signal for either input and stays open itself; its owner has to
    // destroy it.
    QObject::connect(window.get(), &CFullScreenWnd::closeRequested, [&] { ++closeRequests; });
    Key(window.get(), Qt::Key_Escape);
    Mouse(window.get(), QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    EXPECT_EQ(closeRequests, 2);
    EXPECT_EQ(window->Grey(), GreyState{});  // neither changed the field

    Key(window.get(), Qt::Key_F4);
    EXPECT_TRUE(window->CursorHidden());
    EXPECT_EQ(window->cursor().shape(), Qt::BlankCursor);
    // Destroy must also undo the hidden cursor, or it would stay blank on the same window object
    // when it is created again.
    window->Destroy();
    EXPECT_FALSE(window->CursorHidden());
    EXPECT_NE(window->cursor().shape(), Qt::BlankCursor);
}

TEST_F(FullScreenWindowTest, ManualColourDialogSetsModeAndLevel)
{
    Open(kGreyField);
    // Mode 5 is red and blue together, so the dialog has to open with those two boxes ticked and
    // the level 90.
    window->SetGrey({5, ColourOfLevel(5, 90)});
    QStringList messages;
    {
        // Shown by no exec call: clicks and text changes act on the window at once, without an OK
        // button.
        CManuColorDlg dialog(*window, nullptr);
        dialog.SetMessageSink([&](const QString& text) { messages << text; });
        EXPECT_TRUE(dialog.RedBox()->isChecked());
        EXPECT_FALSE(dialog.GreenBox()->isChecked());
        EXPECT_TRUE(dialog.BlueBox()->isChecked());
        EXPECT_EQ(dialog.LevelEdit()->text(), QStringLiteral("90"));

        // Unticking red leaves blue alone for a moment; the check follows only after both boxes
        // are off.
        dialog.RedBox()->click();
        dialog.BlueBox()->click();  // no box ticked: red at the level
        EXPECT_EQ(window->Grey(), (GreyState{1, 90}));
        EXPECT_EQ(Pixel(2, 2), QColor(90, 0, 0));

        // A level beyond 255 gives one message and leaves both the window's colour and its level
        // as they were.
        dialog.LevelEdit()->setText(QStringLiteral("300"));
        EXPECT_EQ(messages.size(), 1);
        EXPECT_EQ(window->Grey(), (GreyState{1, 90}));  // nothing applied

        dialog.LevelEdit()->setText(QStringLiteral("x"));  // no number: the previous level
        EXPECT_EQ(messages.size(), 2);
        EXPECT_EQ(messages.last(), QString::fromUtf8("请输入一个整数。"));
        dialog.LevelEdit()->setText(QStringLiteral("40"));
        dialog.RedBox()->click();
        dialog.BlueBox()->click();
        // The boxes and the level are combined anew on each change, so 40 entered while no box was
        // ticked is used for red and blue.
        EXPECT_EQ(window->Grey(), (GreyState{5, ColourOfLevel(5, 40)}));
    }
    // A new dialog takes its state from the window, not from the dialog before it, which is
    // already destroyed.
    CManuColorDlg again(*window, nullptr);
    EXPECT_TRUE(again.RedBox()->isChecked());
    EXPECT_TRUE(again.BlueBox()->isChecked());
    EXPECT_FALSE(again.GreenBox()->isChecked());
    EXPECT_EQ(again.LevelEdit()->text(), QStringLiteral("40"));
}
