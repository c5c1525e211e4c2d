// A medium that plays but makes no progress (its position stands still, as a stalled
// pipeline's does) is traced, released and counted as ended after eight seconds on
// the player's clock, so that its window goes on; a medium that moves, or stands
// still only while paused, plays on.

#include "Annodel/items/VideoProgram.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "EngineFixture.h"
#include "common/AnnodelIds.h"
#include "common/content/IMediaPlayerInterface.h"
#include "common/property/IMediaProperty.h"
#include "support/ServicePlugin.h"

#include <QFile>

namespace {

// A media player whose position moves by `step` (100-ns units) at every read while
// it plays.
struct MediaScript {
    // Zero, the default, is the stalled medium: it reports that it plays while its position stays
    // put.
    int64_t step = 0;
    // Both counters live here and not in the player, because the player deletes itself on release
    // and the test reads them afterwards.
    int opened = 0;
    int released = 0;
};

class ScriptedMedia final : public IMediaPlayerInterface {
public:
    explicit ScriptedMedia(MediaScript& script) : m_script(script) {}
    int GetStatus() override { return 0; }
    int Release() override
    {
        // Counted before the delete, after which no member may be touched.
        ++m_script.released;
        delete this;
        return 0;
    }
    bool Open(IProperty*, HWND) override
    {
        // The property and the window handle are ignored, so opening succeeds whatever the file
        // holds.
        ++m_script.opened;
        m_open = true;
        return true;
    }
    bool IsOpen() override { return m_open; }
    int Reserved4() override { return 0; }
    void FitPicture() override {}
    bool Play() override
    {
        m_state = 1;
        return true;
    }
    bool Stop(bool release) override
    {
        m_state = 0;
        // Only a stop with release closes the medium; a plain stop leaves it open, and one already
        // closed stays closed.
        m_open = m_open && !release;
        return true;
    }
    bool Pause(bool) override
    {
        m_state = 2;
        return true;
    }
    bool RePlay() override
    {
        m_position = 0;
        m_state = 1;
        return true;
    }
    int GetPlayState() override { return m_state; }
    void SetVolume(int) override {}
    int Reserved12() override { return 0; }
    void Repaint() override {}
    bool GetPosition(int64_t* position) override
    {
        // The position depends on the number of reads, not on elapsed time. Stopped (0) or paused
        // (2), it repeats the last value, whatever the step.
        if (m_state == 1)
            m_position += m_script.step;
        *position = m_position;
        return true;
    }
    bool GetVideoSize(int*, int*) override { return false; }

private:
    MediaScript& m_script;
    bool m_open = false;
    int m_state = 0;
    int64_t m_position = 0;
};

class MediaStallTest : public EngineFixture {
protected:
    MediaStallTest()
    {
        RegisterTrace();
        m_host.Register(&m_plugin);
        m_screen.SetProperty(MakeScreen(0, 0, 160, 120));
        m_screen.CreatePlayerWindow();
        auto* programme = m_screen.CreateProgram(MakeProgram(PLAY_LOOP, END_BY_LOOPS, 1));
        m_window = static_cast<CVelmoraProgramWindowImpl*>(programme->CreateProgramWindow(MakeWindow(0, 0, 160, 120)));
        m_window->ShowPlayerWindow();
    }

    // Adds a media item to the window that is already shown. The tests then prepare and play the
    // item directly, without playing the screen.
    CVideoProgram* Video(int endMode, int endInfo)
    {
        IProperty* item = MakeItem(PROPERTY_MEDIA, endMode, endInfo);
        const std::string path = Folder() + "clip.avi";
        QFile file(QString::fromStdString(path));
        // Four bytes are enough, as the scripted player never reads them; the file closes when
        // this function returns, before the caller prepares the item.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("RIFF") == 4);
        dynamic_cast<IMediaProperty*>(item)->SetFilePath(QString::fromStdString(path).toStdWString().c_str());
        return static_cast<CVideoProgram*>(static_cast<CProgram*>(m_window->CreateItem(item)));
    }

