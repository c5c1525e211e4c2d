// The main window under the offscreen platform: start-up, splash, size, the hosted
// editor's place, start-up options, timers, hot keys through the key filter.
#include "FrameFixture.h"
#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/input/KeyboardHook.h"
#include "Ostrelle/startup/StartupSplashDlg.h"
#include "Ostrelle/window/MainFrame.h"
#include "common/PluginHost.h"
#include "common/SupportHelpers.h"
#include "platform/IniFile.h"
#include "support/ProgramIconCheck.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QFile>
#include <QKeyEvent>
#include <QWindow>

using namespace ostrelle;

namespace {

// The fixture prepares the surroundings but builds no window: each test first writes its run info
// and configuration and then calls Make, because the settings are read when the core is made.
// Commands are recorded in a list instead of being carried out, unless a test replaces or removes
// the handler.
class MainFrameTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // The monitor is switched off for the tests here. A test that writes its own run info
        // before Make repeats this section.
        WriteRunInfo("[monitor]\r\nmonitor=false\r\n");
    }
    void TearDown() override
    {
        // The frame is built on a reference to the core, so it goes first. Both are gone before
        // the base fixture tears down.
        frame.reset();
        core.reset();
        FrameFixture::TearDown();
    }
    // May be called again within one test, but the old frame must be reset before that: the first
    // assignment replaces the core, and a frame still alive would refer to a destroyed one.
    void Make(std::vector<std::wstring> arguments = {L"Container"})
    {
        core = std::make_unique<CFrameCore>(nullptr);
        frame = std::make_unique<CMainFrame>(*core);
        frame->SetPrompts(&prompts);
        frame->SetArguments(std::move(arguments));
        // Set before InitDialog, so that commands given during start-up land in the list too. The
        // second parameter of a command is not recorded.
        frame->SetCommandHandler([this](int id, LPARAM) { commands.push_back(id); });
        frame->CreateFrameWindow();
        frame->InitDialog();
        // The frame refuses this show while the splash is up, so after Make it is still hidden;
        // the second splash tick brings it up.
        frame->show();  // what the modal loop's start does
    }
    // Plays the splash timer by hand, so that no test waits for real time. One tick is not enough:
    // the hand-over to the main window comes with the second.
    void TwoTicks()
    {
        frame->Splash()->OnTimerTick();
        frame->Splash()->OnTimerTick();
    }
    // Picks the host's recorded calls of one kind for one plug-in, in the order of the record, so
    // back() is the latest. The result holds copies and does not change when the host records
    // more.
    std::vector<InProcessHost::WindowCall> Calls(InProcessHost::WindowCall::Kind kind, const std::string& clsid) const
    {
        std::vector<InProcessHost::WindowCall> found;
        for (const auto& call : host.WindowCalls())
            if (call.kind == kind && call.clsid == clsid)
                found.push_back(call);
        return found;
    }
    // Declared before the frame, so that implicit destruction, too, removes the frame before the
    // core it refers to.
    std::unique_ptr<CFrameCore> core;
    std::unique_ptr<CMainFrame> frame;
    std::vector<int> commands;
};

TEST_F(MainFrameTest, HiddenBehindTheSplashUntilTheSecondTick)
{
    Make();
    ASSERT_NE(frame->Splash(), nullptr);
    EXPECT_TRUE(frame->Splash()->isVisible());
    EXPECT_EQ(frame->Splash()->size(), QSize(500, 281));
    EXPECT_FALSE(frame->Splash()->Picture().isNull());
    EXPECT_TRUE(frame->Splash()->TimerActive());
    EXPECT_EQ(frame->size(), QSize(490, 390));
    fixture::ExpectProgramIcon(frame->windowIcon(), fixture::kPlayerTile, "the player's window");
    EXPECT_FALSE(frame->isVisible()) << "the window refuses to show before the start-up message";
    EXPECT_FALSE(frame->StartupDone());

    // The first tick must change nothing that the user sees; the second does the whole hand-over.
    frame->Splash()->OnTimerTick();
    EXPECT_FALSE(frame->isVisible());
    frame->Splash()->OnTimerTick();
    EXPECT_TRUE(frame->StartupDone());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(frame->Splash()->isVisible());
    EXPECT_FALSE(frame->Splash()->TimerActive());
    EXPECT_TRUE(frame->Splash()->Picture().isNull()) << "the picture is freed";
}

