// The countdown player on an injected clock and an injected frame beat.
#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Hestovan/CalTimeService.h"
#include "Hestovan/CountdownPainter.h"
#include "Hestovan/CountdownText.h"
#include "Hestovan/HestovanImpl.h"
#include "common/HestovanIds.h"
#include "common/player/IPlayerMgr.h"
#include "platform/WindowHandle.h"
#include "support/StepTicker.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <condition_variable>
#include <ctime>
#include <functional>
#include <vector>
#include <mutex>

using namespace hestovan;

namespace {

using support::StepTicker;

// Carries a property pointer and answers fixed values for the rest, which is enough to serve as
// the window player and the screen player in Init. The pointer is not owned, so the property has
// to outlive the player; the fixture ensures this by declaring m_area before m_windowPlayer.
class FakePlayer final : public IPlayerMgr {
public:
    explicit FakePlayer(IProperty* property) : m_property(property) {}
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Play() override { return 0; }
    int Stop(bool) override { return 0; }
    int Pause(bool) override { return 0; }
    int GetState() override { return 0; }
    bool SetProperty(IProperty* p) override
    {
        m_property = p;
        return true;
    }
    IProperty* GetProperty() override { return m_property; }
    IPlayerMgr* GetParent() override { return nullptr; }
    IPlayerMgr* GetScreenPlayer() override { return this; }
    HWND GetHwnd() override { return nullptr; }
    bool SetSelected(bool) override { return true; }
    bool IsSelected() override { return false; }

private:
    IProperty* m_property;
};

// Turns seconds since the epoch into local-time fields. std::tm counts years from 1900 and months
// from 0, hence the two additions; the weekday (third field) and the milliseconds stay 0. The
// count texts expected below come out right because the arrival fields are read back as local time
// too.
SYSTEMTIME LocalTime(int64_t seconds)
{
    const std::time_t t = std::time_t(seconds);
    std::tm tm {};
    localtime_r(&t, &tm);
    return SYSTEMTIME{uint16_t(tm.tm_year + 1900), uint16_t(tm.tm_mon + 1), 0, uint16_t(tm.tm_mday),
                      uint16_t(tm.tm_hour), uint16_t(tm.tm_min), uint16_t(tm.tm_sec), 0};
}

// Wires a service to a clock and a beat that the test moves by hand, so the counts do not depend
// on the real time.
class CalTimeServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_area.SetWidth(160);
        m_area.SetHeight(48);
        m_window.resize(160, 48);
        m_window.show();
        m_item.SetShowText(L"");
        // Colours are in COLORREF order, 0x00BBGGRR: red 0x33, green 0x22, blue 0x11, which is why
        // the frame test expects qRgb(0x33, 0x22, 0x11).
        m_item.SetBkColor(0x00112233);
        m_item.SetTextColor(0x00FFFFFF);
        m_item.SetTransparent(false);
        m_item.SetEnableBkImage(false);
        // 90061 = 86400 + 3600 + 60 + 1: one day, one hour, one minute and one second ahead of the
        // clock.
        const SYSTEMTIME arrival = LocalTime(kNow + 90061);
        m_item.SetArriveTime(&arrival);
        CCalTimeService::Options options;
        // Reads m_now anew at each call, so a test moves the time by changing the member.
        options.clock = [this] { return m_now; };
        options.ticker = m_ticker;
        options.stopPause = [] {};
        m_service = std::make_unique<CCalTimeService>(options);
    }
    // Ends the service while the window, the item and the players it was initialised with still
    // exist.
    void TearDown() override { m_service.reset(); }

    // The full set of valid arguments; the refusal test swaps one of them at a time.
    int InitService() { return m_service->Init(platform::ToHandle(&m_window), &m_item, &m_windowPlayer, &m_screen); }

    static constexpr int64_t kNow = 1900000000;
    int64_t m_now = kNow;
    std::shared_ptr<StepTicker> m_ticker = std::make_shared<StepTicker>();
    QWidget m_window;
    CCalTimePropertyImpl m_item;
    CProgramWndPropertyImpl m_area;
    FakePlayer m_windowPlayer{&m_area};
    FakePlayer m_screen{nullptr};
    std::unique_ptr<CCalTimeService> m_service;
};

