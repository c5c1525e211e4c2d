// The frame core's construction: the settings table, the schedules and the start
// of the controller manager.
#include "FrameFixture.h"
#include "Ostrelle/FrameCore.h"

#include <memory>

using namespace ostrelle;

namespace {

// Each test lays out its inputs first, in the fake configuration, in runinfo.ini or in the program
// folder, and then constructs a core through MakeCore. Construction is where the core reads them,
// so the tests look at the finished object and at the counters of the fake controller manager. The
// schedule loader is also called directly, to reach return values that a constructed core does not
// show.
class FrameCoreTest : public FrameFixture {
protected:
    std::unique_ptr<CFrameCore> MakeCore()
    {
        // The core owns the fake, but the fake counts into `manager` by reference, so the counts
        // stay readable from the test. For the same reason `manager` has to outlive the core.
        return std::make_unique<CFrameCore>(std::make_unique<FakeControllerManager>(manager));
    }
    FakeControllerManager::Counts manager;
};

// The lookup falls back from the user file to the system file key by key, not file by file: with
// user Red 10 and system 200, 201, 202 the core ends up with 10, 201, 202. Some keys are read from
// one of the two files alone, and the compared texts are case-sensitive.
TEST_F(FrameCoreTest, SettingsTableUserOverSystemPerKey)
{
    using Key = FakeConfigPlugin::Key;
    struct Case {
        const char* name;
        std::map<Key, std::wstring> user, system;
        bool (*check)(const FrameSettings&);
    } cases[] = {
        {"nothing set keeps every default", {}, {},
         [](const FrameSettings& s) {
             // With no runinfo.ini written, the monitor switch counts as on, unlike the other
             // switches, which start off.
             return !s.dviIcon && !s.timedExit && s.exitTime == 0 && !s.fixLum && !s.timerLum && s.fixLumRed == 128 &&
                    s.fixLumGreen == 128 && s.fixLumBlue == 128 && !s.autoSwitchScreen && s.monitorEnabled;
         }},
        {"FixLum Enable 'true' (small t) stays off", {{{L"FixLum", L"Enable"}, L"true"}}, {},
         [](const FrameSettings& s) { return !s.fixLum; }},
        {"FixLum Enable 'True' switches on", {{{L"FixLum", L"Enable"}, L"True"}}, {},
         [](const FrameSettings& s) { return s.fixLum; }},
        {"system FixLum Enable used when the user file lacks it", {}, {{{L"FixLum", L"Enable"}, L"True"}},
         [](const FrameSettings& s) { return s.fixLum; }},
        {"user FixLum Enable hides the system one", {{{L"FixLum", L"Enable"}, L"False"}},
         {{{L"FixLum", L"Enable"}, L"True"}}, [](const FrameSettings& s) { return !s.fixLum; }},
        {"user Red wins, Green and Blue from the system file", {{{L"FixLum", L"Red"}, L"10"}},
         {{{L"FixLum", L"Red"}, L"200"}, {{L"FixLum", L"Green"}, L"201"}, {{L"FixLum", L"Blue"}, L"202"}},
         [](const FrameSettings& s) { return s.fixLumRed == 10 && s.fixLumGreen == 201 && s.fixLumBlue == 202; }},
        {"TimerLum from the system file", {}, {{{L"TimerLum", L"Enable"}, L"True"}},
         [](const FrameSettings& s) { return s.timerLum; }},
        {"dvi icon is a system setting only", {{{L"Customize", L"Enable_dvi_Icon"}, L"true"}}, {},
         [](const FrameSettings& s) { return !s.dviIcon; }},
        {"dvi icon from the system file", {}, {{{L"Customize", L"Enable_dvi_Icon"}, L"true"}},
         [](const FrameSettings& s) { return s.dviIcon; }},
        {"timed exit and minutes are user settings only", {}, {{{L"StartupParameter", L"TimedExit"}, L"true"}},
         [](const FrameSettings& s) { return !s.timedExit; }},
        {"timed exit from the user file",
         {{{L"StartupParameter", L"TimedExit"}, L"true"}, {{L"StartupParameter", L"ExitTime"}, L"45"}}, {},
         [](const FrameSettings& s) { return s.timedExit && s.exitTime == 45; }},
        {"automatic switching 'on'", {{{L"AutoSwitchScreen", L"val"}, L"on"}}, {},
         [](const FrameSettings& s) { return s.autoSwitchScreen; }},
        {"automatic switching 'On' stays off", {{{L"AutoSwitchScreen", L"val"}, L"On"}}, {},
         [](const FrameSettings& s) { return !s.autoSwitchScreen; }},
    };
    for (const Case& c : cases) {
        // Both maps are replaced for every row, so no key of an earlier row can leak in, and this
        // happens before the core is made because its constructor does the reading.
        config.user = c.user;
        config.system = c.system;
        const auto core = MakeCore();
        EXPECT_TRUE(c.check(core->Settings())) << c.name;
    }
}

// Covers both halves of the decision: the switch in runinfo.ini decides whether the manager is
// looked at, and its answer decides whether it is started.
TEST_F(FrameCoreTest, MonitorSwitchDecidesTheControllerManagerStart)
{
    struct Case {
        const char* name;
        const char* runInfo;
        bool running;
        int checks, starts;
    } cases[] = {
        {"monitor on, manager not running: started", "", false, 1, 1},
        {"monitor on, manager running: not started again", "", true, 1, 0},
        {"monitor false: neither checked nor started", "[monitor]\r\nmonitor=false\r\n", false, 0, 0},
    };
    for (const Case& c : cases) {
        // Writing replaces the previous row's file. The empty text leaves a file without the key,
        // which reads as monitor on.
        WriteRunInfo(c.runInfo);
        // Assigning resets the counters in place; `running` must be set before the core is made,
        // since the constructor asks for it.
        manager = {};
        manager.running = c.running;
        const auto core = MakeCore();
        EXPECT_EQ(manager.isRunning, c.checks) << c.name;
        EXPECT_EQ(manager.starts, c.starts) << c.name;
        // A check is expected exactly in the rows where the monitor is on, so `checks == 1`
        // doubles as the expected switch value.
        EXPECT_EQ(core->Settings().monitorEnabled, c.checks == 1) << c.name;
    }
}

TEST_F(FrameCoreTest, PowerPlanAndTimedBrightnessFromTheProgramFolder)
{
    // The times are plain decimal integers in the file: 16842752 is 0x01010000 and 16908288 is
    // 0x01020000, the form in which the expectations below write them. The second item leaves out
    // `switch` on purpose.
    WriteProgramFile("ACScreen.xml",
                     "<acscreen><globalswitch>"
                     "<item time=\"16842752\" switch=\"1\" end_time=\"16908288\"/>"
                     "<item time=\"117440512\" end_time=\"117506048\"/>"
                     "</globalswitch></acscreen>");
    WriteProgramFile("Timerluminance.tl",
                     "<TL><Item red=\"1\" green=\"2\" blue=\"3\" begin_week=\"1\" begin_hour=\"8\" begin_minute=\"30\" "
                     "end_week=\"5\" end_hour=\"18\" end_minute=\"0\"/></TL>");
    const auto core = MakeCore();
    const std::vector<PowerPlanItem> plan = core->PowerPlan();
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0], (PowerPlanItem {0, 0x01010000, 0x01020000, 1}));
    EXPECT_EQ(plan[1], (PowerPlanItem {0, 0x07000000, 0x07010000, 0})) << "a missing switch attribute reads 0";
    const std::vector<TimedBrightnessItem> timed = core->TimedBrightness();
    ASSERT_EQ(timed.size(), 1u);
    // The expected order is begin week, hour, minute, then end week, hour, minute, then red,
    // green, blue, although the file names the colours first.
    EXPECT_EQ(timed[0], (TimedBrightnessItem {1, 8, 30, 5, 18, 0, 1, 2, 3}));
}

