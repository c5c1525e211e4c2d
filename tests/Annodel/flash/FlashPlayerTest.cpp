// The Flash item player with the real engine: movies written by the test, played by
// Ruffle in a web view over the item's window, their pixels read back; the end
// rules on the simulated clock. Beside it the parts without a web view: the movie
// header, the timeline and the loopback server.

#include "Annodel/items/FlashProgram.h"
#include "Annodel/items/flash/LoopbackFileServer.h"
#include "Annodel/items/flash/MovieTimeline.h"
#include "Annodel/items/flash/RuffleFlashControl.h"
#include "Annodel/items/flash/SwfHeader.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "EngineFixture.h"
#include "common/AnnodelIds.h"
#include "common/property/IFlashProperty.h"
#include "support/SwfWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <QHostAddress>
#include <QWebEngineView>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>

namespace {

using testsupport::SwfMovie;
using testsupport::WriteSwf;

// Lets the web engine work until `done` holds or the limit has passed in real time.
bool Until(const std::function<bool()>& done, int limitMs = 30000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool Near(QRgb seen, uint32_t wanted, int tolerance = 24)
{
    return std::abs(qRed(seen) - int(wanted >> 16 & 0xff)) <= tolerance &&
           std::abs(qGreen(seen) - int(wanted >> 8 & 0xff)) <= tolerance &&
           std::abs(qBlue(seen) - int(wanted & 0xff)) <= tolerance;
}

class FlashPlayerTest : public EngineFixture {
protected:
    FlashPlayerTest()
    {
        qputenv("LEDSUITE_RUFFLE_DIR", LEDSUITE_TEST_RUFFLE_DIR);
        RegisterTrace();
        m_screen.SetProperty(MakeScreen(0, 0, 320, 64));
        m_screen.CreatePlayerWindow();
        auto* programme = m_screen.CreateProgram(MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1));
        IProgramWndProperty* window = MakeWindow(0, 0, 100, 40);
        window->SetBackgroundColor(int(kWindowColourRef));
        m_window = static_cast<CVelmoraProgramWindowImpl*>(programme->CreateProgramWindow(window));
        m_window->ShowPlayerWindow();
        m_screen.Widget()->show();
    }

    // The pixels read are the X server's, as on a user's screen.
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "the movie is read from the screen of an X display (scripts/with_display.sh)";
    }

    std::wstring WriteMovie(const std::string& name, const QByteArray& bytes)
    {
        const std::string path = Folder() + name;
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QString::fromStdString(path).toStdWString();
    }

    CFlashProgram* Flash(int mode, int info, const std::wstring& path)
    {
        IProperty* item = MakeItem(PROPERTY_FLASH);
        auto* flash = dynamic_cast<IFlashProperty*>(item);
        flash->SetEndMode(mode);
        flash->SetEndInfo(info);
        flash->SetFilePath(path.c_str());
        return static_cast<CFlashProgram*>(static_cast<CProgram*>(m_window->CreateItem(item)));
    }

    flash::RuffleFlashControl* Ruffle(CFlashProgram* player)
    {
        return dynamic_cast<flash::RuffleFlashControl*>(player->Control());
    }

