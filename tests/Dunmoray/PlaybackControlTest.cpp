// Playback from the editor: what play, pause, stop, the volume, the mute flag and
// the screen menu send to the players, and when they refuse.

#include "EditorFixture.h"
#include "EditorTestDoubles.h"

#include "Dunmoray/editor/PlaybackControl.h"
#include "Dunmoray/editor/PlayerPlacement.h"
#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "common/ILayoutControlInterface.h"
#include "common/OstrelleIds.h"

#include <algorithm>

namespace {

// The members are built in declared order: the store points at the settings, and the playback
// object is given both the context and the store. No test here loads the store, so it starts with
// volume 125 and mute off, which is what the first play sends to the players.
class PlaybackControlTest : public EditorFixture {
protected:
    // The screen menu's row for all screens takes its text from this resource; the menu test
    // compares against it.
    PlaybackControlTest() { services.texts[L"IDS_LAYOUT_SCREENNAME_ALL"] = L"All Screen"; }

    // Swapping with an empty vector clears the engine's log while handing it over, so each
    // expectation sees just the calls made since the previous take. Tests also call it with the
    // result dropped, to discard what the setup sent.
    std::vector<std::string> TakeCalls()
    {
        std::vector<std::string> taken;
        taken.swap(engine.calls);
        return taken;
    }

    MemorySettings settings;
    VolumeStore volume{&settings};
    PlaybackControl playback{context, volume};
};

// Walks one screen through refuse, play, pause, resume and stop. The steps build on each other, so
// their order matters.
TEST_F(PlaybackControlTest, PlayNeedsAnItemInEveryWindowAndPausedPlayResumesWithoutTheVolume)
{
    EXPECT_FALSE(playback.CanPlay()) << "no screen";
    IProperty* window = NewWindowOnNewScreen();
    EXPECT_FALSE(playback.CanPlay()) << "an empty window";
    NewItem(window, L"/a.png", PROPERTY_PICTURE);
    EXPECT_TRUE(playback.CanPlay());

    // Nothing is playing yet, so both commands are refused with -1 and leave the state as it was.
    EXPECT_EQ(playback.Pause(), -1);
    EXPECT_EQ(playback.Stop(), -1);
    TakeCalls();
    ASSERT_EQ(playback.Play(), 0);
    EXPECT_TRUE(playback.IsRunning());
    // A fresh play sends the volume and then the mute flag to the programme and to its window
    // before the screen starts, so the players know both values by the time they run.
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"notify 16402 125 Program[1]", "notify 16403 0 Program[1]",
                                                     "notify 16402 125 Program window[1]",
                                                     "notify 16403 0 Program window[1]", "play LED Screen[1]"}));
    ASSERT_EQ(playback.Pause(), 0);
    EXPECT_TRUE(playback.IsPaused());
    EXPECT_FALSE(playback.IsRunning());
    // Menu rows are offset by one from screen indexes: the row at kScreenCommand + 1 is screen 0.
    // Choosing it here lets the resume below show that play goes back to -1, which means all
    // screens.
    ASSERT_TRUE(playback.ChooseScreen(PlaybackControl::kScreenCommand + 1));
    EXPECT_EQ(playback.CurrentScreen(), 0);
    TakeCalls();
    ASSERT_EQ(playback.Play(), 0);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"play LED Screen[1]"}) << "resumed without the volume";
    EXPECT_EQ(playback.CurrentScreen(), -1);
    EXPECT_FALSE(playback.IsPaused());
    ASSERT_EQ(playback.Stop(), 0);
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"stop LED Screen[1]"});
}

