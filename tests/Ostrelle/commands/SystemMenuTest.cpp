// The main window's system menu (its states, its items, its commands) and the
// maximised size, under the offscreen platform.
#include "FrameFixture.h"
#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/SystemMenu.h"
#include "Ostrelle/commands/SystemMenuRules.h"
#include "Ostrelle/startup/StartupSplashDlg.h"
#include "Ostrelle/window/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QWindow>
#include <array>

using namespace ostrelle;

namespace {

// The six commands in the order of the table's columns.
constexpr std::array<int, 6> kCommands = {SYSCMD_MAXIMIZE, SYSCMD_MINIMIZE, SYSCMD_RESTORE,
                                          SYSCMD_SHOW_PLAYERS, SYSCMD_HIDE_PLAYERS, SYSCMD_TOPMOST};

TEST(SystemMenuRulesTest, StatesByWindowAndPlayer)
{
    struct Row {
        const char* name;
        // The braces below fill the flags by position, so reordering the members of
        // SystemMenuFlags would silently change the meaning of every row.
        SystemMenuFlags flags;  // topMost, disabled, playing, playerWindowsHidden, minimised, maximised
        // Letter i belongs to kCommands[i], not to the order in the menu. "EEGGEE" reads: maximise
        // and minimise enabled, restore and show players greyed, hide players and top-most
        // enabled.
        const char* enabled;    // E enabled, G greyed for 28672 .. 28677
        bool topMostChecked;
    };
    // The combined rows fix which flag wins. Playing greys maximise, show and hide whatever the
    // player windows do; a window minimised from maximised can be restored but not maximised;
    // disabled greys all six commands yet leaves the top-most tick as it was.
    const Row rows[] = {
        {"normal, players shown", {false, false, false, false, false, false}, "EEGGEE", false},
        {"normal, players hidden", {false, false, false, true, false, false}, "EEGEGE", false},
        {"normal, playing", {false, false, true, false, false, false}, "GEGGGE", false},
        {"normal, playing, players hidden", {false, false, true, true, false, false}, "GEGGGE", false},
        {"maximised", {false, false, false, false, false, true}, "GEEGEE", false},
        {"maximised, playing", {false, false, true, false, false, true}, "GEEGGE", false},
        {"minimised", {false, false, false, false, true, false}, "EGEGEE", false},
        {"minimised, playing", {false, false, true, false, true, false}, "GGEGGE", false},
        {"minimised from maximised", {false, false, false, true, true, true}, "GGEEGE", false},
        {"top-most", {true, false, false, false, false, false}, "EEGGEE", true},
        {"disabled", {false, true, false, false, false, false}, "GGGGGG", false},
        {"disabled, top-most, players hidden", {true, true, false, true, false, false}, "GGGGGG", true},
        {"disabled, minimised, maximised, playing", {false, true, true, false, true, true}, "GGGGGG", false},
    };
    for (const Row& row : rows) {
        const SystemMenuRules rules(row.flags);
        for (size_t i = 0; i < kCommands.size(); ++i) {
            const SystemMenuItemState state = rules.State(kCommands[i]);
            EXPECT_EQ(state.enabled, row.enabled[i] == 'E') << row.name << ": command " << kCommands[i];
            // Top-most is the only command that may carry a tick, so for the other five the
            // expected value is false in every row.
            EXPECT_EQ(state.checked, kCommands[i] == SYSCMD_TOPMOST && row.topMostChecked)
                << row.name << ": command " << kCommands[i];
        }
    }
}

class SystemMenuTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        WriteRunInfo("[monitor]\r\nmonitor=false\r\n");
        core = std::make_unique<CFrameCore>(nullptr);
        frame = std::make_unique<CMainFrame>(*core);
        frame->SetPrompts(&prompts);
        frame->SetArguments({L"Container"});
        frame->SetCommandHandler([](int, LPARAM) {});
        frame->CreateFrameWindow();
        frame->InitDialog();
        frame->show();
        // The splash is driven by calling its tick directly, so no test has to wait for a real
        // timer.
        frame->Splash()->OnTimerTick();
        frame->Splash()->OnTimerTick();
    }
    void TearDown() override
    {
        // The frame was built on a reference to the core and was given a pointer to the fixture's
        // prompts. It therefore has to go first, then the core, and the base fixture last.
        frame.reset();
        core.reset();
        FrameFixture::TearDown();
    }
    // Valid only between SetUp and TearDown, since it dereferences both the frame and its system
    // menu.
    QMenu& Menu() const { return frame->SystemMenu()->Menu(); }
    // Opens the menu (its states are applied as it opens), reads them, closes it.
    std::string OpenedStates()
    {
        frame->ShowSystemMenu(frame->mapToGlobal(QPoint(0, 0)));
        std::string states;
        // Reading in kCommands order gives a string that can be compared directly with the rows of
        // the rules test above.
        for (int id : kCommands)
            states += frame->SystemMenu()->Action(id)->isEnabled() ? 'E' : 'G';
        // The states are applied when the menu opens, so it is closed here to make the next call a
        // fresh opening.
        Menu().hide();
        return states;
    }
    // Declared before the frame so that implicit destruction, which runs in reverse order, would
    // also remove the frame first.
    std::unique_ptr<CFrameCore> core;
    std::unique_ptr<CMainFrame> frame;
};

