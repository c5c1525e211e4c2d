/*
 * Plays a single-line text by joining a scroller, which moves the text and holds the play state,
 * with the shared end rule. Play starts the rule when the scroller is stopped and, by time, the
 * thread that measures the play time; Timer then reports the end of the item or replays the text.
 * The scroller's state is the one source of the status, and GetStatus copies it into m_state.
 */
#include "Annodel/items/LineTXTProgram.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "common/property/ILineTXTProperty.h"

namespace {
constexpr const char* kKind = "CLineTXTProgram";
}

CLineTXTProgram::CLineTXTProgram(HWND target, IProperty* itemObject) : CProgram(target, itemObject)
{
    m_play = std::make_unique<CTXTPlay>(target, item);
}

CLineTXTProgram::~CLineTXTProgram()
{
    // The loop has to end before its object goes, and Finish waits for that; it also signals the
    // stop itself, for when Stop returned early.
    Stop(true);
    if (m_timeThread)
        m_timeThread->Finish();
    m_timeThread.reset();
    m_play.reset();
}

bool CLineTXTProgram::PreparePlay(bool)
{
    if (!m_play)
        return false;
    try {
        m_play->Prepare(m_programWindow, m_programWindow ? m_programWindow->GetScreenPlayer() : nullptr);
        return true;
    } catch (...) {
        TraceException(kKind, "PreparePlay");
        return false;
    }
}

bool CLineTXTProgram::Play()
{
    if (!m_play)
        return false;
    try {
        if (!dynamic_cast<ILineTXTProperty*>(item)) {
            PLAYER_RUN_LOG("ILineTXTProperty interface null");
            return false;
        }
        const int status = GetStatus();
        // Only a start from stopped takes a new pass count or play time; a resume from pause (2)
        // keeps what is left and just lets the time run on.
        if (status == 0)
            StartEndRule(m_timeThread);
        else if (status == 2 && m_end.ByTime() && m_timeThread)
            m_timeThread->ResetPause();
        if (m_timeThread)
            m_timeThread->StartIfIdle(ProgramWindowWidget::AliveFlagOf(TargetWidget()));
        try {
            return m_play->Play();
        } catch (...) {
            WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_ERROR_CODE}, "[Exception][TPlay]");
            return false;
        }
    } catch (...) {
        TraceException(kKind, "Play");
        return false;
    }
}

bool CLineTXTProgram::Stop(bool release)
{
    if (!m_play)
        return false;
    try {
        StopEndRule(m_timeThread.get());
        return m_play->Stop(release);
    } catch (...) {
        TraceException(kKind, "Stop");
        return false;
    }
}

bool CLineTXTProgram::Pause(bool)
{
    if (!m_play || !dynamic_cast<ILineTXTProperty*>(item))
        return false;
    if (m_end.ByTime() && m_timeThread)
        m_timeThread->SignalPause();
    if (!m_play->IsPrepared())
        return false;
    // The pause is made by writing 2 into the scroller's own state, which GetStatus later hands to
    // Play as the sign of a resume.
    m_play->State().store(2);
    return true;
}

int CLineTXTProgram::GetStatus()
{
    const int state = m_play ? m_play->State().load() : 0;
    m_state.store(state);
    return state;
}

bool CLineTXTProgram::RePlay()
{
    if (!m_play)
        return false;
    try {
        // The scroller is stopped directly, since this class's Stop would also clear the end rule
        // and signal the play-time thread in the middle of the item.
        return m_play->Stop(false) && m_play->Play();
    } catch (...) {
        TraceException(kKind, "~RePlay");
        return false;
    }
}

int CLineTXTProgram::Timer(unsigned phase)
{
    if (phase != 1 && phase != 2)
        return -1;
    try {
        if (!dynamic_cast<ILineTXTProperty*>(item) || !m_play)
            return 1;
        // A scroller that is not prepared counts as a pass that has ended, so the rule is asked
        // instead of waiting for text that cannot finish.
        const bool passDone = !m_play->IsPrepared() || m_play->PassFinished();
        const bool timeUp = m_end.ByTime() && m_timeThread && m_timeThread->TakeTimeUp();
        return PollEnd(passDone, timeUp, -1);
    } catch (...) {
        TraceException(kKind, "Timer");
        return 1;
    }
}
