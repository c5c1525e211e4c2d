// The HUB plug popup: its picture, and plugs taken and released through it.

#include "BoxFixtures.h"

#include "Caltrin/model/BoxLayout.h"
#include "Caltrin/ui/CHubItemSelectedDlg.h"

#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

namespace {

const QColor kBackground(16, 81, 51);
const QColor kGrey(0xCC, 0xCC, 0xCC);

// Does the box hold a red text pixel?
bool HasRed(const QImage& image, QRect box)
{
    // QRect's bottom() and right() are the last row and column inside the box, so <= covers it
    // exactly: a 60 x 30 box at (90, 84) is scanned over x 90 to 149 and y 84 to 113.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Limits instead of one exact colour, because the smoothed edges of drawn text blend
            // with what lies behind them.
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

// Both callbacks hold `this`, so a fixture must stay where it was built. `popup` is declared last
// and so destroyed first, while the layout and the counter it reads still exist.
struct PopupFixture {
    explicit PopupFixture(int plugs)
    {
        for (int i = 0; i < plugs; ++i) {
            HubPlugEntry hub;
            // Plug numbers start at 1 and list positions at 0: plug 2 is HubPlugs()[1].
            hub.plugNumber = static_cast<int16_t>(i + 1);
            hub.plugValue = SampleModule(0, 0).socketChecksum;  // plugs of the sample's kind
            layout.HubPlugs().push_back(hub);
        }
        popup = std::make_unique<CHubItemSelectedDlg>(
            nullptr,
            [this] {
                ++reads;
                CHubItemSelectedDlg::PlugStates s;
                // A firstModule of 0 marks a free plug; another value is the number of the module
                // that took it.
                for (const HubPlugEntry& h : layout.HubPlugs())
                    s.push_back({static_cast<uint16_t>(h.plugNumber), h.firstModule != 0});
                return s;
            },
            [this](int plug) { return layout.AssignHubPlug(plug) == BoxLayout::AssignResult::Done; });
        popup->Initialise();
    }
    BoxLayout layout;
    int reads = 0;
    std::unique_ptr<CHubItemSelectedDlg> popup;
};

}  // namespace

TEST(HubItemPopupTest, NoPlugsShowOnlyTheReleaseButton)
{
    PopupFixture f(0);
    // 55 pixels above the rows, no rows, and 45 for the window beyond its image make 100.
    EXPECT_EQ(f.popup->size(), QSize(240, 100));
    const QImage& image = f.popup->Image();
    ASSERT_EQ(image.size(), QSize(240, 55));
    EXPECT_EQ(image.pixelColor(5, 5), kBackground);
    EXPECT_EQ(image.pixelColor(92, 22), QColor(Qt::black)) << "the release button";
    // Rows are 32 apart and plug 2's starts at y 84, so a row for plug 1 would start at y 52.
    EXPECT_EQ(image.pixelColor(92, 52), kBackground) << "no plug row";
}

TEST(HubItemPopupTest, APlugTakenTurnsGreyAtOnceAndAReleaseReadsTheListAgain)
{
    PopupFixture f(3);
    ASSERT_EQ(f.popup->Image().size(), QSize(240, 55 + 3 * 32));
    const QRect row1(QPoint(90, 84), QSize(60, 30));
    EXPECT_EQ(f.popup->Image().pixelColor(92, 86), QColor(Qt::black)) << "plug 2 free";
    EXPECT_TRUE(HasRed(f.popup->Image(), row1)) << "its number in red";
    // A copy of its own, so that drawing done by the clicks cannot change what they are compared
    // with.
    const QImage before = f.popup->Image();

    // No module selected: every click is refused and the picture stays.
    f.popup->Click({100, 95});
    f.popup->Click({100, 30});
    EXPECT_EQ(f.popup->Image(), before);

    const int32_t n = f.layout.AddModule(SampleModule(0, 0), {}, 0, 0);
    f.layout.SelectModule(n);
    f.popup->Click({100, 95});  // plug 2
    EXPECT_EQ(f.layout.HubPlugs()[1].firstModule, n);
    EXPECT_EQ(f.popup->Image().pixelColor(92, 86), kGrey) << "grey at once";
    EXPECT_TRUE(HasRed(f.popup->Image(), row1));
    const int readsAfterTake = f.reads;
    EXPECT_EQ(readsAfterTake, 1) << "a taken plug is marked, the list is not read again";

    // A grey row does nothing.
    f.popup->Click({100, 95});
    EXPECT_EQ(f.layout.HubPlugs()[1].firstModule, n);

    f.popup->Click({100, 30});  // release
    EXPECT_EQ(f.layout.HubPlugs()[1].firstModule, 0);
    EXPECT_EQ(f.reads, 2);
    EXPECT_EQ(f.popup->Image().pixelColor(92, 86), QColor(Qt::black));

    // More plugs than at creation: window and image keep their size.
    f.layout.HubPlugs().resize(6);
    // Six plugs would need 55 + 6 * 32 = 247 pixels; the image stays at the 151 of the three rows
    // it was created with.
    f.popup->RefreshPlugStates();
    EXPECT_EQ(f.popup->Image().size(), QSize(240, 55 + 3 * 32));
    EXPECT_EQ(f.popup->size(), QSize(240, 55 + 3 * 32 + 45));
}
