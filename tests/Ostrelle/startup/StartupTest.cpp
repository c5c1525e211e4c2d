// The automatic-start decision and the automatic reset that follows it.
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/startup/AutoResetSequence.h"
#include "Ostrelle/startup/StartupDecision.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace ostrelle;

namespace {

// Checks the decision to start by itself, the decision to play and reset, and the timer-driven
// reset that follows. The decisions are tables of named cases compared as whole results, so a
// failing row prints its name. The reset runs against a host that writes its calls down as text
// instead of arming timers, with a settings file rewritten for each case. Its two timer steps are
// called directly, so no real time passes and the order of the calls can be compared.
TEST(StartupDecisionTest, AutomaticStartIsSlashStartAsTheOnlyArgument)
{
    struct Case {
        const char* name;
        // The first element is the program's name, so the accepting row has exactly two elements,
        // the second being /start in lower case.
        std::vector<std::wstring> arguments;
        bool automatic;
    } cases[] = {
        {"no argument", {L"Container"}, false},
        {"/start", {L"Container", L"/start"}, true},
        {"/START", {L"Container", L"/START"}, false},
        {"/start and more", {L"Container", L"/start", L"x"}, false},
        {"another argument", {L"Container", L"-start"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAutomaticStart(c.arguments), c.automatic) << c.name;
}

TEST(StartupDecisionTest, PlayAndResetTable)
{
    struct Case {
        const char* name;
        // Filled by position: auto play, manual play, solution loaded, automatic start, reset
        // switched on, reset period in ms.
        StartupPlayInput input;
        // Play, reset and period. Without a reset the period is 0, even where the input says 3000.
        StartupPlayDecision expected;
    } cases[] = {
        {"automatic start with auto play and a loaded solution: play and reset of 3000 ms",
         {true, false, true, true, true, 3000}, {true, true, 3000}},
        {"automatic start with the reset switched off: play only", {true, false, true, true, false, 3000},
         {true, false, 0}},
        {"automatic start without a loaded solution: nothing", {true, false, false, true, true, 3000},
         {false, false, 0}},
        {"automatic start without auto play, manual play set: nothing", {false, true, true, true, true, 3000},
         {false, false, 0}},
        {"manual start with manual play and a loaded solution: play, no reset", {false, true, true, false, true, 3000},
         {true, false, 0}},
        {"manual start with auto play only: nothing", {true, false, true, false, true, 3000}, {false, false, 0}},
        {"manual start without a solution: nothing", {false, true, false, false, true, 3000}, {false, false, 0}},
        {"reset period from runinfo", {true, false, true, true, true, 1234}, {true, true, 1234}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecideStartupPlay(c.input), c.expected) << c.name;
}

class RecordingTimerHost final : public ITimerHost {
public:
    // One text per call, in call order, so comparing the vectors checks both order and arguments:
    // timer 512 with 50 ms gives "start 512 50".
    std::vector<std::string> calls;
    void StartTimer(int id, int periodMs) override
    {
        calls.push_back("start " + std::to_string(id) + " " + std::to_string(periodMs));
    }
    void KillTimer(int id) override { calls.push_back("kill " + std::to_string(id)); }
    void SendCommand(int id) override { calls.push_back("send " + std::to_string(id)); }
    void PostCommand(int id) override { calls.push_back("post " + std::to_string(id)); }
};

TEST(AutoResetTest, PauseThenPlayDeliveredAsRunInfoSays)
{
    char pattern[] = "/tmp/ostrelle-reset-XXXXXX";
    // mkdtemp writes the real folder name over the X characters, so the pattern has to be a
    // writable array.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string ini = std::string(pattern) + "/runinfo.ini";
    struct Case {
        const char* name;
        const char* runInfo;
        std::vector<std::string> expected;
    } cases[] = {
        {"defaults: posted, play 50 ms later", "",
         {"post 8214", "kill 256", "start 512 50", "post 8208", "kill 512"}},
        {"synmsg false: sent inside the handler", "[autoreset]\r\nsynmsg=false\r\nplaytimer=120\r\n",
         {"send 8214", "kill 256", "start 512 120", "send 8208", "kill 512"}},
        {"synmsg true: posted", "[autoreset]\r\nsynmsg=true\r\n",
         {"post 8214", "kill 256", "start 512 50", "post 8208", "kill 512"}},
        {"synmsg FALSE is not false: posted", "[autoreset]\r\nsynmsg=FALSE\r\n",
         {"post 8214", "kill 256", "start 512 50", "post 8208", "kill 512"}},
    };
    for (const Case& c : cases) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before the sequence below is made.
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << c.runInfo;
        RecordingTimerHost host;
        CAutoResetSequence reset(host, RunInfoFile(ini));
        // Pause is fired before play; with playtimer=120 the two calls together leave send 8214,
        // kill 256, start 512 120, send 8208, kill 512.
        EXPECT_TRUE(reset.OnTimer(TIMER_RESET_PAUSE)) << c.name;
        EXPECT_TRUE(reset.OnTimer(TIMER_RESET_PLAY)) << c.name;
        // Called before the comparison, so a refused number must also leave no trace in the
        // recorded calls.
        EXPECT_FALSE(reset.OnTimer(0xFF1101)) << c.name << ": other timers are not the reset's";
        EXPECT_EQ(host.calls, c.expected) << c.name;
    }
    std::filesystem::remove_all(pattern);
}

}  // namespace
