// The item players on the simulated clock: end rules by count and by time with
// pauses, missing engines and services.

#include "Annodel/items/LineTXTProgram.h"
#include "Annodel/items/OfficeProgram.h"
#include "Annodel/items/PictureProgram.h"
#include "Annodel/items/ServiceProgram.h"
#include "Annodel/items/VideoInputProgram.h"
#include "Annodel/renderers/FramePool.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "EngineFixture.h"
#include "common/AnnodelIds.h"
#include "common/gui/ChangedRect.h"
#include "support/Eventually.h"
#include "common/content/IMediaPlayerInterface.h"
#include "common/content/ISlideShowPlayInterface.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IOfficeProperty.h"
#include "common/property/IPictureProperty.h"
#include "common/property/IProgramProperty.h"
#include "common/property/ITextProperty.h"
#include "common/property/IVideoInputProperty.h"

#include <QCoreApplication>
#include <QScreen>

#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// Records the calls of the office player; the slide show runs until `running` is cleared.
class FakeSlideShow final : public ISlideShowPlayInterface {
public:
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Open(IProperty*) override { return 0; }
    int RemovePresentation(IProperty*) override { return -1; }
    int ClearPresentations() override { return 0; }
    int PreparePresentations() override { return -1; }
    int Play(IProperty*) override
    {
        calls.push_back("play");
        running = true;
        state = 1;
        return 0;
    }
    // Starts the show again by setting `running`, so a test has to clear that flag once for each
    // pass it wants to end.
    int RePlay(IProperty*) override
    {
        calls.push_back("replay");
        running = true;
        return 0;
    }
    // Changes the state but leaves `running` set: a paused show is not a finished one.
    int Pause(IProperty*, bool keepVisible) override
    {
        calls.push_back(keepVisible ? "pause visible" : "pause hidden");
        state = 2;
        return 0;
    }
    int GetState(IProperty*) override { return state; }
    bool IsPlaying(IProperty*) override { return running; }
    int Stop(IProperty*) override
    {
        calls.push_back("stop");
        state = 0;
        return 0;
    }
    int ClosePresentation(IProperty*) override { return -1; }
    int CloseAllPresentations() override { return 0; }
    int UpdatePlayRegion(IProperty*) override
    {
        calls.push_back("fit");
        return 0;
    }
    void SetTaskIconHidden(IProperty*, bool) override {}
    // The calls in the order they came; a test compares the whole list, so a surplus or missing
    // call fails it too.
    std::vector<std::string> calls;
    // Answers IsPlaying and is kept apart from `state`, so a test can let the show run out without
    // a Stop.
    bool running = false;
    int state = 0;
};

// A media player for video inputs whose source is a media player.
class FakeMediaPlayer final : public IMediaPlayerInterface {
public:
    // Counts itself in the caller's counter, which has to outlive the object because Release
    // writes to it again.
    explicit FakeMediaPlayer(int* live) : m_live(live) { ++*m_live; }
    int GetStatus() override { return 0; }
    // The object lives on the heap and deletes itself here, so its pointer must not be used after
    // this call.
    int Release() override
    {
        --*m_live;
        delete this;
        return 0;
    }
    // Succeeds only with both an item and a window, and the result decides what Play, Pause,
    // RePlay and GetPlayState answer afterwards.
    bool Open(IProperty* item, HWND window) override { return m_open = item && window; }
    bool IsOpen() override { return m_open; }
    int Reserved4() override { return 0; }
    void FitPicture() override {}
    bool Play() override { return m_open; }
    // A plain stop leaves the source open, so it can be played again; only a releasing stop closes
    // it.
    bool Stop(bool release) override
    {
        if (release)
            m_open = false;
        return true;
    }
    bool Pause(bool) override { return m_open; }
    bool RePlay() override { return m_open; }
    int GetPlayState() override { return m_open ? 1 : 0; }
    void SetVolume(int volume) override { lastVolume = volume; }
    int Reserved12() override { return 0; }
    void Repaint() override {}
    bool GetPosition(int64_t* position) override
    {
        *position = 0;
        return true;
    }
    bool GetVideoSize(int*, int*) override { return false; }
    int lastVolume = 0;

private:
    int* m_live;
    bool m_open = false;
};

