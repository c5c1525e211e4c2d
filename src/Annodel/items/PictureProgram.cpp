/*
 * Plays pictures, and with small changes texts, as pages of the picture renderer. Play prepares
 * the renderer if needed, starts or resumes the end rule, sees that the play-time thread runs and
 * then starts the pages; Timer joins the renderer's finished state with the time-up flag. The text
 * player reuses all this but prepares in PreparePlay and replays by a stop and a new play.
 */
#include "Annodel/items/PictureProgram.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"

CPictureProgram::CPictureProgram(HWND target, IProperty* item)
    : CPictureProgram(target, item, "PictureProgram", PROPERTY_PICTURE, false)
{
}

// Shared by both players: `kind` names the player in traces, `type` is the type code Timer insists
// on, and `timeUpWhenGone` makes the loss of the window count as time up, which texts ask for and
// pictures do not.
CPictureProgram::CPictureProgram(HWND target, IProperty* item, const char* kind, int type, bool timeUpWhenGone)
    : CProgram(target, item), m_kind(kind), m_type(type), m_timeThread(timeUpWhenGone)
{
    m_play = std::make_unique<CPicPlay>(target, item);
}

CPictureProgram::~CPictureProgram()
{
    // A virtual call here would no longer reach a derived override, as the derived part is already
    // destroyed; the qualified name shows which Stop runs.
    CPictureProgram::Stop(true);
    m_timeThread.Finish();
    m_play.reset();
}

void CPictureProgram::PrepareRenderer()
{
    m_play->Prepare(m_programWindow, m_programWindow ? m_programWindow->GetScreenPlayer() : nullptr);
}

bool CPictureProgram::PreparePlay(bool)
{
    // Nothing is rendered yet: the first Play finds the renderer unprepared and prepares it then.
    return m_play != nullptr;
}

bool CPictureProgram::Play()
{
    try {
        if (!m_play)
            return false;
        if (!m_play->IsPrepared()) {
            try {
                PrepareRenderer();
            } catch (...) {
                TraceException(m_kind, "PreparePlay");
                return false;
            }
        }
        const int status = GetStatus();
        if (status == 0) {
            StartEndRule(m_timeThread);
        } else if (m_end.ByTime()) {
            // Resuming: the renderer may already be playing again (a page that ended
            // as the pause came is replayed by Timer), so its state does not tell
            // whether the play time is paused; playing always lifts the pause.
            m_timeThread.ResetPause();
        }
        m_timeThread.StartIfIdle(ProgramWindowWidget::AliveFlagOf(TargetWidget()));
        return m_play->Play();
    } catch (...) {
        TraceException(m_kind, "Play");
        return false;
    }
}

bool CPictureProgram::Stop(bool release)
{
    if (!m_play)
        return false;
    try {
        StopEndRule(&m_timeThread);
        return m_play->Stop(release);
    } catch (...) {
        TraceException(m_kind, "Stop");
        return false;
    }
}

bool CPictureProgram::Pause(bool)
{
    try {
        if (!m_play)
            return false;
        if (m_end.ByTime())
            m_timeThread.SignalPause();
        return m_play->Pause();
    } catch (...) {
        TraceException(m_kind, "Pause");
        return false;
    }
}

int CPictureProgram::GetStatus()
{
    const int state = m_play ? m_play->State() : 0;
    m_state.store(state);
    return state;
}

bool CPictureProgram::RePlay()
{
    try {
        return m_play->Replay();
    } catch (...) {
        // An exception is answered as success, so PollEnd lets the item go on to the next poll,
        // while a plain false from the renderer ends it.
        return true;
    }
}

int CPictureProgram::Timer(unsigned phase)
{
    if (phase != 1 && phase != 2)
        return -1;
    try {
        // The type is read at each poll, so an item that no longer has the type this player was
        // made for is reported as finished.
        if (!item || item->GetType() != m_type || !m_play)
            return 1;
        const bool timeUp = m_end.ByTime() && m_timeThread.TakeTimeUp();
        return PollEnd(m_play->IsFinished(), timeUp, -1);
    } catch (...) {
        TraceException(m_kind, "Timer");
        return 1;
    }
}

// ---- text ----

CTextProgram::CTextProgram(HWND target, IProperty* item)
    : CPictureProgram(target, item, "TextProgram", PROPERTY_TEXT, true)
{
}

bool CTextProgram::PreparePlay(bool)
{
    if (!m_play)
        return false;
    try {
        PrepareRenderer();
    } catch (...) {
        TraceException(m_kind, "PreparePlay");
    }
    return true;
}

// The base Play would prepare an unprepared renderer, so that case goes to the renderer directly
// and skips the end rule and the play-time thread.
bool CTextProgram::Play()
{
    // The text is prepared by PreparePlay only; Play does not convert it.
    if (!m_play || !m_play->IsPrepared())
        return m_play ? m_play->Play() : false;
    return CPictureProgram::Play();
}

bool CTextProgram::RePlay()
{
    try {
        // Stops the renderer and not the player, which keeps the pass count and the play time for
        // the rest of the item.
        return m_play->Stop(false) && m_play->Play();
    } catch (...) {
        return true;
    }
}
