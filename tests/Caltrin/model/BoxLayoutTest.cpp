// Editing rules of the box canvas driven through its model: placing, moving,
// connecting, assigning HUB plugs and deleting.

#include "BoxFixtures.h"

#include "Caltrin/model/BoxLayout.h"

#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

namespace {

// Drives BoxLayout without a window and checks modules, lines, plugs and chains after each edit.
// The layout keeps the selection itself: moving, assigning a plug and deleting act on it, so a
// test selects first. Chains follow from each plug's first module and the lines that lead on from
// there, and a box is complete only when they reach every module. The plugs made here carry the
// sample module's checksum.
BoxLayout WithTwoPlugs()
{
    BoxLayout layout;
    HubPlugEntry a, b;
    a.plugNumber = 1;
    b.plugNumber = 2;
    a.plugValue = b.plugValue = SampleModule(0, 0).socketChecksum;  // plugs of the sample's kind
    layout.HubPlugs() = {a, b};
    return layout;
}

}  // namespace

TEST(BoxLayoutTest, PlacingChainsBindsPlugsAndLinksModulesWithTheSixPointLine)
{
    BoxLayout layout = WithTwoPlugs();
    const PlacedModuleRecord module = SampleModule(0, 0);  // 32 x 16, in (120, 8), out (8, 8)
    // Each chain names a plug by its index and then lists the module positions in link order.
    // Index 0 gets two modules and index 1 gets one, numbered 1 to 3 in that order.
    layout.PlaceModules(module, {}, {{0, {{0, 0}, {32, 0}}}, {1, {{0, 16}}}}, 16, 4.0f);
    ASSERT_EQ(layout.Modules().size(), 3u);
    EXPECT_EQ(layout.Modules()[0].number, 1);
    // The module stores the plug's number, not the index passed in.
    EXPECT_EQ(layout.Modules()[0].hubPlug, 1);
    EXPECT_EQ(layout.Modules()[2].hubPlug, 2);
    EXPECT_EQ(layout.HubPlugs()[1].chain, (std::vector<int32_t>{3}));
    ASSERT_EQ(layout.Lines().size(), 1u) << "a chain of one module makes no line";
    const ConnectionLineRecord& line = layout.Lines()[0];
    EXPECT_EQ(line.startModule, 1);
    EXPECT_EQ(line.endModule, 2);
    // Output plug x 8 is not right of input plug x 120: the line gets no points.
    EXPECT_TRUE(line.points.empty());

    // Placing again replaces everything and numbers from 1.
    PlacedModuleRecord rightToLeft = module;
    rightToLeft.inX = 8;
    rightToLeft.outX = 120;
    // The positions run right to left as well, so module 1 stands at x = 32 and module 2 at x = 0,
    // and the output now lies right of the input.
    layout.PlaceModules(rightToLeft, {}, {{0, {{32, 0}, {0, 0}}}}, 16, 4.0f);
    ASSERT_EQ(layout.Modules().size(), 2u);
    EXPECT_EQ(layout.Modules()[0].number, 1);
    ASSERT_EQ(layout.Lines().size(), 1u);
    // S = (32*16 + 120*4, 8*4) = (992, 32), E = (0 + 8*4, 32) = (32, 32); W = 48, V = +48.
    const std::vector<LinePoint> want = {{996 / 16.0, 36 / 16.0}, {900 / 16.0, 36 / 16.0}, {804 / 16.0, 84 / 16.0},
                                         {224 / 16.0, 84 / 16.0}, {128 / 16.0, 36 / 16.0}, {36 / 16.0, 36 / 16.0}};
    // In pixels the line goes left in two steps of 2W = 96 (996, 900, 804) and shifts by V from 36
    // to 84 on the second. It runs level to 32 + 192 = 224, then returns through 128 to the input
    // at 36. Dividing by the zoom of 16 gives LEDs.
    EXPECT_EQ(layout.Lines()[0].points, want);
}

