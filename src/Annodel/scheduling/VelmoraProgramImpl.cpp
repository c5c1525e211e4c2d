/*
 * Plays one programme by driving its window players as a group, with an optional timing thread and
 * a background playlist beside them. Play resets the run counters and starts the windows; window
 * notifications then arrive in OnNotify, where CycleOver decides whether the cycle has ended and
 * leaves its verdict on a further one in m_again. A later notification reads that flag, and
 * another consumes it to restart the windows. The state (0 stopped, 1 playing, 2 paused) and the
 * elapsed milliseconds are atomic because the timing thread reads the first and adds to the
 * second. Music advances only when AdvanceBackgroundMusic is called from outside.
 */
#include "Annodel/scheduling/VelmoraProgramImpl.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/items/PlayTimeThread.h"
#include "Annodel/scheduling/BKMusic.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "common/player/IVelmoraScreenMgr.h"
#include "common/property/IProgramProperty.h"
#include "common/property/IProgramWndProperty.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

CVelmoraProgramImpl::CVelmoraProgramImpl()
    : m_music(std::make_unique<CBKMusic>()),
      m_timer(std::make_unique<CQuibUseThread<CVelmoraProgramImpl>>(this, &CVelmoraProgramImpl::TimingLoop))
{
    m_timer->SetStopTimingForTest(QuickStopTiming());
}

CVelmoraProgramImpl::~CVelmoraProgramImpl()
{
    // The timing thread runs a method of this object, so it has to be told to leave and be stopped
    // before any member goes. The window players are only dropped from the list here, not
    // released.
    m_state.store(0);
    m_stopEvent.Set();
    if (m_timer->IsRunning())
        m_timer->Stop();
    m_timer.reset();
    if (m_music) {
        m_music->Stop();
        m_music->Release();
    }
    m_playlist.clear();
    m_windows.clear();
}

void CVelmoraProgramImpl::SetMusicFactory(MusicFactory factory)
{
    m_musicFactory = std::move(factory);
    if (m_musicFactory)
        m_music = m_musicFactory();
}

int CVelmoraProgramImpl::Release()
{
    // Only a programme whose property carries the temporary id deletes itself and its windows; for
    // others this call does nothing. After it, a temporary programme's pointer must not be used
    // again.
    if (m_property && m_property->GetId() == PROPERTY_TEMPORARY_ID) {
        for (CVelmoraProgramWindowImpl* window : m_windows)
            window->Release();
        m_windows.clear();
        delete this;
    }
    return 0;
}

bool CVelmoraProgramImpl::SetProperty(IProperty* object)
{
    // A property of another kind leaves m_property null, and Play, StartWindows and CycleOver then
    // return without doing anything.
    m_property = dynamic_cast<IProgramProperty*>(object);
    return false;
}

IProperty* CVelmoraProgramImpl::GetProperty() { return m_property; }
IPlayerMgr* CVelmoraProgramImpl::GetScreenPlayer() { return m_screenPlayer; }

HWND CVelmoraProgramImpl::GetHwnd()
{
    return m_screenPlayer ? m_screenPlayer->GetHwnd() : nullptr;
}

bool CVelmoraProgramImpl::MusicEnabled() const
{
    return m_property && m_property->GetMusicEnabled();
}

bool CVelmoraProgramImpl::InList(CVelmoraProgramWindowImpl* window) const
{
    return window && std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end();
}

// ---- windows ----