// A play request that comes before the splash has handed over (as a player started
// with a solution sends it) runs right after the hand-over: after the start-up
// options, with the window shown.
TEST_F(MainFrameTest, APlayRequestBeforeTheHandOverRunsAfterIt)
{
    Make();
    // The window's state is taken at the moment the command runs. Looking at the frame afterwards
    // could not tell a command run before the hand-over from one run after it.
    std::vector<std::pair<int, bool>> seen;  // the command and whether the window was up then
    frame->SetCommandHandler([&](int id, LPARAM) { seen.push_back({id, frame->StartupDone() && frame->isVisible()}); });
    // The notification goes to the core, and the frame turns it into a command: NTF_PLAYER_RUN
    // arrives at the handler as CMD_RUN.
    core->OnNotify(NTF_PLAYER_RUN, 0, 0);
    // Events are processed before the check, so an empty list means that the request is held back,
    // not that it still waits in the event queue.
    QCoreApplication::processEvents();
    EXPECT_TRUE(seen.empty()) << "nothing runs behind the splash";
    TwoTicks();
    QCoreApplication::processEvents();
    // The parentheses around the expected value keep the commas of the template arguments and the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{CMD_RUN, true}}));

    // After the hand-over a request runs at once.
    core->OnNotify(NTF_PLAYER_STOP, 0, 0);
    QCoreApplication::processEvents();
    // Stops the test here if the second command is absent, since seen[1] would then be out of
    // range.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].first, CMD_STOP);
}

TEST_F(MainFrameTest, SplashOffStillHandsOverAfterTwoTicks)
{
    // Switching the splash off hides its window only. Its timer still runs and still drives the
    // hand-over, so start-up takes the same path with and without a picture.
    WriteRunInfo("[monitor]\r\nmonitor=false\r\n[StartupSplash]\r\nshow=false\r\n");
    Make();
    EXPECT_FALSE(frame->Splash()->isVisible());
    EXPECT_TRUE(frame->Splash()->TimerActive());
    EXPECT_FALSE(frame->isVisible());
    TwoTicks();
    EXPECT_TRUE(frame->isVisible());
}

TEST_F(MainFrameTest, InitialisationHostsTheEditorAndTheSlideShow)
{
    Make();
    const auto creates = Calls(InProcessHost::WindowCall::Kind::Create, kClsidEditor);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0].x, 4);
    EXPECT_EQ(creates[0].y, 62);
    // The handle is the frame's own pointer in the shape of an HWND, so this compares object
    // identity and not a native window id.
    EXPECT_EQ(creates[0].parent, reinterpret_cast<HWND>(frame.get()));
    EXPECT_EQ(Calls(InProcessHost::WindowCall::Kind::Hide, kClsidEditor).size(), 1u)
        << "no solution shown: the editor's window is hidden";
    const auto slideShow = Calls(InProcessHost::WindowCall::Kind::Create, kClsidSlideShow);
    ASSERT_EQ(slideShow.size(), 1u);
    // The slide show is created with no width, unlike the editor, which gets a place in the frame.
    EXPECT_EQ(slideShow[0].cx, 0);
    // One matching record is enough, wherever it stands among the others on the bus.
    bool mediaPlayerTold = false;
    for (const auto& r : bus.Records())
        mediaPlayerTold |= r.kind == "Send" && r.target == kClsidMediaPlayer && r.msg == 20489;
    EXPECT_TRUE(mediaPlayerTold);
    // The title when the run info has no [AppName] section; TitleFromRunInfo covers the other
    // case.
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("ZV Velmora"));
}

