#pragma once
// The automatic reset after an automatic start: play, pause after [autoreset] timer
// milliseconds (timer 0x100), play again [autoreset] playtimer milliseconds later
// (timer 0x200). [autoreset] synmsg "false" runs the two commands inside the timer
// handler; any other value queues them.

#include "Ostrelle/settings/RunInfoFile.h"

namespace ostrelle {

class ITimerHost {
public:
    virtual void StartTimer(int id, int periodMs) = 0;
    virtual void KillTimer(int id) = 0;
    virtual void SendCommand(int id) = 0;  // runs the command now
    virtual void PostCommand(int id) = 0;  // queues the command

protected:
    ~ITimerHost() = default;
};

class CAutoResetSequence {
public:
    CAutoResetSequence(ITimerHost& host, RunInfoFile runInfo) : m_host(host), m_runInfo(std::move(runInfo)) {}

    // Handles timers 0x100 and 0x200; false for any other timer.
    bool OnTimer(int id);

private:
    void Deliver(int command);

    ITimerHost& m_host;
    RunInfoFile m_runInfo;
};

}  // namespace ostrelle
