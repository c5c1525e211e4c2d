/*
 * Shows a live input in the item's window, either through a capture graph owned by the object or
 * through the media player plug-in. A non-null m_media selects the plug-in; otherwise calls go to
 * m_capture. PreparePlay opens the source, Play runs it and starts the end rule, and Timer polls
 * that rule. They share m_state, which is 0 when stopped, 1 when playing and 2 when paused, and
 * decides whether Play begins a new run or resumes one.
 */
#include "Annodel/items/VideoInputProgram.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "common/property/IVideoInputProperty.h"

#include <QWidget>

namespace {
constexpr const char* kKind = "VideoInputProgram";
}

CVideoInputProgram::CVideoInputProgram(HWND target, IProperty* itemObject) : CProgram(target, itemObject) {}

CVideoInputProgram::~CVideoInputProgram()
{
    // Stop swallows exceptions and may leave early, so the thread, graph and plug-in are cleaned
    // up again below. After a complete releasing stop, the thread pointer is already null.
    Stop(true);
    if (m_timeThread)
        m_timeThread->Finish();
    m_capture.DestroyGraph();
    SafeReleaseInterface(m_media);
}

bool CVideoInputProgram::MediaSource() const
{
    auto* input = dynamic_cast<IVideoInputProperty*>(item);
    return input && input->GetCaptureValueN() != 0;
}

void CVideoInputProgram::ApplyVolume()
{
    const int volume = m_mute ? -10000 : m_volume;
    if (m_media)
        m_media->SetVolume(volume);
    else
        m_capture.SetVolume(volume);
}

bool CVideoInputProgram::PreparePlay(bool prepare)
{
    // A prepared source is kept as it is, so a call with false merely asks whether preparation has
    // been done.
    if (m_prepared)
        return true;
    if (!prepare)
        return false;
    try {
        m_prepared = false;
        auto* input = dynamic_cast<IVideoInputProperty*>(item);
        if (!input)
            return false;
        // If no plug-in is returned, m_media stays null and the branch below builds a capture
        // graph instead.
        if (MediaSource() && !m_media)
            m_media = GetMediaPlayerInterface();
        m_end.Start();
        if (!m_media) {
            m_capture.DestroyGraph();
            QWidget* target = TargetWidget();
            // Without a widget the default QSize passes -1 for both width and height.
            const QSize size = target ? target->size() : QSize();
            if (!m_capture.BuildGraph(input->GetDeviceName(), input->GetInputName(), size.width(), size.height())) {
                m_capture.DestroyGraph();
                return false;
            }
            m_capture.SelectInput(input->GetInputTypeName());
            // The null test must come first, because constructing a std::wstring from a null
            // pointer is undefined.
            if (input->GetInputTypeName() && std::wstring(input->GetInputTypeName()) == L"Video Tuner In")
                m_capture.SetTunerChannel(input->GetChannel());
        } else if (!m_media->Open(item, TargetWindow())) {
            m_media->Stop(true);
            return false;
        }
        m_prepared = true;
        return true;
    } catch (...) {
        TraceException(kKind, "PreparePlay");
        return false;
    }
}

void CVideoInputProgram::FitVideoWindow()
{
    QWidget* target = TargetWidget();
    if (!target)
        return;
    // Owner and position are set only when they differ, so repeated region updates do not reattach
    // or move a window that already fits.
    if (m_capture.GetVideoWindowOwner() != TargetWindow())
        m_capture.AttachWindow(TargetWindow());
    QRect position;
    if (!m_capture.GetWindowPosition(&position) || position != target->rect())
        m_capture.SetWindowPosition(target->rect());
}