// Gives each test a screen with one programme and one shown window of 100 x 40, in which it
// creates the item player under test. Time passes only where a test calls Run.
class ItemPlayerTest : public EngineFixture {
protected:
    // The order follows the ownership: the screen needs its property before its player window, and
    // the programme and its window are created from the screen.
    ItemPlayerTest()
    {
        m_screen.SetProperty(MakeScreen(0, 0, 320, 64));
        m_screen.CreatePlayerWindow();
        auto* programme = m_screen.CreateProgram(MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1));
        m_window = static_cast<CVelmoraProgramWindowImpl*>(programme->CreateProgramWindow(MakeWindow(0, 0, 100, 40)));
        m_window->ShowPlayerWindow();
    }

    // Both casts are unchecked, so T has to be the player class that the window creates for this
    // kind of item.
    template <typename T>
    T* Create(IProperty* item)
    {
        return static_cast<T*>(static_cast<CProgram*>(m_window->CreateItem(item)));
    }

    // The stay time is in tenths of a second, so one pass of this picture takes 1000 ms; the
    // tests' Run values build on that.
    IProperty* Picture(int mode, int info)
    {
        IProperty* item = MakeItem(PROPERTY_PICTURE, mode, info);
        auto* picture = dynamic_cast<IPictureProperty*>(item);
        picture->SetFilePath(MakePicture("p.png", 50, 20).c_str());
        picture->SetStayTime(10);
        return item;
    }

    // A single-line text item of `text` at `speed` (0: the item's default).
    IProperty* LineText(int mode, int info, const std::string& text, int speed = 0)
    {
        IProperty* item = MakeItem(PROPERTY_LINE_TEXT, mode, info);
        auto* line = dynamic_cast<ILineTXTProperty*>(item);
        line->SetFilePath(MakeTextFile("line.txt", text).c_str());
        if (speed)
            line->SetSpeed(speed);
        return item;
    }

    // An office item of the document type with its end rule.
    IProperty* Office(int documentType, int mode, int info)
    {
        IProperty* item = MakeItem(PROPERTY_OFFICE);
        dynamic_cast<COfficePropertyImpl*>(item)->SetDocumentType(documentType);
        dynamic_cast<IOfficeProperty*>(item)->SetEndMode(mode);
        dynamic_cast<IOfficeProperty*>(item)->SetEndInfo(info);
        return item;
    }

    CPlayerMgrControl m_screen;
    // Belongs to the programme created from m_screen; the tests use it but do not delete it.
    CVelmoraProgramWindowImpl* m_window;
};

}  // namespace

TEST_F(ItemPlayerTest, PictureByCountReplaysUntilTheCount)
{
    struct Case {
        int count;
        std::vector<int> results;  // Timer(1) after each second
    };
    // One pass ends the item after the first second. With three, the first two seconds each end in
    // a replay (-1) and the third in the end (1).
    const Case cases[] = {{1, {1}}, {3, {-1, -1, 1}}};
    for (const Case& c : cases) {
        auto* player = Create<CPictureProgram>(Picture(ITEM_END_BY_COUNT, c.count));
        ASSERT_TRUE(player->Play());
        EXPECT_EQ(player->GetStatus(), 1);
        // Timer(1) answers -1 while the item goes on and 1 once it has ended.
        EXPECT_EQ(player->Timer(1), -1);  // the page is still shown
        std::vector<int> results;
        for (size_t i = 0; i < c.results.size(); ++i) {
            // Timer has to follow each second, because it is the poll that notices the ended page
            // and starts it again; one long Run would count as a single pass.
            Run(1000);
            results.push_back(player->Timer(1));
        }
        EXPECT_EQ(results, c.results) << c.count;
        // Lets pending events reach the widget before its frames are counted.
        QCoreApplication::processEvents();
        EXPECT_GE(m_window->Widget()->FrameCount(), 1);
        // The next case then starts with no other player left in the window.
        m_window->DestroyItem(player);
    }
}

