// The main frame's parts on their own: its numbered timers, the wait for the
// splash's hand-over, the programs it starts outside itself and its maximised and
// normal geometry.
#include "Ostrelle/commands/FrameLaunchers.h"
#include "Ostrelle/startup/StartupHandOver.h"
#include "Ostrelle/window/FrameGeometry.h"
#include "Ostrelle/window/FrameTimers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <gtest/gtest.h>

namespace ostrelle {
namespace {

// Exercises the timers, the queue for commands that arrive during start, the replaceable launchers
// and the window geometry, each through its public calls. Timer and window tests pump real events
// with processEvents, because firing and state changes arrive that way. The launchers get
// functions that note the call and give a chosen answer, and the geometry gets a small window that
// forwards its state changes. The tests share no state.
TEST(FrameTimersTest, EachTimerFiresWithItsNumberUntilKilled)
{
    QObject context;
    std::vector<int> fired;
    CFrameTimers timers(context, [&](int id) { fired.push_back(id); });
    EXPECT_FALSE(timers.IsActive(7));
    EXPECT_EQ(timers.Period(7), -1) << "never started";

    // Period 0 is due on the next pass of the event loop, while 60000 ms cannot run out during the
    // test, so the first number recorded has to be 7.
    timers.Start(7, 0);
    timers.Start(9, 60000);
    EXPECT_TRUE(timers.IsActive(7));
    EXPECT_EQ(timers.Period(9), 60000);
    // Ends the loop after five seconds if no timer fires; the ASSERT below then fails instead of
    // the test hanging, and keeps front() off an empty vector.
    const QDeadlineTimer deadline(5000);
    while (fired.empty() && !deadline.hasExpired())
        QCoreApplication::processEvents();
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.front(), 7);

    timers.Kill(7);
    EXPECT_FALSE(timers.IsActive(7));
    // This 0 is the period given to Start. A number without a timer reads -1, as above.
    EXPECT_EQ(timers.Period(7), 0) << "a killed timer keeps its period";
    // Timer 7 may have fired several times before it was killed, so the list is emptied before
    // looking for late calls.
    fired.clear();
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired.empty());
    timers.Start(7, 25);
    EXPECT_EQ(timers.Period(7), 25) << "restarted with the new period";
    timers.StopAll();
    EXPECT_FALSE(timers.IsActive(7));
    EXPECT_FALSE(timers.IsActive(9));
    timers.Clear();
    // Timer 9 had a period of 60000; after Clear it reads like a number never started.
    EXPECT_EQ(timers.Period(9), -1);
}

TEST(StartupHandOverTest, CommandsAndTheEndWaitForTheHandOverOnly)
{
    CStartupHandOver handOver;
    EXPECT_TRUE(handOver.Done()) << "no splash: nothing waits";
    // False means nothing was kept and the caller has to run the command itself.
    EXPECT_FALSE(handOver.Defer(1, 0));
    EXPECT_FALSE(handOver.DeferEnd());

    handOver.Begin();
    EXPECT_FALSE(handOver.Done());
    EXPECT_TRUE(handOver.Defer(10, 5));
    EXPECT_TRUE(handOver.Defer(11, 0));
    EXPECT_FALSE(handOver.EndRequested());
    // Notes the wish to end and leaves the queued commands alone: both are still there after
    // Finish.
    EXPECT_TRUE(handOver.DeferEnd());
    EXPECT_TRUE(handOver.EndRequested());
    handOver.Finish();
    const std::vector<CStartupHandOver::Command> expected = {{10, 5}, {11, 0}};
    EXPECT_EQ(handOver.TakeCommands(), expected);
    // Taking the commands empties the queue, so none is handed out twice.
    EXPECT_TRUE(handOver.TakeCommands().empty());
    EXPECT_FALSE(handOver.Defer(12, 0)) << "after the hand-over a command runs at once";
}

TEST(FrameLaunchersTest, StartsProgramsUnlessReplaced)
{
    CFrameLaunchers launchers;
    EXPECT_TRUE(launchers.StartProgramFile("/bin/true", {}));
    EXPECT_FALSE(launchers.StartProgramFile("/nonexistent/tool", {"/start"}));

    std::vector<std::pair<std::string, std::vector<std::string>>> started;
    // The replacement's answer becomes the result, so false comes back although the call was made
    // and recorded. The path need not exist.
    launchers.SetProgramStarter([&](const std::string& program, const std::vector<std::string>& arguments) {
        started.emplace_back(program, arguments);
        return false;
    });
    EXPECT_FALSE(launchers.StartProgramFile("/opt/tool", {"/start"}));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].second, std::vector<std::string> {"/start"});

    int restarts = 0;
    // The first call compares 1 with 1 and succeeds, the second 2 with 1 and fails, so the
    // launcher must be asked anew each time.
    launchers.SetRestartLauncher([&] { return ++restarts == 1; });
    EXPECT_TRUE(launchers.StartRestartProgram());
    EXPECT_FALSE(launchers.StartRestartProgram());
    QString opened;
    launchers.SetFileOpener([&](const QString& path) {
        opened = path;
        return true;
    });
    EXPECT_TRUE(launchers.OpenFileWithDesktop(QStringLiteral("/guide.html")));
    EXPECT_EQ(opened, QStringLiteral("/guide.html"));
}

// A frameless window whose state changes reach its geometry, as the main frame's do.
class GeometryWindow final : public QWidget {
public:
    GeometryWindow() : QWidget(nullptr, Qt::FramelessWindowHint) {}
    // Constructed after the QWidget part and destroyed before it, so the window it refers to
    // exists for its whole life.
    CFrameGeometry placement {*this};

protected:
    void changeEvent(QEvent* event) override
    {
        // The base class handles the event first. By then the window reports its new state, so the
        // old one has to come from the event.
        QWidget::changeEvent(event);
        if (event->type() == QEvent::WindowStateChange)
            placement.StateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
    }
};

TEST(FrameGeometryTest, MaximisedTakesTheAvailableAreaAndRestoredItsSizeBefore)
{
    GeometryWindow window;
    window.setGeometry(40, 30, 320, 200);
    window.show();
    ASSERT_NE(window.screen(), nullptr);
    const QRect available = window.screen()->availableGeometry();
    int asked = 0;
    // Returns the real available area and counts the calls, which shows that the geometry uses
    // this source.
    window.placement.SetWorkAreaSource([&](const QScreen& screen) {
        ++asked;
        return screen.availableGeometry();
    });

    window.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.geometry(), available);
    EXPECT_GT(asked, 0) << "the available area was not asked for";

    // Minimised and back keeps it maximised; the restore takes the size it had.
    window.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    window.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.geometry(), available);
    window.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    // Compares the size but not the position of the restored window.
    EXPECT_EQ(window.size(), QSize(320, 200));
}

}  // namespace
}  // namespace ostrelle
