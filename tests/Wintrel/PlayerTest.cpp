// The clock plug-in and its players: queries, Init checks, the play states, the
// worker's frames on a beat the test gives, frozen time while paused, the item's
// window showing the frames, and the module's texts read once.

#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "Wintrel/ClockPainter.h"
#include "Wintrel/ClockSettings.h"
#include "Wintrel/ClockTexts.h"
#include "Wintrel/ClockTime.h"
#include "Wintrel/DateTimePlayImpl.h"
#include "Wintrel/WintrelImpl.h"
#include "common/IMultilingualInterface.h"
#include "common/PluginHost.h"
#include "common/QueryInterfaceTable.h"
#include "common/WintrelIds.h"
#include "common/player/IPlayerMgr.h"
#include "platform/WindowHandle.h"
#include "support/InProcessHost.h"
#include "support/StepTicker.h"
#include "support/LanguageServiceStub.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

using namespace wintrel;

namespace {

using support::StepTicker;

// Drives a clock player by hand: the fixture supplies the time, a ticker that releases the
// worker's beats, and fake players that hand out the program window and screen objects. A test
// calls Init, then Play, then Tick, and reads the outcome from the window link's count and frame.
// The results are read straight after Tick, so Tick must not return before the beat's drawing is
// done. Frames can also be asked for directly with Render, which needs no worker. The plug-in
// tests go through an in-process host instead and check queries and the module-wide texts.
class FakePlayer final : public IPlayerMgr {
public:
    FakePlayer(IProperty* object, HWND window) : m_object(object), m_window(window) {}
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Play() override { return 0; }
    int Stop(bool) override { return 0; }
    int Pause(bool) override { return 0; }
    int GetState() override { return 0; }
    bool SetProperty(IProperty* object) override { m_object = object; return true; }
    IProperty* GetProperty() override { return m_object; }
    IPlayerMgr* GetParent() override { return nullptr; }
    IPlayerMgr* GetScreenPlayer() override { return this; }
    HWND GetHwnd() override { return m_window; }
    bool SetSelected(bool) override { return true; }
    bool IsSelected() override { return false; }

private:
    // Borrowed, and may be null: the Init test passes null to get a player that has no window
    // object.
    IProperty* m_object;
    HWND m_window;
};

// Serves the texts of a map as the language interface. The counter goes up when the interface is
// handed out, not when a string is read, so a second loading of the texts would show as a second
// query.
class FakeLanguage final : public IBasePlugins, public testsupport::LanguageServiceStub {
public:
    std::map<std::wstring, std::wstring> texts;
    int queries = 0;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_MULTILINGUAL; }
    bool QueryInterface(int iid, void** out) override
    {
        return AnswerQuery(iid, out, ServeInterface<IMultilingualInterface>(IID_MULTILINGUAL, [this] {
                               ++queries;
                               return this;
                           }));
    }
    void SetHost(IPluginHost*) override {}
    // Returns 0 and leaves the buffer alone for another module or an unknown key. The size counts
    // the closing zero and must be at least 1.
    int GetString(const wchar_t* module, const wchar_t* key, wchar_t* buffer, int size) override
    {
        const auto it = texts.find(key);
        if (std::wstring(module) != WINTREL_MODULE_NAME || it == texts.end())
            return 0;
        // wcsncpy writes no closing zero when the text fills the space, so the last place is set
        // by hand. With a size of 128, a text of 300 characters comes out as 127 and the zero.
        std::wcsncpy(buffer, it->second.c_str(), size - 1);
        buffer[size - 1] = 0;
        return 1;
    }
};

class ClockPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(160, 120);
        window.show();
        programWindow.SetWidth(160);
        programWindow.SetHeight(120);
        item.SetBkColor(0x0000FF);  // red
        item.SetShowMode(kAnalog);
        CDateTimePlayImpl::Options options;
        // The worker thread reads the time through this callback while the test thread changes it,
        // which is why the value is atomic. The callback captures the fixture, so the fixture must
        // outlive the player.
        options.clock = [this] { return now.load(); };
        options.ticker = ticker;
        options.stopPause = [] { std::this_thread::yield(); };
        player = std::make_unique<CDateTimePlayImpl>(nullptr, options);
    }
    // The player goes first, while the windows, the item and the time it refers to still exist.
    void TearDown() override { player.reset(); }

    int InitPlayer() { return player->Init(platform::ToHandle(&window), &item, &windowPlayer, &screenPlayer); }
    // Gives 0 while there is no window link. The count belongs to the link, not to the player.
    int Presented() const { return player->WindowLink() ? player->WindowLink()->PresentedCount() : 0; }

    QWidget window;
    CDateTimePropertyImpl item;
    CProgramWndPropertyImpl programWindow;
    CScreenPropertyImpl screen;
    QWidget screenWindow;
    FakePlayer windowPlayer{&programWindow, nullptr};
    FakePlayer screenPlayer{&screen, platform::ToHandle(&screenWindow)};
    std::atomic<int64_t> now{1700000000};
    std::shared_ptr<StepTicker> ticker = std::make_shared<StepTicker>();
    std::unique_ptr<CDateTimePlayImpl> player;
};

}  // namespace

TEST(WintrelPlugin, QueriesMakeDistinctPlayersAndUnknownIdsNothing)
{
    InProcessHost host;
    auto* plugin = new CWintrelImpl();
    host.Load(plugin);
    EXPECT_EQ(plugin->GetKind(), PLUGIN_KIND_SERVICE);
    EXPECT_STREQ(plugin->GetClsid(), "FA080199-1F07-4dc9-98AD-2CBEB9709FE4");
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_TRUE(host.QueryPlugin(CLSID_DATE_TIME_PLAY, IID_DATE_TIME_PLAY, &first));
    ASSERT_TRUE(host.QueryPlugin(CLSID_DATE_TIME_PLAY, IID_DATE_TIME_PLAY, &second));
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    // The void pointer was made from an IBaseInterface pointer, so it is cast back to that type
    // before going down to the player interface. A direct cast could give a wrong address if the
    // base does not lie at the start of the object.
    auto* player = static_cast<IDateTimePlayInterface*>(static_cast<IBaseInterface*>(first));
    // Without an Init the player reports failure and Play is refused, but the state reads as
    // stopped and a notification is still answered with 0.
    EXPECT_EQ(player->GetStatus(), -1);
    EXPECT_EQ(player->Play(), -1);
    EXPECT_EQ(player->GetState(), 0);
    EXPECT_EQ(player->OnNotify(20485, 0, 0), 0);
    static_cast<IBaseInterface*>(first)->Release();
    static_cast<IBaseInterface*>(second)->Release();

    for (int iid : {0, 2, IID_NOTIFY_SINK, -1}) {
        // A non-null start value shows that a refused query clears the pointer itself.
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_FALSE(plugin->QueryInterface(iid, &out)) << iid;
        EXPECT_EQ(out, nullptr) << iid;
    }
    EXPECT_FALSE(plugin->QueryInterface(IID_DATE_TIME_PLAY, nullptr));
    host.ReleaseAll();
    SetPluginHost(nullptr);  // the module-wide host must not outlive this host
}