TEST_F(ItemPlayerTest, PictureByTimeDoesNotCountPauses)
{
    auto* player = Create<CPictureProgram>(Picture(ITEM_END_BY_TIME, 5));
    ASSERT_TRUE(player->Play());
    Run(3000);
    EXPECT_EQ(player->Timer(1), -1);  // the one-second page has been replayed
    ASSERT_TRUE(player->Pause(false));
    // The pause is twice as long as the whole play time, so counting it would end the item at the
    // next poll.
    Run(10000);
    EXPECT_EQ(player->Timer(1), -1);
    ASSERT_TRUE(player->Play());
    // 3000 ms before the pause and 1900 ms after it make 4900 ms, just short of the 5 seconds.
    Run(1900);
    EXPECT_EQ(player->Timer(1), -1);  // at most 4900 ms shown
    // The play-time thread looks at the pause in 100 ms steps, so the resume is
    // counted from the end of its current step.
    Run(300);
    // Now 5200 ms have run since the starts, which leaves 200 ms for the late resume, more than
    // one 100 ms step.
    EXPECT_EQ(player->Timer(1), 1);
}

TEST_F(ItemPlayerTest, PictureByTimeResumesWhenThePageEndedAtThePause)
{
    auto* player = Create<CPictureProgram>(Picture(ITEM_END_BY_TIME, 2));
    ASSERT_TRUE(player->Play());
    Run(1000);  // the one-second page ends
    ASSERT_TRUE(player->Pause(false));
    // The ended page is replayed while the item is paused: the renderer plays again.
    EXPECT_EQ(player->Timer(1), -1);
    // Longer than the 2 seconds of play time, so the item would end here if the replay of its page
    // had also restarted its clock.
    Run(5000);
    EXPECT_EQ(player->Timer(1), -1);
    ASSERT_TRUE(player->Play());
    // 1000 ms before the pause and 1300 ms after it pass the 2 seconds, with 300 ms to spare for
    // the thread's steps.
    Run(1300);
    EXPECT_EQ(player->Timer(1), 1);  // the resume lifted the pause of the play time
}

TEST_F(ItemPlayerTest, OtherEndModesAndPhases)
{
    // Mode 2 is neither by count nor by time. The value 1 would have ended the item after one page
    // under a count, yet three seconds later it still goes on.
    auto* player = Create<CPictureProgram>(Picture(2, 1));
    ASSERT_TRUE(player->Play());
    Run(3000);
    EXPECT_EQ(player->Timer(1), -1);
    // The other phases answer -1 as well, so they do not end the item.
    EXPECT_EQ(player->Timer(0), -1);
    EXPECT_EQ(player->Timer(3), -1);
    EXPECT_EQ(player->Reserved8(0, 0), -1);
}

TEST_F(ItemPlayerTest, MissingPictureIsSkipped)
{
    IProperty* item = MakeItem(PROPERTY_PICTURE, ITEM_END_BY_COUNT, 1);
    dynamic_cast<IPictureProperty*>(item)->SetFilePath(L"/no/such/picture.png");
    auto* player = Create<CPictureProgram>(item);
    EXPECT_FALSE(player->Play());
    // Nothing was shown, but the item reports its end, so a window polling it is not held up by a
    // missing file.
    EXPECT_EQ(player->Timer(1), 1);
}