TEST_F(CalTimeServiceTest, InitRefusesWhatIsNotACountdown)
{
    // A window property in the item's place: Init has to tell the two types apart, and after the
    // refusal the status is -1 and Play fails as well.
    CProgramWndPropertyImpl notAnItem;
    EXPECT_EQ(m_service->Init(platform::ToHandle(&m_window), &notAnItem, &m_windowPlayer, &m_screen), -1);
    EXPECT_EQ(m_service->GetStatus(), -1);
    EXPECT_EQ(m_service->Play(), -1);
    EXPECT_EQ(m_service->Init(nullptr, &m_item, &m_windowPlayer, &m_screen), -1);
    EXPECT_EQ(m_service->Init(platform::ToHandle(&m_window), &m_item, &m_windowPlayer, nullptr), -1);
    // Three refusals leave the service usable; a valid Init on the same object still succeeds.
    EXPECT_EQ(InitService(), 0);
    EXPECT_EQ(m_service->GetStatus(), 0);
}

TEST_F(CalTimeServiceTest, StatesAndTheFrozenCountWhilePaused)
{
    ASSERT_EQ(InitService(), 0);
    EXPECT_FALSE(m_service->IsActive());
    ASSERT_EQ(m_service->Play(), 0);
    EXPECT_EQ(m_service->GetState(), 1);
    EXPECT_TRUE(m_service->WorkerRunning());
    // The checks straight after a beat rely on the frame being finished when Tick returns.
    m_ticker->Tick(*m_service);
    EXPECT_EQ(m_service->FrameTime(), kNow);
    const int firstCount = m_service->WindowLink()->PresentedCount();
    EXPECT_GE(firstCount, 1);

    ASSERT_EQ(m_service->Pause(false), 0);
    EXPECT_EQ(m_service->GetState(), 2);
    EXPECT_TRUE(m_service->IsActive());
    // The clock moves and a beat arrives, but the paused service keeps the time of its last frame.
    m_now += 10;
    m_ticker->Tick(*m_service);
    EXPECT_EQ(m_service->FrameTime(), kNow) << "a paused countdown stands still";
    ASSERT_EQ(m_service->Play(), 0);
    // The arrival is a fixed moment, so the paused seconds are not made up for: the count goes on
    // from the clock's present time, kNow + 10.
    m_ticker->Tick(*m_service);
    EXPECT_EQ(m_service->FrameTime(), kNow + 10) << "playing again jumps by the paused time";

    // Stop(false) ends the worker and keeps the item, so Play works again without Init. Stop(true)
    // drops the item too and takes the status back to -1.
    ASSERT_EQ(m_service->Stop(false), 0);
    EXPECT_EQ(m_service->GetState(), 0);
    EXPECT_FALSE(m_service->WorkerRunning());
    EXPECT_EQ(m_service->GetStatus(), 0) << "a stop without reset keeps the item";
    ASSERT_EQ(m_service->Play(), 0);
    ASSERT_EQ(m_service->Stop(true), 0);
    EXPECT_EQ(m_service->GetStatus(), -1);
    EXPECT_EQ(m_service->Play(), -1) << "a reset needs a new Init";
}

TEST_F(CalTimeServiceTest, PauseFromStoppedThenPlayTicks)
{
    ASSERT_EQ(InitService(), 0);
    // Pausing a stopped service succeeds without starting a worker, so the Play that follows has
    // to start one and not merely resume.
    ASSERT_EQ(m_service->Pause(false), 0);
    EXPECT_FALSE(m_service->WorkerRunning());
    ASSERT_EQ(m_service->Play(), 0);
    EXPECT_TRUE(m_service->WorkerRunning());
    m_ticker->Tick(*m_service);
    EXPECT_GE(m_service->WindowLink()->PresentedCount(), 1);
}

TEST_F(CalTimeServiceTest, ABadArrivalTimeKeepsTheWorkerDrawing)
{
    // Month 0, day 0 and hour 25 make no time at all. Init accepts the item nevertheless; the bad
    // time shows up when a frame is drawn, and each of the two beats then presents a fallback
    // frame.
    SYSTEMTIME bad{2030, 0, 0, 0, 25, 0, 0, 0};
    m_item.SetArriveTime(&bad);
    ASSERT_EQ(InitService(), 0);
    ASSERT_EQ(m_service->Play(), 0);
    m_ticker->Tick(*m_service);
    m_ticker->Tick(*m_service);
    EXPECT_TRUE(m_service->WorkerRunning());
    EXPECT_TRUE(m_service->LastFrameUsedFallback());
    EXPECT_EQ(m_service->WindowLink()->PresentedCount(), 2);
    // Mended, the next frame counts again.
    const SYSTEMTIME good = LocalTime(kNow + 60);
    // Changed while the service plays, without a new Init: the worker takes the arrival time from
    // the item again for the next frame.
    m_item.SetArriveTime(&good);
    m_ticker->Tick(*m_service);
    EXPECT_FALSE(m_service->LastFrameUsedFallback());
}

