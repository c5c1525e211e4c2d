// The frame's mouse tracking: hit testing, press and release, frame drags.

#include "SkinTestSupport.h"

#include "Ostrelle/input/FrameDragGeometry.h"
#include "Ostrelle/input/FrameMouseTracking.h"
#include "Ostrelle/skin/MenuBarLayout.h"

#include <gtest/gtest.h>

using namespace ostrelle;

// A drag cannot make the window narrower than 490. In height there is a gap: 131 and more is taken
// as asked, 96 to 130 is refused, and 95 or less gives exactly 95. The edge opposite the dragged
// one stays put, so at the minimum sizes it is the left or top that is worked out: 700 - 490 = 210
// and 400 - 95 = 305.
TEST(FrameDragGeometry, ResizeLimits)
{
    // The right edge is meant as x + width; QRect::right() itself returns 699 here.
    const QRect window(100, 100, 600, 300);  // right 700, bottom 400
    struct Case {
        const char* name;
        int zone;
        QPoint pointer;
        // Empty means that the move is refused and the window stays as it is, which differs from
        // being held at a limit.
        std::optional<QRect> expected;
    } cases[] = {
        {"bottom to 300 high", ZONE_BOTTOM, {400, 400}, QRect(100, 100, 600, 300)},
        {"bottom to 131 high", ZONE_BOTTOM, {400, 231}, QRect(100, 100, 600, 131)},
        {"bottom to 130 high is refused", ZONE_BOTTOM, {400, 230}, std::nullopt},
        {"bottom to 96 high is refused", ZONE_BOTTOM, {400, 196}, std::nullopt},
        {"bottom to 95 high", ZONE_BOTTOM, {400, 195}, QRect(100, 100, 600, 95)},
        {"bottom beyond the top gives 95", ZONE_BOTTOM, {400, 20}, QRect(100, 100, 600, 95)},
        {"top-left to 100 high is refused", ZONE_TOP_LEFT, {150, 300}, std::nullopt},
        {"top-left to 131 high", ZONE_TOP_LEFT, {150, 269}, QRect(150, 269, 550, 131)},
        {"top-left to 95 high keeps the bottom", ZONE_TOP_LEFT, {150, 390}, QRect(150, 305, 550, 95)},
        {"left to width 300 keeps the right edge", ZONE_LEFT, {400, 200}, QRect(210, 100, 490, 300)},
        {"left to width 700", ZONE_LEFT, {0, 200}, QRect(0, 100, 700, 300)},
        {"right narrower than 490", ZONE_RIGHT, {300, 200}, QRect(100, 100, 490, 300)},
        {"left changes no height, 110 high stays", ZONE_LEFT, {0, 0}, QRect(0, 100, 700, 300)},
        {"bottom-right", ZONE_BOTTOM_RIGHT, {900, 500}, QRect(100, 100, 800, 400)},
        {"top-right", ZONE_TOP_RIGHT, {900, 50}, QRect(100, 50, 800, 350)},
        {"bottom-left", ZONE_BOTTOM_LEFT, {50, 600}, QRect(50, 100, 650, 500)},
        {"top", ZONE_TOP, {400, 0}, QRect(100, 0, 600, 400)},
    };
    // The last argument, the distance moved, is zero here: an edge drag takes its result from the
    // pointer's position alone.
    for (const Case& c : cases)
        EXPECT_EQ(FrameDragRect(c.zone, window, c.pointer, {}), c.expected) << c.name;
    // Inside the window it is the other way round: the pointer's position does not matter, and the
    // window shifts by the distance (7, -3) with its size kept.
    EXPECT_EQ(FrameDragRect(ZONE_INSIDE, window, {0, 0}, {7, -3}), QRect(107, 97, 600, 300));
}

