// The box counts and the screen summary of a controller: which boxes are counted,
// the fault rule with its settings, and when the summary reports brightness and
// the disconnect-line mode.

#include "Halvern/link/LinkOperationState.h"
#include "Halvern/models/BoxListing.h"
#include "Halvern/models/BoxStateCounts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <list>

namespace {

// Builds a box that passes the fault rule, so a test needs to spoil only what it is about. The
// parameters are the two things the screen summary compares between boxes: the three brightness
// values and the byte whose high bits carry the disconnect-line mode.
LogicScreenBoxRecord ConnectedBox(std::array<uint16_t, 3> brightness = {128, 128, 128}, uint8_t line = 0x10)
{
    LogicScreenBoxRecord box;
    box.link.connected = 1;
    box.link.cardMode = 2;  // the card runs normally; its card state 0 is that of a card the walk verifies
    // Must not stay 0: the fault rule takes 0 as information not read and would call each box
    // built here faulty.
    box.status.linkState = 1;
    box.status.brightness = brightness;
    box.storedCardData.value9 = line;
    return box;
}

}  // namespace

class BoxStateCountsTest : public ::testing::Test {
protected:
    // Sets up a controller running with a driver, with two port entries of one empty screen each.
    // Tests fill in the boxes, or clear one of the three state values to see a call refused.
    void SetUp() override
    {
        state.runMode = 1;
        state.boardInitOk = true;
        state.driverLoaded = true;
        groups.resize(2);
        for (LogicScreenGroup& group : groups)
            group.screens.push_back(std::make_unique<LogicScreenRecord>());
    }

    std::list<LogicScreenBoxRecord>& Boxes(int entry) { return groups[static_cast<size_t>(entry)].screens[0]->boxes; }

    // The position counts from 0 in connection list order and must lie within the list, since
    // stepping past its end is undefined.
    LogicScreenBoxRecord& Box(int entry, int position) { return *std::next(Boxes(entry).begin(), position); }

    LinkOperationState state;
    std::vector<LogicScreenGroup> groups;
    std::vector<ScanPortEntry> scan;
    // Declared after the three objects it is given, because members are constructed in this order.
    // It works on them directly, so tests can change the state, the boxes or the scan afterwards
    // without building it again.
    BoxStateCounts counts{state, groups, scan};
};

// Each row breaks at most one thing in a healthy box and chooses the settings for it. The on and
// off pairs show which faults depend on a setting; box data not sent, a card error and unread
// information count with every check off.
TEST_F(BoxStateCountsTest, FaultRuleFollowsTheSettings)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(LogicScreenBoxRecord&);
        bool autoSave;
        int switchFlag;
        bool standbyCheck;
        bool bpvCheck;
        bool faulty;
    };
    const Case cases[] = {
        {"healthy", [](LogicScreenBoxRecord&) {}, true, 0, true, true, false},
        {"box data not sent", [](LogicScreenBoxRecord& b) { b.link.boxDataSendStatus = 1; }, false, 0, false, false, true},
        {"card error", [](LogicScreenBoxRecord& b) { b.status.faultFlag = 1; }, false, 0, false, false, true},
        {"information not read", [](LogicScreenBoxRecord& b) { b.status.linkState = 0; }, false, 0, false, false, true},
        {"standby missing, check on", [](LogicScreenBoxRecord& b) { b.link.imagePresent = 0; }, false, 0, true, false, true},
        {"standby missing, check off", [](LogicScreenBoxRecord& b) { b.link.imagePresent = 0; }, false, 0, false, false, false},
        {"standby not saved", [](LogicScreenBoxRecord& b) { b.link.standbySaveStatus = 1; }, false, 0, true, false, true},
        {"correction not sent, check on", [](LogicScreenBoxRecord& b) { b.link.correctionSendStatus = 1; }, false, 0, false, true, true},
        {"correction not saved, check off", [](LogicScreenBoxRecord& b) { b.link.correctionSaveStatus = 1; }, false, 0, false, false, false},
        {"not saved, auto-save off", [](LogicScreenBoxRecord& b) { b.link.boxDataSaveStatus = 1; }, false, 0, false, false, false},
        {"not saved, auto-save on", [](LogicScreenBoxRecord& b) { b.link.boxDataSaveStatus = 1; }, true, 0, false, false, true},
        {"not saved, switched with a flag", [](LogicScreenBoxRecord& b) { b.link.boxDataSaveStatus = 1; }, true, 1, false, false, false},
        {"card not running normally, auto-save on", [](LogicScreenBoxRecord& b) { b.link.cardMode = 1; }, true, 0, false, false, true},
        {"card not running normally, auto-save off", [](LogicScreenBoxRecord& b) { b.link.cardMode = 1; }, false, 0, false, false, false},
        {"card state 2, running normally, auto-save on", [](LogicScreenBoxRecord& b) { b.link.cardState = 2; }, true, 0, false, false, false},
    };
    // All four settings are assigned for every row, so none carries over from the row before. An
    // unsaved box with auto-save on, for example, is faulty with switch flag 0 and healthy with 1.
    for (const Case& c : cases) {
        state.autoSaveData = c.autoSave;
        state.switchFlag = c.switchFlag;
        state.detectStandbyImageData = c.standbyCheck;
        state.detectBpvData = c.bpvCheck;
        // A new box for each row, otherwise the damage of earlier rows would add up.
        LogicScreenBoxRecord box = ConnectedBox();
        c.change(box);
        EXPECT_EQ(counts.IsFaulty(box), c.faulty) << c.name;
    }
}

