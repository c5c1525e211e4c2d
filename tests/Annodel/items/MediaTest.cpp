// Real media through Qt Multimedia: a short video and a short sound generated here
// with GStreamer's test sources play to their end; a missing or corrupt media file
// ends its item with a trace and the window goes on. These tests run on the system
// clock, since the media plays in real time; they fail when no media backend plays.

#include "Annodel/items/VideoProgram.h"
#include "Annodel/scheduling/BKMusic.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "EngineFixture.h"
#include "common/AnnodelIds.h"
#include "common/content/IMediaPlayerInterface.h"
#include "common/property/IMediaProperty.h"
#include "common/property/IPictureProperty.h"
#include "common/property/IProgramProperty.h"
#include "outside/Zoravel/QtMediaPlayer.h"
#include "outside/Zoravel/ZoravelPlugin.h"
#include "platform/WindowHandle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace {

class MediaTest : public EngineFixture {
protected:
    MediaTest() : EngineFixture(false)
    {
        m_host.Register(&m_zoravel);
        RegisterTrace();
    }

    // Makes a media file with gst-launch; fails the test when it cannot.
    std::wstring Generate(const std::string& name, const QString& pipeline)
    {
        const QString path = QString::fromStdString(Folder() + name);
        QProcess process;
        process.start("gst-launch-1.0", QProcess::splitCommand("-q " + pipeline + " ! filesink location=" + path));
        EXPECT_TRUE(process.waitForFinished(30000)) << "gst-launch-1.0 did not finish";
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_GT(QFile(path).size(), 0) << "no media generated: install the GStreamer tools (scripts/setup.sh)";
        return path.toStdWString();
    }

    // Pumps the event loop until the condition holds or the time is up.
    static bool WaitFor(const std::function<bool()>& condition, int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    struct Window {
        std::unique_ptr<CPlayerMgrControl> screen = std::make_unique<CPlayerMgrControl>();
        CVelmoraProgramWindowImpl* window = nullptr;
    };
    Window MakeWindowWith(const std::vector<IProperty*>& items)
    {
        Window w;
        w.screen->SetProperty(MakeScreen(0, 0, 160, 120));
        w.screen->CreatePlayerWindow();
        auto* programme = w.screen->CreateProgram(MakeProgram(PLAY_LOOP, END_BY_LOOPS, 1));
        w.window = static_cast<CVelmoraProgramWindowImpl*>(programme->CreateProgramWindow(MakeWindow(0, 0, 160, 120)));
        for (IProperty* item : items)
            w.window->CreateItem(item);
        w.window->ShowPlayerWindow();
        return w;
    }
    IProperty* Media(const std::wstring& path)
    {
        IProperty* item = MakeItem(PROPERTY_MEDIA);
        auto* media = dynamic_cast<IMediaProperty*>(item);
        media->SetFilePath(path.c_str());
        media->SetEndMode(0);
        media->SetEndInfo(1);
        return item;
    }
    IProperty* Picture()
    {
        IProperty* item = MakeItem(PROPERTY_PICTURE, 0, 1);
        dynamic_cast<IPictureProperty*>(item)->SetFilePath(MakePicture("after.png", 16, 16).c_str());
        dynamic_cast<IPictureProperty*>(item)->SetStayTime(300);
        return item;
    }
    bool Traced(const std::string& text) const
    {
        for (const std::string& line : m_trace.Lines())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

    ZoravelPlugin m_zoravel;
};

}  // namespace

TEST_F(MediaTest, GeneratedVideoPlaysToItsEnd)
{
    const std::wstring video = Generate(
        "clip.avi", "videotestsrc num-buffers=25 ! video/x-raw,width=160,height=120,framerate=25/1 ! jpegenc ! avimux");
    Window w = MakeWindowWith({Media(video), Picture()});
    // Loop programmes alone play on although the screen reports nothing else to run.
    EXPECT_EQ(w.screen->Play(), -1);
    ASSERT_EQ(w.screen->GetState(), 1);
    auto* player = static_cast<CVideoProgram*>(w.window->CurrentItem());
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->GetProperty()->GetType(), PROPERTY_MEDIA);
    int64_t furthest = 0;
    const bool moved = WaitFor(
        [&] {
            if (w.window->CurrentItem() != player)
                return true;
            int64_t position = 0;
            if (player->MediaPlayer() && player->MediaPlayer()->GetPosition(&position))
                furthest = std::max(furthest, position);
            return false;
        },
        30000);
    ASSERT_TRUE(moved) << "the video item never reported its end";
    EXPECT_EQ(w.window->CurrentItem()->GetProperty()->GetType(), PROPERTY_PICTURE);
    // The one-second clip really played: its position went past the middle.
    EXPECT_GE(furthest, 5000000) << "no media backend played the video (position " << furthest << ")";
    EXPECT_FALSE(Traced("media error"));
    w.screen->Stop(true);
}

