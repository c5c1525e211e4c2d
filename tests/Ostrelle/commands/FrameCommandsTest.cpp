// The main window's commands against a fake editor and a fake window: what each
// command asks of the editor and of the window, the play, pause and stop states,
// and the greying of the main menu while playing and stopped.
#include "CommandEditor.h"

#include "Ostrelle/commands/FrameCommands.h"
#include "Ostrelle/commands/MainMenuModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace ostrelle;

namespace {

// Plays the window behind CFrameCommands. Its flags decide what the queries answer, and most
// actions go to log in the order they were called. Button states, hot button resets, endings and
// editor acquisitions are kept outside the log, so a comparison of the log need not list them.
class FakeFrame final : public ICommandFrame {
public:
    CommandEditor editor;
    // False makes every AcquireEditor call return null. hostedAvailable set to false refuses only
    // the callers that ask for the hosted editor, which is how the table checks that ID_FILE_SAVE
    // needs it.
    bool editorAvailable = true;
    bool hostedAvailable = true;
    bool showLayout = true;
    bool maximised = false;
    bool gateOpen = true;
    bool videoCard = true;
    size_t devices = 1;
    // What RunScreenSizeTask finds. Empty, as by default, means that no screen sizes came back.
    std::vector<RECT> screenRects;
    QSize size{1024, 768};
    CMainMenuModel menuModel;
    std::vector<std::string> log;
    // Holds the last state set for each button. Reading a missing id with [] inserts a 0, so a
    // test for a button that was never set must use count().
    std::map<int, int> buttons;
    int hotResets = 0, endings = 0, acquired = 0;

    ILayoutControlInterface* AcquireEditor(bool hosted) override
    {
        if (!editorAvailable || (hosted && !hostedAvailable))
            return nullptr;
        // Counts successful calls only. A refused call hands out nothing, so it must not call for
        // a release either.
        ++acquired;
        return &editor;
    }
    bool ShowLayout() const override { return showLayout; }
    void SetShowLayout(bool shown) override
    {
        // The state changes along with the log entry, so a later ShowLayout call returns the new
        // value.
        showLayout = shown;
        Log(shown ? "SetShowLayout(true)" : "SetShowLayout(false)");
    }
    void RehostEditor() override { Log("RehostEditor"); }
    void HideEditorWindow() override { Log("HideEditorWindow"); }
    CMainMenuModel& Menu() override { return menuModel; }
    void SetButtonState(int id, int state) override { buttons[id] = state; }
    void ResetHotButton() override { ++hotResets; }
    void EndCommand() override { ++endings; }
    // The x value carries the last two digits of the button id, so the expected menu call shows
    // which button the menu was placed under: an id ending in 97 gives (97,40).
    QPoint PointBelowButton(int id) override { return QPoint(id % 100, 40); }
    int VolumeValue() const override { return 128; }
    bool VideoCardIndicatorExists() const override { return videoCard; }
    void SetCurrentScreen(int index) override { Log("SetCurrentScreen(" + std::to_string(index) + ")"); }
    bool IsMaximised() const override { return maximised; }
    void RestoreFromMaximised() override
    {
        // Only the flag changes. size keeps its value, so the size before and after restoring is
        // the same in this fake.
        maximised = false;
        Log("RestoreFromMaximised");
    }
    QSize WindowSize() const override { return size; }
    void ResizeOnTop(QSize s) override
    {
        // The new size is kept, so WindowSize reports it from now on. Code that reads the size
        // again after shrinking to the bar would get 490x95 and no longer 1024x768.
        size = s;
        Log("ResizeOnTop(" + std::to_string(s.width()) + "x" + std::to_string(s.height()) + ")");
    }
    void RepaintFrame() override { Log("RepaintFrame"); }
    void PostClose() override { Log("PostClose"); }
    void StartBannerWorker() override { Log("StartBannerWorker"); }
    void StopBannerWorker() override { Log("StopBannerWorker"); }
    void HideBanner() override { Log("HideBanner"); }
    bool NotifySlideShow(int msg) override
    {
        Log("NotifySlideShow(" + std::to_string(msg) + ")");
        return true;
    }
    void NotifyEditor(int msg) override { Log("NotifyEditor(" + std::to_string(msg) + ")"); }
    void ShowPluginSettings(const char* clsid) override { Log(std::string("ShowPluginSettings(") + clsid + ")"); }
    void OpenUserGuide() override { Log("OpenUserGuide"); }
    bool StartProgram(const std::wstring& path, const std::vector<std::wstring>& arguments) override
    {
        // Each wide character is cut down to one char. That keeps the text intact only for plain
        // ASCII, which the expected paths and arguments are.
        std::string line = "StartProgram(" + std::string(path.begin(), path.end());
        for (const std::wstring& a : arguments)
            line += " " + std::string(a.begin(), a.end());
        Log(line + ")");
        return true;
    }
    void ShowMessage(const wchar_t* textKey, const wchar_t*) override
    {
        const std::wstring key(textKey);
        Log("ShowMessage(" + std::string(key.begin(), key.end()) + ")");
    }
    void ShowAboutBox() override { Log("ShowAboutBox"); }
    // Logged as the number of the enum value, so the rows with 0 to 4 depend on the order of
    // ScreenDialog. A new value put in the middle would shift them.
    void ShowScreenDialog(ScreenDialog dialog) override { Log("ShowScreenDialog(" + std::to_string(int(dialog)) + ")"); }
    void ShowBrokenLineSetting() override { Log("ShowBrokenLineSetting"); }
    bool PassGate(GuardedSetting setting) override
    {
        // Any setting other than Hardware is logged as advanced; a third kind of setting would
        // need its own text here.
        Log(setting == GuardedSetting::Hardware ? "PassGate(hardware)" : "PassGate(advanced)");
        return gateOpen;
    }
    void OpenDesignToolAdvancedSettings() override { Log("OpenDesignToolAdvancedSettings"); }
    void PrepareDebugTool() override { Log("PrepareDebugTool"); }
    size_t DeviceCount() override { return devices; }
    void RunScreenSwitch(const std::array<uint8_t, 16>& p) override
    {
        // Of the sixteen bytes only 8 and 12 are logged, as decimal numbers; a change in the
        // others goes unnoticed by these tests.
        Log("RunScreenSwitch(" + std::to_string(p[8]) + "," + std::to_string(p[12]) + ")");
    }
    std::vector<RECT> RunScreenSizeTask() override
    {
        Log("RunScreenSizeTask");
        return screenRects;
    }

private:
    void Log(const std::string& line) { log.push_back(line); }
};

using Strings = std::vector<std::string>;

}  // namespace