TEST_F(BoxStateCountsTest, CountsOnlyTheListedBoxes)
{
    // A default-made record is an unconnected box. Of these three boxes two are connected, and one
    // of those becomes faulty below.
    Boxes(0) = {ConnectedBox(), ConnectedBox(), LogicScreenBoxRecord{}};
    Box(0, 1).status.faultFlag = 2;
    Boxes(1) = {ConnectedBox(), LogicScreenBoxRecord{}};
    for (LogicScreenBoxRecord& box : Boxes(1))
        box.listed = 0;  // the grid shows port entry 0 only
    BoxStateTotals totals;
    ASSERT_TRUE(counts.CountBoxStates(totals));
    // The order is connected, unconnected, faulty. The faulty box is also among the connected
    // ones, and the two boxes of entry 1 add nothing.
    EXPECT_EQ(totals, (BoxStateTotals{2, 1, 1}));

    state.boardInitOk = false;
    EXPECT_FALSE(counts.CountBoxStates(totals));
    // The totals still held 2, 1, 1 from the successful call, so this shows that a refused call
    // resets them.
    EXPECT_EQ(totals, BoxStateTotals{}) << "outputs cleared";
}

TEST_F(BoxStateCountsTest, ScanModeCountsTheShownCards)
{
    state.runMode = 0;
    scan.resize(2);
    scan[0].port = 0;
    scan[0].cards.resize(3);
    scan[1].port = 1;
    scan[1].cards.resize(4);
    // Takes the four cards of port 1 out of the count, which is then 3 and not 7.
    scan[1].shown = 0;
    for (ScannedCardRecord& card : scan[0].cards)
        card.brightness = {100, 110, 120};
    scan[1].cards[0].brightness = {1, 2, 3};  // not shown: not compared
    BoxStateTotals totals;
    // In scan mode the result is false although the connected count is filled in, unlike the
    // refusal for an uninitialised board, which leaves zeros. The summary below succeeds in the
    // same mode.
    EXPECT_FALSE(counts.CountBoxStates(totals));
    EXPECT_EQ(totals, (BoxStateTotals{3, 0, 0}));

    ScreenSummary summary;
    ASSERT_TRUE(counts.GetScreenSummary({1, 2, 3, 4, 5}, summary));
    EXPECT_EQ(summary.runMode, 0);
    EXPECT_EQ(summary.boxes.connected, 3);
    ASSERT_TRUE(summary.brightness.has_value());
    EXPECT_EQ(*summary.brightness, (std::array<uint16_t, 3>{100, 110, 120}));
    // One colour of one shown card differs by 1, which is enough to drop the common value. The
    // same summary object is reused, so the earlier value must be removed as well.
    scan[0].cards[2].brightness = {100, 110, 121};
    ASSERT_TRUE(counts.GetScreenSummary({1, 2, 3, 4, 5}, summary));
    EXPECT_FALSE(summary.brightness.has_value());
}