TEST(WintrelPlugin, ModuleTextsAreReadOnceFromTheLanguageService)
{
    // The texts are shared by the whole module, so an earlier test may have left some behind.
    ResetModuleClockTextsForTest();
    FakeLanguage language;
    language.texts = {{L"IDS_CLOCK_FORMAT_DATE", L"%d/%d"}, {L"IDS_CLOCK_WEEK0", L"Sunday"},
                      {L"IDS_CLOCK_WEEK6", L"Saturday"}};
    InProcessHost host;
    host.Register(&language);

    EXPECT_EQ(ModuleClockTexts(nullptr)->dateFormat, L"");  // no host yet: empty, nothing kept
    const auto texts = ModuleClockTexts(&host);
    EXPECT_EQ(texts->dateFormat, L"%d/%d");
    EXPECT_EQ(texts->weekdays[0], L"Sunday");
    EXPECT_EQ(texts->weekdays[1], L"");  // a key the service does not deliver
    EXPECT_EQ(texts->weekdays[6], L"Saturday");

    // Later players share the same texts: nothing is rewritten under readers.
    language.texts[L"IDS_CLOCK_FORMAT_DATE"] = L"%d月%d日";
    CDateTimePlayImpl player(&host);
    // Compares addresses, not contents: a reload would give another object even if the texts were
    // equal.
    EXPECT_EQ(ModuleClockTexts(&host).get(), texts.get());
    EXPECT_EQ(texts->dateFormat, L"%d/%d");
    EXPECT_EQ(language.queries, 1);

    // A format longer than 127 characters is cut.
    ResetModuleClockTextsForTest();
    language.texts[L"IDS_CLOCK_FORMAT_DATE"] = std::wstring(300, L'x');
    EXPECT_EQ(ModuleClockTexts(&host)->dateFormat.size(), 127u);
    // Drops the long format so that tests running later in this process do not draw with it.
    ResetModuleClockTextsForTest();
}

// Each call breaks one condition and leaves the other arguments valid. A failed Init leaves the
// player unusable, so Play, Pause and Stop keep returning -1, but it does no lasting harm: the
// correct Init at the end succeeds on the same player.
TEST_F(ClockPlayerTest, InitRejectsWrongItemsAndMissingObjects)
{
    CProgramWndPropertyImpl notAClock;
    EXPECT_EQ(player->Init(platform::ToHandle(&window), &notAClock, &windowPlayer, &screenPlayer), -1);
    EXPECT_EQ(player->Play(), -1);
    EXPECT_EQ(player->Init(nullptr, &item, &windowPlayer, &screenPlayer), -1);
    EXPECT_EQ(player->Init(platform::ToHandle(&window), &item, nullptr, &screenPlayer), -1);
    EXPECT_EQ(player->Init(platform::ToHandle(&window), &item, &windowPlayer, nullptr), -1);
    FakePlayer noWindowObject(nullptr, nullptr);
    EXPECT_EQ(player->Init(platform::ToHandle(&window), &item, &noWindowObject, &screenPlayer), -1);
    EXPECT_EQ(player->Pause(), -1);
    EXPECT_EQ(player->Stop(false), -1);
    EXPECT_EQ(InitPlayer(), 0);
    EXPECT_EQ(player->GetStatus(), 0);
}

TEST_F(ClockPlayerTest, PlayPauseStopStates)
{
    ASSERT_EQ(InitPlayer(), 0);
    EXPECT_FALSE(player->IsActive());
    ASSERT_EQ(player->Play(), 0);
    EXPECT_EQ(player->GetState(), 1);
    EXPECT_TRUE(player->WorkerRunning());
    ASSERT_TRUE(ticker->Tick());
    EXPECT_EQ(Presented(), 1);
    EXPECT_EQ(player->Pause(), 0);
    EXPECT_EQ(player->GetState(), 2);
    // Active covers both playing and paused; only the stopped state is inactive.
    EXPECT_TRUE(player->IsActive());
    EXPECT_EQ(player->Play(), 0);
    EXPECT_EQ(player->GetState(), 1);

    // Stop without release keeps the item: Play starts the worker again.
    EXPECT_EQ(player->Stop(false), 0);
    EXPECT_EQ(player->GetState(), 0);
    EXPECT_FALSE(player->WorkerRunning());
    EXPECT_FALSE(player->IsActive());
    EXPECT_EQ(player->Play(), 0);
    EXPECT_TRUE(player->WorkerRunning());
    ASSERT_TRUE(ticker->Tick());
    // The window link outlives Stop(false), so its count goes on from 1 to 2.
    EXPECT_EQ(Presented(), 2);

    // Stop with release forgets the item: Play fails until a new Init.
    EXPECT_EQ(player->Stop(true), 0);
    EXPECT_FALSE(player->WorkerRunning());
    EXPECT_EQ(player->GetStatus(), -1);
    EXPECT_EQ(player->Play(), -1);
    EXPECT_EQ(player->Stop(false), -1);
    EXPECT_EQ(InitPlayer(), 0);
    EXPECT_EQ(player->Play(), 0);
    ASSERT_TRUE(ticker->Tick());
    EXPECT_EQ(Presented(), 1);  // a new window link after the release
}

