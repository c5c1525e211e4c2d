// Scheduling rules of the programme player and its window players on the
// simulated clock: loop counts, play time with pauses, loop mode, insert rotation,
// the background-music playlist and its volume.

#include "Annodel/scheduling/BKMusic.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "EngineFixture.h"
#include "common/AnnodelIds.h"
#include "common/property/IProgramProperty.h"

#include <memory>

namespace {

// Builds a programme player from a property object and lists of poll counts, runs the simulated
// clock, and reads the outcome from the log written by the fake items and from the player's own
// counters. The player lives in m_programme, and the destructor takes it down while the base
// fixture's log, which the items point to, still exists. One poll lasts 500 ms here, and the
// expected times and counts follow from that. The music tests replace the sound device with a fake
// that notes loaded tracks and volume levels.
class ProgramPlayerTest : public EngineFixture {
protected:
    ~ProgramPlayerTest() override { m_programme.reset(); }

    // A programme player with one window per entry; each window plays fake items
    // that finish after the given number of polls.
    CVelmoraProgramImpl& Build(IProgramProperty* object, const std::vector<std::vector<int>>& windows)
    {
        // The new player is constructed before reset passes the old one to Deleter. References
        // returned by an earlier Build dangle from here on.
        m_programme.reset(new CVelmoraProgramImpl());
        m_programme->SetProperty(object);
        for (size_t w = 0; w < windows.size(); ++w) {
            auto* window = static_cast<CVelmoraProgramWindowImpl*>(
                m_programme->CreateProgramWindow(MakeWindow(0, 0, 16, 16)));
            // The indexes make the name, so "w1i0" is the first item of window 1. An empty inner
            // list gives a window without items, and -1 polls an item that never finishes.
            for (size_t i = 0; i < windows[w].size(); ++i)
                window->AddItemPlayer(new FakeItem("w" + std::to_string(w) + "i" + std::to_string(i),
                                                   windows[w][i], &m_log));
        }
        return *m_programme;
    }

    // The order matters: stop the player, release the windows while its list still names them,
    // delete it last. unique_ptr skips this call when the pointer is null.
    struct Deleter {
        void operator()(CVelmoraProgramImpl* programme) const
        {
            programme->Stop(true);
            for (CVelmoraProgramWindowImpl* window : programme->Windows())
                window->Release();
            delete programme;
        }
    };
    std::unique_ptr<CVelmoraProgramImpl, Deleter> m_programme;
};

}  // namespace

TEST_F(ProgramPlayerTest, ThreeLoopsEndWhenBothWindowsFinished)
{
    // Window 0 plays one item (1 poll), window 1 two items (1 poll each): a cycle
    // lasts two polls of 500 ms.
    CVelmoraProgramImpl& programme = Build(MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 3), {{1}, {1, 1}});
    programme.Play();
    EXPECT_EQ(programme.Remaining(), 3);
    Run(6000);
    EXPECT_EQ(m_log.Count("w1i0 play"), 3);
    // The longer window sets the pace: two items of one poll take 2 x 500 ms, so cycles begin at
    // 0, 1000 and 2000 ms. Running on to 6000 ms shows that no fourth follows.
    EXPECT_EQ(m_log.Times("w1i0 play"), (std::vector<uint32_t>{0, 1000, 2000}));
    EXPECT_EQ(programme.OnNotify(NOTIFY_ANOTHER_CYCLE, 0, 0), 0);
    // The short window played its item again while the long one was still busy.
    EXPECT_GE(m_log.Count("w0i0 play"), 6);
}

TEST_F(ProgramPlayerTest, PlayTimeCountsOnlyUnpausedTime)
{
    // One window with an item that never finishes; the programme ends by 10 s of play.
    CVelmoraProgramImpl& programme = Build(MakeProgram(PLAY_IN_ORDER, END_BY_TIME, 10), {{-1}});
    programme.Play();
    Run(4000);
    programme.Pause(false);
    Run(5000);
    EXPECT_EQ(programme.Elapsed(), 4000);
    programme.Play();
    // 4000 + 5900 = 9900 ms of play is just short of the limit, so the notice below gets 0. The
    // next 100 ms reach 10000 and the same notice gets 1.
    Run(5900);
    EXPECT_EQ(programme.OnNotify(NOTIFY_WINDOW_CYCLE_DONE, 0, 0), 0);
    Run(100);
    EXPECT_GE(programme.Elapsed(), 10000);
    EXPECT_LE(programme.Elapsed(), 10050);
    // Over at the first poll after the limit, although the item is in its middle.
    EXPECT_EQ(programme.OnNotify(NOTIFY_WINDOW_CYCLE_DONE, 0, 0), 1);
    EXPECT_EQ(programme.OnNotify(NOTIFY_ANOTHER_CYCLE, 0, 0), 0);
}

