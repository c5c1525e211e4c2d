#pragma once
// The player's main window: a frameless dialog that hosts the solution editor's
// window, runs the start-up (splash, start-up options, automatic reset), receives
// the hot keys and dropped files, and closes in the order the other programs and
// plug-ins rely on. Its state lives in the frame core; the window exists from
// RunModal to the end of the modal loop and lives on the user-interface thread.
// It offers its own system menu (CSystemMenu) and, maximised, covers its screen.
// Its closing steps live in CFrameClosingSteps, its window mark and local endpoint
// in CWindowMark.
//
// Its skin (CFrameSkinView) paints it and tracks the mouse. Its main menu is the
// model CMainMenuModel, shown as a drop-down under each caption title; its commands
// go to CFrameCommands (or to the handler given to SetCommandHandler), and its
// status strip shows what the controller-manager monitor (CFrameMonitor) reports.
// Its numbered timers are CFrameTimers, the programs and files it starts outside
// itself CFrameLaunchers, its wait for the splash's hand-over CStartupHandOver, its
// maximised and normal geometry CFrameGeometry.

#include "Ostrelle/startup/AutoResetSequence.h"
#include "Ostrelle/closing/ClosingSequence.h"
#include "Ostrelle/closing/FrameClosingSteps.h"
#include "Ostrelle/commands/FrameLaunchers.h"
#include "Ostrelle/input/FileDropHandler.h"
#include "Ostrelle/skin/FrameSkinView.h"
#include "Ostrelle/startup/StartupHandOver.h"
#include "Ostrelle/window/FrameGeometry.h"
#include "Ostrelle/window/FramePrompts.h"
#include "Ostrelle/window/FrameTimers.h"
#include "Ostrelle/input/HotKeyTable.h"
#include "Ostrelle/IFrameView.h"
#include "Ostrelle/input/KeyboardHook.h"
#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/skin/NowPlayingBanner.h"
#include "Ostrelle/controller_manager/StatusBarModel.h"
#include "Ostrelle/commands/SystemMenuRules.h"
#include "Ostrelle/window/WindowMark.h"
#include "platform/CallQueue.h"

#include <QDialog>
#include <QRect>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QScreen;
class QTimer;

namespace controllerpipes {
class CLocalControllerPipes;
}  // namespace controllerpipes

class QMenu;

