#pragma once
// What the start-up options lead to once the last solution has (or has not) been
// loaded: the automatic start of the system ("/start" as the only argument) plays
// and arms the automatic reset; a manual start plays at once when so configured.

#include <string>
#include <vector>

namespace ostrelle {

// The command line has exactly two arguments (the program and one more) and the
// second is "/start".
bool IsAutomaticStart(const std::vector<std::wstring>& arguments);

struct StartupPlayInput {
    bool autoStartupPlay = false;    // StartupParameter/AutoStartupPlay
    bool manualStartupPlay = false;  // StartupParameter/MaualStartupPlay
    bool showLayout = false;         // a solution is shown
    bool automaticStart = false;
    bool resetEnabled = true;        // runinfo [autoreset] reset != "false"
    int resetTimerMs = 3000;         // runinfo [autoreset] timer
};

struct StartupPlayDecision {
    bool play = false;        // send the play command 8208
    bool startReset = false;  // start the reset timer 0x100
    int resetTimerMs = 0;
    friend bool operator==(const StartupPlayDecision&, const StartupPlayDecision&) = default;
};

StartupPlayDecision DecideStartupPlay(const StartupPlayInput& input);

}  // namespace ostrelle