// Pausing a stopped clock gives the paused state with no worker behind it. Play must therefore
// start the worker here, and not just change the state as it can when a running clock was paused.
TEST_F(ClockPlayerTest, PauseFromStoppedThenPlayTicks)
{
    ASSERT_EQ(InitPlayer(), 0);
    EXPECT_EQ(player->Pause(), 0);
    EXPECT_EQ(player->GetState(), 2);
    EXPECT_FALSE(player->WorkerRunning());
    EXPECT_EQ(player->Play(), 0);
    EXPECT_TRUE(player->WorkerRunning());
    ASSERT_TRUE(ticker->Tick());
    ASSERT_TRUE(ticker->Tick());
    EXPECT_EQ(Presented(), 2);
}

TEST_F(ClockPlayerTest, PausedClockKeepsItsTimeAndIsStillRedrawn)
{
    ASSERT_EQ(InitPlayer(), 0);
    ASSERT_EQ(player->Play(), 0);
    ASSERT_TRUE(ticker->Tick());
    EXPECT_EQ(player->DisplayClock(), 1700000000);
    player->Pause();
    // The time moves on by 100 seconds, yet the next beat still presents a frame showing the old
    // time.
    now = 1700000100;
    ASSERT_TRUE(ticker->Tick());
    EXPECT_EQ(Presented(), 2);
    EXPECT_EQ(player->DisplayClock(), 1700000000);
    player->Render(nullptr);  // a repaint while paused: frozen time too
    EXPECT_EQ(player->DisplayClock(), 1700000000);
    EXPECT_EQ(Presented(), 3);
    player->Play();
    ASSERT_TRUE(ticker->Tick());
    // After the pause the clock jumps to the current time; it does not go on from where it was
    // frozen.
    EXPECT_EQ(player->DisplayClock(), 1700000100);
}

TEST_F(ClockPlayerTest, StoppedOrHiddenClocksDrawNothing)
{
    ASSERT_EQ(InitPlayer(), 0);
    player->Render(nullptr);
    EXPECT_EQ(Presented(), 0);  // stopped
    // Paused is enough for Render to draw, and no worker runs, so the frames counted below come
    // from these direct calls alone.
    player->Pause();
    window.hide();
    player->Render(nullptr);
    EXPECT_EQ(Presented(), 0);  // hidden
    window.show();
    player->Render(nullptr);
    EXPECT_EQ(Presented(), 1);
    // The widget is still 160 by 120: a zero width in the program window object alone stops the
    // drawing.
    programWindow.SetWidth(0);
    player->Render(nullptr);
    EXPECT_EQ(Presented(), 1);  // no area
}