// While the frame lives, a dialog taller than the screen is fitted when it is shown:
// it scrolls, and its window lies on the screen.
TEST_F(MainFrameTest, DialogsShownWhileTheFrameLivesFitTheScreen)
{
    // The dialog is returned still shown, so that the caller can look at its geometry and
    // children. The inner widget starts without a parent, but adding it to the dialog's layout
    // hands it to the dialog, which deletes it.
    const auto showTall = [] {
        auto dialog = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(dialog.get());
        auto* tall = new QWidget;
        // Taken from the real screen plus 400, so the dialog is too tall whatever size the
        // platform's screen has.
        tall->setMinimumHeight(QGuiApplication::primaryScreen()->availableGeometry().height() + 400);
        layout->addWidget(tall);
        dialog->show();
        return dialog;
    };
    // A dialog that fits is shown as it would be anyway: where and as large as it
    // places itself.
    const auto showSmall = [] {
        // Only the geometry leaves this lambda; the dialog is destroyed on return, so the two
        // measurements made with it do not disturb each other.
        auto dialog = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(dialog.get());
        auto* small = new QWidget;
        small->setMinimumSize(200, 100);
        layout->addWidget(small);
        dialog->show();
        return dialog->geometry();
    };
    Make();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // The inner block closes the tall dialog before the small one is measured.
        const auto dialog = showTall();
        EXPECT_TRUE(screen.contains(dialog->geometry())) << dialog->height() << " on " << screen.height();
        EXPECT_NE(dialog->findChild<QScrollArea*>(), nullptr);
    }
    const QRect smallWhileFitting = showSmall();
    // Ends the fitting: the next tall dialog gets no scroll area. TearDown resets the frame again,
    // which does nothing to an empty pointer.
    frame.reset();
    const auto after = showTall();
    EXPECT_EQ(after->findChild<QScrollArea*>(), nullptr) << "the frame gone, nothing is fitted";
    // The same small dialog with and without a living frame must land on the same geometry, which
    // shows that fitting leaves alone what already fits.
    EXPECT_EQ(showSmall(), smallWhileFitting);
}

TEST_F(MainFrameTest, TitleFromRunInfo)
{
    WriteRunInfo("[monitor]\r\nmonitor=false\r\n[AppName]\r\nname=Demo\r\n");
    Make();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Demo"));
}

TEST_F(MainFrameTest, ResizingMovesTheHostedEditor)
{
    Make();
    TwoTicks();
    struct Case {
        int w, h;
    } cases[] = {{800, 600}, {490, 390}, {1024, 131}};
    // The editor keeps its corner at 4, 62 and takes the rest: 800 by 600 gives 792 by 469, and
    // 490 by 390 gives 482 by 259. A height of 131 is the edge case, where the editor's height
    // comes to exactly 0.
    for (const Case& c : cases) {
        frame->resize(c.w, c.h);
        QCoreApplication::processEvents();
        const auto moves = Calls(InProcessHost::WindowCall::Kind::Move, kClsidEditor);
        ASSERT_FALSE(moves.empty()) << c.w << "x" << c.h;
        const auto& last = moves.back();
        EXPECT_EQ(last.x, 4) << c.w << "x" << c.h;
        EXPECT_EQ(last.y, 62) << c.w << "x" << c.h;
        // The 8 is the left edge of 4 and as much on the right.
        EXPECT_EQ(last.cx, c.w - 8) << c.w << "x" << c.h;
        // Of the 131, 62 lie above the editor, which leaves 69 below it.
        EXPECT_EQ(last.cy, c.h - 131) << c.w << "x" << c.h;
        EXPECT_TRUE(last.repaint);
    }
}

TEST_F(MainFrameTest, WithoutHostNothingIsHostedOrMoved)
{
    Make();
    SetPluginHost(nullptr);
    // Without a host the call reports -1 and the core ends with no hosted class id, although Make
    // had hosted the editor before.
    EXPECT_EQ(frame->OnRehostEditor(kClsidEditor), -1);
    EXPECT_TRUE(core->HostedClsid().empty());
    // The host comes back before the resize, so that a move would be recorded if one were made.
    // What keeps the window calls still is the empty class id, not an absent host.
    SetPluginHost(&host);
    const size_t before = host.WindowCalls().size();
    frame->resize(700, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.WindowCalls().size(), before) << "no hosted plug-in: sizing moves nothing";
}

