// The main frame's life cycle: creation, start-up, timers, geometry, closing.
#include "Ostrelle/window/MainFrame.h"

#include "Ostrelle/FrameCore.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/FrameCommandHost.h"
#include "Ostrelle/commands/FrameCommands.h"
#include "Ostrelle/commands/SystemMenu.h"
#include "Ostrelle/controller_manager/ControllerPipes.h"
#include "Ostrelle/controller_manager/FrameMonitor.h"
#include "Ostrelle/settings/FrameSettings.h"
#include "Ostrelle/skin/MenuBarLayout.h"
#include "Ostrelle/skin/StatusBarPainter.h"
#include "Ostrelle/startup/StartupDecision.h"
#include "Ostrelle/startup/StartupSplashDlg.h"
#include "Ostrelle/window/WindowIcon.h"
#include "common/SupportHelpers.h"
#include "common/property/IProperty.h"
#include "common/widgets/ScreenFit.h"
#include "platform/WideFormat.h"
#include "platform/WindowHandle.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <utility>

namespace ostrelle {

namespace {

constexpr TracePosition kTrace {__FILE__, -1, TRACE_LEVEL_INFO};

QString LanguageText(const wchar_t* key) { return QString::fromStdWString(GetModuleLanguageText(kModuleName, key)); }

std::vector<std::wstring> ApplicationArguments()
{
    std::vector<std::wstring> arguments;
    for (const QString& argument : QCoreApplication::arguments())
        arguments.push_back(argument.toStdWString());
    return arguments;
}

}  // namespace

CMainFrame::CMainFrame(CFrameCore& core, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint),
      m_core(core),
      m_prompts(&m_messageBoxes),
      m_autoReset(*this, RunInfoFile()),
      m_timers(*this, [this](int id) { OnTimer(id); }),
      m_arguments(ApplicationArguments()),
      m_geometry(*this),
      m_windowMark(*this),
      m_closingSteps(*this, core),
      m_pipes(std::make_unique<CLocalControllerPipes>())
{
    // exec() deletes a dialog that carries this attribute when its loop ends, yet AfterMainLoop
    // still has to run on this object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Every dialog of the player (its own, the editor's, the panels' and the quick
    // settings') fits the screen it is shown on, scrolling where its content cannot.
    widgets::FitDialogsToScreen(*this);
    CFrameMonitor::Hooks hooks;
    // Gives the monitor its way onto the window's thread, the one where ApplyStatusRecord may run:
    // a task handed over there runs at once, from another thread it is queued.
    hooks.toWindow = [this](std::function<void()> task) { RunOnWindowThread(std::move(task)); };
    hooks.statusChanged = [this](const DeviceStatusRecord& record) { ApplyStatusRecord(record); };
    hooks.timedExit = [this] { OnTimedExitDue(); };
    m_monitor = std::make_unique<CFrameMonitor>(core, *m_pipes, std::move(hooks));
    // The command host keeps to objects made before it, and the commands to the host. The members
    // are declared in the same order, so they are destroyed in reverse and none outlives what it
    // was built on.
    m_commandHost = std::make_unique<CFrameCommandHost>(*this, core, m_menuModel, *m_pipes, *m_monitor);
    m_commands = std::make_unique<CFrameCommands>(*m_commandHost);
    // The banner knows neither the editor nor Qt's fonts: it gets one function that lists the
    // playing items, one that measures a text's width in pixels, and the line height.
    m_banner = std::make_unique<CNowPlayingBanner>(
        [this] {
            std::vector<CNowPlayingBanner::PlayingItem> items;
            ILayoutControlInterface* editor = HostedEditor();
            if (!editor)
                return items;
            // Both interfaces are acquired anew for each listing and released before returning. An
            // empty playlist fails MoveFirst and gives no items; a null entry is skipped, while an
            // item without a name stays in with an empty text.
            if (IPlayListIteratorInterface* list = editor->GetPlayList()) {
                if (list->MoveFirst()) {
                    do {
                        if (IProperty* item = list->GetCurrent())
                            items.push_back({item, item->GetName() ? item->GetName() : L""});
                    } while (list->MoveNext());
                }
                list->Release();
            }
            editor->Release();
            return items;
        },
        [this](const std::wstring& text) { return fontMetrics().horizontalAdvance(QString::fromStdWString(text)); },
        fontMetrics().height());
    m_bannerTimer = std::make_unique<QTimer>();
    m_bannerTimer->setInterval(20);
    QObject::connect(m_bannerTimer.get(), &QTimer::timeout, this, [this] {
        // The timer checks the play state itself, so the banner ends within one tick however
        // playing came to stop.
        if (!m_commands->Playing()) {
            StopBanner();
            return;
        }
        // The skin is repainted only for a step that reports a change, and not before
        // CreateFrameWindow has made the view.
        if (m_banner->Step() && m_skinView)
            m_skinView->PaintAll();
    });
    // Attached last, because the core can call the frame from here on, and calls such as
    // FollowPlayState use the members created above.
    m_core.AttachView(this);
}

CMainFrame::~CMainFrame()
{
    // The monitor's hooks capture this frame, so it is stopped before anything else is taken down.
    // The closing steps normally stopped it already; this call serves a main loop that ended
    // without them.
    m_monitor->Stop();
    m_core.DetachView();
    KeyboardHook::Instance().Unregister(this);
    m_timers.Clear();
    m_pSplash.reset();
}

// Null brings back the frame's own message boxes, so m_prompts can be used without a check.
void CMainFrame::SetPrompts(IFramePrompts* prompts) { m_prompts = prompts ? prompts : &m_messageBoxes; }

int CMainFrame::DoModal()
{
    CreateFrameWindow();
    InitDialog();
    // exec() asks for the window to be shown, which setVisible refuses until the splash hands
    // over; the modal loop runs meanwhile and carries the splash.
    return exec();
}

void CMainFrame::CreateFrameWindow()
{
    setAcceptDrops(true);

    // A second call keeps the first splash, so the hand-over is begun only once.
    if (!m_pSplash) {
        m_pSplash = std::make_unique<CStartupSplashDlg>(ReadSplashTexts(RunInfoFile()), this);
        m_handOver.Begin();
        // Only the exact text "false" hides the splash; a missing entry counts as "true". The
        // callback is passed to Start either way, because the start-up options and the first
        // show() depend on it.
        const bool visible = RunInfoFile().Read(L"StartupSplash", L"show", L"true") != L"false";
        m_pSplash->Start(visible, [this] {
            if (m_handOver.EndRequested()) {
                // Asked to end while starting: the window comes up only to close.
                m_handOver.Finish();
                show();
                CloseOnRequestToEnd();
                return;
            }
            // OnStartup finishes the hand-over as its first step, which is what lets the show()
            // after it through setVisible.
            OnStartup();
            show();
            raise();
            // Commands held back by RunCommand go straight to OnCommand here, in the order
            // TakeCommands returns them.
            for (const auto& [id, lparam] : m_handOver.TakeCommands())
                OnCommand(id, lparam);
        });
        if (visible)
            m_pSplash->show();
    }

    setWindowIcon(PlayerWindowIcon());
    m_menuModel.BuildTexts([](const std::wstring& key) { return GetModuleLanguageText(kModuleName, key.c_str()); });
    m_videoCard = InitialVideoCard({GetModuleLanguageText(kModuleName, L"IDS_OSTREL_SCREENCOUNT"),
                                    GetModuleLanguageText(kModuleName, L"IDS_OSTREL_VIDEOCARD_CONNECTED"),
                                    GetModuleLanguageText(kModuleName, L"IDS_OSTREL_VIDEOCARD_DISCONNECTED")});

    m_windowMark.Set();
    KeyboardHook::Instance().Register(this);

    resize(kStartWidth, kStartHeight);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The available area leaves out task bars and the like. Without a primary screen the window
    // stays where the system puts it.
    if (screen)
        move(screen->availableGeometry().center() - QPoint(kStartWidth / 2, kStartHeight / 2));
    if (!m_skinView) {
        CFrameSkinView::Owner owner;
        owner.editorShown = [this] { return m_core.ShowLayout(); };
        // No value means that there is no editor to ask, which differs from a panel that is
        // hidden. Every tab id other than ID_EXPLORER_TAB is answered with the property panel's
        // state.
        owner.panelShown = [this](int tabId) -> std::optional<bool> {
            ILayoutControlInterface* editor = HostedEditor();
            if (!editor)
                return std::nullopt;
            const bool shown = tabId == ID_EXPLORER_TAB ? editor->IsExplorerShown() : editor->IsPropertyPanelShown();
            editor->Release();
            return shown;
        };
        // A posted command runs after the current event is finished, a sent one before the call
        // returns.
        owner.postCommand = [this](int id) { PostCommand(id); };
        owner.sendCommand = [this](int id) { OnCommand(id, 0); };
        owner.sysCommand = [this](int id) { OnSysCommand(id); };
        owner.openMenuTitle = [this](int id) { OpenMenuTitle(id); };
        owner.counterText = [this](int counter) {
            // The range check guards the cast: a negative number, Count itself or anything above
            // it gives an empty text.
            return counter >= 0 && counter < static_cast<int>(StatusCounter::Count)
                       ? m_counters.Text(static_cast<StatusCounter>(counter))
                       : std::wstring();
        };
        // The view is filled afresh at each paint, so a changed counter, video card state or
        // banner position needs nothing more than a repaint.
        owner.paintStatus = [this](QPainter& painter, QRegion& region) {
            StatusBarView view;
            view.counters = &m_counters;
            view.videoCard = m_videoCard;
            view.dviIcon = m_core.Settings().dviIcon;
            view.moduleFolder = QString::fromStdWString(GetModuleFolder(kModuleName));
            view.bannerText = m_banner->Text();
            view.bannerY = m_banner->TextY();
            PaintStatusItems(painter, region, size(), view);
        };
        m_skinView = std::make_unique<CFrameSkinView>(*this, std::move(owner));
        m_skinView->Build(screen ? screen->geometry().width() : kStartWidth,
                          GetModuleFolder(), GetModuleFolder(kModuleName));
        // The layout measures the title texts, so it has to come after BuildTexts above.
        m_skinView->Skin().menuBarItems = LayoutMenuBar(m_menuModel, QtTextMeasurer());
        m_skinView->Skin().menuOverflow = LayoutMenuOverflow(QtTextMeasurer());
    }
}

void CMainFrame::InitDialog()
{
    if (INotifyService* bus = GetNotifyService())
        bus->Send(kClsidMediaPlayer, NTF_MEDIA_PLAYER_FRAME, 0, 0);

    const std::wstring name = RunInfoFile().Read(L"AppName", L"name", L"");
    setWindowTitle(name.empty() ? QStringLiteral("ZV Velmora") : QString::fromStdWString(name));

    // The editor is created even when the layout is to stay hidden, because loading a solution at
    // start-up reaches it through HostedEditor. Only its window is hidden afterwards.
    OnRehostEditor(kClsidEditor);
    IPluginHost* host = GetPluginHost();
    if (host && !m_core.ShowLayout())
        host->HidePluginWindow(kClsidEditor);
    // The volume and mute controls read the editor when the control bar attaches.
    if (host && !m_core.HostedClsid().empty())
        host->CreatePluginWindow(kClsidSlideShow, platform::ToHandle(this), 0, 0, 0, 0);
    BuildSystemMenu();
}

int CMainFrame::OnRehostEditor(const char* clsid)
{
    IPluginHost* host = GetPluginHost();
    if (!clsid || !host) {
        // With the id cleared, HostedEditor returns null and resizeEvent moves nothing.
        m_core.SetHostedClsid({});
        return -1;
    }
    // Recorded before the window is created, so that code running during the creation already
    // finds the plug-in through HostedEditor. The id stays set whatever the host returns.
    m_core.SetHostedClsid(clsid);
    return host->CreatePluginWindow(clsid, platform::ToHandle(this), kEditorLeft, kEditorTop,
                                    width() - kEditorWidthLess, height() - kEditorHeightLess);
}

// Null when no plug-in is hosted. A caller that gets an interface has to release it.
ILayoutControlInterface* CMainFrame::HostedEditor() const
{
    const std::string clsid = m_core.HostedClsid();
    if (clsid.empty())
        return nullptr;
    return GetLayoutControlInterface(clsid.c_str(), IID_LAYOUT_CONTROL, GetPluginHost());
}

// The order matters: the hand-over ends first, then the last solution is loaded, since that can
// turn the layout on, and only then is playing decided. Minimising comes last.
int CMainFrame::OnStartup()
{
    m_handOver.Finish();
    const bool minimise = ReadStartupSwitch(L"StartupMinimize");
    const bool autoLoad = ReadStartupSwitch(L"StartupAutoLoadFile");
    if (autoLoad) {
        const auto last = ReadUserValue(L"CurrentProject", L"Temp1");
        // The stored path only serves as a test that the last solution still exists as a file; the
        // editor opens its recent entry 0 by itself.
        if (last && !last->empty() && QFileInfo(QString::fromStdWString(*last)).isFile()) {
            if (ILayoutControlInterface* editor = HostedEditor()) {
                // Zero is success. Only then is the layout turned on and the editor hosted again;
                // after a failed load the start goes on with the layout as it was.
                if (editor->OpenRecentSolution(0) == 0) {
                    m_core.SetShowLayout(true);
                    OnRehostEditor(kClsidEditor);
                }
                editor->Release();
            }
        }
    }

    const bool autoPlay = ReadStartupSwitch(L"AutoStartupPlay");
    std::wstring commandLine;
    for (const std::wstring& argument : m_arguments)
        commandLine += (commandLine.empty() ? L"" : L" ") + argument;
    WriteTraceW(kTrace, L"%s", commandLine.c_str());
    for (const std::wstring& argument : m_arguments)
        WriteTraceW(kTrace, L"%s", argument.c_str());

    StartupPlayInput input;
    input.autoStartupPlay = autoPlay;
    input.automaticStart = IsAutomaticStart(m_arguments);
    input.manualStartupPlay = ReadStartupSwitch(L"MaualStartupPlay");
    // Read after the automatic load, so a solution opened just above counts as a shown layout.
    input.showLayout = m_core.ShowLayout();
    WriteTraceA(kTrace, "if (bAutoStartupPlay = %d && m_bShowLayout = %d && bAuto = %d)", input.autoStartupPlay,
                input.showLayout, input.automaticStart);
    const RunInfoFile runInfo;
    // The reset is on unless the entry is exactly "false", and a missing timer entry gives 3000
    // ms, so the reset timer's period is three seconds.
    input.resetEnabled = runInfo.Read(L"autoreset", L"reset", L"true") != L"false";
    input.resetTimerMs = runInfo.ReadInt(L"autoreset", L"timer", L"3000");

    const StartupPlayDecision decision = DecideStartupPlay(input);
    // Runs the play command directly, not through the queue, so it has been handled before the
    // reset timer is started below.
    if (decision.play)
        SendCommand(CMD_PLAY);
    if (input.autoStartupPlay && input.showLayout && input.automaticStart)
        WriteTraceA(kTrace, "bEnableReset=%d", input.resetEnabled);
    if (decision.startReset) {
        WriteTraceA(kTrace, "SetTimer(0x100,iTimer=%d,NULL)", decision.resetTimerMs);
        // Each tick of this timer comes back through OnTimer to the reset sequence.
        StartTimer(TIMER_RESET_PAUSE, decision.resetTimerMs);
    }
    // The window is still hidden here, so the state takes effect with the show() that follows.
    // Adding the flag keeps the others: a maximised window goes back to maximised when restored.
    if (minimise)
        setWindowState(windowState() | Qt::WindowMinimized);
    return 0;
}

void CMainFrame::OnTimer(int id) { m_autoReset.OnTimer(id); }

void CMainFrame::StartTimer(int id, int periodMs) { m_timers.Start(id, periodMs); }

void CMainFrame::KillTimer(int id) { m_timers.Kill(id); }

bool CMainFrame::IsWindowThread() const { return QThread::currentThread() == thread(); }

// A caller on another thread can't count on the task having run when this returns, so the task
// must own whatever it uses.
void CMainFrame::RunOnWindowThread(std::function<void()> task)
{
    if (IsWindowThread())
        task();
    else
        m_windowCalls.Post(std::move(task));
}

void CMainFrame::FollowPlayState() { m_commands->FollowPlayState(); }

void CMainFrame::RunCommand(int id, LPARAM lparam)
{
    // Defer returns true when it has kept the command for the hand-over; running it here as well
    // would execute it twice.
    if (m_handOver.Defer(id, lparam))
        return;
    OnCommand(id, lparam);
}

void CMainFrame::PostLanguageChanged()
{
    // Queued, so that the caller has returned before the question opens its own modal loop.
    QMetaObject::invokeMethod(this, [this] { OnLanguageChanged(); }, Qt::QueuedConnection);
}

PromptAnswer CMainFrame::Ask(const wchar_t* textKey, PromptButtons buttons, PromptIcon icon)
{
    return m_prompts->Ask(this, LanguageText(textKey), LanguageText(L"IDS_OSTREL_PROMPT"), buttons, icon);
}

void CMainFrame::OnLanguageChanged()
{
    // Any answer but Ok, closing the box included, drops the pending language, and the player goes
    // on running.
    if (Ask(L"IDS_OSTREL_CHANGE_LANGUAGE", PromptButtons::OkCancel, PromptIcon::Question) != PromptAnswer::Ok) {
        if (IMultilingualInterface* language = GetMultilingualInterface()) {
            language->ResetPendingLanguage();
            language->Release();
        }
        return;
    }
    // The restart program is started only once the window really closes, after a
    // modified solution has been offered for saving.
    m_closeReason = CloseReason::LanguageRestart;
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CMainFrame::setVisible(bool visible)
{
    // Until the splash has handed over, the window refuses to become visible.
    if (visible && !m_handOver.Done()) {
        QDialog::setVisible(false);
        return;
    }
    QDialog::setVisible(visible);
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, width() + 1, height() + 1), 4, 4);
    // A mask does not follow the window's size, so the rounded shape is rebuilt at each resize. At
    // 800 by 600 the path spans 801 by 601.
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
    IPluginHost* host = GetPluginHost();
    const std::string clsid = m_core.HostedClsid();
    if (host && !clsid.empty())
        host->MovePluginWindow(clsid.c_str(), kEditorLeft, kEditorTop, width() - kEditorWidthLess,
                               height() - kEditorHeightLess, true);
    update();
}