TEST(BoxLayoutTest, DraggingMovesInWholeLedsAndStopsAtTheEdge)
{
    BoxLayout layout;
    layout.AddModule(SampleModule(0, 0), {}, 0, 2);
    EXPECT_FALSE(layout.MoveSelected(1, 0)) << "nothing selected";
    // Takes pixels: at zoom 16, y = 37 is inside the module that starts at LED row 2.
    ASSERT_TRUE(layout.SelectAt({5, 2 * 16 + 5}, 16, 4.0f));
    EXPECT_FALSE(layout.MoveSelected(-3, 0)) << "x = 0 dragged left stays 0";
    // Each axis is limited on its own: x goes from 0 to 2, while y would be 2 - 5 = -3 and stops
    // at 0. The result is true as soon as the module moved at all.
    EXPECT_TRUE(layout.MoveSelected(2, -5));
    EXPECT_EQ(layout.Modules()[0].x, 2);
    EXPECT_EQ(layout.Modules()[0].y, 0);
    // A click on empty canvas also clears the earlier selection.
    EXPECT_FALSE(layout.SelectAt({2000, 2000}, 16, 4.0f));
    EXPECT_EQ(layout.SelectionKind(), BoxLayout::Selection::None);
}

TEST(BoxLayoutTest, ASegmentIsHitOnItsLineAndNotOnePixelBeside)
{
    EXPECT_TRUE(BoxLayout::OnSegment({100, 10}, {100, 90}, {100, 50}));
    EXPECT_FALSE(BoxLayout::OnSegment({100, 10}, {100, 90}, {101, 50}));
    EXPECT_TRUE(BoxLayout::OnSegment({10, 40}, {90, 40}, {50, 40}));
    EXPECT_FALSE(BoxLayout::OnSegment({10, 40}, {90, 40}, {95, 40})) << "beyond the end";
}

TEST(BoxLayoutTest, ConnectionsRefuseLoopsSecondLinksAndSelfLinks)
{
    BoxLayout layout;
    for (int i = 0; i < 3; ++i)
        layout.AddModule(SampleModule(0, 0), {}, i * 32, 0);
    EXPECT_EQ(layout.Connect(1, 1, {}), 0) << "self-link";
    // The result is the new line's number, and 0 means refused. Refused calls use up no number, so
    // the next accepted line is 2.
    EXPECT_EQ(layout.Connect(1, 2, {}), 1);
    EXPECT_EQ(layout.Connect(1, 3, {}), 0) << "a second outgoing line";
    EXPECT_EQ(layout.Connect(3, 2, {}), 0) << "a second incoming line";
    EXPECT_EQ(layout.Connect(2, 3, {}), 2);
    // Module 3 has no outgoing line and module 1 no incoming one, so the loop rule alone refuses
    // this.
    EXPECT_EQ(layout.Connect(3, 1, {}), 0) << "closing a loop";
    EXPECT_FALSE(layout.RebuildChains()) << "no plug: the modules are in no chain";
}

TEST(BoxLayoutTest, HubPlugAssignmentAndDeletionKeepPlugsChainsAndLinesConsistent)
{
    BoxLayout layout = WithTwoPlugs();
    layout.AddModule(SampleModule(0, 0), {}, 0, 0);
    layout.AddModule(SampleModule(0, 0), {}, 32, 0);
    layout.SelectModule(1);
    EXPECT_EQ(layout.AssignHubPlug(255), BoxLayout::AssignResult::Refused) << "release without a plug";
    EXPECT_EQ(layout.AssignHubPlug(9), BoxLayout::AssignResult::Refused) << "no such plug";
    EXPECT_EQ(layout.AssignHubPlug(2), BoxLayout::AssignResult::Done);
    // Plug 1 is free, but a module has to give up its plug before it can take another.
    EXPECT_EQ(layout.AssignHubPlug(1), BoxLayout::AssignResult::Refused) << "already on a plug";
    EXPECT_EQ(layout.HubPlugs()[1].firstModule, 1);
    EXPECT_FALSE(layout.RebuildChains()) << "module 2 is in no chain yet";
    ASSERT_EQ(layout.Connect(1, 2, {{1, 1}}), 1);
    EXPECT_TRUE(layout.RebuildChains());
    EXPECT_EQ(layout.HubPlugs()[1].chain, (std::vector<int32_t>{1, 2}));

    // Deleting the first module frees its plug and removes its line.
    layout.SelectModule(1);
    ASSERT_TRUE(layout.DeleteSelection());
    EXPECT_EQ(layout.HubPlugs()[1].firstModule, 0);
    EXPECT_TRUE(layout.Lines().empty());
    ASSERT_EQ(layout.Modules().size(), 1u);
    // Module 2 would otherwise point to a line that no longer exists.
    EXPECT_EQ(layout.Modules()[0].lineEnding, 0);
    // The chain is already empty without a call to RebuildChains: deleting updates it.
    EXPECT_TRUE(layout.HubPlugs()[1].chain.empty());
}