TEST_F(ClockPlayerTest, TheItemWindowShowsTheFrame)
{
    ASSERT_EQ(InitPlayer(), 0);
    ASSERT_EQ(player->Play(), 0);
    ASSERT_TRUE(ticker->Tick());
    const QImage frame = player->WindowLink()->Frame();
    EXPECT_EQ(frame.size(), QSize(160, 120));
    // The corner lies outside the dial and shows the background. The setting 0x0000FF has red in
    // its low byte, which becomes 0xFFFF0000 with full alpha in the image.
    EXPECT_EQ(frame.pixel(2, 2), 0xFFFF0000u);
    // Lets the updates waiting on this thread run before the widget is grabbed.
    QApplication::processEvents();
    const QImage shown = window.grab().toImage();
    EXPECT_EQ(shown.pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(player->Stop(true), 0);
}

TEST_F(ClockPlayerTest, TransparentItemsKeepTheirAlphaAndDestroyedWindowsEndDrawing)
{
    item.SetBkTransparent(true);
    // Made with new because the test deletes the window while the player is still playing on it.
    auto* own = new QWidget();
    own->resize(160, 120);
    own->show();
    ASSERT_EQ(player->Init(platform::ToHandle(own), &item, &windowPlayer, &screenPlayer), 0);
    ASSERT_EQ(player->Play(), 0);
    // The display time is already valid after Play, before the first beat.
    EXPECT_EQ(player->DisplayClock(), 1700000000);
    ASSERT_TRUE(ticker->Tick());
    EXPECT_EQ(qAlpha(player->WindowLink()->Frame().pixel(2, 2)), 0);
    delete own;
    const int before = Presented();
    // The worker still takes its beat after the window is gone, but must present nothing.
    ASSERT_TRUE(ticker->Tick());
    EXPECT_EQ(Presented(), before);
}

// Over many beats, with the time and the item's settings changed between them, every
// frame shown is the clock drawn whole by a new painter; a beat in the same second
// with the same settings draws no new frame (the one shown is handed over again).
TEST_F(ClockPlayerTest, FramesAfterManyBeatsAreTheClockDrawnWhole)
{
    struct Step {
        const char* name;
        int seconds;  // the clock moves on by this before the beat
        std::function<void(CDateTimePropertyImpl&)> change;  // or none
        // Whether the beat must give a new image buffer, or the one shown before.
        bool newFrame;
    };
    // The steps build on each other: time adds up to 68 seconds and changes stay on the item, so
    // the last dial still has the new colours and the time difference.
    const std::vector<Step> steps = {
        {"first beat", 0, nullptr, true},
        {"the same second", 0, nullptr, false},
        {"one second on", 1, nullptr, true},
        {"the same second after it", 0, nullptr, false},
        {"the second hand's colour", 0, [](CDateTimePropertyImpl& i) { i.SetSecondHandColor(0x00FFFF); }, true},
        {"the background colour", 0, [](CDateTimePropertyImpl& i) { i.SetBkColor(0x004000); }, true},
        {"a minute on", 60, nullptr, true},
        {"the time difference", 0, [](CDateTimePropertyImpl& i) { i.SetTimeDifference(3600); }, true},
        {"a text clock", 0, [](CDateTimePropertyImpl& i) { i.SetShowMode(kTextDashed); }, true},
        {"the same second as text", 0, nullptr, false},
        {"seven seconds on as text", 7, nullptr, true},
        {"the dial again", 0, [](CDateTimePropertyImpl& i) { i.SetShowMode(kAnalog); }, true},
    };
    ASSERT_EQ(InitPlayer(), 0);
    ASSERT_EQ(player->Play(), 0);
    QtTextMeasurer measurer;
    // The fixture's player was also made with a null host, so both sides work from the same texts.
    // This pointer keeps them alive for the raw pointer in the inputs.
    const auto texts = ModuleClockTexts(nullptr);
    QImage before;
    for (const Step& step : steps) {
        // Time and item change only between ticks, while the worker waits for its next beat, so a
        // frame is not drawn from half-changed settings.
        now += step.seconds;
        if (step.change)
            step.change(item);
        ASSERT_TRUE(ticker->Tick()) << step.name;
        const QImage shown = player->WindowLink()->Frame();
        const ClockSettings settings = ReadClockSettings(item);
        FrameInputs in;
        in.settings = &settings;
        in.time = LocalFields(ApplyTimeDifference(now, settings.timeDifference, settings.subtractDifference));
        in.texts = texts.get();
        QImage whole(160, 120, QImage::Format_ARGB32_Premultiplied);
        // A new painter has nothing kept from earlier frames, so any stale part in the player's
        // frame shows up as a difference.
        ClockPainter(measurer).Paint(whole, in);
        EXPECT_EQ(shown, whole) << step.name;
        // Copies of a QImage share their pixels, so an equal address means the same frame was
        // handed over again. Holding the last frame in before keeps its buffer from being freed
        // and its address used again. On the first beat before is a null image, which counts as
        // different.
        EXPECT_EQ(shown.constBits() != before.constBits(), step.newFrame) << step.name;
        before = shown;
    }
}

namespace {

// An item window that asks its clock for a frame whenever it repaints, as the
// screen player's item windows do, and paints a background of its own.
class RepaintingWindow final : public QWidget {
public:
    // Borrowed; null means the window paints only its own background.
    IDateTimePlayInterface* clock = nullptr;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        // The painter is a temporary that ends with this statement, so none is active on the
        // window when the clock's Render is called below.
        QPainter(this).fillRect(rect(), Qt::green);
        if (clock)
            clock->Render(nullptr);
    }
};

}  // namespace