TEST_F(SystemMenuTest, SixCommandsInOrderWithSeparators)
{
    ASSERT_NE(frame->SystemMenu(), nullptr);
    std::vector<int> ids;
    std::vector<std::string> texts;
    for (const QAction* action : Menu().actions()) {
        // A separator is recorded as 0, which puts the grouping and the order of the commands into
        // one comparison. This is the order shown to the user, which differs from kCommands.
        ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
        if (!action->isSeparator())
            texts.push_back(action->text().toStdString());
        EXPECT_EQ(action->isCheckable(), !action->isSeparator() && action->data().toInt() == SYSCMD_TOPMOST);
    }
    EXPECT_EQ(ids, (std::vector<int> {SYSCMD_RESTORE, SYSCMD_MINIMIZE, SYSCMD_MAXIMIZE, 0, SYSCMD_SHOW_PLAYERS,
                                      SYSCMD_HIDE_PLAYERS, 0, SYSCMD_TOPMOST}));
    // The fake language service answers with the key.
    EXPECT_EQ(texts, (std::vector<std::string> {"IDS_OSTREL_SYSMENU_RESTORE", "IDS_OSTREL_SYSMENU_MINIMIZE",
                                                "IDS_OSTREL_SYSMENU_MAXIMIZE", "IDS_OSTREL_SYSMENU_SHOWWINDOW",
                                                "IDS_OSTREL_SYSMENU_HIDEWINDOW", "IDS_OSTREL_SYSMENU_TOPMOSTSHOW"}));
}