TEST(FrameCommands, EachCommandsEffect)
{
    // One command on a fresh frame. The calls on the editor and on the window are compared as two
    // lists, so a row fixes the order within each list but not the order between them.
    struct Case {
        int id;
        std::function<void(FakeFrame&)> setup;
        Strings editorCalls;
        Strings frameLog;
    };
    const auto none = [](FakeFrame&) {};
    // Ids from 5000 on carry the index of a recent solution: 5004 opens number 4. Where openResult
    // is -1 the editor is still called, but the window steps that follow a success must be
    // missing. An id may have several rows, one for each condition it depends on. 12345 belongs to
    // no command, so only the common ending is expected.
    const std::vector<Case> cases = {
        {ID_BACK, none, {"GoBack"}, {}},
        {ID_BACK_HISTORY, none, {"ShowBackMenu(1,40)"}, {}},
        {ID_FORWARD, none, {"GoForward"}, {}},
        {ID_FORWARD_HISTORY, none, {"ShowForwardMenu(97,40)"}, {}},
        {ID_UP, none, {"SelectParent"}, {}},
        {ID_UP_ALT, none, {"SelectParent"}, {}},
        {ID_PREVIEW, none, {"Preview"}, {}},
        {ID_CONTROL_PREVIEW, none, {"Preview"}, {}},
        {ID_NEXT_PROGRAM, none, {"OnNotify(20485)"}, {}},
        {ID_PREVIOUS_PROGRAM, none, {"OnNotify(20484)"}, {}},
        {ID_PLAY_FILE_INFO, none, {"ShowScreenMenu(13,40)"}, {}},
        {ID_VOLUME_TRACK, none, {"SetVolume(128)"}, {}},
        {ID_VOLUME_THUMB, none, {"SetVolume(128)"}, {}},
        {ID_SOUND, none, {"SetMute(true)"}, {}},
        {5000, none, {"OpenRecentSolution(0)"}, {"SetShowLayout(true)", "RehostEditor"}},
        {5004, [](FakeFrame& f) { f.editor.openResult = -1; }, {"OpenRecentSolution(4)"}, {}},
        {ID_FILE_SAVEAS, none, {"SaveAs"}, {}},
        {ID_EDIT_CUT, none, {"Cut"}, {}},
        {ID_EDIT_COPY, none, {"Copy"}, {}},
        {ID_EDIT_PASTE, none, {"Paste"}, {}},
        {ID_EDIT_DELETE, none, {"DeleteSelection"}, {}},
        {ID_EDIT_FORWARD, none, {"MoveForward"}, {}},
        {ID_EDIT_BACKWARD, none, {"MoveBackward"}, {}},
        {ID_EDIT_SELECTALL, none, {}, {}},
        {ID_FILE_EXIT, none, {}, {"PostClose"}},
        {ID_ITEM_ADD, none, {"AddChild"}, {}},
        {ID_FILE_NEW, none, {"NewSolution"}, {"SetShowLayout(true)", "RehostEditor"}},
        {ID_FILE_OPEN, none, {"OpenSolutionDialog"}, {"SetShowLayout(true)", "RehostEditor"}},
        {ID_FILE_OPEN, [](FakeFrame& f) { f.editor.openResult = -1; }, {"OpenSolutionDialog"}, {}},
        {ID_FILE_SAVE, none, {"Save"}, {}},
        {ID_FILE_SAVE, [](FakeFrame& f) { f.hostedAvailable = false; }, {}, {}},
        {ID_HELP_HELP, none, {}, {"OpenUserGuide"}},
        {ID_TOOL_PLAYSETTING, none, {}, {"ShowPluginSettings(724CC796-340C-4f7a-9362-5D3A48F6B500)"}},
        {ID_TOOL_BRIGHTNESS, none, {}, {"ShowScreenDialog(0)"}},
        {ID_TOOL_SCREEN, none, {}, {"ShowScreenDialog(1)"}},
        {ID_TOOL_SCREENPOSITION, none, {}, {"ShowScreenDialog(2)"}},
        {ID_TOOL_SCREENDRIVER, none, {}, {"ShowScreenDialog(3)"}},
        {ID_TOOL_CHECKSETTING, none, {}, {"ShowScreenDialog(4)"}},
        {ID_TOOL_BROKENLINE, none, {}, {"ShowBrokenLineSetting"}},
        {ID_TOOL_HARDWARE, none, {}, {"PassGate(hardware)", "StartProgram(Dravenholt/OrvaneTool/Pellick bind -player)"}},
        {ID_TOOL_HARDWARE, [](FakeFrame& f) { f.gateOpen = false; }, {}, {"PassGate(hardware)"}},
        {ID_TOOL_ADVANCED, none, {}, {"PassGate(advanced)", "OpenDesignToolAdvancedSettings"}},
        {ID_TOOL_ADVANCED, [](FakeFrame& f) { f.gateOpen = false; }, {}, {"PassGate(advanced)"}},
        {ID_TOOL_TESTTOOL, none, {}, {"PrepareDebugTool", "StartProgram(tolvikter/Tolvikcheck /start)"}},
        {ID_TOOL_CHECKTOOL, none, {}, {"StartProgram(Korvane /start)"}},
        {ID_HELP_ABOUT, none, {}, {"ShowAboutBox"}},
        {ID_CONTROL_NOTIFY, none, {}, {"NotifyEditor(20482)"}},
        {ID_CONTROL_BACKGROUND, none, {}, {}},
        {ID_CONTROL_BACKGROUND, [](FakeFrame& f) { f.editor.playing = true; }, {"ToggleBackgroundPlay"}, {}},
        {ID_FILE_CLOSESOLUTION, none, {"CloseSolution"}, {"SetShowLayout(false)", "HideEditorWindow"}},
        {ID_FILE_CLOSESOLUTION, [](FakeFrame& f) { f.editor.openResult = -1; }, {"CloseSolution"}, {}},
        {ID_SCREEN_TAB, none, {}, {"RunScreenSwitch(1,1)"}},
        {ID_SCREEN_TAB, [](FakeFrame& f) { f.devices = 0; }, {}, {}},
        {ID_TOOL_UPDATEWND, [](FakeFrame& f) { f.devices = 0; }, {}, {}},
        {ID_FILE_AUTOCREATE, none, {}, {"RunScreenSizeTask", "ShowMessage(IDS_OSTREL_GETSIZEFAILED)"}},
        {ID_TOOL_UPDATEWND, none, {}, {"RunScreenSizeTask"}},
        {ID_FILE_AUTOCREATE, [](FakeFrame& f) { f.screenRects = {RECT{0, 0, 64, 32}}; }, {"CreateScreensFromRects"},
         {"RunScreenSizeTask", "SetShowLayout(true)", "RehostEditor"}},
        {ID_TOOL_UPDATEWND, [](FakeFrame& f) { f.screenRects = {RECT{5, 6, 64, 32}}; }, {"UpdateScreenPositions"},
         {"RunScreenSizeTask"}},
        {ID_VIEW_EXPLORER, none, {"ToggleExplorer"}, {}},
        {ID_VIEW_PROPERTY, none, {"TogglePropertyPanel"}, {}},
        {12345, none, {}, {}},
    };
    for (const Case& c : cases) {
        // The rows have no names, so a failure is reported with the command's id.
        SCOPED_TRACE("command " + std::to_string(c.id));
        FakeFrame frame;
        // Runs before the commands object exists, so the object meets the prepared state from its
        // construction on.
        c.setup(frame);
        CFrameCommands commands(frame);
        commands.OnCommand(c.id, 0);
        EXPECT_EQ(frame.editor.calls, c.editorCalls);
        EXPECT_EQ(frame.log, c.frameLog);
        EXPECT_EQ(frame.endings, 1);  // every command ends with the hot button reset
        // Comparing with acquired instead of a fixed number covers commands that take the editor
        // more than once and those that never take it.
        EXPECT_EQ(frame.editor.releases, frame.acquired);  // every editor taken is released
    }
}