namespace ostrelle {

using controllerpipes::CLocalControllerPipes;

class CFrameCommandHost;
class CFrameCommands;
class CFrameCore;
class CFrameMonitor;
class CStartupSplashDlg;
class CSystemMenu;

class CMainFrame final : public QDialog,
                         public IFrameView,
                         public ITimerHost,
                         public KeyboardHook::Receiver,
                         public IDropActions {
    Q_OBJECT
public:
    explicit CMainFrame(CFrameCore& core, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Window creation, dialog initialisation, then the modal loop; the dialog's result.
    int DoModal();
    // The two creation steps on their own (DoModal runs both).
    void CreateFrameWindow();
    void InitDialog();

    // Has the host create the plug-in's window at the editor's place; -1 (and no
    // hosted plug-in any more) without a GUID or a host.
    int OnRehostEditor(const char* clsid);
    // The start-up options, run when the splash hands over.
    int OnStartup();
    void OnTimer(int id);
    // The restart offer after a language change.
    void OnLanguageChanged();
    // The command handler.
    void OnCommand(int id, LPARAM lparam);
    // The drop-down of the menu-bar title `titleId`, opened under it (under the
    // overflow button for a title without room); kMenuOverflowId: the list of the
    // titles without room.
    void OpenMenuTitle(int titleId);
    // Alt and a letter: the drop-down whose title has that mnemonic, whether or not
    // its title is drawn; false when no title has it.
    bool OpenMenuByMnemonic(QChar letter);
    // Starts the controller-manager monitor (when runinfo.ini enables it) once the
    // controller manager serves its status pipe.
    void StartMonitor();
    // After the main loop: when it ended without the closing steps (the host ends it
    // so after a picture run), the controller manager still hears that the player ends.
    void AfterMainLoop();
    // A status record as the status strip shows it (on the window's thread).
    void ApplyStatusRecord(const DeviceStatusRecord& record);
    CMainMenuModel& Menu() { return m_menuModel; }
    CFrameCommands& Commands() { return *m_commands; }
    CFrameMonitor& Monitor() { return *m_monitor; }
    const CStatusCounters& Counters() const { return m_counters; }
    const VideoCardState& VideoCard() const { return m_videoCard; }
    IFramePrompts& Prompts() { return *m_prompts; }
    // The now-playing banner, stepped every 20 ms while the editor plays.
    void StartBanner();
    void StopBanner();
    const CNowPlayingBanner& Banner() const { return *m_banner; }
    // The commands of the system menu (SYSCMD_*); other ids do nothing.
    void OnSysCommand(int id);
    // Dropped files at a client position.
    DropResult OnDropFiles(const std::vector<std::wstring>& files, QPoint position);

    void SetCommandHandler(std::function<void(int, LPARAM)> handler) { m_commandHandler = std::move(handler); }
    void SetPrompts(IFramePrompts* prompts);
    // The command line the start-up options look at (the application's by default).
    void SetArguments(std::vector<std::wstring> arguments) { m_arguments = std::move(arguments); }
    // What starts the Restart program after a language change, the suite's tools
    // and the desktop's program for a file.
    CFrameLaunchers& Launchers() { return m_launchers; }

    bool StartupDone() const { return m_handOver.Done(); }
    CFrameCore& Core() const { return m_core; }
    CStartupSplashDlg* Splash() const { return m_pSplash.get(); }
    int ButtonState(FrameButton button) const { return m_buttonStates[static_cast<size_t>(button)]; }
    const CFrameTimers& Timers() const { return m_timers; }
    int VideoCardRedraws() const { return m_videoCardRedraws; }
    int DropOpenResult() const;
    bool TopMost() const { return m_bTopMost; }
    bool PlayerWindowsHidden() const { return m_bPlayerWindowsHidden; }
    // The skin (images, painting, button looks, mouse tracking); null until the
    // window is created.
    CFrameSkinView* SkinView() const { return m_skinView.get(); }
    // The system menu; null until the dialog is initialised.
    CSystemMenu* SystemMenu() const { return m_systemMenu.get(); }
    // Where the screen's available area comes from (the screen's own by default).
    void SetWorkAreaSource(std::function<QRect(const QScreen&)> source)
    {
        m_geometry.SetWorkAreaSource(std::move(source));
    }
    // What the system menu's states are computed from.
    SystemMenuFlags SystemMenuState() const;
    // Opens the system menu at a global position (nothing before initialisation).
    void ShowSystemMenu(const QPoint& globalPosition);

    // IFrameView
    bool IsWindowThread() const override;
    void RunOnWindowThread(std::function<void()> task) override;
    // A command asked for before the splash has handed over runs right after the
    // hand-over (the start-up options applied, the window shown).
    void RunCommand(int id, LPARAM lparam) override;
    void SetButtonState(FrameButton button, int state) override;
    // A skin element's state set by a command, kept in the record of its button.
    void SetButtonStateById(int id, int state);
    void RedrawVideoCardIndicator() override;
    int RehostEditor(const char* clsid) override { return OnRehostEditor(clsid); }
    void PostLanguageChanged() override;
    void FollowPlayState() override;

    // ITimerHost
    void StartTimer(int id, int periodMs) override;
    void KillTimer(int id) override;
    void SendCommand(int id) override { OnCommand(id, 0); }
    void PostCommand(int id) override;

    // KeyboardHook::Receiver: the hot keys.
    void Notify(int key, int data) override;

    // Closes as when the program is asked to end (SIGTERM, SIGINT): the closing
    // sequence without the question whether to exit.
    void CloseOnRequestToEnd();
    // The timed exit fell due: the closing sequence without the question whether to
    // exit. When its questions keep the window (Cancel, a failed save), the timed exit
    // is postponed by kTimedExitPostponement, the user is told so, and a timed exit
    // that falls due meanwhile does nothing.
    void OnTimedExitDue();
    static constexpr std::chrono::minutes kTimedExitPostponement{10};

    // What the closing steps use.
    PromptAnswer Ask(const wchar_t* textKey, PromptButtons buttons, PromptIcon icon);
    void StopPlayingAndTimers();
    CWindowMark& WindowMark() { return m_windowMark; }

    // IDropActions
    ILayoutControlInterface* AcquireEditor() override;
    IPhysicsScreenDataInterface* AcquireScreenData() override;
    bool AreasPerLogicScreen() override;
    void EditorShown() override;

    void setVisible(bool visible) override;

public slots:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FillDropDown(QMenu& dropDown, int position);
    ILayoutControlInterface* HostedEditor() const;
    void BuildSystemMenu();
    void SetTopMost(bool topMost);
    bool ShowScreenPlayers(bool show);

    CFrameCore& m_core;
    CMessageBoxPrompts m_messageBoxes;
    IFramePrompts* m_prompts;
    // Work handed to the window's thread (RunOnWindowThread); before everything that
    // hands work over, so it outlives them.
    platform::CallQueue m_windowCalls;
    std::unique_ptr<CStartupSplashDlg> m_pSplash;
    CStartupHandOver m_handOver;
    bool m_bTopMost = false;
    bool m_bPlayerWindowsHidden = false;
    int m_videoCardRedraws = 0;
    std::array<int, static_cast<size_t>(FrameButton::Count)> m_buttonStates {};
    CloseReason m_closeReason = CloseReason::User;
    bool m_timedExitAsking = false;  // the closing questions of a timed exit are open
    CFrameLaunchers m_launchers;
    CAutoResetSequence m_autoReset;
    CFrameTimers m_timers;
    std::function<void(int, LPARAM)> m_commandHandler;
    std::vector<std::wstring> m_arguments;
    std::optional<DroppedFileClassifier> m_classifier;
    CFrameGeometry m_geometry;
    CWindowMark m_windowMark;
    CFrameClosingSteps m_closingSteps;
    std::unique_ptr<CSystemMenu> m_systemMenu;
    std::unique_ptr<CFrameSkinView> m_skinView;
    CMainMenuModel m_menuModel;
    CStatusCounters m_counters;
    VideoCardState m_videoCard;
    std::unique_ptr<CLocalControllerPipes> m_pipes;
    std::unique_ptr<CFrameMonitor> m_monitor;
    std::unique_ptr<CFrameCommandHost> m_commandHost;
    std::unique_ptr<CFrameCommands> m_commands;
    std::unique_ptr<CNowPlayingBanner> m_banner;
    std::unique_ptr<QTimer> m_bannerTimer;
    std::unique_ptr<QTimer> m_monitorProbe;  // waits for the status pipe before the monitor starts
    int m_openMenuTitle = -1;
    int m_screenTabState = 0;  // the screen tab's state as the status records set it
};

}  // namespace ostrelle