// The border is three pixels deep on each side: 0 to 2 at the left and top, 487 to 489 at the
// right, 387 to 389 at the bottom. A point within two borders at once belongs to the corner, so
// (1, 1) gives 5, while (3, 3) and (486, 386) are already inside.
TEST(FrameDragGeometry, EdgeZones)
{
    const struct {
        QPoint point;
        int zone;
    } cases[] = {{{0, 100}, 1}, {{100, 0}, 2}, {{489, 100}, 3}, {{100, 389}, 4}, {{1, 1}, 5},
                 {{488, 2}, 6},  {{0, 387}, 7}, {{487, 387}, 8}, {{3, 3}, 0},    {{486, 386}, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(EdgeZone(c.point, 490, 390), c.zone) << c.point.x() << "," << c.point.y();
}

namespace {

// Runs the tracking on a built skin with a fake host in place of the window. The tests feed it
// mouse messages and read the outcome from the button states and from what the host has recorded.
class MouseTrackingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildTestSkin(skin, measurer);
        // The player's buttons and the volume thumb are enabled for all tests; a test that needs
        // another button enabled sets its state itself.
        for (SkinButton* button : {&skin.playButton, &skin.pauseButton, &skin.stopButton, &skin.volumeSlider.thumb})
            button->state = SKIN_NORMAL;
    }
    static QPoint Centre(const QRect& rect) { return rect.center(); }
    // The middle of the button for the host's present size, so a test that changes host.size must
    // ask for the point again.
    QPoint At(const SkinButton& button) const
    {
        return AnchoredRect(button, host.size.width(), host.size.height(), skin.tabBar).center();
    }
    void Move(QPoint point, int flags = 0) { mouse.OnMouseMove(flags, point); }
    // The pointer moves there first, as a real one does, so the button is already hot when the
    // press arrives. The release carries no button flag, because the button is up by then.
    void Click(QPoint point)
    {
        Move(point);
        mouse.OnLButtonDown(MK_LBUTTON, point);
        mouse.OnLButtonUp(0, point);
    }

    // The order matters: members are initialised as declared, and the button states and the
    // tracking are given the skin and the host that stand above them.
    FixedMeasurer measurer;
    FrameSkin skin;
    FakeSkinHost host;
    CFrameButtonStates buttons {skin, host};
    CFrameMouseTracking mouse {skin, buttons, host};
};

}  // namespace

