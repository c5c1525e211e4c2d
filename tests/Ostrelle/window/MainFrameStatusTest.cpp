// The main window's status strip and command routing: status records on the
// counters, the video-card state and the screen tab; commands reach the command
// handling when no handler of the test is attached.
#include "FrameFixture.h"

#include "Ostrelle/controller_manager/ControllerPipes.h"
#include "Ostrelle/commands/FrameCommands.h"
#include "Ostrelle/controller_manager/FrameMonitor.h"
#include "platform/LocalBlockServer.h"
#include "Ostrelle/FrameCore.h"
#include "Ostrelle/window/MainFrame.h"

#include <QApplication>
#include <QMouseEvent>

using namespace ostrelle;

namespace {

class MainFrameStatusTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        WriteRunInfo("[monitor]\r\nmonitor=false\r\n");
        core = std::make_unique<CFrameCore>(nullptr);
        frame = std::make_unique<CMainFrame>(*core);
        frame->SetPrompts(&prompts);
        frame->CreateFrameWindow();
        frame->InitDialog();
    }
    void TearDown() override
    {
        frame.reset();
        core.reset();
        FrameFixture::TearDown();
    }
    std::unique_ptr<CFrameCore> core;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace

TEST_F(MainFrameStatusTest, RecordsSetTheCountersAndTheVideoCardOnlyWhenChanged)
{
    EXPECT_EQ(frame->VideoCard().text, L"IDS_OSTREL_VIDEOCARD_DISCONNECTED");
    const int redraws = frame->VideoCardRedraws();

    DeviceStatusRecord record;
    record.connected = true;
    record.dviSignal = {1, 1, 1};
    record.screenCount = 1;
    record.receiversConnected = 12;
    record.deviceCount = 1;
    frame->ApplyStatusRecord(record);
    EXPECT_EQ(frame->Counters().Text(StatusCounter::Connected), L"12");
    EXPECT_EQ(frame->Counters().Text(StatusCounter::Senders), L"1");
    EXPECT_TRUE(frame->VideoCard().dviConnected);
    EXPECT_EQ(frame->VideoCardRedraws(), redraws + 1);

    frame->ApplyStatusRecord(record);  // nothing shown changes
    EXPECT_EQ(frame->VideoCardRedraws(), redraws + 1);

    record.dviSignal[2] = 0;
    frame->ApplyStatusRecord(record);
    EXPECT_FALSE(frame->VideoCard().dviConnected);
    EXPECT_EQ(frame->VideoCard().text, L"IDS_OSTREL_VIDEOCARD_DISCONNECTED");
    EXPECT_EQ(frame->VideoCardRedraws(), redraws + 2);
}

TEST_F(MainFrameStatusTest, WithoutATestHandlerCommandsReachTheCommandHandling)
{
    editor.playing = false;
    frame->OnCommand(ID_SOUND, 0);  // the fake editor of the fixture takes the mute
    EXPECT_TRUE(frame->Commands().Muted());
    frame->OnCommand(ID_HELP_ABOUT + 1, 0);  // no such command: nothing but the ending
    EXPECT_TRUE(frame->Commands().Muted());
}

TEST_F(MainFrameStatusTest, ACaptionButtonUpWithoutItsPressStillActs)
{
    frame->show();
    const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), frame->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(frame.get(), &event);
    };
    const QPoint maximise(frame->width() - 50 + 8, 4 + 8);
    send(QEvent::MouseMove, maximise, Qt::NoButton, Qt::NoButton);
    // The window manager took the press: only the release arrives.
    send(QEvent::MouseButtonRelease, maximise, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized());

    // Below the caption a lone button-up does nothing.
    frame->showNormal();
    QCoreApplication::processEvents();
    const int commandsBefore = frame->VideoCardRedraws();
    send(QEvent::MouseButtonRelease, QPoint(200, 200), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->VideoCardRedraws(), commandsBefore);
}

TEST_F(MainFrameStatusTest, TheBannerRunsFromPlayToStop)
{
    editor.playing = true;
    frame->OnCommand(ID_PLAY, 0);
    EXPECT_TRUE(frame->Commands().Playing());
    EXPECT_TRUE(frame->Banner().Running());
    EXPECT_EQ(frame->size(), QSize(490, 95));
    editor.playing = false;
    frame->OnCommand(ID_STOP, 0);
    EXPECT_FALSE(frame->Banner().Running());
}

TEST_F(MainFrameStatusTest, TheMonitorWaitsForTheStatusPipe)
{
    WriteRunInfo("[monitor]\r\nmonitor=true\r\n");
    frame.reset();
    core = std::make_unique<CFrameCore>(nullptr);  // the settings are read when the core is made
    frame = std::make_unique<CMainFrame>(*core);
    frame->StartMonitor();
    EXPECT_FALSE(frame->Monitor().Running());  // nobody serves the status pipe

    platform::LocalBlockServer status;
    ASSERT_TRUE(status.Open(kStatusPipeEndpoint));
    frame->StartMonitor();
    EXPECT_TRUE(frame->Monitor().Running());
    frame->Monitor().Stop();
    EXPECT_FALSE(frame->Monitor().Running());
}