TEST_F(ClockPlayerTest, WindowPaintsItselfThenTheClockWithoutRepaintingForever)
{
    item.SetBkTransparent(true);
    item.SetShowMode(kCustomFormat);  // background only: fully transparent frames
    RepaintingWindow own;
    own.resize(160, 120);
    own.show();
    ASSERT_EQ(player->Init(platform::ToHandle(&own), &item, &windowPlayer, &screenPlayer), 0);
    // Set only after Init, so repaints do not reach the player before it is ready.
    own.clock = player.get();
    player->Pause();  // drawn on repaints only
    // Lets the repaints caused by showing the window settle before the counts are taken. The same
    // number of rounds after update() gives a repaint loop time to show itself as more than one
    // extra paint.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    const int paints = own.paints;
    const int presented = Presented();
    own.update();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    // One repaint, one frame: a Render from the window's painting queues no repaint.
    EXPECT_EQ(own.paints, paints + 1);
    EXPECT_EQ(Presented(), presented + 1);
    // The transparent clock lets the window's own painting show.
    EXPECT_EQ(own.grab().toImage().pixel(5, 5), QColor(Qt::green).rgba());
    // Cuts the link before the window goes out of scope, so a late repaint does not call the
    // player.
    own.clock = nullptr;
}

TEST_F(ClockPlayerTest, BackgroundImageOfTheItemIsLoadedAtInit)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("back.png");
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path));
    item.SetShowMode(kCustomFormat);
    item.SetEnableBkImage(true);
    item.SetImageStyle(2);  // stretched
    // A picture that cannot be loaded does not fail Init; the clock simply has no background
    // image.
    item.SetBkImage(L"/no/such/file.png");
    ASSERT_EQ(InitPlayer(), 0);
    EXPECT_FALSE(player->HasBackgroundImage());
    item.SetBkImage(path.toStdWString().c_str());
    // A second Init without a Stop in between reads the item again and picks up the new path.
    ASSERT_EQ(InitPlayer(), 0);
    EXPECT_TRUE(player->HasBackgroundImage());
    player->Pause();
    player->Render(nullptr);
    EXPECT_EQ(player->WindowLink()->Frame().pixel(80, 60), QColor(Qt::blue).rgba());
}

TEST(ClockTime, TimeDifferenceAndFallback)
{
    // A difference of -3600 with the subtract flag moves the clock one hour ahead.
    EXPECT_EQ(ApplyTimeDifference(100000, -3600, true), 103600);
    EXPECT_EQ(ApplyTimeDifference(100000, 3600, true), 96400);
    EXPECT_EQ(ApplyTimeDifference(100000, 3600, false), 103600);
    const TimeFields a = LocalFields(1700000000);
    const TimeFields b = LocalFields(1700000000 + 3600);
    // Compares the hours with each other, so the local time zone does not matter. Adding 24
    // handles midnight: from 23 to 0 gives (0 - 23 + 24) % 24 = 1.
    EXPECT_EQ((b.hour - a.hour + 24) % 24, 1);
    EXPECT_GE(a.year, 2023);
    // A negative time gives fields with their default values, not a date before 1970.
    EXPECT_EQ(LocalFields(-5), TimeFields{});
}