TEST_F(ItemPlayerTest, TextPagesComeFromTheConversionService)
{
    RegisterTextToImage(2);
    IProperty* item = MakeItem(PROPERTY_TEXT, ITEM_END_BY_COUNT, 1);
    auto* text = dynamic_cast<ITextProperty*>(item);
    text->SetFilePath(MakeTextFile("t.txt", "two pages").c_str());
    text->SetStayTime(10);
    auto* player = Create<CTextProgram>(item);
    // The conversion happens in the preparation, before Play, as the call count shows.
    EXPECT_TRUE(player->PreparePlay(true));
    EXPECT_EQ(m_textToImage->calls, 1);
    ASSERT_TRUE(player->Play());
    // Each page stays for one second (10 tenths). The end of the first page is not the end of the
    // pass, so the count of 1 is used up only after 2000 ms.
    Run(1000);
    EXPECT_EQ(player->Timer(1), -1);  // the second page is shown
    Run(1000);
    EXPECT_EQ(player->Timer(1), 1);
    QCoreApplication::processEvents();
    // Two pages, then the transparent item's window is cleared at the end of the show.
    EXPECT_TRUE(text->GetBkTransparent());
    EXPECT_EQ(m_window->Widget()->FrameCount(), 3);
    EXPECT_TRUE(m_window->Widget()->CurrentFrame().isNull());
    // The package is kept: a second preparation converts nothing.
    player->Stop(true);
    EXPECT_TRUE(player->PreparePlay(true));
    EXPECT_EQ(m_textToImage->calls, 1);
}

TEST_F(ItemPlayerTest, TextWithoutServiceShowsNothing)
{
    IProperty* item = MakeItem(PROPERTY_TEXT, ITEM_END_BY_COUNT, 1);
    dynamic_cast<ITextProperty*>(item)->SetFilePath(MakeTextFile("t.txt", "text").c_str());
    auto* player = Create<CTextProgram>(item);
    // The preparation succeeds without the service; the lack of pages shows only when Play is
    // called.
    EXPECT_TRUE(player->PreparePlay(true));
    EXPECT_FALSE(player->Play());
    EXPECT_EQ(player->Timer(1), 1);
}

TEST_F(ItemPlayerTest, PresentationWithoutSlideShowService)
{
    IProperty* item = MakeItem(PROPERTY_OFFICE);
    dynamic_cast<COfficePropertyImpl*>(item)->SetDocumentType(OFFICE_POWERPOINT);
    auto* player = Create<COfficeProgram>(item);
    EXPECT_FALSE(player->HasRenderer());
    // Unlike a text, a presentation without its service already fails in the preparation, as it
    // has no renderer to fall back on.
    EXPECT_FALSE(player->PreparePlay(true));
    EXPECT_FALSE(player->Play());
    EXPECT_EQ(player->Timer(1), 1);
}

TEST_F(ItemPlayerTest, PresentationThroughTheSlideShowService)
{
    // Lives on the stack while the player keeps using it, so the player has to be destroyed before
    // this test returns.
    FakeSlideShow slides;
    ServicePlugin plugin(CLSID_SLIDE_SHOW_PLAY, IID_SLIDE_SHOW_PLAY,
                             [&] { return static_cast<IBaseInterface*>(&slides); });
    m_host.Register(&plugin);
    auto* player = Create<COfficeProgram>(Office(OFFICE_POWERPOINT, ITEM_END_BY_COUNT, 2));
    ASSERT_TRUE(player->HasSlideShow());
    EXPECT_FALSE(player->HasRenderer());
    ASSERT_TRUE(player->PreparePlay(true));
    ASSERT_TRUE(player->Play());
    EXPECT_EQ(player->GetStatus(), 1);
    EXPECT_EQ(player->Timer(1), -1);  // the slide show runs
    // Plays the part of a show that has reached its end; the next Timer sees it through IsPlaying.
    slides.running = false;
    EXPECT_EQ(player->Timer(1), -1);  // first pass over: replayed
    // The replay has set the flag again, so it is cleared a second time to end the second and last
    // pass.
    slides.running = false;
    EXPECT_EQ(player->Timer(1), 1);
    EXPECT_TRUE(player->Pause(false));
    player->UpdatePlayRegion();
    EXPECT_TRUE(player->Stop(false));
    // A count of 2 gives one play and one replay. The end of the second pass makes no call of its
    // own: the stop in the list comes from the test.
    EXPECT_EQ(slides.calls, (std::vector<std::string>{"play", "replay", "pause hidden", "fit", "stop"}));
    // The player goes first, while the service it uses is still registered and alive.
    m_window->DestroyItem(player);
    m_host.Unregister(CLSID_SLIDE_SHOW_PLAY);
}