// Each row starts a new player and checks what the hand-over does. Playing needs automatic
// loading, an existing last solution and the play option that belongs to the way of starting:
// AutoStartupPlay with /start, the manual one without it. The reset timer starts only in the row
// with /start whose run info leaves reset on.
TEST_F(MainFrameTest, StartupOptionsTable)
{
    // The file must really exist, since the third row shows that a path to nothing starts nothing.
    WriteProgramFile("last.slw", "solution");
    const std::string folder = ProgramFolder();
    // Widens the path byte by byte, which holds for a folder name of plain ASCII.
    const std::wstring last = std::wstring(folder.begin(), folder.end()) + L"last.slw";
    struct Case {
        const char* name;
        std::vector<std::wstring> arguments;
        std::map<FakeConfigPlugin::Key, std::wstring> user;
        const char* runInfo;
        std::vector<int> commands;
        bool resetTimer;
        // Compared only when resetTimer is true; the 0 in the other rows is a filler.
        int resetPeriod;
        // Also stands for whether the last solution was opened, which the loop checks on the fake
        // editor.
        bool showLayout;
    } cases[] = {
        {"automatic start, auto play, last solution: play and reset timer",
         {L"Container", L"/start"},
         {{{L"StartupParameter", L"StartupAutoLoadFile"}, L"true"},
          {{L"StartupParameter", L"AutoStartupPlay"}, L"true"},
          {{L"CurrentProject", L"Temp1"}, last}},
         "", {CMD_PLAY}, true, 3000, true},
        {"automatic start, reset off in runinfo",
         {L"Container", L"/start"},
         {{{L"StartupParameter", L"StartupAutoLoadFile"}, L"true"},
          {{L"StartupParameter", L"AutoStartupPlay"}, L"true"},
          {{L"CurrentProject", L"Temp1"}, last}},
         "[autoreset]\r\nreset=false\r\n", {CMD_PLAY}, false, 0, true},
        {"automatic start without an existing last solution: nothing",
         {L"Container", L"/start"},
         {{{L"StartupParameter", L"StartupAutoLoadFile"}, L"true"},
          {{L"StartupParameter", L"AutoStartupPlay"}, L"true"},
          {{L"CurrentProject", L"Temp1"}, L"/nonexistent/x.slw"}},
         "", {}, false, 0, false},
        {"manual start with manual play: play at once, no reset",
         {L"Container"},
         {{{L"StartupParameter", L"StartupAutoLoadFile"}, L"true"},
          {{L"StartupParameter", L"MaualStartupPlay"}, L"true"},
          {{L"CurrentProject", L"Temp1"}, last}},
         "", {CMD_PLAY}, false, 0, true},
        {"no automatic loading: nothing to play",
         {L"Container", L"/start"},
         {{{L"StartupParameter", L"AutoStartupPlay"}, L"true"}, {{L"CurrentProject", L"Temp1"}, last}}, "", {}, false,
         0, false},
    };
    for (const Case& c : cases) {
        // Replaces the whole map, so no option of the previous row survives.
        config.user = c.user;
        // The row's text is added at the end and would fall into [StartupSplash] if it did not
        // begin with a section header of its own.
        WriteRunInfo(std::string("[monitor]\r\nmonitor=false\r\n[StartupSplash]\r\nshow=false\r\n") + c.runInfo);
        commands.clear();
        // A fresh fake editor starts its call counts at zero, so the count below belongs to this
        // row alone.
        editor = FakeEditor {};
        // Needed before Make, which replaces the core that the old frame refers to.
        frame.reset();
        Make(c.arguments);
        TwoTicks();
        // The test processes no events of its own between the ticks and this check, unlike the
        // timer test, so the play command must have run within the hand-over.
        EXPECT_EQ(commands, c.commands) << c.name;
        EXPECT_EQ(frame->Timers().IsActive(TIMER_RESET_PAUSE), c.resetTimer) << c.name;
        if (c.resetTimer) {
            EXPECT_EQ(frame->Timers().Period(TIMER_RESET_PAUSE), c.resetPeriod) << c.name;
        }
        EXPECT_EQ(core->ShowLayout(), c.showLayout) << c.name;
        // Exactly one opening is expected where the layout is shown, and none otherwise: the first
        // row gives 1, the row with the nonexistent path 0.
        EXPECT_EQ(editor.Count("OpenRecentSolution:0"), c.showLayout ? 1 : 0) << c.name;
    }
}

TEST_F(MainFrameTest, MinimisedAtStartWhenConfigured)
{
    // This option is read from the system settings, while the start-up table uses the user's. It
    // is set before Make so that it is there during start-up.
    config.system[{L"StartupParameter", L"StartupMinimize"}] = L"true";
    Make();
    TwoTicks();
    EXPECT_TRUE(frame->windowState().testFlag(Qt::WindowMinimized));
}