TEST_F(ProgramPlayerTest, PlayTimeEndReachesTheScreenPlayer)
{
    CPlayerMgrControl screen;
    screen.SetProperty(MakeScreen(0, 0, 64, 32));
    auto* programme = static_cast<CVelmoraProgramImpl*>(screen.CreateProgram(MakeProgram(PLAY_IN_ORDER, END_BY_TIME, 3)));
    auto* window = static_cast<CVelmoraProgramWindowImpl*>(programme->CreateProgramWindow(MakeWindow(0, 0, 16, 16)));
    window->AddItemPlayer(new FakeItem("long", -1, &m_log));
    ASSERT_EQ(screen.Play(), 0);
    Run(5000);
    // Stopped at the first poll after 3 s, then the only programme plays again.
    EXPECT_EQ(m_log.FirstTime("long stop"), 3000);
    EXPECT_EQ(m_log.FirstTime("long play", 1), 3000);
    screen.Stop(true);
}

TEST_F(ProgramPlayerTest, LoopModeNeverEnds)
{
    CVelmoraProgramImpl& programme = Build(MakeProgram(PLAY_LOOP, END_BY_LOOPS, 1), {{1}, {2}});
    programme.Play();
    Run(10000);
    // The loop count of 1 does not end this mode. The longer cycle takes 2 polls, or 1000 ms, so
    // 10 s hold about ten plays, and 9 leaves a margin.
    EXPECT_GE(m_log.Count("w1i0 play"), 9);
    EXPECT_EQ(programme.GetState(), 1);
}

TEST_F(ProgramPlayerTest, InsertTargetingOneWindowRotates)
{
    IProgramProperty* object = MakeProgram(PLAY_INSERT, END_BY_LOOPS, 100);
    object->SetInsertSetting(new ProgramInsertSetting{0, 30, 1, 0});
    CVelmoraProgramImpl& programme = Build(object, {{1}, {1}, {1}});
    programme.Play();
    EXPECT_TRUE(programme.IsAtInsertTurnStart());
    Run(2000);
    // One window plays at a time, for one poll per turn: window 0 at 0 ms, 1 at 500, 2 at 1000, 0
    // again at 1500 and 1 at 2000. Four turns are over by then, which leaves 100 - 4 = 96 loops.
    const std::vector<std::string> expected = {"w0i0 play", "w0i0 stop", "w1i0 play", "w1i0 stop",
                                               "w2i0 play", "w2i0 stop", "w0i0 play", "w0i0 stop",
                                               "w1i0 play"};
    EXPECT_EQ(m_log.What(), expected);
    EXPECT_EQ(programme.Remaining(), 96);  // one cycle per window turn
}

TEST_F(ProgramPlayerTest, InsertWithoutSettingStartsNothing)
{
    IProgramProperty* object = MakeProgram(PLAY_INSERT, END_BY_LOOPS, 1);
    object->SetInsertSetting(nullptr);
    CVelmoraProgramImpl& programme = Build(object, {{1}});
    programme.Play();
    Run(1000);
    EXPECT_TRUE(m_log.entries.empty());
    EXPECT_FALSE(programme.IsAtInsertTurnStart());
}

TEST_F(ProgramPlayerTest, EmptyWindowNeverHoldsUpTheCycle)
{
    // Window 0 has no items. It counts as finished once prepared and stays in state 0 after Play,
    // so a cycle lasts just the one poll of window 1 and both loops are over by 1000 ms.
    CVelmoraProgramImpl& programme = Build(MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 2), {{}, {1}});
    programme.PrepareProgramWindows(true);
    EXPECT_TRUE(programme.Windows()[0]->IsFinished());
    programme.Play();
    EXPECT_EQ(programme.Windows()[0]->GetState(), 0);
    Run(1000);
    EXPECT_EQ(m_log.Count("w1i0 play"), 2);
    EXPECT_EQ(programme.OnNotify(NOTIFY_ANOTHER_CYCLE, 0, 0), 0);
}

