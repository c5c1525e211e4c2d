// Maximise and Restore with the caption's own buttons on an X display: the frame
// fills the screen's available area and gets its earlier size and place back.

#include "FrameFixture.h"

#include "Ostrelle/FrameCore.h"
#include "Ostrelle/skin/SkinModel.h"
#include "Ostrelle/window/MainFrame.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

using namespace ostrelle;

namespace {

// Starts a real frame for each test and waits on the event loop for what the X server does later.
// On any platform but xcb the skip in SetUp keeps the test body from running.
class MaximiseRestoreTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display (scripts/with_display.sh starts one)";
        // Written before the core and the frame are made, so the settings are in place when they
        // start.
        WriteRunInfo("[monitor]\r\nmonitor=false\r\n[StartupSplash]\r\nshow=false\r\n");
        core = std::make_unique<CFrameCore>(nullptr);
        frame = MakeStartedFrame(*core);
        // The test places the frame through its native window handle, which is null until that
        // window has been created.
        ASSERT_TRUE(WaitFor([this] { return frame->windowHandle() && frame->windowHandle()->isExposed(); }));
    }
    void TearDown() override
    {
        // The frame was started with the core and so goes first. After a skip both pointers are
        // still null, and reset accepts that.
        frame.reset();
        core.reset();
        FrameFixture::TearDown();
    }
    // Lets the X server's answers in until the condition holds, for at most 5 s.
    static bool WaitFor(const std::function<bool()>& condition)
    {
        // The condition is tested before each wait, so one that already holds costs no time. It is
        // called many times and should therefore change nothing.
        for (int round = 0; round < 250 && !condition(); ++round) {
            // A running event loop, unlike a plain sleep, lets Qt handle the window events that
            // make the condition true.
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return condition();
    }
    // A click of a caption button, as the mouse makes it.
    void ClickCaptionButton(const SkinButton& button)
    {
        // The button's place is worked out from the frame's present size, so the click still lands
        // after maximising has moved the buttons.
        const FrameSkin& skin = frame->SkinView()->Skin();
        Click(*frame, AnchoredRect(button, frame->width(), frame->height(), skin.tabBar).center());
    }

    std::unique_ptr<CFrameCore> core;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace

TEST_F(MaximiseRestoreTest, RestoreGivesTheFrameBackItsEarlierSizeAndPlace)
{
    frame->windowHandle()->setGeometry(QRect(60, 40, 660, 480));
    ASSERT_TRUE(WaitFor([this] { return frame->geometry() == QRect(60, 40, 660, 480); })) << "placed";
    // Taken once, before the first round, so the second round is measured against the same place
    // and any drift would show.
    const QRect normal = frame->geometry();
    const QRect area = frame->screen()->availableGeometry();
    const FrameSkin& skin = frame->SkinView()->Skin();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first time" : "again");
        ClickCaptionButton(skin.maximizeButton);
        // The state must change with the click itself, while the new geometry may arrive later and
        // is waited for.
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_TRUE(WaitFor([&] { return frame->geometry() == area; }))
            << "maximised over the available area, now " << frame->width() << "x" << frame->height();

        ClickCaptionButton(skin.restoreButton);
        EXPECT_FALSE(frame->isMaximized());
        EXPECT_TRUE(WaitFor([&] { return frame->geometry() == normal; }))
            << "restored, now " << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height();
    }
}