// Being disabled counts differently by kind of button: the back button is found all the same,
// while a disabled tab is not hit at all.
TEST_F(MouseTrackingTest, HitTestOrder)
{
    // Enables just this tab; the property tab stays disabled for its own row.
    skin.TabButton(ID_EXPLORER_TAB)->state = SKIN_NORMAL;
    const struct {
        const char* name;
        QPoint point;
        int id;
    } cases[] = {
        {"close", At(skin.closeButton), ID_CLOSE},
        {"maximise while not zoomed", At(skin.maximizeButton), ID_MAXIMIZE},
        {"disabled back button is found", At(skin.backButton), ID_BACK},
        {"up", At(skin.upButton), ID_UP},
        {"enabled explorer tab", At(*skin.TabButton(ID_EXPLORER_TAB)), ID_EXPLORER_TAB},
        {"disabled property tab", At(*skin.TabButton(ID_PROPERTY_TAB)), -1},
        {"tab bar outside any tab", {400, 35}, -1},
        {"play", At(skin.playButton), ID_PLAY},
        {"stop", At(skin.stopButton), ID_STOP},
        {"sound", At(skin.soundButton), ID_SOUND},
        // value 200: the thumb starts at slider x + 51.
        {"volume thumb", {490 - 86 + 53, 390 - 27 + 5}, ID_VOLUME_THUMB},
        {"volume track", {490 - 86 + 10, 390 - 27 + 5}, ID_VOLUME_TRACK},
        {"empty spot", {300, 200}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mouse.HitTestButton(0, c.point), c.id) << c.name;
    // The same place on the caption gives maximise or restore, depending on whether the window is
    // zoomed.
    host.zoomed = true;
    EXPECT_EQ(mouse.HitTestButton(0, At(skin.maximizeButton)), ID_RESTORE);
    host.size = QSize(490, 95);
    EXPECT_EQ(mouse.HitTestButton(0, At(skin.upButton)), -1) << "compact: no navigation buttons";
    // Back to a window of normal height that is not zoomed, so that playing is the only difference
    // for the next check.
    host.zoomed = false;
    host.playing = true;
    host.size = QSize(490, 390);
    EXPECT_EQ(mouse.HitTestButton(0, At(skin.playButton)), ID_PAUSE) << "the pause button is at the play place";
}

// A skin without elements must give no hit even at points where a built one has its buttons, such
// as the volume track in the first point.
TEST(MouseTrackingUnbuilt, ElementsThatWereNeverBuiltAreNeverHit)
{
    FrameSkin skin;  // no band images, so no elements
    FakeSkinHost host;
    CFrameButtonStates buttons {skin, host};
    CFrameMouseTracking mouse {skin, buttons, host};
    for (const QPoint point : {QPoint(490 - 86 + 10, 390 - 27 + 5), QPoint(20, 370), QPoint(470, 10), QPoint(20, 40)})
        EXPECT_EQ(mouse.HitTestButton(0, point), -1) << point.x() << "," << point.y();
}

TEST_F(MouseTrackingTest, MenuTitlesAreTestedFirstAndTraced)
{
    skin.menuBarItems = {{L"File", 120, 5, 30, 16, true, false}, {L"Edit", 150, 5, 30, 16, true, false}};
    // A title's id is the first title id plus its index; x 155 lies in Edit, 150 to 180, which has
    // index 1.
    EXPECT_EQ(mouse.HitTestButton(0, {155, 10}), kFirstMenuTitleId + 1);
    // Each title tested leaves one trace with its left, top, right and bottom edges and the point.
    // File is tested and missed before Edit is hit, hence two lines.
    EXPECT_EQ(host.traces, (std::vector<std::string> {"[MouseMove][120,5,150,21][155,10]",
                                                      "[MouseMove][150,5,180,21][155,10]"}));
    // Cleared so that the count below covers only the second hit test.
    host.traces.clear();
    mouse.HitTestButton(0, {300, 200});
    EXPECT_EQ(host.traces.size(), 2u) << "every title tested when none is hit";
}

TEST_F(MouseTrackingTest, TitlesThatReachTheCaptionButtonsAreNeitherShownNorHitButListedByTheOverflowButton)
{
    // At width 490 the minimise button starts at 419: the third title ends under it,
    // and the overflow button after the last title shown takes 20 pixels.
    ASSERT_EQ(host.size.width(), 490);
    // File covers 108 to 258, Edit 258 to 388 and Help 388 to 448. Help would run past 419, so it
    // is dropped and its place goes to the overflow button.
    skin.menuBarItems = {{L"File", 108, 6, 150, 16, true, false},
                         {L"Edit", 258, 6, 130, 16, true, false},
                         {L"Help", 388, 6, 60, 16, true, false}};
    // Its own x and y are left at 0: FitMenuBar works out the place and returns it in
    // overflowRect.
    skin.menuOverflow = {L"\u00BB", 0, 0, 20, 16, true, false};
    MenuBarFit fit = FitMenuBar(skin, 490, 390);
    EXPECT_EQ(fit.shown, 2u);
    ASSERT_TRUE(fit.overflow);
    EXPECT_EQ(fit.overflowRect, QRect(388, 6, 20, 16)) << "right after the last title shown";
    EXPECT_EQ(mouse.HitTestButton(0, At(skin.minimizeButton)), ID_MINIMIZE);
    // x 412 lies within Help's own rectangle, but past the overflow button, which ends at 408, and
    // before the minimise button. A title that is not shown must not react there.
    EXPECT_EQ(mouse.HitTestButton(0, {412, 10}), -1) << "the part of the Help title left of the buttons";
    EXPECT_EQ(mouse.HitTestButton(0, {300, 10}), kFirstMenuTitleId + 1);
    EXPECT_EQ(mouse.HitTestButton(0, {395, 10}), kMenuOverflowId);
    // A title whose end leaves just the overflow button's room before the gap is shown.
    skin.menuBarItems[1].cx = 419 - kMenuBarButtonGap - 20 - 258;
    EXPECT_EQ(FittingMenuTitles(skin, 490, 390), 2u);
    // One pixel more and Edit no longer fits, so the overflow button moves back to where Edit
    // began.
    ++skin.menuBarItems[1].cx;
    fit = FitMenuBar(skin, 490, 390);
    EXPECT_EQ(fit.shown, 1u);
    EXPECT_EQ(fit.overflowRect, QRect(258, 6, 20, 16));
    EXPECT_EQ(mouse.HitTestButton(0, {300, 10}), -1) << "Edit is listed, not drawn";
    // Wider, every title is there and no overflow button.
    host.size = QSize(900, 390);
    // The height stays the same, so it is the width alone that brings all the titles back.
    fit = FitMenuBar(skin, 900, 390);
    EXPECT_EQ(fit.shown, 3u);
    EXPECT_FALSE(fit.overflow);
    EXPECT_EQ(mouse.HitTestButton(0, {420, 10}), kFirstMenuTitleId + 2);
}

// The hot look must go in both ways the pointer can leave a button: by moving elsewhere in the
// window and by leaving the window altogether.
TEST_F(MouseTrackingTest, HoverShowsTheHotLookAndTheTip)
{
    Move(At(skin.closeButton));
    EXPECT_EQ(mouse.HotButton(), ID_CLOSE);
    EXPECT_EQ(skin.closeButton.state, SKIN_HOT);
    ASSERT_FALSE(host.tips.empty());
    EXPECT_EQ(host.tips.back().second, L"close");
    Move({300, 200});
    EXPECT_EQ(mouse.HotButton(), -1);
    EXPECT_EQ(skin.closeButton.state, SKIN_NORMAL);
    EXPECT_GE(host.tipsHidden, 1);
    Move(At(skin.closeButton));
    mouse.OnMouseLeave();
    EXPECT_EQ(skin.closeButton.state, SKIN_NORMAL);
}

TEST_F(MouseTrackingTest, PressingCloseMovingOffAndReleasingDoesNotClose)
{
    const QPoint close = At(skin.closeButton);
    Move(close);
    mouse.OnLButtonDown(MK_LBUTTON, close);
    EXPECT_EQ(skin.closeButton.state, SKIN_PRESSED);
    // The flag says that the button is still held down. The pressed look goes as soon as the
    // pointer is off, before the release.
    Move({300, 200}, MK_LBUTTON);
    EXPECT_EQ(skin.closeButton.state, SKIN_NORMAL);
    EXPECT_EQ(mouse.HotButton(), -1);
    mouse.OnLButtonUp(0, {300, 200});
    EXPECT_EQ(host.closed, 0);
    EXPECT_EQ(skin.closeButton.state, SKIN_NORMAL);
    EXPECT_EQ(mouse.PressedButton(), -1);

    // A complete click afterwards closes once, so the count of 1 also shows that the broken-off
    // press left nothing behind.
    Click(close);
    EXPECT_EQ(host.closed, 1);
}

// Close asks "是否退出?" in a modal box, which takes the mouse (the window hears it
// leave); after "No" the pointer is still on the close button, and a click there,
// without a move first, closes again: neither the press look nor the lost hover
// survives the question.
TEST_F(MouseTrackingTest, AfterARefusedCloseTheCloseButtonTakesTheNextClickWhereThePointerIs)
{
    const QPoint close = At(skin.closeButton);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Only the first round moves the pointer. In the second the press has to find the button
        // from its own point, since the leave has cleared the hover.
        if (round == 1)
            Move(close);  // the first time the pointer comes over it
        mouse.OnLButtonDown(MK_LBUTTON, close);
        EXPECT_EQ(skin.closeButton.state, SKIN_PRESSED);
        mouse.OnLButtonUp(0, close);
        EXPECT_EQ(host.closed, round);
        EXPECT_NE(skin.closeButton.state, SKIN_PRESSED) << "the press is over";
        EXPECT_EQ(mouse.PressedButton(), -1);
        mouse.OnMouseLeave();  // the question comes up and takes the mouse; "No"
        EXPECT_EQ(skin.closeButton.state, SKIN_NORMAL);
        EXPECT_FALSE(mouse.FrameDragging());
    }
    // A release without a press before it must not leave the frame in a drag.
    mouse.OnLButtonUp(0, close);
    EXPECT_FALSE(mouse.FrameDragging());
}