// A missing file and a wrong root element report failure, while a right root without a
// globalswitch counts as loaded with no items. In all three cases the output list ends up empty.
TEST_F(FrameCoreTest, ScheduleFilesMissingOrMalformed)
{
    struct Case {
        const char* name;
        const char* acscreen;  // null: no file
        bool loads;
    } cases[] = {
        {"missing file", nullptr, false},
        {"other root", "<other><globalswitch><item time=\"1\"/></globalswitch></other>", false},
        {"no globalswitch", "<acscreen><item time=\"1\"/></acscreen>", true},
    };
    for (const Case& c : cases) {
        const std::string path = ProgramFolder() + "ACScreen.xml";
        // Removing a file that is not there is no error, so this also works for the first row.
        std::filesystem::remove(path);
        if (c.acscreen)
            WriteProgramFile("ACScreen.xml", c.acscreen);
        // The list starts with one item, so an empty result proves that the loader clears it even
        // when it fails.
        std::vector<PowerPlanItem> plan {PowerPlanItem {}};
        // Copying the path byte by byte into a wide string is enough here because the scratch path
        // is plain ASCII.
        EXPECT_EQ(LoadPowerPlan(std::wstring(path.begin(), path.end()), plan), c.loads) << c.name;
        EXPECT_TRUE(plan.empty()) << c.name;
    }
    std::vector<TimedBrightnessItem> timed {TimedBrightnessItem {}};
    LoadTimedBrightness(L"/nonexistent/Timerluminance.tl", timed);
    EXPECT_TRUE(timed.empty());
}

}  // namespace
