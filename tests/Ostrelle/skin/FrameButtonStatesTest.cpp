// Single-button redraws, the hover rules and the tool tips.

#include "SkinTestSupport.h"

#include "Ostrelle/skin/FrameButtonStates.h"

#include <gtest/gtest.h>

using namespace ostrelle;

namespace {

// Tests button redraws and hover rules on a skin built in memory, with a fake host that records
// copied images, tips, menu checks and menu repaints. A test sets the host's flags and a button's
// state, makes a call, then compares the new state and the host's records. The code under test
// works on the very skin and host the test changes, so both are declared before it. Records pile
// up within a test, so they are read in call order or cleared first.
class ButtonStatesTest : public ::testing::Test {
protected:
    void SetUp() override { BuildTestSkin(skin, measurer); }

    FixedMeasurer measurer;
    FrameSkin skin;
    FakeSkinHost host;
    CFrameButtonStates buttons {skin, host};
};

}  // namespace

TEST_F(ButtonStatesTest, ARedrawCopiesTheImageOnceAndOnlyWhenItExists)
{
    // The second call asks for the state the button already has, so it copies nothing and the list
    // stays at one entry.
    buttons.SetState(skin.closeButton, SKIN_PRESSED);
    buttons.SetState(skin.closeButton, SKIN_PRESSED);
    ASSERT_EQ(host.blits.size(), 1u);
    EXPECT_EQ(host.blits[0].at, QPoint(490 - 29, 4));
    EXPECT_EQ(host.blits[0].image, skin.closeButton.stateImages[SKIN_PRESSED]);
    EXPECT_EQ(skin.closeButton.state, SKIN_PRESSED);

    skin.playButton.state = SKIN_NORMAL;
    buttons.SetState(skin.playButton, SKIN_ALTERNATE);  // play has no image 4
    EXPECT_EQ(skin.playButton.state, SKIN_NORMAL);
    EXPECT_EQ(host.blits.size(), 1u);

    host.canDraw = false;
    buttons.SetState(skin.playButton, SKIN_HOT);
    EXPECT_EQ(skin.playButton.state, SKIN_NORMAL) << "no window to draw on: the state stays";
}

TEST_F(ButtonStatesTest, RedrawPositionsFollowTheAnchors)
{
    // A size other than 490 x 390 tells the anchors apart: ID_UP keeps its place, ID_STOP moves
    // with the lower edge (500 - 40 = 460), ID_SOUND with both edges (697, 472). The screen tab is
    // measured back from the tab bar's right end, 152 + 632 = 784.
    host.size = QSize(800, 500);
    const struct {
        int id;
        QPoint at;
    } cases[] = {
        {ID_MINIMIZE, {800 - 71, 4}},
        {ID_UP, {108, 31}},
        {ID_STOP, {100, 460}},
        {ID_SOUND, {800 - 103, 500 - 28}},
        {ID_EXPLORER_TAB, {162, 31}},
        {ID_SCREEN_TAB, {152 + (800 - 152 - 16) - skin.TabButton(ID_SCREEN_TAB)->cx - 4, 31}},
    };
    for (const auto& c : cases) {
        host.blits.clear();
        SkinButton* button = skin.Find(c.id);
        // Picks a state the button is not in, since asking for the current one draws nothing.
        buttons.SetState(*button, button->state == SKIN_HOT ? SKIN_NORMAL : SKIN_HOT);
        ASSERT_EQ(host.blits.size(), 1u) << c.id;
        EXPECT_EQ(host.blits[0].at, c.at) << c.id;
    }
}

TEST_F(ButtonStatesTest, TheRedrawnThumbUsesTheTruncatedQuarterOfTheVolume)
{
    // 202 / 4 is 50.5; cut to 50 and moved one pixel in, it gives 51, which is x 404 + 51 = 455 in
    // the window.
    skin.volumeSlider.value = 202;
    buttons.SetVolumeThumbState(SKIN_NORMAL);
    ASSERT_EQ(host.blits.size(), 1u);
    EXPECT_EQ(host.blits[0].at.x() - (490 - 86), 51) << "the painted thumb sits at 52";
    EXPECT_EQ(host.blits[0].at.y(), 390 - 27);
}

TEST_F(ButtonStatesTest, HoverRules)
{
    for (SkinButton* button : {&skin.playButton, &skin.pauseButton, &skin.previewButton, &skin.playFileInfoButton,
                               &skin.stopButton, &skin.backButton})
        button->state = SKIN_NORMAL;
    // A row is one SetButtonHot call with the button's state number before and after; equal
    // numbers mean the hover must change nothing. A muted sound button moves between 4 and 5, and
    // if the mute ends while it is at 5, losing the hover brings it to 1.
    struct Case {
        const char* name;
        bool playing, paused, muted;
        int id;
        bool hot;
        int before, after;
    } cases[] = {
        {"play while stopped", false, false, false, ID_PLAY, true, 1, 2},
        {"play while playing: the pause button is shown", true, false, false, ID_PLAY, true, 1, 1},
        {"play while paused", true, true, false, ID_PLAY, true, 1, 2},
        {"pause while playing", true, false, false, ID_PAUSE, true, 1, 2},
        {"pause while stopped", false, false, false, ID_PAUSE, true, 1, 1},
        {"preview while playing", true, false, false, ID_PREVIEW, true, 1, 1},
        {"stop while stopped", false, false, false, ID_STOP, true, 1, 1},
        {"stop while playing", true, false, false, ID_STOP, true, 1, 2},
        {"sound muted, hot", false, false, true, ID_SOUND, true, 4, 5},
        {"sound muted, not hot", false, false, true, ID_SOUND, false, 5, 4},
        {"sound unmuted, not hot", false, false, false, ID_SOUND, false, 5, 1},
        {"disabled back button", false, false, false, ID_BACK, true, 0, 0},
        {"back button", false, false, false, ID_BACK, true, 1, 2},
    };
    for (const Case& c : cases) {
        host.playing = c.playing;
        host.paused = c.paused;
        host.muted = c.muted;
        SkinButton* button = skin.Find(c.id);
        button->state = c.before;
        buttons.SetButtonHot(c.id, c.hot);
        EXPECT_EQ(button->state, c.after) << c.name;
    }
}

