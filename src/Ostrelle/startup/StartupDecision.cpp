/*
 * Turns the command line and the start-up options into a decision, without touching any state.
 */
#include "Ostrelle/startup/StartupDecision.h"

namespace ostrelle {

bool IsAutomaticStart(const std::vector<std::wstring>& arguments)
{
    return arguments.size() == 2 && arguments[1] == L"/start";
}

// The kind of start picks the option that counts: autoStartupPlay has no effect on a manual start,
// nor manualStartupPlay on an automatic one. The timer value stays 0 unless the reset is armed.
StartupPlayDecision DecideStartupPlay(const StartupPlayInput& input)
{
    StartupPlayDecision decision;
    if (input.autoStartupPlay && input.showLayout && input.automaticStart) {
        decision.play = true;
        if (input.resetEnabled) {
            decision.startReset = true;
            decision.resetTimerMs = input.resetTimerMs;
        }
    } else if (input.manualStartupPlay && input.showLayout && !input.automaticStart) {
        decision.play = true;
    }
    return decision;
}

}  // namespace ostrelle