TEST_F(ItemPlayerTest, VideoInputFromTheMediaPlayerBuildsNoCaptureGraph)
{
    // Declared before the plug-in, whose players count themselves in it when they are created and
    // released.
    int live = 0;
    // Each request makes a new player that its user gives back through Release. The cast goes by
    // way of IMediaPlayerInterface, so the pointer handed out is that of its base interface.
    ServicePlugin plugin(CLSID_MEDIA_PLAYER, IID_MEDIA_PLAYER, [&] {
        return static_cast<IBaseInterface*>(static_cast<IMediaPlayerInterface*>(new FakeMediaPlayer(&live)));
    });
    m_host.Register(&plugin);
    IProperty* item = MakeItem(PROPERTY_VIDEO_INPUT);
    auto* input = dynamic_cast<IVideoInputProperty*>(item);
    // With this value the input takes its picture from the media player service, so no capture
    // graph is expected below.
    input->SetCaptureValueN(1);
    input->SetEndMode(ITEM_END_BY_TIME);
    input->SetEndInfo(1);
    auto* player = Create<CVideoInputProgram>(item);
    ASSERT_TRUE(player->PreparePlay(true));
    EXPECT_TRUE(player->UsesMediaPlayer());
    EXPECT_FALSE(player->Capture().HasGraph());
    // The volume is sent between the preparation and Play, so the notice also has to be handled by
    // a player that is open but not yet playing.
    m_window->OnNotify(NOTIFY_PLAYER_VOLUME, 100, 0);
    ASSERT_TRUE(player->Play());
    // After exactly 1000 ms the one second is not yet exceeded; the 40 ms that follow take it over
    // the limit.
    Run(1000, 20);
    EXPECT_EQ(player->Timer(1), -1);
    Run(40, 20);
    EXPECT_EQ(player->Timer(1), 1);
    EXPECT_TRUE(player->Stop(true));
    EXPECT_EQ(live, 0);  // a releasing stop gives the media player back
    m_host.Unregister(CLSID_MEDIA_PLAYER);
}

TEST_F(ItemPlayerTest, DocumentWithoutConversionServiceIsSkipped)
{
    auto* player = Create<COfficeProgram>(Office(OFFICE_WORD, ITEM_END_BY_COUNT, 1));
    EXPECT_TRUE(player->HasRenderer());
    EXPECT_TRUE(player->PreparePlay(true));
    // Documents go the way of texts: they have a renderer and can be prepared, and the missing
    // pages make Play fail.
    EXPECT_FALSE(player->Play());
    EXPECT_EQ(player->Timer(1), 1);
}

TEST_F(ItemPlayerTest, LineTextCountsPasses)
{
    auto* player = Create<CLineTXTProgram>(LineText(ITEM_END_BY_COUNT, 2, "A single line that scrolls", 40));
    ASSERT_TRUE(player->PreparePlay(true));
    ASSERT_TRUE(player->Play());
    CTXTPlay* scroller = player->Scroller();
    const uint32_t delay = uint32_t(scroller->DelayMs());
    // A pass takes the line from the right edge until its strip has left on the left, 100 pixels
    // plus the strip's width, divided by the step and rounded up. A strip of 201 pixels at a step
    // of 3 gives 300 / 3 + 1 = 101 frames.
    const int frames = (100 + scroller->StripWidth() - 1) / scroller->Step() + 1;
    // Half a pass, so the line is still crossing the window.
    Run(uint32_t(frames) * delay / 2, delay);
    EXPECT_FALSE(scroller->PassFinished());
    EXPECT_EQ(player->Timer(1), -1);
    // One and a half passes in all. The pass stays finished until Timer looks, because it is Timer
    // that starts the next one.
    Run(uint32_t(frames) * delay, delay);
    EXPECT_TRUE(scroller->PassFinished());
    EXPECT_EQ(player->Timer(1), -1);  // the first pass: replayed
    // A full pass counted from the replay, with two steps to spare.
    Run(uint32_t(frames) * delay + 2 * delay, delay);
    EXPECT_EQ(player->Timer(1), 1);
    QCoreApplication::processEvents();
    EXPECT_GE(m_window->Widget()->FrameCount(), 2 * frames - 2);
}

