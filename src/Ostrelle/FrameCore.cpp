#include "Ostrelle/FrameCore.h"

#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/commands/EditorLease.h"
#include "common/QuibUseThread.h"
#include "common/RunInfoLog.h"
#include "common/SupportHelpers.h"
#include "platform/CodePage.h"
#include "platform/UserFiles.h"

namespace ostrelle {

namespace {

// The user's copy of a file the player keeps below its program folder.
std::wstring ProgramFile(const char* name)
{
    return platform::Utf8ToWide(platform::UserPath(name));
}

// The solution editor's control interface, leased by one handler.
ILayoutControlInterface* AcquireEditor()
{
    return GetLayoutControlInterface(kClsidEditor, IID_LAYOUT_CONTROL, GetPluginHost());
}

}  // namespace

CFrameCore::CFrameCore(std::unique_ptr<IControllerManager> manager)
    : m_manager(std::move(manager)), m_timeStart(std::chrono::system_clock::now())
{
    const RunInfoFile runInfo;
    m_settings = ReadFrameSettings(runInfo);
    LoadPowerPlanFile();
    LoadTimedBrightnessFile();
    m_autoSwitchScreen = m_settings.autoSwitchScreen ? 1 : 0;
    m_timerLum = m_settings.timerLum;
    // The monitor worker and the now-playing worker come with the status bar and
    // the pipe client; the controller manager is started here as the player needs it.
    if (m_settings.monitorEnabled && m_manager && !m_manager->IsRunning())
        m_manager->Start();
}

CFrameCore::~CFrameCore() = default;

void CFrameCore::LoadPowerPlanFile()
{
    if (!LoadPowerPlan(ProgramFile("ACScreen.xml"), m_vecPowerPlan))
        WriteTraceA(TracePosition {__FILE__, __LINE__, TRACE_LEVEL_FAILURE}, "load ACScreen.xml failed");
}

void CFrameCore::LoadTimedBrightnessFile() { LoadTimedBrightness(ProgramFile("Timerluminance.tl"), m_lstTimerLum); }

void CFrameCore::AttachView(IFrameView* view)
{
    std::lock_guard<std::recursive_mutex> lock(m_viewMutex);
    m_view = view;
}

void CFrameCore::DetachView()
{
    std::lock_guard<std::recursive_mutex> lock(m_viewMutex);
    m_view = nullptr;
}

void CFrameCore::OnWindowThread(std::function<void(IFrameView&)> task)
{
    std::unique_lock<std::recursive_mutex> lock(m_viewMutex);
    if (!m_view)
        return;
    if (m_view->IsWindowThread()) {
        // The window is attached and detached on its own thread, so it stays while the
        // task runs here. The lock is not held meanwhile: a task may wait for a worker
        // thread (or run a modal loop) while the bus's worker hands the window more work.
        IFrameView* view = m_view;
        lock.unlock();
        task(*view);
        return;
    }
    // Held while the task is queued, so that the window cannot go meanwhile.
    m_view->RunOnWindowThread([this, task = std::move(task)] {
        IFrameView* view = nullptr;
        {
            std::lock_guard<std::recursive_mutex> inner(m_viewMutex);
            view = m_view;  // the window may have gone while the task waited
        }
        if (view)
            task(*view);
    });
}

int CFrameCore::OnNotify(int msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case NTF_PLAYER_RUN:
    case NTF_PLAYER_PAUSE:
    case NTF_PLAYER_STOP:
    case NTF_PLAYER_SOUND:
    case NTF_PLAYER_PREVIEW: {
        static constexpr int kCommands[] = {CMD_RUN, CMD_PAUSE_MENU, CMD_STOP, CMD_SOUND, CMD_PREVIEW};
        const int command = kCommands[msg - NTF_PLAYER_RUN];
        OnWindowThread([command](IFrameView& view) { view.RunCommand(command, 0); });
        break;
    }
    case NTF_PREVIEW_OBJECT: {
        auto* object = reinterpret_cast<IProperty*>(lparam);
        auto preview = [object] {
            if (EditorLease editor(AcquireEditor()); editor)
                editor->Preview(object);
        };
        bool attached = false;
        {
            std::lock_guard<std::recursive_mutex> lock(m_viewMutex);
            attached = m_view != nullptr;
        }
        if (attached)
            OnWindowThread([preview](IFrameView&) { preview(); });
        else
            preview();
        break;
    }
    case NTF_BACK_STATE:
    case NTF_FORWARD_STATE:
    case NTF_UP_STATE:
    case NTF_EXPLORER_STATE:
    case NTF_PROPERTY_STATE:
    case NTF_PLAY_STATE:
    case NTF_PREVIEW_STATE:
    case NTF_SCREEN_CHANGED:
        HandleEditorState(msg);
        break;
    case NTF_PLAYBACK_STATE:
        OnWindowThread([](IFrameView& view) { view.FollowPlayState(); });
        break;
    case NTF_SOLUTION_OPENED:
        SetShowLayout(true);
        OnWindowThread([](IFrameView& view) { view.RehostEditor(kClsidEditor); });
        break;
    case NTF_UPDATE_SWITCH_PLAN: {
        WriteRunInfoLog(nullptr, L"[电源]--->NTF_UPDATESWITCHPLAN");
        CMutexGuard guard(&m_mtxSchedule);
        LoadPowerPlanFile();
        break;
    }
    case NTF_AUTO_SWITCH_SCREEN: {
        const int value = static_cast<int>(wparam);
        CMutexGuard guard(&m_mtxSchedule);
        m_autoSwitchScreen = value;  // the value as sent, not only on or off
        WriteRunInfoLog(nullptr, L"[电源][%d]", value);
        break;
    }
    case NTF_LANGUAGE_CHANGED: {
        // Only queued: the restart offer always runs later on the window's thread.
        std::lock_guard<std::recursive_mutex> lock(m_viewMutex);
        if (m_view)
            m_view->PostLanguageChanged();
        break;
    }
    case NTF_FIXED_BRIGHTNESS: {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_settings.fixLum = wparam != 0;
        if (lparam != 0) {
            const auto* block = reinterpret_cast<const int16_t*>(lparam);
            m_settings.fixLumRed = block[0];
            m_settings.fixLumGreen = block[1];
            m_settings.fixLumBlue = block[2];
        }
        break;
    }
    case NTF_TIMED_BRIGHTNESS: {
        CMutexGuard guard(&m_mtxSchedule);
        m_timerLum = wparam != 0;
        break;
    }
    case NTF_UPDATE_TIMED_BRIGHTNESS: {
        CMutexGuard guard(&m_mtxSchedule);
        LoadTimedBrightnessFile();
        break;
    }
    case NTF_TIMED_EXIT: {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_settings.timedExit = wparam != 0;
        m_settings.exitTime = static_cast<int>(lparam);
        m_exitPostponedUntil = {};  // set anew: the new setting counts
        break;
    }
    default:
        break;
    }
    return 0;
}