TEST(FrameCommands, WithoutTheEditorNothingButTheEnding)
{
    // The casts give the list one element type, int, beside the plain 5002.
    for (int id : {int(ID_BACK), int(ID_PLAY), int(ID_CONTROL_STOP), int(ID_EDIT_CUT), int(ID_FILE_NEW), 5002,
                   int(ID_VIEW_EXPLORER), int(ID_SOUND)}) {
        SCOPED_TRACE(id);
        FakeFrame frame;
        frame.editorAvailable = false;
        CFrameCommands commands(frame);
        commands.OnCommand(id, 0);
        EXPECT_TRUE(frame.editor.calls.empty());
        EXPECT_EQ(frame.endings, 1);
        // This matters for ID_SOUND: with no editor to tell, the mute flag must not flip, or the
        // button and the sound would disagree later.
        EXPECT_FALSE(commands.Muted());
    }
}

TEST(FrameCommands, UpdatePositionsAndScreensKeepTheRectangleOrder)
{
    FakeFrame frame;
    // Each RECT is left, top, right, bottom, so both are 64x32, at (10,20) and (100,0). The second
    // lies higher than the first: sorting by y would swap them and fail the checks below.
    frame.screenRects = {RECT{10, 20, 74, 52}, RECT{100, 0, 164, 32}};
    CFrameCommands commands(frame);
    commands.OnCommand(ID_TOOL_UPDATEWND, 0);
    ASSERT_EQ(frame.editor.positions.size(), 2u);
    EXPECT_EQ(frame.editor.positions[0].x, 10);
    EXPECT_EQ(frame.editor.positions[0].y, 20);
    EXPECT_EQ(frame.editor.positions[1].x, 100);
    EXPECT_EQ(frame.editor.positions[1].y, 0);
    // The same two rectangles serve the second command, which must pass them on whole and not just
    // their corners.
    commands.OnCommand(ID_FILE_AUTOCREATE, 0);
    EXPECT_EQ(frame.editor.created, frame.screenRects);
}

