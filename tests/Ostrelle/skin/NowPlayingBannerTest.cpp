// The now-playing banner stepped by hand: names scroll in, are held, scroll out,
// and the next names follow; each item is shown once.
#include "Ostrelle/skin/NowPlayingBanner.h"

#include <gtest/gtest.h>

using namespace ostrelle;

namespace {

int Width(const std::wstring& text) { return static_cast<int>(text.size()) * 10; }

int StepUntil(CNowPlayingBanner& banner, const std::function<bool()>& done, int limit = 1000)
{
    int steps = 0;
    while (!done() && steps < limit) {
        banner.Step();
        ++steps;
    }
    return steps;
}

}  // namespace

TEST(NowPlayingBanner, NamesScrollInHoldAndMakeWayForTheNext)
{
    const int a = 1, b = 2, c = 3;
    std::vector<CNowPlayingBanner::PlayingItem> playing = {{&a, L"alpha"}, {&b, L"beta"}};
    CNowPlayingBanner banner([&] { return playing; }, Width, 14);
    banner.Start(130);  // "alpha -- beta" is 130 pixels

    EXPECT_TRUE(banner.Step());  // the first pass takes the names and starts below the strip
    EXPECT_EQ(banner.Text(), L"alpha -- beta");
    EXPECT_EQ(banner.TextY(), 26);
    // One pixel a step up to (26 - 14) / 2.
    EXPECT_EQ(StepUntil(banner, [&] { return banner.TextY() == 6; }), 20);
    EXPECT_TRUE(banner.Showing());

    // Held, then scrolled out to -14 before the next names: the same items are not shown again.
    playing.push_back({&c, L"gamma"});
    StepUntil(banner, [&] { return banner.Text() != L"alpha -- beta"; });
    EXPECT_EQ(banner.Text(), L"gamma");
    EXPECT_EQ(banner.TextY(), 26);

    // Nothing new: the text goes and nothing follows.
    StepUntil(banner, [&] { return !banner.Showing(); });
    EXPECT_TRUE(banner.Text().empty());
    for (int i = 0; i < 100; ++i)
        banner.Step();
    EXPECT_FALSE(banner.Showing());
}

TEST(NowPlayingBanner, ANameWiderThanTheStripWaits)
{
    const int a = 1;
    CNowPlayingBanner banner([&] { return std::vector<CNowPlayingBanner::PlayingItem>{{&a, L"a very long name"}}; },
                             Width, 14);
    banner.Start(100);
    for (int i = 0; i < 50; ++i)
        banner.Step();
    EXPECT_FALSE(banner.Showing());
    banner.Stop();
    EXPECT_FALSE(banner.Step());
}