IVelmoraProgramWindowMgr* CVelmoraProgramImpl::CreateProgramWindow(IProperty* object)
{
    try {
        auto* window = new CVelmoraProgramWindowImpl();
        window->SetProgramPlayer(this);
        window->SetScreenPlayer(m_screenPlayer);
        window->SetProperty(object);
        m_windows.push_back(window);
        return window;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int CVelmoraProgramImpl::DestroyProgramWindow(IVelmoraProgramWindowMgr* player)
{
    // The caller holds an interface pointer, so each listed window is converted to that interface
    // before comparing. Null or a window that is not listed gives -1.
    auto it = std::find_if(m_windows.begin(), m_windows.end(), [player](CVelmoraProgramWindowImpl* listed) {
        return static_cast<IVelmoraProgramWindowMgr*>(listed) == player;
    });
    if (!player || it == m_windows.end())
        return -1;
    CVelmoraProgramWindowImpl* window = *it;
    // The window leaves the list and the current slot before it is released, so no later loop can
    // reach a released pointer.
    m_windows.erase(it);
    if (m_currentWindow == window)
        m_currentWindow = nullptr;
    window->Release();
    return 0;
}

void CVelmoraProgramImpl::AddProgramWindow(IVelmoraProgramWindowMgr* player)
{
    if (auto* window = dynamic_cast<CVelmoraProgramWindowImpl*>(player))
        m_windows.push_back(window);
}

void CVelmoraProgramImpl::ClearProgramWindows()
{
    // Forgets the windows without releasing them, unlike DestroyProgramWindow.
    m_windows.clear();
    m_currentWindow = nullptr;
}

void CVelmoraProgramImpl::StartWindows()
{
    if (!m_property)
        return;
    if (m_property->GetPlayMode() == PLAY_INSERT) {
        const ProgramInsertSetting* insert = m_property->GetInsertSetting();
        if (!insert)
            return;
        // With insert target 1 a turn plays a single window, the current one; a missing or no
        // longer listed current window is replaced by the first. With other targets all windows
        // play together.
        if (insert->target == 1) {
            if (m_windows.empty())
                return;
            if (!InList(m_currentWindow))
                m_currentWindow = m_windows.front();
            m_currentWindow->Play();
            return;
        }
    }
    for (CVelmoraProgramWindowImpl* window : m_windows)
        window->Play();
}

// ---- play, stop, pause ----

int CVelmoraProgramImpl::Play()
{
    if (!m_property)
        return 0;
    const int state = m_state.load();
    if (state == 0) {
        m_again = false;
        // Stop only signals the timing thread and does not wait for it, so a thread of the
        // previous run may still be there and is ended before the counters are reset.
        if (m_timer->IsRunning()) {
            m_stopEvent.Set();
            m_timer->Stop();
        }
        if (m_property->GetEndMode() == END_BY_LOOPS)
            m_remaining = m_property->GetEndInfo();
        m_elapsed.store(0);
        StartWindows();
        // The state must be 1 before the timing thread starts, because TimingLoop returns at once
        // when it finds 0.
        m_state.store(1);
        if (m_property->GetEndMode() == END_BY_TIME) {
            m_elapsed.store(0);
            // The event is still set from an earlier Stop; without the reset the new thread's
            // first wait could end the loop immediately.
            m_stopEvent.Reset();
            IPlayerClock& clock = PlayerClock();
            clock.WorkerStarting();
            if (m_timer->Start() != 0)
                clock.WorkerStartFailed();
        }
        if (MusicEnabled()) {
            if (m_music)
                m_music->Release();
            m_property->GetMusicList(m_playlist);
            // No track starts here: -1 makes the first ordered advance land on index 0.
            m_trackIndex = -1;
        }
    } else if (state == 2) {
        StartWindows();
        m_state.store(1);
        if (MusicEnabled() && !m_playlist.empty() && m_music)
            m_music->Play();
    }
    return 0;
}

int CVelmoraProgramImpl::Stop(bool release)
{
    // This comes before the state check, so a releasing stop forgets the current window even when
    // the programme is already stopped. A stop without release keeps it, and the next insert turn
    // carries on from that window.
    if (release)
        m_currentWindow = nullptr;
    if (m_state.load() == 0)
        return 0;
    if (m_timer->IsRunning())
        m_stopEvent.Set();
    m_remaining = 0;
    for (CVelmoraProgramWindowImpl* window : m_windows)
        window->Stop(release);
    m_state.store(0);
    m_again = false;
    if (MusicEnabled() && m_music) {
        m_music->Stop();
        m_music->Release();
        m_playlist.clear();
        m_trackIndex = -1;
    }
    return 0;
}

int CVelmoraProgramImpl::Pause(bool flag)
{
    // Only a playing programme can be paused; the flag is merely handed to the windows, and Play
    // is what resumes.
    if (m_state.load() != 1)
        return 0;
    for (CVelmoraProgramWindowImpl* window : m_windows)
        window->Pause(flag);
    m_state.store(2);
    if (MusicEnabled() && !m_playlist.empty() && m_music)
        m_music->Pause();
    return 0;
}

void CVelmoraProgramImpl::TimingLoop()
{
    ClockScope scope;
    IPlayerClock& clock = PlayerClock();
    m_elapsed.store(0);
    uint32_t last = clock.TickCount();
    if (m_state.load() == 0)
        return;
    for (;;) {
        PlayEvent* events[] = {&m_stopEvent};
        // The wait doubles as the 50 ms tick: -1 means that it timed out, any other result ends
        // the thread.
        if (clock.Wait(events, 1, 50) != -1)
            return;
        // Unsigned subtraction survives the tick counter wrapping: from 0xFFFFFFF0 to 0x00000010
        // it gives 32.
        const uint32_t now = clock.TickCount();
        if (m_state.load() != 2)
            m_elapsed.fetch_add(int(now - last));
        // Moved on during a pause as well, otherwise the whole pause would be added at the first
        // tick after resuming.
        last = now;
    }
}

// ---- cycles ----

int CVelmoraProgramImpl::CycleOver()
{
    if (!m_property)
        return 0;
    // Starts as true, so a programme without windows counts as finished.
    bool over = true;
    if (m_property->GetPlayMode() == PLAY_INSERT) {
        const ProgramInsertSetting* insert = m_property->GetInsertSetting();
        if (!insert) {
            over = false;
        } else if (insert->target == 1) {
            if (m_windows.empty()) {
                over = true;
            } else if (!InList(m_currentWindow)) {
                m_currentWindow = m_windows.front();
                over = m_currentWindow->IsFinished();
            } else if (!m_currentWindow->IsFinished()) {
                over = false;
            } else {
                // The turn passes to the following window, or back to the first after the last,
                // ready for the next StartWindows.
                auto it = std::find(m_windows.begin(), m_windows.end(), m_currentWindow);
                ++it;
                m_currentWindow = it == m_windows.end() ? m_windows.front() : *it;
                over = true;
            }
        } else {
            for (CVelmoraProgramWindowImpl* window : m_windows)
                if (!window->IsFinished()) {
                    over = false;
                    break;
                }
        }
    } else {
        for (CVelmoraProgramWindowImpl* window : m_windows)
            if (!window->IsFinished()) {
                over = false;
                break;
            }
    }
    const int endInfo = m_property->GetEndInfo();
    if (over) {
        if (m_property->GetPlayMode() == PLAY_LOOP) {
            m_again = true;
        } else if (m_property->GetEndMode() == END_BY_LOOPS) {
            // With an end value of 3, the finished cycles leave 2, 1 and 0, so the third is the
            // last.
            --m_remaining;
            m_again = m_remaining > 0;
        } else if (m_property->GetEndMode() == END_BY_TIME) {
            // The end value is in seconds and the elapsed time in milliseconds: with 10, a cycle
            // ending at 9500 ms is followed by another, one ending at 10000 ms is not. The 64-bit
            // product keeps large values from overflowing.
            m_again = int64_t(m_elapsed.load()) < int64_t(endInfo) * 1000;
        }
        return 1;
    }
    // Time running out ends the cycle even while windows are still unfinished.
    if (m_property->GetEndMode() == END_BY_TIME && int64_t(m_elapsed.load()) >= int64_t(endInfo) * 1000)
        return 1;
    return 0;
}

int CVelmoraProgramImpl::OnNotify(int msg, WPARAM wparam, LPARAM)
{
    switch (msg) {
    case NOTIFY_WINDOW_CYCLE_DONE:
        return CycleOver();
    case NOTIFY_ANOTHER_CYCLE:
        return m_again ? 1 : 0;
    case NOTIFY_NEXT_CYCLE: {
        if (!m_again)
            return 0;
        // Cleared first, so one verdict restarts the windows once.
        m_again = false;
        const bool timing = m_timer->IsRunning();
        // While the state is 2 the timing thread adds nothing, which keeps ticks during the
        // restart out of the play time.
        if (timing)
            m_state.store(2);
        for (CVelmoraProgramWindowImpl* window : m_windows)
            window->Stop(false);
        StartWindows();
        m_state.store(1);
        return 0;
    }
    case NOTIFY_PLAYER_VOLUME:
        m_volume = int(wparam);
        ApplyMusicVolume();
        return 0;
    case NOTIFY_PLAYER_MUTE:
        m_mute = wparam != 0;
        ApplyMusicVolume();
        return 0;
    case NOTIFY_PROPERTY_CHANGED:
        PrepareProgramWindows(false);
        return 0;
    default:
        return 0;
    }
}

// ---- music ----

void CVelmoraProgramImpl::ApplyMusicVolume()
{
    // Muting sends -10000 and leaves m_volume alone, so unmuting brings back the last volume,
    // including one set while muted.
    if (m_music)
        m_music->SetAudioVolume(m_mute ? -10000 : m_volume);
}

int CVelmoraProgramImpl::AdvanceBackgroundMusic()
{
    // -1 means there is no music to play, 0 that the playlist is still in use.
    if (!m_property || !MusicEnabled() || m_playlist.empty() || !m_music)
        return -1;
    if (!m_music->IsCompleted())
        return 0;
    m_music->Stop();
    m_music->Release();
    std::srand(PlayerClock().TickCount());
    const int count = int(m_playlist.size());
    // A random draw may repeat the track just played. In order, three tracks run 0, 1, 2 and then
    // 0 again.
    if (m_property->GetRandomOrder() == 1)
        m_trackIndex = std::rand() % count;
    else
        m_trackIndex = m_trackIndex + 1 >= count ? 0 : m_trackIndex + 1;
    if (m_trackIndex < 0 || m_trackIndex >= count)
        m_trackIndex = 0;
    if (m_music->InitDevice()) {
        if (m_music->Load(m_playlist[size_t(m_trackIndex)]) && m_music->Play()) {
            // Applied again for each track, so that changes made between tracks take effect.
            ApplyMusicVolume();
            return 0;
        }
    } else {
        WriteTraceA({nullptr, -1, TRACE_LEVEL_FAILURE}, "Init Device Failed");
    }
    m_music->Release();
    // Only the run's copy loses the track; the index stays where it is.
    m_playlist.erase(m_playlist.begin() + m_trackIndex);
    return m_playlist.empty() ? -1 : 0;
}

// ---- direct operations ----

bool CVelmoraProgramImpl::IsAtInsertTurnStart() const
{
    if (!m_property || m_property->GetPlayMode() != PLAY_INSERT)
        return false;
    const ProgramInsertSetting* insert = m_property->GetInsertSetting();
    if (!insert)
        return false;
    // For target 1, CycleOver moves the current window on after each turn, so being at the first
    // window means that a new round is about to begin.
    return insert->target != 1 || (!m_windows.empty() && m_currentWindow == m_windows.front());
}

void CVelmoraProgramImpl::PrepareProgramWindows(bool flag)
{
    for (CVelmoraProgramWindowImpl* window : m_windows)
        window->PrepareItems(flag);
}

void CVelmoraProgramImpl::EnableProgramWindows(bool enable)
{
    for (CVelmoraProgramWindowImpl* window : m_windows)
        window->EnableWindow(enable);
}

namespace {

template <typename F>
int Extreme(const std::vector<CVelmoraProgramWindowImpl*>& windows, bool smallest, F value)
{
    if (windows.empty())
        return 0;
    // The starting value doubles as a marker: if no window has a usable property it survives the
    // loop and the result is 0, as for an empty list.
    int result = smallest ? INT_MAX : INT_MIN;
    for (CVelmoraProgramWindowImpl* window : windows) {
        auto* object = dynamic_cast<IProgramWndProperty*>(window->GetProperty());
        if (!object)
            continue;
        const int v = value(object);
        result = smallest ? std::min(result, v) : std::max(result, v);
    }
    return (result == INT_MAX || result == INT_MIN) ? 0 : result;
}

}  // namespace

int CVelmoraProgramImpl::GetContentLeft() const
{
    return Extreme(m_windows, true, [](IProgramWndProperty* o) { return o->GetXPos(); });
}
int CVelmoraProgramImpl::GetContentTop() const
{
    return Extreme(m_windows, true, [](IProgramWndProperty* o) { return o->GetYPos(); });
}
int CVelmoraProgramImpl::GetContentRight() const
{
    // The right edge is computed per window before comparing: windows at 100 with width 300 and at
    // 250 with width 200 give 400 and 450, so the result is 450.
    return Extreme(m_windows, false, [](IProgramWndProperty* o) { return o->GetXPos() + o->GetWidth(); });
}
int CVelmoraProgramImpl::GetContentBottom() const
{
    return Extreme(m_windows, false, [](IProgramWndProperty* o) { return o->GetYPos() + o->GetHeight(); });
}

void CVelmoraProgramImpl::UpdateFirstWindowRegion()
{
    if (!m_windows.empty())
        m_windows.front()->UpdatePlayRegion();
}