TEST(FrameCommands, PlayShrinksToTheBarAndStopGivesTheSizeBack)
{
    FakeFrame frame;
    // Starting maximised brings RestoreFromMaximised into the expected log. It has to come before
    // the resize to the bar.
    frame.maximised = true;
    CFrameCommands commands(frame);
    commands.OnCommand(ID_PLAY, 0);
    EXPECT_TRUE(commands.Playing());
    const Strings played = {"NotifySlideShow(16399)", "RestoreFromMaximised", "ResizeOnTop(490x95)",
                            "SetCurrentScreen(2)", "RepaintFrame", "StartBannerWorker", "NotifySlideShow(16400)"};
    EXPECT_EQ(frame.log, played);
    // The size from before the shrink is remembered for the stop. If it were read after
    // ResizeOnTop, it would be 490x95 and the window would stay a bar.
    EXPECT_EQ(commands.RestoreSize(), QSize(1024, 768));
    EXPECT_EQ(frame.buttons[ID_PLAY], kButtonDisabled);
    EXPECT_EQ(frame.buttons[ID_PAUSE], kButtonNormal);
    EXPECT_EQ(frame.buttons[ID_STOP], kButtonNormal);
    // The maximise button is disabled while the window is a bar and comes back with the stop.
    EXPECT_EQ(frame.buttons[ID_MAXIMIZE], kButtonDisabled);
    EXPECT_EQ(frame.hotResets, 1);

    // Pause keeps the compact size; play again resumes without the slide show and
    // without touching the sizes.
    frame.log.clear();
    commands.OnCommand(ID_PAUSE, 0);
    EXPECT_TRUE(commands.Paused());
    EXPECT_EQ(frame.buttons[ID_PLAY], kButtonNormal);
    EXPECT_EQ(frame.buttons[ID_PAUSE], kButtonDisabled);
    EXPECT_TRUE(frame.menuModel.IsEnabled(ID_CONTROL_PLAY));
    EXPECT_FALSE(frame.menuModel.IsEnabled(ID_CONTROL_PAUSE));
    // Cleared a second time, so whatever the pause logged is left out and the next comparison
    // shows the resume alone.
    frame.log.clear();
    commands.OnCommand(ID_CONTROL_PLAY, 0);
    EXPECT_EQ(frame.log, (Strings{"SetCurrentScreen(2)", "RepaintFrame", "StartBannerWorker"}));
    // Resuming must not store the present size again: it is already 490x95, and the stop would
    // then have nothing larger to go back to.
    EXPECT_EQ(commands.RestoreSize(), QSize(1024, 768));
    EXPECT_EQ(frame.size, QSize(490, 95));

    frame.log.clear();
    commands.OnCommand(ID_STOP, 0);
    EXPECT_FALSE(commands.Playing());
    // The window returns to the remembered size but is not maximised again, although it was before
    // the play.
    EXPECT_EQ(frame.log, (Strings{"StopBannerWorker", "HideBanner", "ResizeOnTop(1024x768)", "RepaintFrame"}));
    EXPECT_EQ(frame.buttons[ID_PLAY], kButtonNormal);
    EXPECT_EQ(frame.buttons[ID_STOP], kButtonDisabled);
    EXPECT_EQ(frame.buttons[ID_MAXIMIZE], kButtonNormal);
}