// A movie alone in its window is its own next item: every pass plays it again in
// the same player, from its beginning, without loading it anew.
TEST_F(MediaTest, AMovieAloneInItsWindowPlaysAgainInTheSamePlayer)
{
    const std::wstring video = Generate(
        "short.avi", "videotestsrc num-buffers=12 ! video/x-raw,width=160,height=120,framerate=25/1 ! jpegenc ! avimux");
    Window w = MakeWindowWith({Media(video)});
    w.screen->Play();
    ASSERT_EQ(w.screen->GetState(), 1);
    auto* player = static_cast<CVideoProgram*>(w.window->CurrentItem());
    ASSERT_NE(player, nullptr);
    IMediaPlayerInterface* const media = player->MediaPlayer();
    ASSERT_NE(media, nullptr);
    // Passes are counted where the position falls back to the start.
    int passes = 0;
    int64_t last = 0, furthest = 0;
    bool same = true;
    const bool looped = WaitFor(
        [&] {
            same = same && w.window->CurrentItem() == player && player->MediaPlayer() == media;
            int64_t position = 0;
            if (!same || !media->GetPosition(&position))
                return !same;
            if (position + 2000000 < last)
                ++passes;
            last = position;
            furthest = std::max(furthest, position);
            return passes >= 2;
        },
        30000);
    EXPECT_TRUE(same) << "the movie was loaded into another player";
    ASSERT_TRUE(looped) << "the movie did not start again twice (" << passes << " passes seen)";
    EXPECT_GE(furthest, 2400000) << "the passes played";
    EXPECT_FALSE(Traced("media error"));
    w.screen->Stop(true);
}

TEST_F(MediaTest, GeneratedSoundPlaysToItsEnd)
{
    const std::wstring sound = Generate("tone.wav", "audiotestsrc num-buffers=20 ! wavenc");
    CBKMusic music;
    ASSERT_TRUE(music.InitDevice());
    ASSERT_TRUE(music.Load(sound));
    ASSERT_TRUE(music.Play());
    EXPECT_TRUE(music.SetAudioVolume(125));
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(WaitFor([&] { return music.IsCompleted(); }, 30000)) << "the sound never ended";
    // About half a second of sound: ending at once means it did not play.
    EXPECT_GE(timer.elapsed(), 300) << "no media backend played the sound";
}

TEST_F(MediaTest, PlaylistDropsTheMissingTrackAndPlaysTheNext)
{
    const std::wstring sound = Generate("music.wav", "audiotestsrc num-buffers=20 ! wavenc");
    IProgramProperty* object = MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1);
    object->SetMusicEnabled(true);
    object->SetMusicList({L"/no/such/music.wav", sound});
    CVelmoraProgramImpl programme;
    programme.SetProperty(object);
    programme.Play();
    EXPECT_EQ(programme.AdvanceBackgroundMusic(), 0);  // the missing track leaves the run's list
    EXPECT_EQ(programme.Playlist(), std::vector<std::wstring>{sound});
    EXPECT_EQ(programme.AdvanceBackgroundMusic(), 0);  // the generated one loads and starts
    EXPECT_EQ(programme.Playlist(), std::vector<std::wstring>{sound});  // it was not dropped
    EXPECT_EQ(programme.TrackIndex(), 0);
    programme.Stop(true);
    EXPECT_TRUE(programme.Playlist().empty());
}