TEST_F(BoxStateCountsTest, SummaryReportsWhatAllConnectedBoxesShare)
{
    state.breakLineMode = 7;
    // The line bytes 0x35, 0x3A and the 0x30 of entry 1 differ in their low four bits but share
    // the high four, so the mode reported is 0x30.
    Boxes(0) = {ConnectedBox({128, 128, 128}, 0x35), ConnectedBox({128, 128, 128}, 0x3A), LogicScreenBoxRecord{}};
    Box(0, 2).status.brightness = {1, 1, 1};  // unconnected: not compared
    Boxes(1) = {ConnectedBox({128, 128, 128}, 0x30)};
    ScreenSummary summary;
    ASSERT_TRUE(counts.GetScreenSummary({11, 22, 33, 44, 55}, summary));
    EXPECT_EQ(summary.runMode, 1);
    EXPECT_EQ(summary.boxes, (BoxStateTotals{3, 1, 0}));
    // The third offset passed in moves to the end: 11, 22, 33, 44, 55 comes out as 11, 22, 44, 55,
    // 33.
    EXPECT_EQ(summary.offsets, (std::array<int16_t, 5>{11, 22, 44, 55, 33}));
    ASSERT_TRUE(summary.brightness.has_value());
    EXPECT_EQ(*summary.brightness, (std::array<uint16_t, 3>{128, 128, 128}));
    EXPECT_EQ(summary.breakLineMode, 0x30) << "the shared high bits, the low bits 0";

    Box(1, 0).status.brightness = {100, 100, 100};
    // High bits 4 against 3 leave no shared mode, so the summary falls back to the 7 in the state.
    Box(1, 0).storedCardData.value9 = 0x40;
    ASSERT_TRUE(counts.GetScreenSummary({11, 22, 33, 44, 55}, summary));
    EXPECT_FALSE(summary.brightness.has_value()) << "128 and 100 differ";
    EXPECT_EQ(summary.breakLineMode, 7) << "the mode last set for all cards";

    state.driverLoaded = false;
    EXPECT_FALSE(counts.GetScreenSummary({11, 22, 33, 44, 55}, summary));
}

TEST_F(BoxStateCountsTest, CountsFollowThePortEntryAndScreenTheGridShows)
{
    // Entry 0 now has two screens with two boxes each and entry 1 one screen with three, seven
    // boxes in all.
    groups[0].screens.push_back(std::make_unique<LogicScreenRecord>());
    groups[0].screens[1]->boxes = {ConnectedBox(), ConnectedBox()};
    Boxes(0) = {ConnectedBox(), LogicScreenBoxRecord{}};
    Boxes(1) = {ConnectedBox(), ConnectedBox(), ConnectedBox()};
    struct Case {
        int view;
        int screen;
        int listed;
        BoxStateTotals totals;
    };
    // A -1 stands for all entries or all screens. The row -1, 0 takes the first screen of both
    // entries: 2 + 3 = 5 boxes, of which one is unconnected. Entry 1 has no second screen, so the
    // last row lists nothing, and counting still succeeds with zeros.
    const Case cases[] = {{-1, -1, 7, {6, 1, 0}}, {0, -1, 4, {3, 1, 0}}, {1, -1, 3, {3, 0, 0}},
                          {0, 1, 2, {2, 0, 0}},   {-1, 0, 5, {4, 1, 0}}, {1, 1, 0, {0, 0, 0}}};
    for (const Case& c : cases) {
        // Has to run before the count, which goes by the marks it leaves. Each call replaces the
        // earlier selection: after two boxes for 0, 1 the next row lists five.
        EXPECT_EQ(BoxListing::MarkListed(groups, c.view, c.screen), c.listed) << c.view << "," << c.screen;
        BoxStateTotals totals;
        ASSERT_TRUE(counts.CountBoxStates(totals));
        EXPECT_EQ(totals, c.totals) << c.view << "," << c.screen;
    }
}