    // What the screen shows where the item's window is.
    QImage Shown()
    {
        QWidget* widget = m_window->Widget();
        const QRect where(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().copy(where);
    }

    // Waits until Ruffle plays the player's movie and the window shows it.
    bool ShowsMovie(CFlashProgram* player)
    {
        return Until([&] {
            auto* control = Ruffle(player);
            if (!control || !control->EngineStarted())
                return false;
            const QImage image = Shown();
            return Near(image.pixel(40, 20), m_movie.fill) && Near(image.pixel(5, 5), kWindowColour);
        });
    }

    // Whether every look at the screen for `ms` of real time finds the movie's shape:
    // no gap of the bare window while the movie is played again.
    bool KeepsShowingMovie(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (!Near(Shown().pixel(40, 20), m_movie.fill)) {
                ADD_FAILURE() << "the bare window at " << timer.elapsed() << " ms";
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // The left edge of the movie's rectangle in the middle row where the user sees
    // it; -1 while it is not there.
    int RectEdge()
    {
        const QImage image = Shown();
        for (int x = 0; x < image.width(); ++x)
            if (Near(image.pixel(x, 20), m_movie.fill))
                return x;
        return -1;
    }

    // The moving movie: the rectangle four pixels further right on each of its twenty
    // frames, ten a second.
    void Moving()
    {
        m_movie.frameRate = 10;
        m_movie.frames = 20;
        m_movie.shape = QRect(0, 10, 10, 20);
        m_movie.step = 4;
    }

    // Waits until the movie has been loaded again (a replay) and plays.
    bool Restarted(CFlashProgram* player)
    {
        return Until([&] { return Ruffle(player) && Ruffle(player)->EngineStarted(); });
    }

    int FlashErrorLines()
    {
        int lines = 0;
        for (const std::string& line : m_trace.Lines())
            lines += line.find("Flash movie not played") != std::string::npos;
        return lines;
    }

    static constexpr uint32_t kWindowColour = 0x3050b0;
    static constexpr uint32_t kWindowColourRef = 0xb05030;  // COLORREF: 0x00BBGGRR
    SwfMovie m_movie;
    CPlayerMgrControl m_screen;
    CVelmoraProgramWindowImpl* m_window;
};

// The movie's rectangle in its fill colour where the movie puts it, the window's
// background colour (given to the control) around it, the movie's own one nowhere.
TEST_F(FlashPlayerTest, MovieShowsItsShapeOnTheWindowsBackground)
{
    CFlashProgram* player = Flash(ITEM_END_BY_COUNT, 1, WriteMovie("m.swf", WriteSwf(m_movie)));
    ASSERT_TRUE(player->Play());
    EXPECT_EQ(player->GetStatus(), 1);
    ASSERT_TRUE(ShowsMovie(player)) << player->Control()->Error().toStdString();
    const QImage image = Shown();
    struct Spot {
        QPoint at;
        uint32_t colour;
    };
    const Spot spots[] = {
        {{22, 12}, m_movie.fill}, {{57, 27}, m_movie.fill}, {{40, 20}, m_movie.fill},   // inside the rectangle
        {{17, 20}, kWindowColour}, {{63, 20}, kWindowColour}, {{40, 7}, kWindowColour},  // just outside
        {{40, 33}, kWindowColour}, {{2, 2}, kWindowColour}, {{97, 37}, kWindowColour},
    };
    for (const Spot& spot : spots)
        EXPECT_TRUE(Near(image.pixel(spot.at), spot.colour))
            << spot.at.x() << "," << spot.at.y() << ": " << std::hex << image.pixel(spot.at);
    EXPECT_EQ(FlashErrorLines(), 0);
}

// From its play until the movie's first frame is in the window, the item's window is
// marked as waiting for it (so a picture of the screen taken meanwhile waits, bounded,
// for the movie), also while the web engine is still loading its page; the mark goes
// once the window's own picture holds the frame.
TEST_F(FlashPlayerTest, TheWindowWaitsForTheMoviesFirstFrameFromItsPlayUntilItIsShown)
{
    CFlashProgram* player = Flash(ITEM_END_BY_COUNT, 1, WriteMovie("m.swf", WriteSwf(m_movie)));
    const auto waiting = [this] {
        QList<QWidget*> widgets = m_window->Widget()->findChildren<QWidget*>();
        widgets.push_back(m_window->Widget());
        return std::any_of(widgets.begin(), widgets.end(), [](const QWidget* widget) {
            return widget->property(ITEM_FIRST_FRAME_PENDING_PROPERTY).toBool();
        });
    };
    EXPECT_FALSE(waiting());
    ASSERT_TRUE(player->Play());
    ASSERT_NE(Ruffle(player), nullptr);
    EXPECT_FALSE(Ruffle(player)->EngineStarted());
    EXPECT_TRUE(waiting()) << "no mark while the web engine loads its page";
    // As the player's picture of its screen is taken: the window's own rendering, at
    // once when the mark goes.
    ASSERT_TRUE(Until([&] { return !waiting(); })) << player->Control()->Error().toStdString();
    const QImage picture = m_window->Widget()->grab().toImage();
    EXPECT_TRUE(Near(picture.pixel(40, 20), m_movie.fill)) << "the mark went before the window had the movie's frame: "
                                                           << std::hex << picture.pixel(40, 20);
    EXPECT_TRUE(ShowsMovie(player)) << player->Control()->Error().toStdString();
}

// By count the movie is played again at its end, in the loaded movie: the screen
// never shows the bare window between the passes. A pass counts on the player's clock
// from the first frame that Ruffle draws, one frame's time after it began the movie,
// to the end of the last frame's time: two frames at two frames a second last one
// second, and the next pass goes on from where the engine's loop is.
TEST_F(FlashPlayerTest, ByCountPlaysTheMovieAgainUntilTheCount)
{
    CFlashProgram* player = Flash(ITEM_END_BY_COUNT, 3, WriteMovie("m.swf", WriteSwf(m_movie)));
    ASSERT_TRUE(player->Play());
    ASSERT_TRUE(ShowsMovie(player));
    EXPECT_EQ(player->Control()->TotalFrames(), 2);
    Run(500);
    EXPECT_EQ(player->Control()->CurrentFrame(), 0) << "the first frame is drawn half a second after the start";
    Run(900);
    EXPECT_EQ(player->Control()->CurrentFrame(), 1);
    EXPECT_EQ(player->Timer(1), 0) << "the last frame has not had its time";
    Run(200);
    EXPECT_EQ(player->Timer(1), 0) << "first pass over: played again";
    EXPECT_EQ(player->Control()->CurrentFrame(), 0);
    EXPECT_TRUE(KeepsShowingMovie(1500)) << "played again without a gap";
    Run(700);
    EXPECT_EQ(player->Timer(1), 0);
    Run(200);
    EXPECT_EQ(player->Timer(1), 0) << "second pass over, 0.1 s of it played on before";
    EXPECT_TRUE(KeepsShowingMovie(1500));
    Run(1000);
    EXPECT_EQ(player->Timer(1), 1) << "third pass over";
}

// By time the item ends when its play time is up, whatever the movie's length; a
// pause does not count. Stopped, the control goes; played again, the movie shows again.
TEST_F(FlashPlayerTest, ByTimeCountsOnlyPlayingTimeStopAndPlayAgain)
{
    m_movie.frames = 8;  // four seconds
    CFlashProgram* player = Flash(ITEM_END_BY_TIME, 3, WriteMovie("m.swf", WriteSwf(m_movie)));
    ASSERT_TRUE(player->Play());
    ASSERT_TRUE(ShowsMovie(player));
    Run(2000);
    EXPECT_EQ(player->Timer(1), 0);
    ASSERT_TRUE(player->Pause(true));
    EXPECT_EQ(player->GetStatus(), 2);
    EXPECT_FALSE(player->Control()->IsPlaying());
    Run(5000);
    EXPECT_EQ(player->Timer(1), 0) << "paused time does not count";
    EXPECT_EQ(player->Control()->CurrentFrame(), 3) << "1.5 s of frames after the first frame's half second";
    ASSERT_TRUE(player->Play());
    Run(900);
    EXPECT_EQ(player->Timer(1), 0);
    Run(200);
    EXPECT_EQ(player->Timer(1), 1) << "3.1 s played";

    ASSERT_TRUE(player->Stop(true));
    EXPECT_EQ(player->Control(), nullptr);
    EXPECT_EQ(player->GetStatus(), 0);
    EXPECT_EQ(player->Timer(1), 1);
    ASSERT_TRUE(Until([&] { return !Near(Shown().pixel(40, 20), m_movie.fill); })) << "the movie is gone";
    ASSERT_TRUE(player->Play());
    EXPECT_TRUE(ShowsMovie(player)) << "a new control plays the movie again";
    Run(1000);
    EXPECT_EQ(player->Timer(1), 0) << "the play time starts again";
}

// In a window of several items the window stops the movie when its turn ends and
// plays it again at its next turn: the player with its web view stays, hidden, and
// plays the loaded movie again, with no gap while it would be loaded; a releasing
// stop lets it go.
TEST_F(FlashPlayerTest, BetweenTurnsTheLoadedPlayerStaysAndPlaysTheMovieAgain)
{
    m_movie.frames = 8;  // four seconds, longer than the looks at the screen below take
    CFlashProgram* player = Flash(ITEM_END_BY_COUNT, 1, WriteMovie("m.swf", WriteSwf(m_movie)));
    ASSERT_TRUE(player->PreparePlay(false));
    ASSERT_TRUE(player->Play());
    ASSERT_TRUE(ShowsMovie(player)) << player->Control()->Error().toStdString();
    flash::IFlashControl* const control = player->Control();
    QWebEngineView* const view = Ruffle(player)->View();
    Run(4600);
    ASSERT_EQ(player->Timer(1), 1) << "the one pass is over";
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        ASSERT_TRUE(player->Stop(false)) << "the window goes to its next item";
        EXPECT_EQ(player->Control(), control) << "the loaded player stays";
        ASSERT_TRUE(Until([&] { return !Near(Shown().pixel(40, 20), m_movie.fill); })) << "hidden while another item plays";
        ASSERT_TRUE(player->Play()) << "the movie's next turn";
        EXPECT_EQ(player->Control(), control);
        EXPECT_EQ(Ruffle(player)->View(), view) << "in the same web view";
        ASSERT_TRUE(ShowsMovie(player));
        EXPECT_TRUE(KeepsShowingMovie(1500)) << "the loaded movie plays on, not loaded again";
        EXPECT_EQ(player->Timer(1), 0) << "a new pass";
        ASSERT_TRUE(Restarted(player));
        Run(4100);
        EXPECT_EQ(player->Timer(1), 1);
    }
    ASSERT_TRUE(player->Stop(true));
    EXPECT_EQ(player->Control(), nullptr) << "a releasing stop lets the player go";
}

// Paused, or held at its end, the movie keeps the frame it shows: Ruffle suspends it
// (its player has no pause()). Played again, it goes on from there. The rectangle moves
// four pixels to the right on each of its twenty frames, ten a second.
TEST_F(FlashPlayerTest, APausedOrEndedMovieHoldsItsFrame)
{
    Moving();
    const auto edge = [this] { return RectEdge(); };
    const struct {
        const char* name;
        std::function<void(CFlashProgram*)> hold;
    } cases[] = {
        {"paused", [](CFlashProgram* player) { ASSERT_TRUE(player->Pause(true)); }},
        {"at its end", [this](CFlashProgram* player) {
             Run(2100);  // the movie's two seconds on the player's clock
             EXPECT_EQ(player->Control()->CurrentFrame(), 20);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFlashProgram* player = Flash(ITEM_END_BY_TIME, 60, WriteMovie("moving.swf", WriteSwf(m_movie)));
        ASSERT_TRUE(player->Play());
        ASSERT_TRUE(Until([&] { return Ruffle(player) && Ruffle(player)->EngineStarted() && edge() >= 0; }))
            << player->Control()->Error().toStdString();
        const int first = edge();
        ASSERT_TRUE(Until([&] { return edge() >= 0 && edge() != first; })) << "the movie plays";

        c.hold(player);
        EXPECT_TRUE(Until([&] { return Ruffle(player)->EnginePaused(); }, 10000)) << "Ruffle says it holds the movie";
        // Frames drawn before the hold may still land, later on a loaded machine: the
        // picture has to come to rest (half a second, five frames, without a change)
        // before it is held against. A movie that runs on never comes to rest.
        int held = edge();
        bool rests = false;
        for (int tries = 0; tries < 20 && !rests; ++tries) {
            held = edge();
            rests = !Until([&] { return edge() != held; }, 500);
        }
        EXPECT_TRUE(rests) << "the movie never came to rest";
        EXPECT_GE(held, 0);
        EXPECT_FALSE(Until([&] { return edge() != held; }, 1500))
            << "held at " << held << ", then seen at " << edge() << ": the movie ran on";
        // The held frame is the movie's alone: its rectangle on the window's colour,
        // no play button or other overlay of Ruffle's over it.
        const QImage frame = Shown();
        int foreign = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                foreign += Near(frame.pixel(x, y), m_movie.fill) || Near(frame.pixel(x, y), kWindowColour) ? 0 : 1;
        EXPECT_LE(foreign, 8) << "pixels of neither the movie nor the window while held";

        ASSERT_TRUE(player->Play());
        ASSERT_TRUE(Until([&] { return !Ruffle(player)->EnginePaused(); }));
        EXPECT_TRUE(Until([&] { return edge() >= 0 && edge() != held; })) << "played again, it moves on";
        m_window->DestroyItem(player);
    }
    for (const std::string& line : m_trace.Lines())
        EXPECT_EQ(line.find("Uncaught"), std::string::npos) << "no call of the page failed: " << line;
}

// The item's last pass holds the movie on its last frame as that frame's time ends,
// before the player's next look at the item (here the player's clock stands still):
// the rectangle rests where the last frame puts it, and the item is over. A pass that
// is not the last runs on into the next one.
TEST_F(FlashPlayerTest, TheLastPassHoldsItsLastFrameOnTime)
{
    Moving();
    const int last = (m_movie.frames - 1) * m_movie.step;
    for (const int passes : {1, 2}) {
        SCOPED_TRACE(passes);
        CFlashProgram* player = Flash(ITEM_END_BY_COUNT, passes, WriteMovie("moving.swf", WriteSwf(m_movie)));
        ASSERT_TRUE(player->Play());
        ASSERT_TRUE(Until([&] { return Ruffle(player) && Ruffle(player)->EngineStarted() && RectEdge() >= 0; }))
            << player->Control()->Error().toStdString();
        ASSERT_TRUE(Until([&] { return RectEdge() >= last - 8; }, 10000)) << "the movie plays to its last frames";
        if (passes == 1) {
            EXPECT_TRUE(Until([&] { return Ruffle(player)->EnginePaused(); }, 5000)) << "held by itself";
            EXPECT_FALSE(Until([&] { return RectEdge() != last; }, 1000))
                << "held on the last frame, seen at " << RectEdge();
            EXPECT_EQ(player->Timer(1), 1) << "its one pass is over";
        } else {
            EXPECT_TRUE(Until([&] { return RectEdge() >= 0 && RectEdge() < last / 2; }, 5000)) << "runs on";
            EXPECT_FALSE(Ruffle(player)->EnginePaused());
            EXPECT_EQ(player->Timer(1), 0) << "the player's clock has not seen the pass end";
        }
        m_window->DestroyItem(player);
    }
}

// A movie that cannot be played does not start: the item ends at once and the
// trace says why; the window keeps its background.
TEST_F(FlashPlayerTest, MissingOrDamagedMovieEndsTheItemWithATrace)
{
    QByteArray cut = WriteSwf(m_movie);
    cut.truncate(12);
    QByteArray wrongLength = WriteSwf(m_movie);
    wrongLength[4] = char(0xff);
    const struct {
        const char* name;
        std::wstring path;
    } cases[] = {
        {"missing", QString::fromStdString(Folder() + "none.swf").toStdWString()},
        {"not a movie", WriteMovie("text.swf", "just some text, no movie")},
        {"cut short", WriteMovie("cut.swf", cut)},
        {"longer than the file says", WriteMovie("long.swf", wrongLength)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = FlashErrorLines();
        CFlashProgram* player = Flash(ITEM_END_BY_COUNT, 3, c.path);
        EXPECT_FALSE(player->Play());
        EXPECT_EQ(player->Control(), nullptr);
        EXPECT_EQ(player->GetStatus(), 0);
        EXPECT_EQ(player->Timer(1), 1);
        EXPECT_EQ(FlashErrorLines(), before + 1);
        m_window->DestroyItem(player);
    }
}

// Without Ruffle's files the item does not start either, with a trace that says so.
TEST_F(FlashPlayerTest, WithoutRuffleTheItemEndsWithATrace)
{
    QTemporaryDir empty;
    qputenv("LEDSUITE_RUFFLE_DIR", empty.path().toUtf8());
    CFlashProgram* player = Flash(ITEM_END_BY_TIME, 5, WriteMovie("m.swf", WriteSwf(m_movie)));
    EXPECT_FALSE(player->Play());
    EXPECT_EQ(player->Timer(1), 1);
    bool named = false;
    for (const std::string& line : m_trace.Lines())
        named = named || line.find("Ruffle is not installed") != std::string::npos;
    EXPECT_TRUE(named);
}

// An engine that never begins the movie (here a stand-in of Ruffle whose movies never
// load) holds the window no longer than twenty seconds of the player's clock after the
// play: the item is traced, let go and counted as ended.
TEST_F(FlashPlayerTest, AMovieTheEngineNeverBeginsEndsItsItemAfterTwentySeconds)
{
    QTemporaryDir stuck;
    QFile script(stuck.filePath("ruffle.js"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("window.RufflePlayer.newest = () => ({createPlayer: () => {\n"
                 "  const element = document.createElement('div');\n"
                 "  element.ruffle = () => ({load: () => new Promise(() => {}), suspend() {}, resume() {}});\n"
                 "  return element; }});\n");
    script.close();
    qputenv("LEDSUITE_RUFFLE_DIR", stuck.path().toUtf8());
    for (const int mode : {ITEM_END_BY_COUNT, ITEM_END_BY_TIME}) {
        SCOPED_TRACE(mode);
        CFlashProgram* player = Flash(mode, 60, WriteMovie("m.swf", WriteSwf(m_movie)));
        ASSERT_TRUE(player->Play());
        ASSERT_TRUE(Until([&] { return Ruffle(player) && !Ruffle(player)->View()->title().isEmpty(); })) << "the page loads";
        for (int poll = 0; poll < 40; ++poll) {  // twenty seconds of polls
            Run(500);
            ASSERT_NE(player->Timer(1), 1) << "ended after " << (poll + 1) * 500 << " ms";
        }
        EXPECT_FALSE(Ruffle(player)->EngineStarted());
        Run(500);
        EXPECT_EQ(player->Timer(1), 1) << "not begun twenty seconds after its play";
        EXPECT_EQ(player->Control(), nullptr) << "let go";
        m_window->DestroyItem(player);
    }
    int lines = 0;
    for (const std::string& line : m_trace.Lines())
        lines += line.find("Flash movie not begun 20 s after its play") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 2);
}

// The parts without a web view.

TEST(FlashParts, HeaderGivesRateAndCountOfPlainAndCompressedMovies)
{
    for (const bool compressed : {false, true}) {
        SwfMovie movie;
        movie.frameRate = 12.5;
        movie.frames = 300;
        movie.compressed = compressed;
        const auto header = flash::ReadSwfHeader(WriteSwf(movie));
        ASSERT_TRUE(header) << compressed;
        EXPECT_EQ(header->compression, compressed ? 'C' : 'F');
        EXPECT_EQ(header->version, 10);
        EXPECT_DOUBLE_EQ(header->frameRate, 12.5);
        EXPECT_EQ(header->frameCount, 300);
    }
    for (const QByteArray& bad : {QByteArray(), QByteArray("FWS"), QByteArray("GIF89a....."),
                                  QByteArray("CWS\x0a\x40\x00\x00\x00garbage", 15)})
        EXPECT_FALSE(flash::ReadSwfHeader(bad)) << bad.toStdString();
}

TEST(FlashParts, TimelineCountsPlayedFramesHoldsAndStartsOverAtItsEnd)
{
    flash::MovieTimeline timeline;
    timeline.SetMovie(4, 8);  // two seconds
    EXPECT_FALSE(timeline.Run(1000));
    EXPECT_EQ(timeline.CurrentFrame(1999), 3);
    timeline.Hold(2000);
    EXPECT_EQ(timeline.CurrentFrame(9000), 4) << "held time does not count";
    EXPECT_FALSE(timeline.Run(9000));
    EXPECT_FALSE(timeline.AtEnd(9999));
    EXPECT_TRUE(timeline.AtEnd(10000));
    EXPECT_EQ(timeline.CurrentFrame(20000), 8) << "stays on its last frame";
    timeline.Hold(20000);
    EXPECT_TRUE(timeline.Run(30000)) << "starts over";
    EXPECT_EQ(timeline.CurrentFrame(30250), 1);
    // Looping, or with an unknown frame count, a movie never ends.
    timeline.SetLoop(true);
    EXPECT_FALSE(timeline.AtEnd(90000));
    EXPECT_EQ(timeline.CurrentFrame(30000 + 2500), 2);
    timeline.SetLoop(false);
    timeline.SetMovie(4, 0);
    EXPECT_FALSE(timeline.AtEnd(90000));
    EXPECT_EQ(timeline.TotalFrames(), -1);
    // A timer that wrapped round counts on.
    flash::MovieTimeline wrapped;
    wrapped.SetMovie(10, 100);
    wrapped.Run(0xffffff00u);
    EXPECT_EQ(wrapped.CurrentFrame(0x00000100u), 5);
}

// A freshly loaded movie's first frame has its time one frame's time after the start;
// a movie started over after its end keeps what it played beyond its end (the engine
// has looped on until it was held), within one pass.
TEST(FlashParts, TimelineLeadInAndTheLoopBeyondItsEnd)
{
    flash::MovieTimeline timeline;
    timeline.SetMovie(1, 2);
    EXPECT_EQ(timeline.FrameMs(), 1000);
    timeline.Start(5000, timeline.FrameMs());
    EXPECT_EQ(timeline.CurrentFrame(5999), 0);
    EXPECT_EQ(timeline.CurrentFrame(6999), 0) << "the first frame shows from 6000";
    EXPECT_EQ(timeline.CurrentFrame(7000), 1);
    EXPECT_FALSE(timeline.AtEnd(7999)) << "the last frame shows its whole second";
    EXPECT_TRUE(timeline.AtEnd(8000));
    const struct {
        uint32_t heldAt;
        int frameAtRun;  // 10 ms after the run
        bool endsAt;     // at the run + 1900 ms
    } cases[] = {
        {8000, 0, false},  // held at its end
        {8100, 0, true},   // held 0.1 s into the next pass
        {9100, 1, true},   // 1.1 s into it
        {12100, 0, true},  // two loops and 0.1 s on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heldAt);
        flash::MovieTimeline again;
        again.SetMovie(1, 2);
        again.Start(5000, 1000);
        again.Hold(c.heldAt);
        EXPECT_TRUE(again.Run(20000)) << "starts over";
        EXPECT_EQ(again.CurrentFrame(20010), c.frameAtRun);
        EXPECT_EQ(again.AtEnd(21900), c.endsAt);
    }
    flash::MovieTimeline unknown;
    unknown.Start(0, unknown.FrameMs());
    EXPECT_EQ(unknown.FrameMs(), 0) << "no rate, no lead-in";
    EXPECT_FALSE(unknown.AtEnd(100000));
}

// The server answers its own files under its token only, on the loopback address.
TEST(FlashParts, LoopbackServerServesOnlyItsFilesUnderItsToken)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("a.js"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("let a = 1;");
    file.close();
    flash::LoopbackFileServer server;
    ASSERT_TRUE(server.IsListening());
    const QUrl url(server.AddFile("a.js", file.fileName()));
    server.AddData("page.html", "<p>hi</p>", "text/html");
    EXPECT_EQ(url.host(), "127.0.0.1");
    const auto ask = [&](const QByteArray& request) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(url.port()));
        QByteArray answer;
        if (!Until([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000))
            return answer;
        socket.write(request);
        Until([&] {
            answer += socket.readAll();
            return socket.state() == QAbstractSocket::UnconnectedState;
        }, 5000);
        return answer + socket.readAll();
    };
    const QByteArray path = url.path().toUtf8();
    const QByteArray token = path.left(path.lastIndexOf('/') + 1);
    const QByteArray good = ask("GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_TRUE(good.startsWith("HTTP/1.1 200 OK")) << good.toStdString();
    EXPECT_TRUE(good.contains("Content-Type: text/javascript"));
    EXPECT_TRUE(good.endsWith("let a = 1;"));
    EXPECT_TRUE(ask("GET " + token + "page.html HTTP/1.1\r\n\r\n").endsWith("<p>hi</p>"));
    const QByteArray refused[] = {
        "GET /a.js HTTP/1.1\r\n\r\n",                                     // no token
        "GET /0123456789abcdef0123456789abcdef/a.js HTTP/1.1\r\n\r\n",   // another token
        "GET " + token + "../a.js HTTP/1.1\r\n\r\n",
        "GET " + token + "b.js HTTP/1.1\r\n\r\n",                         // not given
        "POST " + path + " HTTP/1.1\r\n\r\n",
        "GET " + path + "\r\n\r\n",                                       // no protocol
    };
    for (const QByteArray& request : refused)
        EXPECT_TRUE(ask(request).startsWith("HTTP/1.1 404")) << request.toStdString();
    EXPECT_EQ(server.Refused(), int(std::size(refused)));
}

}  // namespace