// The buttons reach the host in different ways: the player's and the back button post their
// command, the up button sends it, and minimise and maximise call the host directly. The lists are
// cleared in between, so each check sees a single click.
TEST_F(MouseTrackingTest, ReleaseActions)
{
    Click(At(skin.playButton));
    EXPECT_EQ(host.posted, (std::vector<int> {ID_PLAY}));
    host.posted.clear();
    host.playing = true;  // the pause button is hit at the same place
    Click(At(skin.playButton));
    EXPECT_EQ(host.posted, (std::vector<int> {ID_PAUSE}));
    host.posted.clear();
    Click(At(skin.stopButton));
    EXPECT_EQ(host.posted, (std::vector<int> {ID_STOP}));
    // From here on nothing is playing, so the same click on stop must post nothing.
    host.playing = false;
    host.posted.clear();
    Click(At(skin.stopButton));
    EXPECT_TRUE(host.posted.empty()) << "stop does nothing while stopped";

    skin.upButton.state = SKIN_NORMAL;
    Click(At(skin.upButton));
    EXPECT_EQ(host.sent, (std::vector<int> {ID_UP}));
    // The pointer still rests on the button after the click, so it goes back to hot and not to
    // normal.
    EXPECT_EQ(skin.upButton.state, SKIN_HOT);
    Click(At(skin.backButton));  // disabled: posted whatever its state, its look stays
    EXPECT_EQ(host.posted, (std::vector<int> {ID_BACK}));
    EXPECT_EQ(skin.backButton.state, SKIN_DISABLED);

    Click(At(skin.minimizeButton));
    EXPECT_EQ(host.minimised, 1);
    // Minimising is the exception: the button ends up normal, without the hot look, although the
    // pointer was last seen on it.
    EXPECT_EQ(skin.minimizeButton.state, SKIN_NORMAL);
    Click(At(skin.maximizeButton));
    EXPECT_EQ(host.maximised, 1);

    SkinButton& explorer = *skin.TabButton(ID_EXPLORER_TAB);
    explorer.state = SKIN_NORMAL;
    // The panel counts as hidden, so the click shows it, and the tab's look and the menu's check
    // mark must both follow.
    host.panels[ID_EXPLORER_TAB] = false;
    Click(At(explorer));
    EXPECT_EQ(explorer.state, SKIN_PRESSED) << "the explorer is now shown";
    EXPECT_EQ(host.menuChecks.back(), std::make_pair(int(ID_EXPLORER_TAB), true));
}