TEST_F(SystemMenuTest, OpensFromTheCaptionBandAndAltSpace)
{
    // The band covers y from 0 to kCaptionBandHeight - 1, so this is the first row outside it and
    // the next event uses the last row inside.
    QContextMenuEvent below(QContextMenuEvent::Mouse, QPoint(100, kCaptionBandHeight),
                            frame->mapToGlobal(QPoint(100, kCaptionBandHeight)));
    QCoreApplication::sendEvent(frame.get(), &below);
    EXPECT_FALSE(Menu().isVisible()) << "a right-click below the caption band";

    QContextMenuEvent inBand(QContextMenuEvent::Mouse, QPoint(100, kCaptionBandHeight - 1),
                             frame->mapToGlobal(QPoint(100, kCaptionBandHeight - 1)));
    // sendEvent delivers the event before it returns, so the menu can be checked at once. This
    // also requires that opening the menu does not block: a handler that ran the menu modally
    // would not come back here.
    QCoreApplication::sendEvent(frame.get(), &inBand);
    EXPECT_TRUE(Menu().isVisible()) << "a right-click in the caption band";
    // Closed before the key tests, otherwise the check for Space alone would see the menu left
    // open by the right-click.
    Menu().hide();

    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(frame.get(), &space);
    EXPECT_FALSE(Menu().isVisible()) << "Space alone";

    QKeyEvent altSpace(QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(frame.get(), &altSpace);
    EXPECT_TRUE(Menu().isVisible()) << "Alt+Space";
    Menu().hide();
}

TEST_F(SystemMenuTest, StatesFollowTheWindowWhenTheMenuOpens)
{
    EXPECT_EQ(OpenedStates(), "EEGGEE") << "normal, players shown";
    frame->OnSysCommand(SYSCMD_MAXIMIZE);
    EXPECT_EQ(OpenedStates(), "GEEGEE") << "maximised";
    frame->OnSysCommand(SYSCMD_TOPMOST);
    // OpenedStates reports only enabled or greyed, so the tick has to be read from a menu opened
    // by hand.
    frame->ShowSystemMenu(QPoint(0, 0));
    EXPECT_TRUE(frame->SystemMenu()->Action(SYSCMD_TOPMOST)->isChecked());
    Menu().hide();
    // The window is still maximised and top-most here, and being disabled overrides both.
    frame->setEnabled(false);
    EXPECT_EQ(OpenedStates(), "GGGGGG") << "disabled";
}

// Playback that the frame did not start (the run command's solution): as soon as the
// editor tells of it, the menu greys what playing greys, and gives it back after.
TEST_F(SystemMenuTest, PlaybackStartedElsewhereCountsAsPlaying)
{
    editor.playing = true;
    // Both notifications carry the same zero arguments and yet lead to different states, so the
    // playing state must come from the editor and not from the message. Setting editor.playing
    // without notifying would not be the case tested here.
    EXPECT_EQ(core->OnNotify(NTF_PLAYBACK_STATE, 0, 0), 0);
    EXPECT_EQ(OpenedStates(), "GEGGGE") << "playing";
    editor.playing = false;
    core->OnNotify(NTF_PLAYBACK_STATE, 0, 0);
    EXPECT_EQ(OpenedStates(), "EEGGEE") << "stopped";
}

TEST_F(SystemMenuTest, AlwaysOnTopTogglesTheFlagAndTheHintInPlace)
{
    ASSERT_NE(frame->windowHandle(), nullptr);
    const QRect before = frame->geometry();
    // Switching on goes through the menu's action and switching off through OnSysCommand, so both
    // ways into the command are covered.
    frame->SystemMenu()->Action(SYSCMD_TOPMOST)->trigger();  // through the menu's action
    EXPECT_TRUE(frame->TopMost());
    EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The hint is checked on the widget and on its native window, as the two must agree.
    // QWidget::setWindowFlags would hide a shown window, which is why visibility and geometry are
    // checked after each change.
    EXPECT_TRUE(frame->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(frame->isVisible()) << "the window is not recreated (hiding would end the modal loop)";
    EXPECT_EQ(frame->geometry(), before);

    frame->OnSysCommand(SYSCMD_TOPMOST);
    EXPECT_FALSE(frame->TopMost());
    EXPECT_FALSE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(frame->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), before);
}

TEST_F(SystemMenuTest, HideAndShowAskTheEditorWhenItIsThere)
{
    // The editor answers false (no players, or a preview runs): nothing changes.
    editor.calls.clear();
    frame->OnSysCommand(SYSCMD_HIDE_PLAYERS);
    EXPECT_FALSE(frame->PlayerWindowsHidden());
    // An assertion that ends the test, because back() on an empty vector is undefined.
    ASSERT_FALSE(editor.calls.empty());
    EXPECT_EQ(editor.calls.back(), "ShowPlayerWindows(false)");

    // From here on the fake editor goes along with the request. Together with the first part this
    // shows that the frame records the windows as hidden only when the editor reports success, not
    // merely because it asked.
    editor.playerWindowsShown = true;
    frame->OnSysCommand(SYSCMD_HIDE_PLAYERS);
    EXPECT_TRUE(frame->PlayerWindowsHidden());
    frame->OnSysCommand(SYSCMD_SHOW_PLAYERS);
    EXPECT_FALSE(frame->PlayerWindowsHidden());
    EXPECT_EQ(editor.calls.back(), "ShowPlayerWindows(true)");
}

TEST_F(SystemMenuTest, WithoutAnEditorTheMarkedWindowsAreThePlayers)
{
    // With the editor unregistered the frame has nobody to ask and falls back on the application's
    // own windows that carry the player mark.
    host.Unregister(editorPlugin.GetClsid());
    // Without a player window the commands change nothing.
    frame->OnSysCommand(SYSCMD_HIDE_PLAYERS);
    EXPECT_FALSE(frame->PlayerWindowsHidden()) << "no player window to hide";

    // The third window stays unmarked to show that hiding picks windows by the mark and does not
    // simply take every window but the frame.
    QWidget first, second, other;
    first.setProperty(kPlayerWindowMark, 1);
    second.setProperty(kPlayerWindowMark, 1);
    first.show();
    second.show();
    other.show();

    frame->OnSysCommand(SYSCMD_HIDE_PLAYERS);
    EXPECT_TRUE(frame->PlayerWindowsHidden());
    EXPECT_FALSE(first.isVisible());
    EXPECT_FALSE(second.isVisible());
    EXPECT_TRUE(other.isVisible()) << "an unmarked window stays";
    EXPECT_TRUE(frame->isVisible());
    // The same string as the "normal, players hidden" row of the rules test, reached here through
    // real windows.
    EXPECT_EQ(OpenedStates(), "EEGEGE") << "players hidden";

    frame->OnSysCommand(SYSCMD_SHOW_PLAYERS);
    EXPECT_FALSE(frame->PlayerWindowsHidden());
    EXPECT_TRUE(first.isVisible());
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(OpenedStates(), "EEGGEE") << "players shown again";
}

TEST_F(SystemMenuTest, MaximisedCoversTheScreensAvailableArea)
{
    ASSERT_NE(frame->screen(), nullptr);
    // The offscreen platform places a maximised window itself (over its available
    // area, which there is the whole screen); what the frame asks for is watched
    // through the source of the available area.
    const QRect available = frame->screen()->availableGeometry();
    std::vector<QRect> asked;
    // The source hands back the screen's real available area, so it changes nothing about the
    // result and only records that the frame asked, and for which screen.
    frame->SetWorkAreaSource([&](const QScreen& screen) {
        EXPECT_EQ(&screen, frame->screen());
        asked.push_back(screen.availableGeometry());
        return screen.availableGeometry();
    });
    // If the window already had this geometry, the comparisons after maximising would pass without
    // anything having happened.
    ASSERT_NE(frame->geometry(), available);

    frame->OnSysCommand(SYSCMD_MAXIMIZE);
    EXPECT_TRUE(frame->isMaximized()) << "the available area keeps the window maximised";
    // Lets queued window events run, since one of them could still undo the maximised state or
    // change the geometry.
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized());
    EXPECT_EQ(frame->geometry(), available) << "through the maximise command";
    EXPECT_FALSE(asked.empty()) << "maximising did not ask for the screen's available area";

    frame->OnSysCommand(SYSCMD_MINIMIZE);
    EXPECT_TRUE(frame->isMinimized());
    // Restore goes back one step at a time: from minimised to the maximised state held before, and
    // only the second restore below reaches the normal size.
    frame->OnSysCommand(SYSCMD_RESTORE);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_TRUE(frame->isMaximized()) << "restored from minimised to maximised";
    EXPECT_EQ(frame->geometry(), available);

    frame->OnSysCommand(SYSCMD_RESTORE);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(frame->size(), QSize(kStartWidth, kStartHeight)) << "restored to the normal size";

    // Emptied so that the final check counts only requests made by the window state change, which
    // does not pass through OnSysCommand.
    asked.clear();
    frame->setWindowState(Qt::WindowMaximized);  // any other way of maximising
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->geometry(), available) << "through the window state";
    EXPECT_FALSE(asked.empty());
}