// Whoever starts, pauses or stops the screen players (the run command's solution,
// the screens themselves), the editor's flags follow them, and the frame hears of
// every change once.
TEST_F(PlaybackControlTest, TheFlagsFollowTheScreenPlayersWhoeverDrivesThem)
{
    // Each window needs an item, or the Play call further down would be refused.
    NewItem(NewWindowOnNewScreen(), L"/a.png", PROPERTY_PICTURE);
    NewItem(NewWindowOnNewScreen(), L"/b.png", PROPERTY_PICTURE);
    ASSERT_EQ(context.screens.size(), 2u);
    // The cast is unchecked; it holds because the context's screen players are the fixture's
    // fakes. The pointers let the test set the state that each player reports.
    auto* first = static_cast<FakeScreenPlayer*>(context.screens[0]->player);
    auto* second = static_cast<FakeScreenPlayer*>(context.screens[1]->player);
    // Counts the playback announcements and clears the list, so a call covers what happened since
    // the previous one.
    auto announced = [this] {
        const auto count = std::count(services.notifications.begin(), services.notifications.end(),
                                      ostrelle::NTF_PLAYBACK_STATE);
        services.notifications.clear();
        return count;
    };
    // Discards whatever the setup announced, so that the first step starts from zero.
    announced();
    // The first two numbers are the states the two fake players report: 0 stopped, 1 playing, 2
    // paused.
    struct Step {
        const char* name;
        int first, second;
        bool playing, paused;
        int announcements;
    };
    // The rows form a sequence, since an announcement depends on the flags the row before left
    // behind. The editor counts as playing while some screen is not stopped, and as paused when at
    // least one is paused and none plays. So 2 and 1 give playing but not paused, as 1 and 1 did,
    // and nothing is announced; 0 and 2 give paused.
    const Step steps[] = {
        {"one screen plays", 1, 0, true, false, 1},
        {"the other one too", 1, 1, true, false, 0},
        {"one of them paused", 2, 1, true, false, 0},
        {"both paused", 2, 2, true, true, 1},
        {"one resumed", 1, 2, true, false, 1},
        {"one stopped, one paused", 0, 2, true, true, 1},
        {"both stopped", 0, 0, false, false, 1},
    };
    for (const Step& step : steps) {
        first->state = step.first;
        second->state = step.second;
        playback.FollowScreenPlayers();
        EXPECT_EQ(playback.IsPlaying(), step.playing) << step.name;
        EXPECT_EQ(playback.IsPaused(), step.paused) << step.name;
        EXPECT_EQ(announced(), step.announcements) << step.name;
    }

    // The editor's own commands: the screens report each change as they make it,
    // and the frame still hears once per command, after all screens changed.
    for (FakeScreenPlayer* screen : {first, second})
        screen->changed = [this] { playback.FollowScreenPlayers(); };
    // Each screen now calls back into FollowScreenPlayers from within this command. With two
    // screens there is a moment when just one has changed, and that must not reach the frame: one
    // announcement is expected, not two.
    ASSERT_EQ(playback.Play(), 0);
    EXPECT_TRUE(playback.IsRunning());
    EXPECT_EQ(announced(), 1);
    ASSERT_EQ(playback.Pause(), 0);
    EXPECT_TRUE(playback.IsPaused());
    EXPECT_EQ(announced(), 1);
    ASSERT_EQ(playback.Stop(), 0);
    EXPECT_FALSE(playback.IsPlaying());
    EXPECT_EQ(announced(), 1);
    // A refused command changes no flag, so it announces nothing either.
    EXPECT_EQ(playback.Stop(), -1);
    EXPECT_EQ(announced(), 0);
}

// Covers the two rules of a change: it is sent and stored when the value differs from the current
// one, and volume and mute do not reach the same set of windows.
TEST_F(PlaybackControlTest, VolumeAndMuteReachThePlayersOnlyWhenTheyChangeAndAreStored)
{
    IProperty* full = NewWindowOnNewScreen();
    NewItem(full, L"/a.png", PROPERTY_PICTURE);
    // The second window stays empty on purpose: it separates the volume, which reaches it, from
    // the mute flag, which does not.
    NewWindow(ProgramEntryOf(context.screens[0]->programs[0]->object.get())->object.get());  // an empty window
    TakeCalls();
    // These are the values the store starts with, so neither call counts as a change.
    playback.SetVolume(125);
    playback.SetMute(false);
    EXPECT_TRUE(TakeCalls().empty()) << "unchanged values send nothing";
    EXPECT_EQ(settings.writes, 0);

    playback.SetVolume(200);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"notify 16402 200 Program[1]", "notify 16402 200 Program window[1]",
                                                     "notify 16402 200 Program window[2]"}));
    playback.SetMute(true);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"notify 16403 1 Program[1]", "notify 16403 1 Program window[1]"}))
        << "the window without items is not told";
    // Both values are stored as decimal text, the mute flag as 1 for on.
    EXPECT_EQ((settings.user[{L"VolumeControl", L"Volume"}]), L"200");
    EXPECT_EQ((settings.user[{L"VolumeControl", L"Mute"}]), L"1");
}