TEST_F(MouseTrackingTest, PressOnADisabledButtonCapturesButKeepsItsLook)
{
    skin.stopButton.state = SKIN_DISABLED;
    const QPoint stop = At(skin.stopButton);
    Move(stop);
    mouse.OnLButtonDown(MK_LBUTTON, stop);
    // The press is remembered even for a disabled button, so the release is matched to it and not
    // taken for something else; it still posts nothing.
    EXPECT_EQ(mouse.PressedButton(), ID_STOP);
    EXPECT_EQ(skin.stopButton.state, SKIN_DISABLED);
    mouse.OnLButtonUp(0, stop);
    EXPECT_TRUE(host.posted.empty());
}

// A pixel is worth about four steps of the volume, so 5 pixels take 200 to 220. Dragging far
// beyond the ends holds the value at 255 or 0.
TEST_F(MouseTrackingTest, VolumeThumbDrag)
{
    const struct {
        const char* name;
        int dx;
        int value;
    } cases[] = {{"5 pixels right from 200", 5, 220}, {"far right", 500, 255}, {"far left", -500, 0}};
    for (const auto& c : cases) {
        // Brings the thumb back under the fixed point, since the drag of the case before has moved
        // it.
        skin.volumeSlider.value = 200;
        const QPoint thumb(490 - 86 + 53, 390 - 27 + 5);
        Move(thumb);
        ASSERT_EQ(mouse.HotButton(), ID_VOLUME_THUMB) << c.name;
        mouse.OnLButtonDown(MK_LBUTTON, thumb);
        host.posted.clear();
        Move(thumb + QPoint(c.dx, 0), MK_LBUTTON);
        EXPECT_EQ(skin.volumeSlider.value, c.value) << c.name;
        EXPECT_EQ(host.posted, (std::vector<int> {ID_VOLUME_THUMB})) << c.name;
        mouse.OnLButtonUp(0, thumb + QPoint(c.dx, 0));
        // Takes the pointer off the thumb, so that the next case starts without a hover.
        Move({300, 200});
    }
}