TEST_F(ProgramPlayerTest, WindowListOperations)
{
    CVelmoraProgramImpl& programme = Build(MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1), {});
    programme.CreateProgramWindow(MakeWindow(10, 20, 30, 40));
    programme.CreateProgramWindow(MakeWindow(5, 50, 10, 10));
    // The bounds enclose both rectangles: left min(10, 5) = 5, top min(20, 50) = 20, right max(40,
    // 15) = 40, bottom max(60, 60) = 60.
    EXPECT_EQ(programme.GetContentLeft(), 5);
    EXPECT_EQ(programme.GetContentTop(), 20);
    EXPECT_EQ(programme.GetContentRight(), 40);
    EXPECT_EQ(programme.GetContentBottom(), 60);
    // A window outside the list is refused with -1 and stays with the caller, so the test releases
    // it itself.
    CVelmoraProgramWindowImpl* stranger = new CVelmoraProgramWindowImpl();
    EXPECT_EQ(programme.DestroyProgramWindow(stranger), -1);
    stranger->Release();
    EXPECT_EQ(programme.DestroyProgramWindow(programme.Windows()[0]), 0);
    EXPECT_EQ(programme.Windows().size(), 1u);
}

// ---- background music ----

namespace {

// The factory gives each fake away as a unique_ptr, so it reports through pointers to vectors that
// stay with the test body. A path containing "missing" fails to load and is not noted.
class FakeMusic final : public CBKMusic {
public:
    explicit FakeMusic(std::vector<std::wstring>* loaded, std::vector<int>* volumes) : m_loaded(loaded), m_volumes(volumes) {}
    bool InitDevice() override { return true; }
    bool Load(const std::wstring& path) override
    {
        if (path.find(L"missing") != std::wstring::npos)
            return false;
        m_loaded->push_back(path);
        m_loaded_ = true;
        return true;
    }
    bool Play() override { return true; }
    bool Pause() override { return true; }
    bool Stop() override { return true; }
    void Release() override { m_loaded_ = false; }
    bool SetAudioVolume(int level) override
    {
        m_volumes->push_back(level);
        return true;
    }
    bool IsCompleted() override { return !m_loaded_ || finished; }
    bool finished = false;

private:
    std::vector<std::wstring>* m_loaded;
    std::vector<int>* m_volumes;
    bool m_loaded_ = false;
};

}  // namespace

TEST_F(ProgramPlayerTest, MissingTracksLeaveTheRunsPlaylist)
{
    struct Case {
        std::vector<std::wstring> list;
        // One entry per call to AdvanceBackgroundMusic, so the length also sets how many calls are
        // made.
        std::vector<int> results;
        std::vector<std::wstring> loaded;
    };
    // A track that fails to load is dropped from the run's list. The call returns 0 while another
    // track remains and -1 when none does, as after missing2.wav in the second case.
    const Case cases[] = {
        {{L"missing.wav", L"ok.wav"}, {0, 0}, {L"ok.wav"}},
        {{L"missing1.wav", L"missing2.wav"}, {0, -1}, {}},
        {{L"ok.wav"}, {0, 0, 0}, {L"ok.wav"}},  // still playing: no new track
    };
    for (const Case& c : cases) {
        std::vector<std::wstring> loaded;
        std::vector<int> volumes;
        IProgramProperty* object = MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1);
        object->SetMusicEnabled(true);
        object->SetMusicList(c.list);
        CVelmoraProgramImpl& programme = Build(object, {{-1}});
        programme.SetMusicFactory([&] { return std::make_unique<FakeMusic>(&loaded, &volumes); });
        programme.Play();
        std::vector<int> results;
        for (size_t i = 0; i < c.results.size(); ++i)
            results.push_back(programme.AdvanceBackgroundMusic());
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(loaded, c.loaded);
        std::vector<std::wstring> kept;
        object->GetMusicList(kept);
        EXPECT_EQ(kept, c.list);  // the programme object keeps every track
    }
}

TEST_F(ProgramPlayerTest, MuteKeepsTheLevelForUnmuting)
{
    std::vector<std::wstring> loaded;
    std::vector<int> volumes;
    IProgramProperty* object = MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1);
    object->SetMusicEnabled(true);
    object->SetMusicList({L"ok.wav"});
    CVelmoraProgramImpl& programme = Build(object, {{-1}});
    programme.SetMusicFactory([&] { return std::make_unique<FakeMusic>(&loaded, &volumes); });
    programme.Play();
    EXPECT_EQ(programme.AdvanceBackgroundMusic(), 0);
    programme.OnNotify(NOTIFY_PLAYER_MUTE, 1, 0);
    programme.OnNotify(NOTIFY_PLAYER_VOLUME, 100, 0);
    programme.OnNotify(NOTIFY_PLAYER_MUTE, 0, 0);
    // The track starts at 1000 and muting sends -10000. The 100 set while muted is kept back, so
    // -10000 goes out again, and unmuting sends 100, not the earlier 1000.
    EXPECT_EQ(volumes, (std::vector<int>{1000, -10000, -10000, 100}));
}

TEST_F(ProgramPlayerTest, NoMusicWithoutProgramme)
{
    CVelmoraProgramImpl programme;
    EXPECT_EQ(programme.AdvanceBackgroundMusic(), -1);
}