void CFrameCore::HandleEditorState(int msg)
{
    OnWindowThread([this, msg](IFrameView& view) {
        EditorLease editor(AcquireEditor());
        if (!editor)
            return;
        switch (msg) {
        case NTF_BACK_STATE: {
            const int state = editor->CanGoBack() ? 1 : 0;
            view.SetButtonState(FrameButton::Back, state);
            view.SetButtonState(FrameButton::BackHistory, state);
            break;
        }
        case NTF_FORWARD_STATE: {
            const int state = editor->CanGoForward() ? 1 : 0;
            view.SetButtonState(FrameButton::Forward, state);
            view.SetButtonState(FrameButton::ForwardHistory, state);
            break;
        }
        case NTF_UP_STATE:
            view.SetButtonState(FrameButton::Up, editor->CanGoUp() ? 1 : 0);
            break;
        case NTF_EXPLORER_STATE:
            view.SetButtonState(FrameButton::ExplorerTab, editor->IsExplorerShown() ? 3 : 1);
            break;
        case NTF_PROPERTY_STATE:
            view.SetButtonState(FrameButton::PropertyTab, editor->IsPropertyPanelShown() ? 3 : 1);
            break;
        case NTF_PLAY_STATE:
            if (!editor->IsPlaying())
                view.SetButtonState(FrameButton::Play, editor->CanPlay() ? 1 : 0);
            break;
        case NTF_PREVIEW_STATE:
            if (!editor->IsPlaying())
                view.SetButtonState(FrameButton::Preview, editor->CanPreview() ? 1 : 0);
            break;
        case NTF_SCREEN_CHANGED: {
            const int index = editor->GetCurrentScreenIndex();
            {
                std::lock_guard<std::mutex> lock(m_stateMutex);
                if (index == m_screenIndex)
                    return;
                m_screenIndex = index;
            }
            if (editor->GetScreenName(index))
                view.RedrawVideoCardIndicator();
            break;
        }
        default:
            break;
        }
    });
}

FrameSettings CFrameCore::Settings() const
{
    FrameSettings settings;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        settings = m_settings;
    }
    CMutexGuard guard(&m_mtxSchedule);
    settings.autoSwitchScreen = m_autoSwitchScreen != 0;
    settings.timerLum = m_timerLum;
    return settings;
}

std::chrono::system_clock::time_point CFrameCore::Now() const
{
    Clock clock;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        clock = m_clock;
    }
    return clock ? clock() : std::chrono::system_clock::now();
}

void CFrameCore::SetClock(Clock clock)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_clock = std::move(clock);
}

void CFrameCore::PostponeTimedExit(std::chrono::system_clock::time_point until)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_exitPostponedUntil = until;
}

std::chrono::system_clock::time_point CFrameCore::TimedExitPostponedUntil() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_exitPostponedUntil;
}

std::vector<PowerPlanItem> CFrameCore::PowerPlan() const
{
    CMutexGuard guard(&m_mtxSchedule);
    return m_vecPowerPlan;
}

std::vector<TimedBrightnessItem> CFrameCore::TimedBrightness() const
{
    CMutexGuard guard(&m_mtxSchedule);
    return m_lstTimerLum;
}

bool CFrameCore::AutoSwitchScreen() const { return AutoSwitchScreenValue() != 0; }

int CFrameCore::AutoSwitchScreenValue() const
{
    CMutexGuard guard(&m_mtxSchedule);
    return m_autoSwitchScreen;
}

bool CFrameCore::TimerLum() const
{
    CMutexGuard guard(&m_mtxSchedule);
    return m_timerLum;
}

int CFrameCore::ScreenIndex() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_screenIndex;
}

bool CFrameCore::ShowLayout() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_showLayout;
}

void CFrameCore::SetShowLayout(bool shown)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_showLayout = shown;
}

std::string CFrameCore::HostedClsid() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_hostedClsid;
}

void CFrameCore::SetHostedClsid(const std::string& clsid)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_hostedClsid = clsid;
}

bool CFrameCore::ManagerBusy() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_managerBusy;
}

void CFrameCore::SetManagerBusy(bool busy)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    m_managerBusy = busy;
}

}  // namespace ostrelle