TEST_F(MouseTrackingTest, PressOnTheTrackSetsTheVolume)
{
    const QPoint track(490 - 86 + 10, 390 - 27 + 5);
    Move(track);
    mouse.OnLButtonDown(MK_LBUTTON, track);
    // Ten pixels into the slider at about four steps a pixel. The press alone sets the value, and
    // the command is sent at once, where dragging the thumb posts it.
    EXPECT_EQ(skin.volumeSlider.value, 40);
    EXPECT_EQ(host.sent, (std::vector<int> {ID_VOLUME_TRACK}));
    EXPECT_FALSE(host.blits.empty()) << "the slider is redrawn";
}

TEST_F(MouseTrackingTest, EdgeDragResizesAndRepaints)
{
    // The host's size must match its window: the hit test goes by the size, the drag by the
    // window.
    host.window = QRect(100, 100, 490, 300);
    host.size = host.window.size();
    const QPoint bottom(200, 299);
    Move(bottom);
    EXPECT_EQ(mouse.FrameZone(), ZONE_BOTTOM);
    EXPECT_EQ(host.cursorZones.back(), ZONE_BOTTOM);
    mouse.OnLButtonDown(MK_LBUTTON, bottom);
    ASSERT_TRUE(mouse.FrameDragging());
    // The top edge stays at 100, so the pointer's y is the height asked for. It falls in steps of
    // ten: 139 is taken, 129 to 99 are refused, and 89 gives 95.
    for (int y = 299; y >= 0; y -= 10)
        Move({200, y}, MK_LBUTTON);
    EXPECT_EQ(host.window.height(), 95) << "once the pointer asks for 95 or less";
    mouse.OnLButtonUp(0, {200, 0});
    EXPECT_FALSE(mouse.FrameDragging());
    EXPECT_GT(host.paintAlls, 0);

    // A new drag from the full height, since the first one left the window at 95.
    host.window = QRect(100, 100, 490, 300);
    host.size = host.window.size();
    Move(bottom);
    mouse.OnLButtonDown(MK_LBUTTON, bottom);
    Move({200, 131}, MK_LBUTTON);  // height 131
    // A refused height leaves the last accepted one in place; the window does not jump to 95.
    Move({200, 100}, MK_LBUTTON);  // height 100: refused
    EXPECT_EQ(host.window.height(), 131);
}

// While playing the bottom row counts as inside, so the same gesture that would resize the window
// shifts it by (10, 20) and keeps its size.
TEST_F(MouseTrackingTest, WhilePlayingTheEdgeMovesTheWindow)
{
    host.playing = true;
    const QPoint edge(200, 389);
    Move(edge);
    EXPECT_EQ(mouse.FrameZone(), ZONE_INSIDE);
    mouse.OnLButtonDown(MK_LBUTTON, edge);
    Move(edge + QPoint(10, 20), MK_LBUTTON);
    ASSERT_FALSE(host.placed.empty());
    EXPECT_EQ(host.placed.back(), QRect(110, 120, 490, 390)) << "moved, not resized";
}

// The press lands on an empty spot, which would otherwise start moving the window; zoomed, the
// host must not be asked to place it at all.
TEST_F(MouseTrackingTest, AMaximisedWindowIsNeitherMovedNorResized)
{
    host.zoomed = true;
    mouse.OnLButtonDown(MK_LBUTTON, {300, 200});
    Move({350, 250}, MK_LBUTTON);
    EXPECT_TRUE(host.placed.empty());
}

// When the host takes over the drag at the press, the tracking must not start one of its own, or
// both would move the window. The later move therefore places nothing.
TEST_F(MouseTrackingTest, TheWindowSystemDragsWhereItMust)
{
    host.systemDrag = true;
    mouse.OnLButtonDown(MK_LBUTTON, {300, 200});
    EXPECT_FALSE(mouse.FrameDragging());
    Move({350, 250}, MK_LBUTTON);
    EXPECT_TRUE(host.placed.empty());
}