TEST_F(PlaybackControlTest, TheScreenMenuListsAllAndEveryScreenAndTheChoiceIsAnnounced)
{
    for (int i = 0; i < 3; ++i)
        NewScreen();
    EXPECT_TRUE(playback.ScreenMenu().empty()) << "only while playing";
    // Screens without windows can be played: the demand for an item in every window has nothing to
    // check here, and at least one screen exists.
    ASSERT_EQ(playback.Play(), 0);
    const std::vector<EditorMenuEntry> menu = playback.ScreenMenu();
    // A row's command is 0x6000 plus the screen index plus one, and 0x6000 itself stands for all
    // screens. So 0x6003 chooses screen 2 below, and 0x6000 chooses -1.
    EXPECT_EQ(menu, (std::vector<EditorMenuEntry>{{0x6000, L"All Screen"},
                                                  {0x6001, L"LED Screen[1]"},
                                                  {0x6002, L"LED Screen[2]"},
                                                  {0x6003, L"LED Screen[3]"}}));
    TakeNotifications();
    ASSERT_TRUE(playback.ChooseScreen(0x6003));
    EXPECT_EQ(playback.CurrentScreen(), 2);
    EXPECT_EQ(TakeNotifications(), std::vector<int>{16392});
    EXPECT_EQ(std::wstring(playback.ScreenName(2)), L"LED Screen[3]");
    EXPECT_EQ(std::wstring(playback.ScreenName(-1)), L"All Screen");
    // The index is one past the last of three screens. The result is compared as a pointer because
    // a wstring must not be built from null.
    EXPECT_EQ(playback.ScreenName(3), nullptr);
    // With three screens 0x6003 is the last valid row, so the next command is refused.
    EXPECT_FALSE(playback.ChooseScreen(0x6004));
    ASSERT_TRUE(playback.ChooseScreen(0x6000));
    EXPECT_EQ(playback.CurrentScreen(), -1);
}

// Goes through the refusals first, then starts one preview, replaces it with another and ends it
// by playing.
TEST_F(PlaybackControlTest, PreviewNeedsOneItemRowOfAShownWindowAndReplacesTheRunningPreview)
{
    IProperty* window = NewWindowOnNewScreen();
    IProperty* first = NewItem(window, L"/a.png", PROPERTY_PICTURE);
    IProperty* second = NewItem(window, L"/b.png", PROPERTY_PICTURE);
    tree.Select(window);
    FocusExplorer(window, {first, second});
    EXPECT_EQ(playback.Preview(), -1) << "two rows";
    tree.Select(context.screens[0]->object.get());
    // The selected row is a programme of the shown screen, so the count of one is right but the
    // row is not an item.
    FocusExplorer(context.screens[0]->object.get(), {context.screens[0]->programs[0]->object.get()});
    EXPECT_EQ(playback.Preview(), -1) << "a screen shown";

    tree.Select(window);
    FocusExplorer(window, {first});
    TakeCalls();
    ASSERT_EQ(playback.Preview(), 0);
    EXPECT_EQ(context.preview, ItemEntryOf(first)->player);
    // The window's player is told about the preview, not the item's: 8192 with 1 starts it and
    // with 0 stops it.
    EXPECT_EQ(TakeCalls().back(), "notify 8192 1 Program window[1]");
    FocusExplorer(window, {second});
    ASSERT_EQ(playback.Preview(), 0);
    // The log is kept in a local because taking it empties it, and the check that it is not empty
    // guards the front() below.
    const std::vector<std::string> calls = TakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "notify 8192 0 Program window[1]") << "the first preview stops";
    EXPECT_EQ(context.preview, ItemEntryOf(second)->player);
    ASSERT_EQ(playback.Play(), 0);
    EXPECT_EQ(context.preview, nullptr) << "playing ends the preview";
    // The row is still selected, so it is the running playback that rules the preview out.
    EXPECT_FALSE(playback.CanPreview());
}

TEST_F(PlaybackControlTest, BackgroundPlayMovesThePlayersToTheOtherMonitorAndBack)
{
    NewScreen();
    PlayerPlacement placement(context, &settings);
    // The second monitor begins at x 1920 and y 0. Those two numbers are what the toggle stores as
    // MonitorX and MonitorY; its right and bottom edges are left at 0 because the results below do
    // not depend on them.
    placement.findMonitors = [] { return MonitorRects{RECT{0, 0, 1920, 1080}, RECT{1920, 0, 0, 0}}; };
    placement.Load();
    // No setting has been stored yet, and a missing value reads as off.
    EXPECT_FALSE(placement.BackgroundPlay());
    TakeCalls();
    ASSERT_TRUE(placement.ToggleBackgroundPlay());
    EXPECT_EQ((settings.user[{L"PlayerParameter", L"BackgroundPlay"}]), L"true");
    EXPECT_EQ((settings.user[{L"PlayerParameter", L"MonitorX"}]), L"1920");
    EXPECT_EQ((settings.user[{L"PlayerParameter", L"MonitorY"}]), L"0");
    // The toggle tells the screen's player at once, with 1 for on and 0 for off, and no play
    // command is involved.
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"notify 20489 1 LED Screen[1]"});
    ASSERT_TRUE(placement.ToggleBackgroundPlay());
    EXPECT_EQ((settings.user[{L"PlayerParameter", L"BackgroundPlay"}]), L"flase");
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"notify 20489 0 LED Screen[1]"});

    settings.user[{L"PlayerParameter", L"BackgroundPlay"}] = L"TRUE";
    PlayerPlacement reread(context, &settings);
    reread.Load();
    EXPECT_FALSE(reread.BackgroundPlay()) << "only the exact text true";
}

}  // namespace

