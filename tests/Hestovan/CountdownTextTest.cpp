// Count texts and the placement of the countdown lines.
#include "Hestovan/CountdownLayout.h"
#include "Hestovan/CountdownText.h"

#include <gtest/gtest.h>

using namespace hestovan;

namespace {

// `left` is in seconds and negative after the arrival; `parts` switches days, hours, minutes and
// seconds, in that order.
struct TextCase {
    const char* name;
    int64_t left;
    CountdownParts parts;
    const wchar_t* expected;
};

TEST(CountdownText, PartsAsTheSwitchesSay)
{
    // A unit takes what the larger visible units leave over: 3725 with minutes and seconds gives
    // 3725 / 60 = 62 and a rest of 5. The day part appears from one full day up, the other visible
    // parts even at 0. Division truncates towards zero, so -1 gives 0, 0 and -1, and -90000,
    // having no day part, gives -25 hours.
    const CountdownParts all{true, true, true, true};
    const TextCase cases[] = {
        {"one of each", 90061, all, L"1天1时1分1秒"},
        // Hidden days are counted in the hours, not dropped.
        {"day off folds into hours", 90061, {false, true, true, true}, L"25时1分1秒"},
        {"under one day has no day part", 3599, all, L"0时59分59秒"},
        {"exactly one day", 86400, all, L"1天0时0分0秒"},
        {"one second late", -1, all, L"0时0分-1秒"},
        {"a day and an hour late", -90000, all, L"-25时0分0秒"},
        {"minutes and seconds only", 3725, {false, false, true, true}, L"62分5秒"},
        {"seconds only", 3725, {false, false, false, true}, L"3725秒"},
        {"days and hours only", 90061, {true, true, false, false}, L"1天1时"},
        {"nothing on", 90061, {false, false, false, false}, L""},
        {"zero", 0, all, L"0时0分0秒"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountdownText(c.left, c.parts), c.expected) << c.name;
}

TEST(CountdownText, ArrivalFieldsOutOfRangeHaveNoTime)
{
    SYSTEMTIME good{2030, 6, 0, 15, 12, 30, 0, 0};
    ASSERT_TRUE(ArrivalSeconds(good).has_value());
    // Changes one field of a valid time, so a refusal can come from that field alone.
    const auto with = [&](auto change) {
        SYSTEMTIME t = good;
        change(t);
        return ArrivalSeconds(t);
    };
    EXPECT_FALSE(with([](SYSTEMTIME& t) { t.wMonth = 0; }));
    EXPECT_FALSE(with([](SYSTEMTIME& t) { t.wMonth = 13; }));
    EXPECT_FALSE(with([](SYSTEMTIME& t) { t.wDay = 0; }));
    EXPECT_FALSE(with([](SYSTEMTIME& t) { t.wDay = 32; }));
    EXPECT_FALSE(with([](SYSTEMTIME& t) { t.wHour = 24; }));
    EXPECT_FALSE(with([](SYSTEMTIME& t) { t.wMinute = 60; }));
    EXPECT_FALSE(with([](SYSTEMTIME& t) { t.wSecond = 0xffff; }));
    // A year before the supported range still has a time, namely 0. An empty optional does not
    // compare equal to 0, so this differs from the refusals above.
    EXPECT_EQ(with([](SYSTEMTIME& t) { t.wYear = 1899; }), 0);
    // One day later is 86400 seconds later.
    EXPECT_EQ(*with([](SYSTEMTIME& t) { t.wDay = 16; }) - *ArrivalSeconds(good), 86400);
}

TEST(CountdownLayout, OneLineCentredTwoLinesSplitTheGaps)
{
    const QSize area(200, 100);
    // Single line, with or without a label: the one text centred.
    auto single = PlaceCountdown(area, QSize(40, 20), QSize(120, 20), true, true);
    EXPECT_FALSE(single.twoLines);
    EXPECT_EQ(single.count, QPoint(40, 40));
    // Without a label the multi-row setting has no effect: x = (200 - 100) / 2 = 50, y = (100 -
    // 30) / 2 = 35.
    auto noLabel = PlaceCountdown(area, QSize(0, 20), QSize(100, 30), false, false);
    EXPECT_FALSE(noLabel.twoLines);
    EXPECT_EQ(noLabel.count, QPoint(50, 35));
    // Multi-row with a label: gap = (100 - 20 - 20) / 3 = 20.
    auto two = PlaceCountdown(area, QSize(60, 20), QSize(120, 20), false, true);
    EXPECT_TRUE(two.twoLines);
    // The label starts one gap down, at 20, and the count after label and second gap, at 20 + 20 +
    // 20 = 60. Each is centred by its own width, the label at (200 - 60) / 2 = 70.
    EXPECT_EQ(two.label, QPoint(70, 20));
    EXPECT_EQ(two.count, QPoint(40, 60));
    // Lines taller than the area: a negative gap, the count keeps below the label.
    auto tall = PlaceCountdown(QSize(100, 30), QSize(20, 30), QSize(20, 30), false, true);
    EXPECT_EQ(tall.label.y(), -10);
    EXPECT_EQ(tall.count.y(), -10 + 10 + 30);
}

}  // namespace