    // Counts over the whole trace, so a test with several cases has to compare with an earlier
    // count.
    int StallLines() const
    {
        int lines = 0;
        for (const std::string& line : m_trace.Lines())
            lines += line.find("media made no progress for 8 s") != std::string::npos ? 1 : 0;
        return lines;
    }

    // Declared before the plugin and the screen, so it is destroyed after them: players hold a
    // reference to it and write to it when released.
    MediaScript m_script;
    ServicePlugin m_plugin{CLSID_MEDIA_PLAYER, IID_MEDIA_PLAYER, [this] {
                               return static_cast<IBaseInterface*>(new ScriptedMedia(m_script));
                           }};
    CPlayerMgrControl m_screen;
    CVelmoraProgramWindowImpl* m_window = nullptr;
};

TEST_F(MediaStallTest, AMediumThatStandsStillWhilePlayingEndsItsItemAfterEightSeconds)
{
    struct Case {
        const char* name;
        int endMode, endInfo;
    };
    // The time limit of the second case must lie beyond the 8.5 s played here, or the item could
    // end without a stall.
    for (const Case& c : {Case{"by count", 0, 1}, Case{"by time", 1, 60}}) {
        SCOPED_TRACE(c.name);
        const int before = StallLines();
        CVideoProgram* video = Video(c.endMode, c.endInfo);
        ASSERT_TRUE(video->PreparePlay(true));
        ASSERT_TRUE(video->Play());
        // 16 polls of 500 ms make 8000 ms, at which the item must still run; the next poll, at
        // 8500 ms, must find it ended.
        for (int poll = 0; poll < 16; ++poll) {  // eight seconds of polls
            Run(500);
            ASSERT_NE(video->Timer(1), 1) << "ended after " << (poll + 1) * 500 << " ms";
        }
        Run(500);
        EXPECT_EQ(video->Timer(1), 1) << "a medium at the same position for more than eight seconds has ended";
        EXPECT_EQ(StallLines(), before + 1);
        EXPECT_EQ(video->MediaPlayer(), nullptr) << "released";
        // The counts run on over both cases, so a player left unreleased in the first would also
        // show in the second.
        EXPECT_EQ(m_script.released, m_script.opened);
        m_window->DestroyItem(video);
    }
}

TEST_F(MediaStallTest, AMovingOrPausedMediumPlaysOn)
{
    m_script.step = 5000000;  // half a second at every poll
    // The limit has to outlast the whole test: 20 s moving, 60 s paused and 8.5 s standing still.
    CVideoProgram* video = Video(1, 600);
    ASSERT_TRUE(video->PreparePlay(true));
    ASSERT_TRUE(video->Play());
    for (int poll = 0; poll < 40; ++poll) {
        Run(500);
        ASSERT_NE(video->Timer(1), 1) << "moving, ended at poll " << poll;
    }
    // Paused for a minute it stands still; played again, the count starts anew.
    ASSERT_TRUE(video->Pause(true));
    for (int poll = 0; poll < 120; ++poll) {
        Run(500);
        ASSERT_NE(video->Timer(1), 1) << "paused, ended at poll " << poll;
    }
    // Set while paused, so the position stays at its last value, well above zero, from the first
    // read after playing resumes.
    m_script.step = 0;
    ASSERT_TRUE(video->Play());
    for (int poll = 0; poll < 16; ++poll) {
        Run(500);
        ASSERT_NE(video->Timer(1), 1) << "played again, ended at poll " << poll;
    }
    // Checked before the last poll, so it covers the moving, the paused and the first 8 s of the
    // still phase together.
    EXPECT_EQ(StallLines(), 0);
    Run(500);
    EXPECT_EQ(video->Timer(1), 1) << "standing still since it played again";
    EXPECT_EQ(StallLines(), 1);
}

}  // namespace
