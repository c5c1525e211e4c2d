// A whole box placed from one module driver file read through the module data
// plug-in: grids, lists and the failures the user is told about.

#include "BoxFixtures.h"

#include "Caltrin/model/ModulePlacement.h"
#include "Ulvenor/CUlvenorImpl.h"
#include "support/DesignFiles/MdrBuilder.h"
#include "support/InProcessHost.h"

#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

namespace {

std::wstring Wide(const std::filesystem::path& p)
{
    const std::string s = p.string();
    return std::wstring(s.begin(), s.end());
}

class ModulePlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.Load(new ulvenor::CUlvenorImpl());
        TempFolder::Write(dir / "m.MDR", designfiles::BuildMdr(designfiles::SampleMdr()).bytes);
        for (int i = 0; i < 2; ++i) {
            HubPlugEntry hub;
            hub.plugNumber = static_cast<int16_t>(i + 1);
            layout.HubPlugs().push_back(hub);
        }
        // Something placed before, which every placement replaces.
        layout.AddModule(SampleModule(0, 0), {}, 50, 50);
    }
    void TearDown() override { host.ReleaseAll(); }

    InProcessHost host;
    TempFolder dir;
    BoxLayout layout;
};

}  // namespace

TEST_F(ModulePlacementTest, AGridMakesOneChainPerRowLinkedFromTheRight)
{
    ASSERT_EQ(ModulePlacement::InGrid(layout, &host, 3, 2, Wide(dir / "m.MDR"), 0, 16, 4.0f), 0);
    ASSERT_EQ(layout.Modules().size(), 6u);
    EXPECT_EQ(layout.Modules()[0].number, 1) << "numbering starts again";
    // The sample module is 2 x 1 LEDs: row 0 is x 4, 2, 0 in chain order.
    EXPECT_EQ(layout.Modules()[0].x, 4);
    EXPECT_EQ(layout.Modules()[2].x, 0);
    EXPECT_EQ(layout.Modules()[3].y, 1);
    EXPECT_EQ(layout.HubPlugs()[0].chain, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(layout.HubPlugs()[1].chain, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(layout.Lines().size(), 4u);
    EXPECT_TRUE(layout.RebuildChains());
    EXPECT_EQ(layout.ModuleTypes().size(), 1u);
}

TEST_F(ModulePlacementTest, PlacementsThatCannotBeMadeSayWhy)
{
    const struct {
        const char* what;
        int columns, rows, mode;
        std::string file;
        bool withPlugin;
        int result;
    } cases[] = {
        {"no rows", 3, 0, 0, "m.MDR", true, 3},
        {"more chains than plugs", 1, 3, 1, "m.MDR", true, 3},
        {"no columns by column", 0, 3, 2, "m.MDR", true, 3},
        {"missing module file", 2, 1, 0, "gone.MDR", true, 6},
        {"no module data plug-in", 2, 1, 0, "m.MDR", false, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring message;
        EXPECT_EQ(ModulePlacement::InGrid(layout, c.withPlugin ? &host : nullptr, c.columns, c.rows,
                                          Wide(dir / c.file), c.mode, 16, 4.0f, &message),
                  c.result);
        EXPECT_FALSE(message.empty());
        ASSERT_EQ(layout.Modules().size(), 1u) << "the box placed before is kept";
        EXPECT_EQ(layout.Modules()[0].x, 50);
        EXPECT_EQ(layout.HubPlugs().size(), 2u) << "the HUB plugs stay";
    }
}

TEST_F(ModulePlacementTest, AListPlacesItsChainsWhereItSays)
{
    ASSERT_EQ(ModulePlacement::FromList(layout, &host, Wide(dir / "m.MDR"), {{1, {{10, 3}, {12, 3}}}}, 16, 4.0f), 0);
    ASSERT_EQ(layout.Modules().size(), 2u);
    EXPECT_EQ(layout.Modules()[1].x, 12);
    EXPECT_EQ(layout.Modules()[0].hubPlug, 2);
    EXPECT_EQ(layout.HubPlugs()[1].firstModule, 1);
    EXPECT_TRUE(layout.HubPlugs()[0].chain.empty());
}