namespace {

// Adds a text and its placement to the playback fixture. The text keeps a pointer to the placement
// object, which is declared before it and so outlives it; a test can change the placement in place
// and the next show uses the new values.
class ScreenNotifyTest : public PlaybackControlTest {
protected:
    ScreenNotifyTest()
    {
        // Every screen window reports this fixed rectangle, so the expected positions can be
        // worked out from 1024 by 768.
        placement.windowRect = [](const ScreenEntry&) { return RECT{0, 0, 1024, 768}; };
        text.SetName(L"notice");
        text.SetOwner(&where);
    }

    // The layer's window object of the screen (the programme window its player shows).
    const CProgramWndPropertyImpl* LayerWindow(size_t screen)
    {
        // Follows the fakes from the screen to its last programme and on to that programme's last
        // window. This finds the layer because it is added after whatever the screen already had.
        // A missing link yields null.
        auto* layer = context.screens[screen]->notificationLayer.get();
        if (!layer)
            return nullptr;
        auto* program = static_cast<FakeScreenPlayer*>(context.screens[screen]->player);
        if (program->order.empty())
            return nullptr;
        auto* programPlayer = static_cast<FakeProgramPlayer*>(program->order.back());
        if (programPlayer->order.empty())
            return nullptr;
        return static_cast<const CProgramWndPropertyImpl*>(programPlayer->order.back()->GetProperty());
    }

    PlayerPlacement placement{context, &settings};
    // Read with the rectangle above, this is a margin of 10 left and right, 5 below and a height
    // of 32: the width is 1024 - 10 - 10 = 1004 and the top edge is 768 - 5 - 32 = 731.
    NotifyPlacement where{10, 10, 5, 32};
    CLineTXTPropertyImpl text;
};

TEST_F(ScreenNotifyTest, TheTextLiesAlongTheBottomAndASecondTextReusesTheLayer)
{
    NewScreen();
    NewScreen();
    TakeCalls();
    // Only screens 0 and 1 exist. An index past the end still counts as success, but it sends
    // nothing and creates no layer.
    EXPECT_TRUE(placement.ShowScreenNotify(3, &text)) << "past the end";
    EXPECT_TRUE(placement.StopScreenNotify(-1));
    EXPECT_TRUE(TakeCalls().empty()) << "no layer yet, nothing to stop";
    EXPECT_EQ(context.screens[0]->notificationLayer, nullptr);

    ASSERT_TRUE(placement.ShowScreenNotify(0, &text));
    ASSERT_NE(context.screens[0]->notificationLayer, nullptr);
    EXPECT_EQ(context.screens[1]->notificationLayer, nullptr);
    const CProgramWndPropertyImpl* window = LayerWindow(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetXPos(), 10);
    EXPECT_EQ(window->GetYPos(), 731);
    EXPECT_EQ(window->GetWidth(), 1004);
    EXPECT_EQ(window->GetHeight(), 32);
    EXPECT_EQ(window->GetId(), PROPERTY_TEMPORARY_ID);
    const std::vector<std::string> first = TakeCalls();
    ASSERT_FALSE(first.empty());
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(first.back().rfind("play", 0), 0u) << "the layer programme plays: " << first.back();

    // The address of the layer and the number of programmes are noted here, so that a second layer
    // or a leftover programme would show up after the next text.
    const auto* layer = context.screens[0]->notificationLayer.get();
    const size_t programs = static_cast<FakeScreenPlayer*>(context.screens[0]->player)->order.size();
    where.height = 40;
    // An index of -1 addresses all screens: the first already has its layer and the second gets
    // one now.
    ASSERT_TRUE(placement.ShowScreenNotify(-1, &text));
    EXPECT_EQ(context.screens[0]->notificationLayer.get(), layer) << "the layer is reused";
    EXPECT_EQ(static_cast<FakeScreenPlayer*>(context.screens[0]->player)->order.size(), programs);
    EXPECT_EQ(LayerWindow(0)->GetHeight(), 40);
    EXPECT_NE(context.screens[1]->notificationLayer, nullptr);
    TakeCalls();
    EXPECT_TRUE(placement.StopScreenNotify(-1));
    const std::vector<std::string> stops = TakeCalls();
    // One stop for each of the two layers, which shows that -1 reaches both screens.
    ASSERT_EQ(stops.size(), 2u);
    for (const std::string& call : stops)
        EXPECT_EQ(call.rfind("stop", 0), 0u) << call;
}

}  // namespace