// Playback started, paused, resumed and stopped by others (the run command's
// solution, the screen players): the frame follows the editor's state as after its
// own commands, so the operator can stop and then edit.
TEST(FrameCommands, FollowsPlaybackStartedElsewhere)
{
    FakeFrame frame;
    CFrameCommands commands(frame);
    CMainMenuModel& menu = frame.menuModel;
    // Returns the states in the order of the ids given, so one comparison covers a whole group and
    // a failure shows which position is wrong.
    auto enabled = [&menu](std::initializer_list<int> ids) {
        std::vector<bool> states;
        for (int id : ids)
            states.push_back(menu.IsEnabled(id));
        return states;
    };
    // The array behind a named initializer_list lives as long as the list itself, so both lists
    // can be used until the end of the test.
    const std::initializer_list<int> control = {ID_CONTROL_PLAY, ID_CONTROL_PAUSE, ID_CONTROL_STOP,
                                                ID_CONTROL_PREVIEW};
    const std::initializer_list<int> file = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE};
    // Editor and frame both start out stopped, so there is nothing to follow.
    commands.FollowPlayState();  // nothing changed
    EXPECT_TRUE(frame.log.empty());

    frame.editor.playing = true;
    commands.FollowPlayState();
    EXPECT_TRUE(commands.Playing());
    EXPECT_EQ(enabled(control), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(enabled(file), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(frame.buttons[ID_STOP], kButtonNormal);
    EXPECT_EQ(frame.buttons[ID_PAUSE], kButtonNormal);
    EXPECT_EQ(frame.buttons[ID_PLAY], kButtonDisabled);
    // The bar steps are those of the frame's own play, but without the two NotifySlideShow calls
    // around them: those belong to the play command.
    EXPECT_EQ(frame.log, (Strings{"ResizeOnTop(490x95)", "SetCurrentScreen(2)", "RepaintFrame", "StartBannerWorker"}));
    frame.log.clear();
    commands.FollowPlayState();  // the same state again
    // Repeated announcements must have no effect. Shrinking again would take the bar's size for
    // the one to restore.
    EXPECT_TRUE(frame.log.empty());

    frame.editor.paused = true;
    commands.FollowPlayState();
    EXPECT_TRUE(commands.Paused());
    EXPECT_EQ(enabled(control), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(frame.buttons[ID_PLAY], kButtonNormal);
    EXPECT_EQ(frame.buttons[ID_PAUSE], kButtonDisabled);
    frame.editor.paused = false;
    frame.log.clear();
    commands.FollowPlayState();
    // Only the steps of a resume appear. The window has been a bar since the start, so no
    // ResizeOnTop may follow.
    EXPECT_EQ(frame.log, (Strings{"SetCurrentScreen(2)", "RepaintFrame", "StartBannerWorker"})) << "resumed in place";
    EXPECT_EQ(enabled(control), (std::vector<bool>{false, true, true, false}));

    frame.editor.playing = false;
    frame.log.clear();
    commands.FollowPlayState();
    EXPECT_FALSE(commands.Playing());
    // The size to return to was remembered when following began, although the play command never
    // ran in this frame.
    EXPECT_EQ(frame.log, (Strings{"StopBannerWorker", "HideBanner", "ResizeOnTop(1024x768)", "RepaintFrame"}));
    EXPECT_EQ(enabled(control), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(enabled(file), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(frame.buttons[ID_STOP], kButtonDisabled);

    // Started and paused before the frame heard of it: the bar shrinks, Play resumes.
    frame.editor.playing = frame.editor.paused = true;
    frame.log.clear();
    commands.FollowPlayState();
    EXPECT_TRUE(commands.Paused());
    EXPECT_EQ(frame.size, QSize(490, 95));
    EXPECT_EQ(enabled(control), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(frame.buttons[ID_STOP], kButtonNormal);
}

// The editor announces the state its own Play made while the frame's play command
// still runs: the command shows it once, when the editor has answered.
TEST(FrameCommands, AnnouncementDuringTheFramesOwnPlayIsLeftToTheCommand)
{
    FakeFrame frame;
    CFrameCommands commands(frame);
    // Calls back into the commands while OnCommand(ID_PLAY) is still running. If FollowPlayState
    // acted at that point, the bar steps would run once for the announcement and perhaps again for
    // the command. The capture by reference holds because commands lives until the test ends.
    frame.editor.duringPlay = [&commands] { commands.FollowPlayState(); };
    commands.OnCommand(ID_PLAY, 0);
    EXPECT_TRUE(commands.Playing());
    EXPECT_EQ(frame.log, (Strings{"NotifySlideShow(16399)", "ResizeOnTop(490x95)", "SetCurrentScreen(2)",
                                  "RepaintFrame", "StartBannerWorker", "NotifySlideShow(16400)"}));
    // A second shrink during the nested call could have stored 490x95 here.
    EXPECT_EQ(commands.RestoreSize(), QSize(1024, 768));
}

TEST(FrameCommands, PlayThatDoesNotStartDisablesPauseOnly)
{
    FakeFrame frame;
    frame.editor.startsPlaying = false;
    frame.editor.ready = false;
    CFrameCommands commands(frame);
    commands.OnCommand(ID_PLAY, 0);
    // Only the notification before the attempt is sent. The one with 16400, the resize and the
    // banner belong to a play that really started.
    EXPECT_EQ(frame.log, (Strings{"NotifySlideShow(16399)"}));
    EXPECT_EQ(frame.buttons[ID_PAUSE], kButtonDisabled);
    EXPECT_EQ(frame.buttons[ID_PLAY_FILE_INFO], kButtonDisabled);
    EXPECT_EQ(frame.buttons[ID_SOUND], kButtonDisabled);
    // Play must not be touched at all, so that it can be pressed again. count() is used because []
    // would create the entry being tested for.
    EXPECT_EQ(frame.buttons.count(ID_PLAY), 0u);
}

TEST(FrameCommands, SoundTogglesTheMuteAndItsLook)
{
    FakeFrame frame;
    CFrameCommands commands(frame);
    commands.OnCommand(ID_SOUND, 0);
    EXPECT_TRUE(commands.Muted());
    EXPECT_EQ(frame.buttons[ID_SOUND], kButtonAlternate);
    commands.OnCommand(ID_SOUND, 0);
    EXPECT_FALSE(commands.Muted());
    EXPECT_EQ(frame.buttons[ID_SOUND], kButtonNormal);
    // The frame keeps the mute flag and sends the opposite of it each time: the first press sends
    // true, the second false.
    EXPECT_EQ(frame.editor.calls, (Strings{"SetMute(true)", "SetMute(false)"}));
}

TEST(FrameCommands, ScreenTabAlternatesTheDisplayState)
{
    FakeFrame frame;
    CFrameCommands commands(frame);
    commands.OnCommand(ID_SCREEN_TAB, 0);
    commands.OnCommand(ID_SCREEN_TAB, 0);
    // The first value alternates 1, 0 while the second stays 1. The state is kept in the
    // CFrameCommands object, so both presses must go to the same one; the table above shows a new
    // object beginning with 1.
    EXPECT_EQ(frame.log, (Strings{"RunScreenSwitch(1,1)", "RunScreenSwitch(0,1)"}));
}

TEST(FrameCommands, ViewCommandsCheckTheirItemAndTab)
{
    FakeFrame frame;
    CFrameCommands commands(frame);
    commands.OnCommand(ID_VIEW_EXPLORER, 0);
    EXPECT_TRUE(frame.menuModel.IsChecked(ID_VIEW_EXPLORER));
    // The tab button follows the panel along with the menu's check mark: state 3 while the panel
    // is shown, 2 once it is hidden again.
    EXPECT_EQ(frame.buttons[ID_EXPLORER_TAB], 3);
    commands.OnCommand(ID_VIEW_EXPLORER, 0);
    EXPECT_FALSE(frame.menuModel.IsChecked(ID_VIEW_EXPLORER));
    EXPECT_EQ(frame.buttons[ID_EXPLORER_TAB], 2);
    commands.OnCommand(ID_VIEW_PROPERTY, 0);
    EXPECT_TRUE(frame.menuModel.IsChecked(ID_VIEW_PROPERTY));
    EXPECT_EQ(frame.buttons[ID_PROPERTY_TAB], 3);
}

TEST(FrameCommands, StopWithoutSolutionGreysSaveSaveAsAndAdd)
{
    FakeFrame frame;
    CFrameCommands commands(frame);
    // The stop needs a playback to end, so play comes first. The editor's answers are changed only
    // afterwards, which means the stop has to ask for them anew and cannot use what held before
    // the play.
    commands.OnCommand(ID_PLAY, 0);
    frame.editor.hasSolution = false;
    // With 2 for both, the checks expect Backward without Forward, and Copy without Cut.
    frame.editor.moveState = 2;
    frame.editor.copyState = 2;
    frame.editor.canDelete = true;
    frame.editor.canPreview = true;
    commands.OnCommand(ID_STOP, 0);
    const CMainMenuModel& m = frame.menuModel;
    // Save, Save As and Add are grey because there is no solution, Forward and Cut because of the
    // two states above, Pause and Stop because nothing plays any more.
    for (int id : {ID_FILE_SAVE, ID_FILE_SAVEAS, ID_ITEM_ADD, ID_EDIT_FORWARD, ID_EDIT_CUT, ID_CONTROL_PAUSE,
                   ID_CONTROL_STOP})
        EXPECT_FALSE(m.IsEnabled(id)) << id;
    // New, Open, automatic creation and Play stay available without a solution. Delete and Preview
    // are enabled because the editor says they can be done.
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_AUTOCREATE, ID_EDIT_BACKWARD, ID_EDIT_COPY, ID_EDIT_DELETE,
                   ID_CONTROL_PLAY, ID_CONTROL_PREVIEW})
        EXPECT_TRUE(m.IsEnabled(id)) << id;
    // The Preview button outside the menu has to agree with the menu item.
    EXPECT_EQ(frame.buttons[ID_PREVIEW], kButtonNormal);
}
