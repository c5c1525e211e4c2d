#include "Annodel/items/FlashProgram.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/PlayerClock.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "common/property/IFlashProperty.h"

#include <atomic>

namespace {

constexpr const char* kKind = "FlashProgram";
std::atomic<bool> g_traced{false};

void TraceEngineMissingOnce()
{
    if (!g_traced.exchange(true))
        WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_INFO},
                    "Flash movies cannot be played on this system: the window shows its background");
}

}  // namespace

bool CFlashProgram::EngineMissingTraced()
{
    return g_traced.load();
}

CFlashProgram::~CFlashProgram()
{
    Stop(true);
}

bool CFlashProgram::PreparePlay(bool)
{
    m_elapsed = 0;
    if (!dynamic_cast<IFlashProperty*>(item) || !TargetWindow())
        return false;
    m_end.Start();
    TraceEngineMissingOnce();
    m_hasControl = true;
    m_prepared = true;
    return true;
}

bool CFlashProgram::Play()
{
    try {
        if (!m_prepared && !PreparePlay(true))
            return false;
        if (auto* window = qobject_cast<ProgramWindowWidget*>(TargetWidget()))
            window->SetLayered(false);
        if (!m_hasControl)
            return false;
        m_lastTick = PlayerClock().TickCount();
        m_state.store(1);
        return true;
    } catch (...) {
        // Reported as a failure: the item did not start.
        TraceException(kKind, "Play");
        return false;
    }
}

bool CFlashProgram::Stop(bool)
{
    m_elapsed = 0;
    m_prepared = false;
    if (!m_hasControl)
        return false;
    m_end.Clear();
    m_lastTick = 0;
    m_hasControl = false;
    m_state.store(0);
    return true;
}

bool CFlashProgram::Pause(bool)
{
    if (!m_hasControl)
        return false;
    m_lastTick = PlayerClock().TickCount();
    m_state.store(2);
    return true;
}

bool CFlashProgram::GetStopEvent()
{
    // Without an engine the movie is at its end as soon as it starts.
    return true;
}

bool CFlashProgram::RePlay()
{
    if (!m_prepared || !m_hasControl)
        return false;
    m_state.store(1);
    return true;
}

int CFlashProgram::Timer(unsigned phase)
{
    if (phase != 1 && phase != 2)
        return 0;
    try {
        if (!m_prepared || !dynamic_cast<IFlashProperty*>(item) || !m_hasControl)
            return 1;
        bool timeUp = false;
        if (m_end.ByTime()) {
            if (m_state.load() != 1) {
                // A pause does not count: the time since it began is not added.
                m_lastTick = PlayerClock().TickCount();
                return 0;
            }
            const uint32_t now = PlayerClock().TickCount();
            m_elapsed += int64_t(now - m_lastTick);
            m_lastTick = now;
            timeUp = m_end.TimeSpent(m_elapsed);
        }
        return PollEnd(GetStopEvent(), timeUp, 0);
    } catch (...) {
        TraceException(kKind, "Timer");
        return 1;
    }
}