TEST_F(MediaTest, MissingOrCorruptMediaEndsItsItem)
{
    QFile corrupt(QString::fromStdString(Folder() + "corrupt.avi"));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly));
    corrupt.write(QByteArray(4096, '\x5a'));
    corrupt.close();
    struct Case {
        std::wstring path;
        const char* trace;
    };
    const Case cases[] = {
        {L"/no/such/clip.avi", "media file cannot be played"},
        {corrupt.fileName().toStdWString(), "media error"},
    };
    for (const Case& c : cases) {
        Window w = MakeWindowWith({Media(c.path), Picture()});
        w.screen->Play();
        ASSERT_TRUE(WaitFor(
            [&] {
                return w.window->CurrentItem() && w.window->CurrentItem()->GetProperty()->GetType() == PROPERTY_PICTURE;
            },
            15000))
            << "the window did not go on after the bad media";
        EXPECT_TRUE(Traced(c.trace)) << c.trace;
        w.screen->Stop(true);
    }
}

// A video after two pictures in one window plays when its turn comes: the window
// prepares every item when it starts, and the movie loaded then, hidden behind the
// pictures, moves on from its start once it plays.
TEST_F(MediaTest, AVideoAfterTwoPicturesPlaysWhenItsTurnComes)
{
    const std::wstring video = Generate(
        "after.avi", "videotestsrc num-buffers=25 ! video/x-raw,width=160,height=120,framerate=25/1 ! jpegenc ! avimux");
    const auto shortPicture = [this] {
        IProperty* item = Picture();
        dynamic_cast<IPictureProperty*>(item)->SetStayTime(10);  // a second
        return item;
    };
    Window w = MakeWindowWith({shortPicture(), shortPicture(), Media(video)});
    w.screen->Play();
    ASSERT_EQ(w.screen->GetState(), 1);
    ASSERT_TRUE(WaitFor([&] { return w.window->CurrentItem() && w.window->CurrentItem()->GetProperty()->GetType() == PROPERTY_MEDIA; },
                        30000))
        << "the pictures ended";
    auto* player = static_cast<CVideoProgram*>(w.window->CurrentItem());
    int64_t furthest = 0;
    WaitFor(
        [&] {
            int64_t position = 0;
            if (w.window->CurrentItem() == player && player->MediaPlayer() && player->MediaPlayer()->GetPosition(&position))
                furthest = std::max(furthest, position);
            return furthest >= 5000000 || w.window->CurrentItem() != player;
        },
        20000);
    EXPECT_GE(furthest, 5000000) << "the video did not play past its middle (position " << furthest << ")";
    w.screen->Stop(true);
}

// A play asked for at once after the open, while the backend is still loading the
// file (as every play of a window's movie is asked with this backend, the one after
// two pictures too), is held until the file has loaded and then given to the backend:
// the movie moves on from its start every time.
TEST_F(MediaTest, APlayAskedWhileTheFileIsLoadingStartsTheMovie)
{
    const std::wstring video = Generate(
        "loading.avi", "videotestsrc num-buffers=25 ! video/x-raw,width=160,height=120,framerate=25/1 ! jpegenc ! avimux");
    QWidget target;
    target.resize(160, 120);
    target.show();
    IProperty* item = Media(video);
    for (int round = 0; round < 5; ++round) {
        QtMediaPlayer player;
        ASSERT_TRUE(player.Open(item, platform::ToHandle(&target)));
        player.FitPicture();
        ASSERT_TRUE(player.Play());
        int64_t furthest = 0;
        WaitFor(
            [&] {
                int64_t now = 0;
                if (player.GetPosition(&now))
                    furthest = std::max(furthest, now);
                return furthest >= 3000000;
            },
            10000);
        EXPECT_GE(furthest, 3000000) << "round " << round << ": the movie stayed at " << furthest
                                     << " with the play state " << player.GetPlayState();
        player.Stop(true);
    }
    EXPECT_FALSE(Traced("media error"));
}