void CMainFrame::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The event carries only the old state; the new one is already in windowState().
    if (event->type() == QEvent::WindowStateChange)
        m_geometry.StateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
}

// Goes through close() so that a rejected dialog also passes the closing sequence in closeEvent,
// which can refuse it.
void CMainFrame::reject() { close(); }

void CMainFrame::CloseOnRequestToEnd()
{
    // A dialog that is not shown yet cannot end its modal loop: until the splash
    // hands over, the request waits for it.
    if (m_handOver.DeferEnd())
        return;
    m_closeReason = CloseReason::EndRequest;
    close();
}

void CMainFrame::OnTimedExitDue()
{
    const auto now = m_core.Now();
    // The monitor tells again at every poll: while the questions of one are open, and
    // while one is postponed, the others do nothing.
    if (m_timedExitAsking || now < m_core.TimedExitPostponedUntil())
        return;
    m_closeReason = CloseReason::TimedExit;
    // The closing questions run their own event loops, in which further polls arrive; this flag
    // turns them away.
    m_timedExitAsking = true;
    const bool closed = close();
    m_timedExitAsking = false;
    // close() returns false when closeEvent ignored the event, which means that the user or a
    // failed step kept the window.
    if (closed)
        return;
    // Counted from the refusal, not from the moment the exit fell due: questions open from 14:00
    // to 14:05 postpone it to 14:15. A poll at exactly 14:15 asks again.
    m_core.PostponeTimedExit(m_core.Now() + kTimedExitPostponement);
    const std::wstring text =
        platform::FormatWide(GetModuleLanguageText(kModuleName, L"IDS_OSTREL_TIMEDEXIT_POSTPONED").c_str(),
                             static_cast<int>(kTimedExitPostponement.count()));
    // The postponement is already set, so polls that arrive while this message is open return
    // early although the flag is cleared.
    m_prompts->Ask(this, QString::fromStdWString(text), LanguageText(L"IDS_OSTREL_PROMPT"), PromptButtons::Ok,
                   PromptIcon::Exclamation);
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    const CloseReason reason = m_closeReason;
    // The reason holds for one attempt only. If a language restart is cancelled at the save
    // question, the next click on the close button counts as the user's own and starts no restart
    // program.
    m_closeReason = CloseReason::User;
    if (!RunClosingSequence(reason, m_closingSteps)) {
        event->ignore();
        return;
    }
    // Reached only when the sequence let the window close. A restart program that fails to start
    // is traced and does not hold up the closing.
    if (reason == CloseReason::LanguageRestart && !m_launchers.StartRestartProgram())
        WriteTraceA(kTrace, "the player closes without a restart");
    event->accept();
    // Accepting the event only hides the window; done() sets the result and ends the loop in
    // DoModal.
    done(QDialog::Rejected);
}

void CMainFrame::AfterMainLoop() { m_closingSteps.TellControllerManager(); }

// ---- what the closing steps use ----

ILayoutControlInterface* CMainFrame::AcquireEditor()
{
    // Asks for the solution editor itself, whichever plug-in is hosted, unlike HostedEditor. The
    // caller releases the result.
    if (IPluginHost* host = GetPluginHost())
        return GetLayoutControlInterface(kClsidEditor, IID_LAYOUT_CONTROL, host);
    return nullptr;
}

void CMainFrame::StopPlayingAndTimers()
{
    m_commands->ForgetPlayState();
    StopBanner();
    // The probe starts the monitor once the status pipe is there, so it goes first; left alive, it
    // could start the monitor again after Stop.
    m_monitorProbe.reset();
    m_monitor->Stop();
    m_timers.StopAll();
}

}  // namespace ostrelle