TEST_F(CalTimeServiceTest, FrameShowsBackgroundOrTransparency)
{
    ASSERT_EQ(InitService(), 0);
    ASSERT_EQ(m_service->Play(), 0);
    m_ticker->Tick(*m_service);
    QImage frame = m_service->WindowLink()->Frame();
    ASSERT_EQ(frame.size(), QSize(160, 48));
    // The corner lies outside the centred text, so it shows the plain background.
    EXPECT_EQ(frame.pixel(0, 0), qRgb(0x33, 0x22, 0x11));
    // Some pixel carries the text colour.
    bool text = false;
    // Red and green above 0xc0 tell the white text from the ground, whose red is 0x33 and green
    // 0x22, and leave room for smoothed glyph edges.
    for (int y = 0; y < frame.height() && !text; ++y)
        for (int x = 0; x < frame.width() && !text; ++x)
            text = qRed(frame.pixel(x, y)) > 0xc0 && qGreen(frame.pixel(x, y)) > 0xc0;
    EXPECT_TRUE(text);

    m_item.SetTransparent(true);
    m_ticker->Tick(*m_service);
    EXPECT_EQ(qAlpha(m_service->WindowLink()->Frame().pixel(0, 0)), 0);
}

// Bands of rows that hold text-coloured pixels (white text on a dark ground).
int TextBands(const QImage& frame)
{
    // A band starts where a row with text follows one without. Text in rows 10 to 30 and 50 to 70
    // gives 2; lines that touch would merge into 1, so the area has to leave a gap between them.
    int bands = 0;
    bool inBand = false;
    for (int y = 0; y < frame.height(); ++y) {
        bool text = false;
        for (int x = 0; x < frame.width() && !text; ++x)
            text = qRed(frame.pixel(x, y)) > 0xc0 && qGreen(frame.pixel(x, y)) > 0xc0;
        if (text && !inBand)
            ++bands;
        inBand = text;
    }
    return bands;
}

TEST_F(CalTimeServiceTest, CountTextsAndRowsOnTheInjectedClock)
{
    // `left` is the seconds from the clock to the arrival, negative once it has passed; `bands` is
    // the number of text lines expected in the frame.
    struct Case {
        const char* name;
        int64_t left;
        bool day;
        const wchar_t* label;
        bool singleLine;
        const wchar_t* count;
        int bands;
    };
    const Case cases[] = {
        {"all parts, single line with label", 90061, true, L"Go", true, L"1天1时1分1秒", 1},
        {"day off, multi-row with label", 90061, false, L"Go", false, L"25时1分1秒", 2},
        {"multi-row without label is one line", 3599, true, L"", false, L"0时59分59秒", 1},
        {"one second late", -1, true, L"", true, L"0时0分-1秒", 1},
    };
    // The fixture's 48 pixels would leave two rows of this font hardly any gap. With 120, two rows
    // of about 24 pixels leave roughly (120 - 24 - 24) / 3 = 24 between them.
    m_area.SetHeight(120);
    m_window.resize(160, 120);
    LOGFONTW font{};
    font.lfHeight = -24;
    m_item.SetFont(&font);
    for (const auto& c : cases) {
        const SYSTEMTIME arrival = LocalTime(m_now + c.left);
        m_item.SetArriveTime(&arrival);
        m_item.SetShowDay(c.day);
        m_item.SetShowText(c.label);
        m_item.SetSingleLine(c.singleLine);
        ASSERT_EQ(InitService(), 0) << c.name;
        ASSERT_EQ(m_service->Play(), 0) << c.name;
        m_ticker->Tick(*m_service);
        // The count text excludes the label: the first two cases show "Go" in the frame but not
        // here.
        EXPECT_EQ(m_service->LastCountText().toStdWString(), std::wstring(c.count)) << c.name;
        EXPECT_EQ(TextBands(m_service->WindowLink()->Frame()), c.bands) << c.name;
        // The item is kept but the worker ends, so the next case changes the item and calls Init
        // on a stopped service.
        ASSERT_EQ(m_service->Stop(false), 0);
    }
}