// The two timers form a chain: the pause timer's tick stops it, starts the play timer and posts a
// pause; the play timer's tick stops that one and posts a play. The ticks are called directly, so
// the periods are checked but not waited for.
TEST_F(MainFrameTest, ResetTimersDriveTheCommands)
{
    Make();
    TwoTicks();
    frame->StartTimer(TIMER_RESET_PAUSE, 3000);
    frame->OnTimer(TIMER_RESET_PAUSE);
    EXPECT_FALSE(frame->Timers().IsActive(TIMER_RESET_PAUSE));
    EXPECT_TRUE(frame->Timers().IsActive(TIMER_RESET_PLAY));
    EXPECT_EQ(frame->Timers().Period(TIMER_RESET_PLAY), 50);
    EXPECT_TRUE(commands.empty()) << "posted, not run inside the timer";
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, (std::vector<int> {CMD_PAUSE}));
    frame->OnTimer(TIMER_RESET_PLAY);
    QCoreApplication::processEvents();
    // The list is not cleared in between, so this also proves the order and that the pause ran
    // once.
    EXPECT_EQ(commands, (std::vector<int> {CMD_PAUSE, CMD_PLAY}));
    EXPECT_FALSE(frame->Timers().IsActive(TIMER_RESET_PLAY));
}

TEST_F(MainFrameTest, KeyFilterPostsHotKeysOfTheActiveFrame)
{
    Make();
    TwoTicks();
    frame->activateWindow();
    // The hot keys depend on which window is active, so the test sets it explicitly and stops at
    // the next line if that did not work.
    QApplication::setActiveWindow(frame.get());
    ASSERT_EQ(QApplication::activeWindow(), frame.get());
    editor.hasSolution = true;
    // The keys go to the native window, not the widget, and a widget has that handle only once its
    // window has been created.
    ASSERT_NE(frame->windowHandle(), nullptr);
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    QCoreApplication::sendEvent(frame->windowHandle(), &f9);
    // The same key with Shift must post nothing: the modifiers are part of the hot key, and the
    // list below holds a single CMD_RUN.
    QKeyEvent shiftF9(QEvent::KeyPress, Qt::Key_F9, Qt::ShiftModifier);
    QCoreApplication::sendEvent(frame->windowHandle(), &shiftF9);
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, (std::vector<int> {CMD_RUN}));

    // A screen player window of another plug-in, marked as such.
    QWidget player;
    // The mark is what makes a foreign window count as a player window; the unmarked widget
    // further down gets no hot keys.
    player.setProperty(kPlayerWindowMark, 1);
    player.show();
    QApplication::setActiveWindow(&player);
    editor.playing = true;
    commands.clear();
    // Calls the receiver directly, past the event filter, to test the choice of command alone.
    // While playing, F10 gives CMD_PAUSE_MENU, and Ctrl+Shift+N from the player window adds
    // nothing.
    frame->Notify(Qt::Key_F10, Qt::NoModifier);
    frame->Notify(Qt::Key_N, int(Qt::ControlModifier | Qt::ShiftModifier));
    QCoreApplication::processEvents();
    EXPECT_EQ(commands, (std::vector<int> {CMD_PAUSE_MENU}));

    // Any other window (a dialog) gets nothing.
    QWidget dialog;
    dialog.show();
    // The player window is still visible here but no longer active, so the active window decides.
    QApplication::setActiveWindow(&dialog);
    commands.clear();
    frame->Notify(Qt::Key_F11, Qt::NoModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(commands.empty());
}