TEST(SystemMenuTextsTest, ShippedLanguageFilesCarryTheSixTexts)
{
    const char* keys[] = {"RESTORE", "MINIMIZE", "MAXIMIZE", "SHOWWINDOW", "HIDEWINDOW", "TOPMOSTSHOW"};
    for (const char* language : {"zh-cn", "zh-tw", "en-us"}) {
        // Opened without text mode, so the byte-order mark and the CRLF line ends reach the checks
        // unchanged.
        QFile file(QStringLiteral(OSTRELLE_DATA_DIR "/Ostrelle_%1.lang").arg(QLatin1String(language)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << language;
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << language << ": the byte-order mark";
        const QString text = QString::fromUtf8(bytes);
        for (const char* key : keys) {
            // The pattern wants at least one character between the tags and a CRLF right after the
            // closing one, so an empty text or a bare line feed does not match.
            const QRegularExpression item(
                QStringLiteral("<item name=\"IDS_OSTREL_SYSMENU_%1\">([^<]+)</item>\r\n").arg(QLatin1String(key)));
            // Exactly one match is required: 0 means the item is absent, empty or ends its line
            // differently, and 2 means the key is defined twice.
            EXPECT_EQ(text.count(item), 1) << language << ": IDS_OSTREL_SYSMENU_" << key;
        }
    }
}

}  // namespace