TEST_F(ButtonStatesTest, PanelTabsFollowTheEditor)
{
    SkinButton& explorer = *skin.TabButton(ID_EXPLORER_TAB);
    explorer.state = SKIN_PRESSED;
    // With the panel shown, losing the hover leaves the tab pressed, and the call also passes the
    // panel's state on to the menu check.
    host.panels[ID_EXPLORER_TAB] = true;
    buttons.SetButtonHot(ID_EXPLORER_TAB, false);
    EXPECT_EQ(explorer.state, SKIN_PRESSED) << "the explorer is shown: the tab stays on";
    EXPECT_EQ(host.menuChecks, (std::vector<std::pair<int, bool>> {{ID_EXPLORER_TAB, true}}));

    host.panels[ID_EXPLORER_TAB] = false;
    buttons.SetButtonHot(ID_EXPLORER_TAB, true);
    EXPECT_EQ(explorer.state, SKIN_HOT);

    explorer.state = SKIN_DISABLED;
    buttons.SetButtonHot(ID_EXPLORER_TAB, true);
    EXPECT_EQ(explorer.state, SKIN_DISABLED);

    SkinButton& property = *skin.TabButton(ID_PROPERTY_TAB);
    property.state = SKIN_NORMAL;
    // Drops the checks the explorer calls recorded, so the empty list below speaks for the
    // property tab alone, which has no entry in host.panels.
    host.menuChecks.clear();
    buttons.SetButtonHot(ID_PROPERTY_TAB, true);  // no editor
    EXPECT_EQ(property.state, SKIN_NORMAL);
    EXPECT_TRUE(host.menuChecks.empty());

    SkinButton& screen = *skin.TabButton(ID_SCREEN_TAB);
    screen.state = SKIN_NORMAL;
    host.screenOn = true;
    buttons.SetButtonHot(ID_SCREEN_TAB, false);
    EXPECT_EQ(screen.state, SKIN_PRESSED);
}

TEST_F(ButtonStatesTest, MenuTitlesLightUpWhenEnabled)
{
    skin.menuBarItems = {{L"File", 120, 5, 30, 16, true, false}, {L"Edit", 150, 5, 30, 16, false, false}};
    // Of the four calls just the first changes anything: the second finds File already hot, the
    // third meets a disabled title and the fourth an id below the first title. Hence a single
    // repaint.
    buttons.SetButtonHot(kFirstMenuTitleId, true);
    buttons.SetButtonHot(kFirstMenuTitleId, true);
    buttons.SetButtonHot(kFirstMenuTitleId + 1, true);
    buttons.SetButtonHot(kFirstMenuTitleId - 1, true);  // 20480 names no title
    EXPECT_TRUE(skin.menuBarItems[0].hot);
    EXPECT_FALSE(skin.menuBarItems[1].hot);
    EXPECT_EQ(host.menuRepaints, 1);
}

TEST_F(ButtonStatesTest, Tips)
{
    host.counterTexts[0] = L"3";
    EXPECT_EQ(buttons.ShowButtonTip(ID_COUNTER_CONNECTED), 0);
    ASSERT_EQ(host.tips.size(), 1u);
    EXPECT_EQ(host.tips[0], std::make_pair(int(ID_COUNTER_CONNECTED), std::wstring(L"3 receiver card connected")));

    host.muted = true;
    buttons.ShowButtonTip(ID_SOUND);
    host.muted = false;
    buttons.ShowButtonTip(ID_SOUND);
    EXPECT_EQ(host.tips[1].second, L"Unmute");
    EXPECT_EQ(host.tips[2].second, L"mute");

    // A result of -1 means that the id has no tip; the count of three after the loop confirms that
    // the host was given none.
    for (const int id : {int(ID_FORWARD_HISTORY), int(ID_VOLUME_TRACK), int(ID_VOLUME_THUMB), kFirstMenuTitleId, -1})
        EXPECT_EQ(buttons.ShowButtonTip(id), -1) << id;
    EXPECT_EQ(host.tips.size(), 3u);
    buttons.ShowButtonTip(ID_PREVIOUS_PROGRAM);
    EXPECT_EQ(host.tips.back().second, L"IDS_OSTREL_BTN_FORWARDforward");
}