TEST(KeyboardHookTest, ReceiversOnceInOrderAndMayUnregisterThemselves)
{
    // Logs the receiver and the key as one number: receiver 2 with key 8 gives 2008. The log
    // therefore shows who was called, with what and in which order.
    struct Receiver final : KeyboardHook::Receiver {
        std::vector<int>* log;
        int id;
        bool leave = false;
        void Notify(int key, int) override
        {
            log->push_back(id * 1000 + key);
            // Unregisters during the dispatch, so the hook has to cope with its list changing
            // while it calls the receivers.
            if (leave)
                KeyboardHook::Instance().Unregister(this);
        }
    };
    std::vector<int> log;
    Receiver a, b;
    a.log = b.log = &log;
    a.id = 1;
    b.id = 2;
    a.leave = true;
    KeyboardHook& hook = KeyboardHook::Instance();
    EXPECT_TRUE(hook.Register(&a));
    EXPECT_TRUE(hook.Register(&b));
    EXPECT_TRUE(hook.Register(&a)) << "a receiver already present stays once";
    hook.Dispatch(7, 0);
    hook.Dispatch(8, 0);
    // Key 7 reaches both, although the first receiver leaves while handling it; key 8 reaches only
    // the second.
    EXPECT_EQ(log, (std::vector<int> {1007, 2007, 2008}));
    EXPECT_FALSE(hook.IsRegistered(&a));
    // The hook is a single shared instance and the receivers are local variables, so both must be
    // off its list before the test ends. The first has already left by itself.
    hook.Unregister(&b);
    EXPECT_FALSE(hook.IsRegistered(&b));
}

TEST_F(MainFrameTest, SplashTextsFromRunInfoAndLanguage)
{
    // The version is the program folder's, the names the user's settings.
    WriteProgramFile("runinfo.ini", "[version]\r\nversion=1.6.8\r\n");
    // This file has a version as well, 1.0.1, which must not appear in the text: only the names
    // are taken from here.
    WriteRunInfo("[version]\r\nversion=1.0.1\r\n[AppName]\r\nname=Demo\r\n[Owner]\r\nowner=ACME\r\n");
    language.texts[L"IDS_OSTREL_DLG_STARTUP_VERSION_WHO"] = L"Licensed to %s";
    SplashTexts texts = ReadSplashTexts(RunInfoFile());
    EXPECT_EQ(texts.version, L"Demo V1.6.8");
    EXPECT_EQ(texts.owner, L"Licensed to ACME");

    // Values read for the first half are kept in caches; without this reset the new files could go
    // unnoticed.
    ResetSupportCachesForTest();
    WriteProgramFile("runinfo.ini", "[version]\r\nversion=2.0.1\r\n");
    WriteRunInfo("");
    // The version is filled in as three numbers: 2.0.1 gives 2, 0 and 1.
    language.texts[L"IDS_OSTREL_DLG_STARTUP_VERSION"] = L"Player V%d.%d.%d";
    language.texts[L"IDS_OSTREL_DLG_STARTUP_COPYRIGHT"] = L"(C) Velmora %s";
    texts = ReadSplashTexts(RunInfoFile());
    EXPECT_EQ(texts.version, L"Player V2.0.1");
    EXPECT_EQ(texts.owner, L"(C) Velmora %s") << "the copyright text is not a format";
}

}  // namespace

// The debug tool (the test-pattern tool in "tolvikter") reads its language from
// "Run.ini"; names are case-sensitive here, so the frame writes exactly that file.
TEST_F(MainFrameTest, DebugToolGetsThePlayersLanguageInItsRunIni)
{
    WriteRunInfo("[monitor]\r\nmonitor=false\r\n[language]\r\nactive=_zh-tw\r\n");
    std::filesystem::create_directories(ProgramFolder() + "tolvikter");
    WriteProgramFile("tolvikter/Run.ini", "[basic]\r\nlanguage=_en-us\r\n[font]\r\nsize=18\r\n");
    Make();
    TwoTicks();
    // With the recording handler gone, the command reaches the real command handling, which writes
    // the tool's file.
    frame->SetCommandHandler(nullptr);
    frame->OnCommand(ostrelle::ID_TOOL_TESTTOOL, 0);
    // The user's copy of the tool's file, which the tool reads (its other settings kept).
    const platform::IniFile runIni(UserFile("tolvikter/Run.ini"));
    EXPECT_EQ(runIni.ReadString(L"basic", L"language"), L"_zh-tw");
    EXPECT_EQ(runIni.ReadString(L"font", L"size"), L"18");
    EXPECT_FALSE(std::filesystem::exists(UserFile("tolvikter/run.ini")));
    EXPECT_EQ(platform::IniFile(ProgramFolder() + "tolvikter/Run.ini").ReadString(L"basic", L"language"), L"_en-us")
        << "the shipped file stays as it was";
}