// A scrolling line draws every step into one of a few reused buffers: no frame is
// made per step on the drawing thread for the window's thread to free.
TEST_F(ItemPlayerTest, LineTextReusesItsFrames)
{
    auto* player = Create<CLineTXTProgram>(LineText(ITEM_END_BY_COUNT, 1, "A single line that scrolls", 40));
    ASSERT_TRUE(player->PreparePlay(true));
    ASSERT_TRUE(player->Play());
    CTXTPlay* scroller = player->Scroller();
    const uint32_t delay = uint32_t(scroller->DelayMs());
    // The upper half of a QImage cache key is the serial number of its pixel data; the lower half
    // changes with each write. The shift therefore counts buffers, not the pictures drawn into
    // them.
    std::set<qint64> buffers;
    for (int step = 0; step < 40; ++step) {
        // One step of the clock for one step of the line, so the widget is looked at after each
        // drawn frame.
        Run(delay, delay);
        const QImage& frame = m_window->Widget()->CurrentFrame();
        if (!frame.isNull())
            buffers.insert(frame.cacheKey() >> 32);
    }
    // Without enough frames shown, the small number of buffers below would prove nothing.
    EXPECT_GE(m_window->Widget()->FrameCount(), 30);
    EXPECT_LE(buffers.size(), 2 * FramePool::kFrames);
    player->Stop(true);
}

// A scrolling line's step repaints only where its strip was or is now: every change
// between two steps lies there, for a line entering, crossing and leaving the frame
// and steps of several sizes, on a see-through and an opaque background; and what
// the window shows after each of many steps is what a whole repaint of its frame
// shows.
TEST_F(ItemPlayerTest, LineTextStepsRepaintWhereTheStripMoved)
{
    for (const bool transparent : {true, false}) {
        IProperty* item = LineText(ITEM_END_BY_COUNT, 1, "Scrolls: gj|", 40);
        dynamic_cast<ILineTXTProperty*>(item)->SetBkTransparent(transparent);
        dynamic_cast<ILineTXTProperty*>(item)->SetBkColor(0x00205080);
        auto* player = Create<CLineTXTProgram>(item);
        ASSERT_TRUE(player->PreparePlay(true));
        CTXTPlay* scroller = player->Scroller();
        const int width = scroller->FrameSize().width(), strip = scroller->StripWidth();
        ASSERT_GT(strip, 20);
        QImage before, after;
        int changedSteps = 0;
        // Pairs of left edges of the strip, before and after a step: entering on the right,
        // crossing, its end coming into view, and leaving on the left. The last two pairs lie
        // wholly outside the frame and change nothing.
        for (const auto& [from, to] : std::vector<std::pair<int, int>>{
                 {width, width - 1}, {width - 3, width - 9}, {40, 39}, {0, -1}, {-5, -30}, {width - strip, width - strip - 4},
                 {-strip + 5, -strip + 1}, {-strip + 1, -strip}, {-strip - 3, -strip - 4}, {2 * width, width + 10}}) {
            scroller->ComposeFrame(from, before);
            // A deep copy, so that composing the second frame cannot write into the pixels of the
            // first.
            before = before.copy();
            scroller->ComposeFrame(to, after);
            const QRect changed = content::ChangedRect(before, after);
            const QRect hinted = scroller->StepChange(from, to);
            // The intersection equals the changed area only if the hint covers all of it. A hint
            // may be larger, but a smaller one would leave old pixels on the screen.
            EXPECT_EQ(changed & hinted, changed) << (transparent ? "see-through" : "opaque") << ", " << from << " to " << to;
            EXPECT_LE(hinted.height(), scroller->FrameSize().height() - 2) << "only the rows the text draws on";
            changedSteps += !changed.isEmpty();
        }
        // An empty change fits into any hint, so this makes sure that real changes were compared.
        // At most eight of the ten moves can change the frame.
        EXPECT_GE(changedSteps, 7);

        // A see-through (or opaque) window shown on the screen, handed the steps as the
        // drawing thread hands them, one pixel and then three at a time.
        ProgramWindowWidget window;
        window.resize(scroller->FrameSize());
        window.SetBackground(QColor(0, 90, 0));
        window.SetLayered(transparent);
        window.show();
        // Reading the window from the screen needs it to be shown there first.
        ASSERT_TRUE(testsupport::EventuallyWithEvents([&window] { return window.isVisible(); }));
        QImage frame;
        int x = width, shownX = x;
        scroller->ComposeFrame(x, frame);
        window.SetFrame(frame.copy(), true);
        for (int step = 0; step < 60; ++step) {
            x -= step < 30 ? 1 : 3;
            scroller->ComposeFrame(x, frame);
            // The hint runs from the position last handed to the window, so it covers both the old
            // strip, which has to be wiped, and the new one.
            window.SetFrame(frame.copy(), scroller->StepChange(shownX, x));
            shownX = x;
            // A repaint is itself an event and can post others, so several rounds run before the
            // screen is read.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            // What the partial repaints have left on the screen, while grab() below draws the
            // whole widget afresh. Any spot a hint missed differs between the two.
            const QImage onScreen =
                window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(onScreen.size(), whole.size());
            ASSERT_EQ(onScreen, whole) << (transparent ? "see-through" : "opaque") << ", step " << step;
        }
        player->Stop(true);
    }
}