// Over many beats, with the time and the item's settings changed between them, every
// frame shown is the countdown drawn whole; a beat that changes nothing the frame
// shows draws no new frame (the one shown is handed over again).
TEST_F(CalTimeServiceTest, FramesAfterManyBeatsAreTheCountdownDrawnWhole)
{
    struct Step {
        const char* name;
        int seconds;                 // the clock moves on by this before the beat
        std::function<void(CCalTimePropertyImpl&)> change;  // or none
        bool newFrame;
    };
    LOGFONTW font{};
    font.lfHeight = -20;
    m_item.SetFont(&font);
    m_item.SetShowText(L"Go");
    m_item.SetSingleLine(true);
    // The steps build on each other; a change stays in force for those after it. At the last two,
    // 1 + 3599 seconds have passed, so 90061 - 3600 = 86461 are left, shown without seconds as
    // 1天0时1分. One second later 86460 are left, which reads the same, so no new frame is due.
    const std::vector<Step> steps = {
        {"first beat", 0, nullptr, true},
        {"the same second", 0, nullptr, false},
        {"the same second again", 0, nullptr, false},
        {"one second on", 1, nullptr, true},
        {"the same second after it", 0, nullptr, false},
        {"the text colour", 0, [](CCalTimePropertyImpl& i) { i.SetTextColor(0x0000FF00); }, true},
        {"the background colour", 0, [](CCalTimePropertyImpl& i) { i.SetBkColor(0x00400000); }, true},
        {"the label", 0, [](CCalTimePropertyImpl& i) { i.SetShowText(L"Open in"); }, true},
        {"the font, where it lies", 0,
         [](CCalTimePropertyImpl& i) {
             // Copies the current font so that the height is the one difference; that alone must
             // make a new frame.
             LOGFONTW larger = *i.GetFont();
             larger.lfHeight = -28;
             i.SetFont(&larger);
         },
         true},
        {"two rows", 0, [](CCalTimePropertyImpl& i) { i.SetSingleLine(false); }, true},
        {"transparent", 0, [](CCalTimePropertyImpl& i) { i.SetTransparent(true); }, true},
        {"an hour on", 3599, nullptr, true},
        {"the seconds switched off", 0, [](CCalTimePropertyImpl& i) { i.SetShowSecond(false); }, true},
        {"a second on, not shown", 1, nullptr, false},
    };
    ASSERT_EQ(InitService(), 0);
    ASSERT_EQ(m_service->Play(), 0);
    // Worked out once, as no step changes the arrival time. The dereference needs a valid time,
    // which SetUp provides.
    const int64_t arrival = *ArrivalSeconds(*m_item.GetArriveTime());
    // A null image has no bits, so the first beat's frame counts as new.
    QImage before;
    for (const Step& step : steps) {
        m_now += step.seconds;
        if (step.change)
            step.change(m_item);
        m_ticker->Tick(*m_service);
        const QImage shown = m_service->WindowLink()->Frame();
        // A new QImage holds uninitialised pixels, so the comparison also shows that painting
        // covers the whole area.
        QImage whole(160, 48, QImage::Format_ARGB32_Premultiplied);
        PaintCountdown(whole, DescribeFrame(m_item, arrival - m_now, nullptr));
        EXPECT_EQ(shown, whole) << step.name;
        // Equal addresses mean the same buffer was handed over again. constBits() does not detach,
        // and `before` keeps the old buffer alive, so a new frame cannot turn up at its address.
        EXPECT_EQ(shown.constBits() != before.constBits(), step.newFrame) << step.name;
        before = shown;
    }
}

TEST(HestovanPlugin, EveryQueryMakesANewPlayerOthersGetNothing)
{
    CHestovanImpl* plugin = new CHestovanImpl();
    EXPECT_EQ(plugin->GetKind(), PLUGIN_KIND_SERVICE);
    EXPECT_STREQ(plugin->GetClsid(), "5E31096A-1198-41d7-BF72-03AB7F041CDB");
    void* a = nullptr;
    void* b = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_CAL_TIME, &a));
    ASSERT_TRUE(plugin->QueryInterface(IID_CAL_TIME, &b));
    EXPECT_NE(a, b);
    // Starts as a non-null dummy, to show that a refused query sets the pointer to null.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(1, &other));
    EXPECT_EQ(other, nullptr);
    // A void pointer carries no type, so it is first taken as the IBaseInterface it was handed out
    // as and then cast down; going straight to ICalTimeInterface would skip any pointer adjustment
    // between the two.
    static_cast<ICalTimeInterface*>(static_cast<IBaseInterface*>(a))->Release();
    static_cast<ICalTimeInterface*>(static_cast<IBaseInterface*>(b))->Release();
    plugin->Release();
}

}  // namespace