// Help > Help: the guide of the active language that the program folder ships is
// handed to the desktop; without a guide, or without a program for it, the user is
// told.
TEST_F(MainFrameTest, HelpOpensTheShippedGuideOfTheActiveLanguageOrSaysThatThereIsNone)
{
    const std::filesystem::path shipped = OSTRELLE_DATA_DIR "/../../usermanual";
    // The opened path is relative to the program folder, and an empty one means that the opener is
    // not called. In the asked texts <path> stands for the full path, which is known only at run
    // time. The third row shows the fallback: _fr-fr has no guide and gets the _zh-cn one.
    struct Case {
        const char* name;
        const char* language;
        std::vector<std::string> guides;  // copied from the shipped ones
        // What the replaced opener answers; false plays a desktop without a program for the file.
        bool opens;
        std::string opened;               // the file handed over
        std::vector<std::string> asked;
    };
    const Case cases[] = {
        {"English", "_en-us", {"usermanual_zh-cn.html", "usermanual_zh-tw.html", "usermanual_en-us.html"}, true,
         "usermanual/usermanual_en-us.html", {}},
        {"traditional Chinese", "_zh-tw", {"usermanual_zh-cn.html", "usermanual_zh-tw.html"}, true,
         "usermanual/usermanual_zh-tw.html", {}},
        {"a language without its guide", "_fr-fr", {"usermanual_zh-cn.html"}, true,
         "usermanual/usermanual_zh-cn.html", {}},
        {"no guide", "_en-us", {}, true, "", {"IDS_OSTREL_USERGUIDE_MISSING"}},
        {"no program shows it", "_en-us", {"usermanual_en-us.html"}, false, "usermanual/usermanual_en-us.html",
         {"IDS_OSTREL_USERGUIDE_NOVIEWER\n<path>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRunInfo(std::string("[monitor]\r\nmonitor=false\r\n[language]\r\nactive=") + c.language + "\r\n");
        // Removes the guides of the previous row, which could otherwise be found in place of an
        // absent one.
        std::filesystem::remove_all(ProgramFolder() + "usermanual");
        std::filesystem::create_directories(ProgramFolder() + "usermanual");
        for (const std::string& guide : c.guides)
            std::filesystem::copy_file(shipped / guide, ProgramFolder() + "usermanual/" + guide);
        Make();
        TwoTicks();
        frame->SetCommandHandler(nullptr);
        // Drops questions asked during start-up, so that the comparison sees only those of the
        // help command.
        prompts.asked.clear();
        std::string opened;
        // The opener refers to variables of this pass of the loop; the frame is reset at the end
        // of the pass, while they still exist.
        frame->Launchers().SetFileOpener([&](const QString& path) {
            opened = path.toStdString();
            return c.opens;
        });
        frame->OnCommand(ostrelle::ID_HELP_HELP, 0);
        // An empty expectation stays empty; joined to the program folder it would no longer mean
        // that nothing was opened.
        EXPECT_EQ(opened, c.opened.empty() ? std::string() : ProgramFolder() + c.opened);
        std::vector<std::string> asked = c.asked;
        for (std::string& text : asked)
            if (const size_t at = text.find("<path>"); at != std::string::npos)
                text.replace(at, 6, ProgramFolder() + c.opened);
        EXPECT_EQ(prompts.asked, asked);
        // Frame before core, as in TearDown, so that the next pass can call Make again.
        frame.reset();
        core.reset();
    }
}

// The guides shipped with the player: one per language, each in its language.
TEST(UserGuideTest, EachShippedLanguageHasItsGuide)
{
    // Pairs the suffix of the file name with the language tag the page must declare; the two are
    // written differently, as in _zh-tw and zh-TW.
    for (const auto& [suffix, lang] : {std::pair{"_zh-cn", "zh-CN"}, std::pair{"_zh-tw", "zh-TW"}, std::pair{"_en-us", "en"}}) {
        SCOPED_TRACE(suffix);
        QFile file(QStringLiteral(OSTRELLE_DATA_DIR "/../../usermanual/usermanual%1.html").arg(QLatin1String(suffix)));
        // Ends the whole test at the first guide that cannot be opened; the languages after it are
        // then not checked.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"%1\">").arg(QLatin1String(lang))));
        EXPECT_TRUE(text.contains(QStringLiteral("Alt+F"))) << "the menus' shortcuts are explained";
        // A lower limit in characters, so that a page with little more than its header does not
        // pass as a guide.
        EXPECT_GT(text.size(), 600);
    }
}