TEST_F(ItemPlayerTest, LineTextByTime)
{
    auto* player = Create<CLineTXTProgram>(LineText(ITEM_END_BY_TIME, 1, "Scrolls for one second", 400));
    ASSERT_TRUE(player->PreparePlay(true));
    ASSERT_TRUE(player->Play());
    // The limit is passed only beyond 1000 ms, whatever number of passes this fast line has made
    // by then.
    Run(1000, 20);
    EXPECT_EQ(player->Timer(1), -1);
    Run(40, 20);
    EXPECT_EQ(player->Timer(1), 1);
}

// A line far too long for one strip is cut where the strip reaches its size limit
// (a strip of the whole text would take gigabytes); it still scrolls.
TEST_F(ItemPlayerTest, LineTextTooLongForOneStripIsCut)
{
    auto* player = Create<CLineTXTProgram>(LineText(ITEM_END_BY_COUNT, 1, std::string(400000, 'W')));
    ASSERT_TRUE(player->PreparePlay(true));
    CTXTPlay* scroller = player->Scroller();
    ASSERT_TRUE(scroller->IsPrepared());
    // Four bytes for each pixel of the strip, worked out in 64 bits.
    const long long stripBytes = 4LL * scroller->StripWidth() * scroller->FrameSize().height();
    EXPECT_LE(stripBytes, CTXTPlay::kMostStripBytes);
    // An upper bound alone would also accept a strip cut far too early.
    EXPECT_GT(stripBytes, CTXTPlay::kMostStripBytes / 2) << "only the end that does not fit is left out";
    EXPECT_TRUE(player->Play());
}

// Bytes this process has read from files so far.
long long BytesReadSoFar()
{
    // The rchar entry counts what read calls have returned, also from the page cache, so a file
    // written just before is still counted. It covers the whole process.
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    // Reached if the file or the entry is not there; the caller checks for it before it relies on
    // a difference.
    return -1;
}

