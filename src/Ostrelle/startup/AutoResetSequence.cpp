/*
 * Chains two timers: the first delivers the pause and starts the second, which delivers the play.
 * Each is killed in its own branch, so one start of it leads to one command.
 */
#include "Ostrelle/startup/AutoResetSequence.h"

#include "Ostrelle/OstrelleIds.h"
#include "common/SupportHelpers.h"

namespace ostrelle {

namespace {
constexpr TracePosition kHere {__FILE__, -1, TRACE_LEVEL_INFO};
}

void CAutoResetSequence::Deliver(int command)
{
    if (m_runInfo.Read(L"autoreset", L"synmsg", L"true") == L"false")
        m_host.SendCommand(command);
    else
        m_host.PostCommand(command);
}

bool CAutoResetSequence::OnTimer(int id)
{
    if (id == TIMER_RESET_PAUSE) {
        WriteTraceA(kHere, "OnTimer 0x100");
        // Delivered before the play timer starts: when the command runs inside the handler, the
        // time it takes is not counted in the play delay.
        Deliver(CMD_PAUSE);
        const int playTimer = m_runInfo.ReadInt(L"autoreset", L"playtimer", L"50");
        m_host.KillTimer(TIMER_RESET_PAUSE);
        m_host.StartTimer(TIMER_RESET_PLAY, playTimer);
        WriteTraceA(kHere, "SetTimer(0x200,iPlayTimer=%d,NULL);", playTimer);
        return true;
    }
    if (id == TIMER_RESET_PLAY) {
        Deliver(CMD_PLAY);
        WriteTraceA(kHere, "0x200;");
        m_host.KillTimer(TIMER_RESET_PLAY);
        return true;
    }
    return false;
}

}  // namespace ostrelle
