/*
 * Plays an office document through one of two back ends, fixed in the constructor: the slide-show
 * service for presentations, the picture renderer for the rest. Each operation first tests that
 * the item is still an office item, then goes to the back end that exists. Both share the end rule
 * and the play-time thread, so Timer only differs in how it learns that a pass has ended. The
 * slide-show service reports success as 0, which is turned into true here.
 */
#include "Annodel/items/OfficeProgram.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "common/property/IOfficeProperty.h"

namespace {
constexpr const char* kKind = "OfficeProgram";
}

COfficeProgram::COfficeProgram(HWND target, IProperty* itemObject) : CProgram(target, itemObject)
{
    auto* office = dynamic_cast<IOfficeProperty*>(item);
    if (!office) {
        PLAYER_RUN_LOG("pOfficeProperty null");
        return;
    }
    if (office->GetDocumentType() == OFFICE_POWERPOINT) {
        m_slideShow = GetPlayerSlideShowInterface();
        if (!m_slideShow)
            PLAYER_RUN_LOG("m_pISlideShowPlayInterface null");
    } else {
        // Only one back end is ever set; for an item that is not an office item both stay null and
        // Play, Stop and Timer have nothing to drive.
        m_play = std::make_unique<CPicPlay>(target, item);
    }
}

COfficeProgram::~COfficeProgram()
{
    m_alive = false;
    Stop(true);
    // Stop only signals the thread, and returns before that when the item fails its type test;
    // Finish waits until the loop has left, before the members go.
    m_timeThread.Finish();
    m_play.reset();
}

void COfficeProgram::LoadEndRule()
{
    // Takes the rule early, without clearing old events or the time-up flag; Play does that
    // through StartEndRule when it starts from stopped.
    m_end.Start();
    if (m_end.ByTime())
        m_timeThread.SetPlayTime(m_end.PlayTime());
}

int COfficeProgram::GetStatus()
{
    int state = 0;
    if (m_slideShow)
        state = m_slideShow->GetState(item);
    else if (m_play)
        state = m_play->State();
    m_state.store(state);
    return state;
}

bool COfficeProgram::PreparePlay(bool)
{
    if (!dynamic_cast<IOfficeProperty*>(item)) {
        PLAYER_RUN_LOG("pOfficeProperty null");
        return false;
    }
    try {
        // Preparing again while the item plays or is paused must not refill its pass count or play
        // time.
        if (GetStatus() == 0)
            LoadEndRule();
        if (m_slideShow)
            return true;
        if (m_play) {
            m_play->Prepare(m_programWindow, m_programWindow ? m_programWindow->GetScreenPlayer() : nullptr);
            return true;
        }
        return false;
    } catch (...) {
        TraceException(kKind, "PreparePlay");
        return false;
    }
}

bool COfficeProgram::Play()
{
    if (!dynamic_cast<IOfficeProperty*>(item)) {
        PLAYER_RUN_LOG("pOfficeProperty null");
        return false;
    }
    try {
        if (!m_slideShow && !m_play)
            return false;
        const int status = GetStatus();
        if (status == 0) {
            StartEndRule(m_timeThread);
        } else if (status == 2 && m_end.ByTime()) {
            // Resuming keeps the time already counted, because the waiting loop goes on with its
            // own sum; a restart would take the play time anew.
            m_timeThread.ResetPause();
        }
        m_timeThread.StartIfIdle(ProgramWindowWidget::AliveFlagOf(TargetWidget()));
        if (m_slideShow)
            return m_slideShow->Play(item) == 0;
        return m_play->Play();
    } catch (...) {
        TraceException(kKind, "Play");
        return false;
    }
}

bool COfficeProgram::Stop(bool release)
{
    if (!dynamic_cast<IOfficeProperty*>(item))
        return false;
    try {
        if (m_slideShow) {
            // With no loop running the signal stays pending, and a later start by time from
            // stopped resets it before the loop begins.
            if (m_end.ByTime())
                m_timeThread.SignalStop();
            return m_slideShow->Stop(item) == 0;
        }
        if (!m_play)
            return false;
        StopEndRule(&m_timeThread);
        return m_play->Stop(release);
    } catch (...) {
        TraceException(kKind, "Stop");
        return false;
    }
}

bool COfficeProgram::Pause(bool flag)
{
    if (!dynamic_cast<IOfficeProperty*>(item))
        return false;
    try {
        if (m_end.ByTime())
            m_timeThread.SignalPause();
        if (m_slideShow)
            return m_slideShow->Pause(item, flag) == 0;
        return m_play ? m_play->Pause() : false;
    } catch (...) {
        TraceException(kKind, "Pause");
        return false;
    }
}

bool COfficeProgram::RePlay()
{
    // Replaying goes straight to the back end, so the remaining passes and the running play time
    // are left alone.
    if (m_slideShow)
        return m_slideShow->RePlay(item) == 0;
    return m_play && m_play->Replay();
}

void COfficeProgram::UpdatePlayRegion()
{
    if (m_slideShow)
        m_slideShow->UpdatePlayRegion(item);
}

bool COfficeProgram::StillRunning()
{
    if (m_slideShow)
        return m_slideShow->IsPlaying(item);
    // Needs a renderer when there is no slide show; Timer makes sure of one of them before it
    // asks.
    return !m_play->IsFinished();
}

int COfficeProgram::Timer(unsigned phase)
{
    if (phase != 1 && phase != 2)
        return -1;
    if (!dynamic_cast<IOfficeProperty*>(item)) {
        PLAYER_RUN_LOG("pOfficeProperty null");
        return -1;
    }
    try {
        if (!m_slideShow && !m_play)
            return 1;
        // Testing the mode first leaves the time-up flag untouched when the item ends by count,
        // since TakeTimeUp clears what it reads.
        const bool timeUp = m_end.ByTime() && m_timeThread.TakeTimeUp();
        return PollEnd(!StillRunning(), timeUp, -1);
    } catch (...) {
        TraceException(kKind, "Timer");
        return 1;
    }
}