// A gigabyte of text is read only as far as the strip can show it: every character
// it shows takes a pixel at least and four bytes at most.
TEST_F(ItemPlayerTest, AHugeTextFileIsReadOnlyAsFarAsItsLineCanShow)
{
    // Loading fonts reads files too, and the counter cannot tell them apart, so a first line gets
    // that done before the measurement.
    auto* warm = Create<CLineTXTProgram>(LineText(ITEM_END_BY_COUNT, 1, "Fonts are loaded first"));
    ASSERT_TRUE(warm->PreparePlay(true));
    // Only the first 8 MiB are written. truncate then extends the file to 1 GiB with zero bytes,
    // without writing them out.
    const std::wstring path = MakeTextFile("huge.txt", std::string(8 << 20, 'W'));
    ASSERT_EQ(::truncate(QString::fromStdWString(path).toLocal8Bit().constData(), 1LL << 30), 0);
    IProperty* item = MakeItem(PROPERTY_LINE_TEXT, ITEM_END_BY_COUNT, 1);
    dynamic_cast<ILineTXTProperty*>(item)->SetFilePath(path.c_str());
    auto* player = Create<CLineTXTProgram>(item);
    const long long before = BytesReadSoFar();
    ASSERT_GE(before, 0);
    ASSERT_TRUE(player->PreparePlay(true));
    const long long read = BytesReadSoFar() - before;
    CTXTPlay* scroller = player->Scroller();
    ASSERT_TRUE(scroller->IsPrepared());
    // The widest strip the byte limit allows at this frame height, in pixels.
    const long long widest = CTXTPlay::kMostStripBytes / (4LL * scroller->FrameSize().height());
    // At most four bytes for each pixel of width, and 256 KiB on top for other reads.
    EXPECT_LE(read, 4 * widest + (256 << 10)) << "bytes read for a strip of " << widest << " pixels";
    EXPECT_GT(4LL * scroller->StripWidth() * scroller->FrameSize().height(), CTXTPlay::kMostStripBytes / 2)
        << "the strip is still filled";
    EXPECT_TRUE(player->Play());
    player->Stop(true);
}

TEST_F(ItemPlayerTest, ClockPlaysWhileItsServicePlays)
{
    // No clock service is registered yet, so the preparation fails.
    EXPECT_EQ(Create<CDateTimeProgram>(MakeItem(PROPERTY_DATE_TIME))->PreparePlay(true), false);
    RegisterClockService();
    auto* player = Create<CDateTimeProgram>(MakeItem(PROPERTY_DATE_TIME));
    // Registering the service is not enough: the player asks for its object in PreparePlay.
    EXPECT_EQ(player->Timer(1), 1);  // no service yet
    ASSERT_TRUE(player->PreparePlay(true));
    ASSERT_TRUE(player->PreparePlay(true));  // the first object is released
    EXPECT_EQ(FakeClockService::live, 1);
    ASSERT_TRUE(player->Play());
    EXPECT_EQ(player->Timer(1), -1);
    EXPECT_TRUE(m_window->Widget()->IsLayered());
    // A plain stop ends the play but keeps the service object; the releasing stop further down
    // gives it back.
    player->Stop(false);
    EXPECT_EQ(player->Timer(1), 1);
    player->Stop(true);
    EXPECT_EQ(FakeClockService::live, 0);
    EXPECT_EQ(player->Timer(1), 1);
}

TEST_F(ItemPlayerTest, CountdownPlaysWhileItsServicePlays)
{
    RegisterCountdownService();
    auto* player = Create<CCalTimeProgram>(MakeItem(PROPERTY_CAL_TIME));
    ASSERT_TRUE(player->PreparePlay(true));
    ASSERT_TRUE(player->Play());
    // Phase 2 answers like phase 1 while the service plays.
    EXPECT_EQ(player->Timer(2), -1);
    EXPECT_TRUE(player->Pause(false));
    EXPECT_EQ(player->GetStatus(), 2);
    player->Stop(true);
    EXPECT_EQ(player->Timer(1), 1);
}

TEST_F(ItemPlayerTest, VideoInputWithoutDeviceDoesNotStart)
{
    IProperty* item = MakeItem(PROPERTY_VIDEO_INPUT);
    auto* input = dynamic_cast<IVideoInputProperty*>(item);
    input->SetDeviceName(L"no such capture card");
    input->SetEndMode(ITEM_END_BY_COUNT);
    auto* player = Create<CVideoInputProgram>(item);
    // With no such device both the preparation and Play fail, and no graph is left behind.
    EXPECT_FALSE(player->PreparePlay(true));
    EXPECT_FALSE(player->Play());
    EXPECT_FALSE(player->Capture().HasGraph());
    EXPECT_FALSE(player->UsesMediaPlayer());
    // Unlike a missing picture, the failed input does not report its end.
    EXPECT_EQ(player->Timer(1), -1);  // a live input by count never ends by itself
    EXPECT_EQ(player->Timer(3), -1);
}