bool CVideoInputProgram::Play()
{
    try {
        if (!m_prepared && !PreparePlay(true)) {
            m_state.store(0);
            return false;
        }
        if (auto* window = qobject_cast<ProgramWindowWidget*>(TargetWidget()))
            window->SetLayered(false);
        if (!dynamic_cast<IVideoInputProperty*>(item)) {
            PLAYER_RUN_LOG("IVideoInputProperty null");
            return false;
        }
        // State 0 begins a new run with a fresh end rule, while state 2 resumes and keeps the rule
        // already under way. A Play while already playing returns false and changes nothing in the
        // source.
        const int state = m_state.load();
        if (state == 0) {
            StartEndRule(m_timeThread);
        } else if (state == 2) {
            if (m_end.ByTime() && m_timeThread)
                m_timeThread->ResetPause();
        } else {
            return false;
        }
        bool started = false;
        if (m_media) {
            started = m_media->IsOpen() && m_media->Play();
        } else {
            FitVideoWindow();
            started = m_capture.Run();
        }
        if (!started) {
            // A failed resume falls back to stopped, so that the next Play starts the end rule
            // anew instead of ending a pause.
            if (state == 2)
                m_state.store(0);
            return false;
        }
        m_state.store(1);
        if (m_timeThread) {
            m_timeThread->StartIfIdle(ProgramWindowWidget::AliveFlagOf(TargetWidget()));
        }
        if (m_programWindow) {
            // The window's settings replace the player's own at every successful start, which also
            // picks up a mute change that UpdateMute ignored while the plug-in was closed.
            m_mute = m_programWindow->Mute();
            m_volume = m_programWindow->Volume();
        }
        ApplyVolume();
        return true;
    } catch (...) {
        TraceException(kKind, "Play");
        return false;
    }
}

bool CVideoInputProgram::Stop(bool release)
{
    try {
        bool result = false;
        if (!m_media) {
            result = m_capture.Stop();
            m_state.store(0);
            // A stop without release keeps the graph, the thread and m_prepared, so the next Play
            // runs the same graph without preparing again.
            if (release) {
                m_capture.DestroyGraph();
                if (m_timeThread)
                    m_timeThread->Finish();
                m_timeThread.reset();
                m_prepared = false;
            }
            return result;
        }
        m_state.store(0);
        // StopReleases has the final say on releasing here, so the caller's argument may be
        // overruled. m_prepared is cleared before the plug-in is called, so an exception there
        // still leads to a new preparation.
        release = StopReleases(release, "videoinput bRelease flase");
        if (release)
            m_prepared = false;
        result = m_media->IsOpen() ? m_media->Stop(release) : true;
        if (release)
            SafeReleaseInterface(m_media);
        // Unlike the capture branch, this one ends the thread even when the medium is kept.
        if (m_timeThread)
            m_timeThread->Finish();
        m_timeThread.reset();
        return result;
    } catch (...) {
        TraceException(kKind, "Stop");
        return false;
    }
}

bool CVideoInputProgram::Pause(bool flag)
{
    try {
        if (m_media)
            m_pauseResult = m_media->IsOpen() && m_media->Pause(flag);
        else
            m_pauseResult = m_capture.Pause();
        // A failed pause counts as stopped, so the next Play starts a new run. Resuming goes
        // through Play, which looks for state 2.
        m_state.store(m_pauseResult ? 2 : 0);
        if (!m_end.HasRule())
            PLAYER_RUN_LOG("pVideoInputProperty null");
        else if (m_end.ByTime() && m_timeThread)
            m_timeThread->SignalPause();
        return m_pauseResult;
    } catch (...) {
        TraceException(kKind, "Pause");
        return false;
    }
}

void CVideoInputProgram::UpdatePlayRegion()
{
    if (m_state.load() != 1)
        return;
    if (m_media) {
        if (m_media->IsOpen())
            m_media->FitPicture();
    } else {
        FitVideoWindow();
    }
}

void CVideoInputProgram::UpdateMute(bool mute)
{
    // The capture object gets the volume on every call. The plug-in gets it only on a change while
    // open; otherwise m_mute keeps its old value.
    if (!m_media) {
        m_mute = mute;
        ApplyVolume();
    } else if (mute != m_mute && m_media->IsOpen()) {
        m_mute = mute;
        ApplyVolume();
    }
}

void CVideoInputProgram::UpdateVolume(int volume)
{
    // The volume is remembered even while muted, and ApplyVolume uses it once the mute is lifted.
    m_volume = volume;
    if (!m_mute && (!m_media || m_media->IsOpen()))
        ApplyVolume();
}

int CVideoInputProgram::Timer(unsigned phase)
{
    if (phase != 1 && phase != 2)
        return -1;
    try {
        if (!dynamic_cast<IVideoInputProperty*>(item) || !m_end.HasRule()) {
            PLAYER_RUN_LOG("pVideoInputProperty null");
            return 1;
        }
        // A live input has no passes: with a count it ends only when the window moves
        // on for another reason.
        const bool timeUp = m_end.ByTime() && m_timeThread && m_timeThread->TakeTimeUp();
        return PollEnd(false, timeUp, -1);
    } catch (...) {
        TraceException(kKind, "Timer");
        return 1;
    }
}
