// The chains behind the HUB plugs: rebuilt from the connection lines, checked
// against the plug's signal, the driver type, the scan rows and the load range.

#include "Caltrin/model/BoxChainCheck.h"

#include <gtest/gtest.h>

using namespace caltrin;

namespace {

// A module of the chain rules: socket checksum 7, driver values G 1 and J 2, scan
// rows B, and its execution order values.
PlacedModuleRecord ChainModule(int16_t b, std::vector<uint16_t> exec)
{
    PlacedModuleRecord m;
    m.name = L"M";
    m.width = 16;
    m.height = 8;
    m.socketChecksum = 7;
    m.valueG = 1;
    m.valueJ = 2;
    m.valueB = b;
    m.execOrder = std::move(exec);
    return m;
}

// Appends a chain of `count` copies of `module` behind a new HUB plug (plug value 7),
// linked first to last; the numbers of its modules.
std::vector<int32_t> AddChain(BoxLayout& layout, const PlacedModuleRecord& module, int count)
{
    HubPlugEntry hub;
    hub.plugNumber = static_cast<int16_t>(layout.HubPlugs().size() + 1);
    hub.plugValue = 7;
    std::vector<int32_t> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(layout.AddModule(module, {}, 16 * i, 8 * static_cast<int>(layout.HubPlugs().size())));
    hub.firstModule = numbers.front();
    layout.FindModule(numbers.front())->hubPlug = hub.plugNumber;
    layout.HubPlugs().push_back(hub);
    for (size_t i = 1; i < numbers.size(); ++i)
        EXPECT_NE(layout.Connect(numbers[i - 1], numbers[i], {}), 0);
    return numbers;
}

}  // namespace

TEST(BoxChainTest, ChainsCoverEveryModuleOrTheBoxIsNotComplete)
{
    BoxLayout one;
    HubPlugEntry hub;
    hub.plugNumber = 1;
    one.HubPlugs().push_back(hub);
    const int32_t n = one.AddModule(ChainModule(4, {64}), {}, 0, 0);
    EXPECT_FALSE(one.RebuildChains()) << "a module on no plug";
    one.HubPlugs()[0].firstModule = n;
    one.Modules()[0].checkError = BoxChainCheck::DriverType;
    EXPECT_TRUE(one.RebuildChains());
    EXPECT_EQ(one.HubPlugs()[0].chain, std::vector<int32_t>{n});
    EXPECT_EQ(one.Modules()[0].checkError, 0) << "a module put on a chain loses its mark";

    BoxLayout six;
    AddChain(six, ChainModule(4, {64}), 3);
    AddChain(six, ChainModule(4, {64}), 2);
    six.AddModule(ChainModule(4, {64}), {}, 200, 0);
    EXPECT_FALSE(six.RebuildChains()) << "two chains over five of six modules";
    EXPECT_FALSE(six.ChainsLoop());
}

TEST(BoxChainTest, LinesThatLoopBackAreNeverACompleteBox)
{
    // A damaged file: the last module of a chain links back to the first. Every
    // module is reached, yet the box is not complete.
    BoxLayout layout;
    const std::vector<int32_t> n = AddChain(layout, ChainModule(4, {64}), 3);
    ConnectionLineRecord back;
    back.number = 99;
    back.startModule = n[2];
    back.endModule = n[0];
    layout.Lines().push_back(back);
    layout.FindModule(n[2])->lineStarting = 99;
    EXPECT_FALSE(layout.RebuildChains());
    EXPECT_TRUE(layout.ChainsLoop());
    EXPECT_EQ(layout.HubPlugs()[0].chain, n) << "the walk stops where the loop closes";
}

TEST(BoxChainTest, EachChainRuleHasAPassingAndAFailingBox)
{
    struct Case {
        const char* what;
        std::function<void(BoxLayout&, const std::vector<int32_t>&)> change;
        uint16_t kind;      // expected failure, 0: passes
        size_t marked;      // modules marked with the kind
    };
    // Two chains of three modules with scan rows 4 and 16 rows each: 48 rows a chain.
    const Case cases[] = {
        {"as built", [](BoxLayout&, const auto&) {}, 0, 0},
        {"another plug signal", [](BoxLayout& l, const auto& n) { l.FindModule(n[1])->socketChecksum = 8; },
         BoxChainCheck::PlugSignal, 1},
        {"another value J", [](BoxLayout& l, const auto& n) { l.FindModule(n[1])->valueJ = 3; },
         BoxChainCheck::DriverType, 1},
        {"another value G", [](BoxLayout& l, const auto& n) { l.FindModule(n[2])->valueG = 0; },
         BoxChainCheck::DriverType, 1},
        {"other scan rows", [](BoxLayout& l, const auto& n) { l.FindModule(n[2])->valueB = 8; },
         BoxChainCheck::ScanRows, 1},
        {"no scan rows", [](BoxLayout& l, const auto& n) {
             for (int32_t k : n)
                 l.FindModule(k)->valueB = 0;
         },
         BoxChainCheck::ScanRows, 1},
        {"load 2048 at scan rows 4 passes", [](BoxLayout& l, const auto& n) {
             for (int32_t k : n)
                 l.FindModule(k)->execOrder = {2730, 16};  // 8190 / 4 = 2047 -> 2048
         },
         0, 0},
        {"load 2080 at scan rows 4", [](BoxLayout& l, const auto& n) {
             for (int32_t k : n)
                 l.FindModule(k)->execOrder = {2732, 16};  // 8196 / 4 = 2049 -> 2080
         },
         BoxChainCheck::LoadRange, 3},
        {"load 0", [](BoxLayout& l, const auto& n) {
             for (int32_t k : n)
                 l.FindModule(k)->execOrder = {0};
         },
         BoxChainCheck::LoadRange, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxLayout layout;
        const std::vector<int32_t> first = AddChain(layout, ChainModule(4, {64, 8}), 3);
        // The second chain breaks the signal rule: it is never looked at once the
        // first chain fails.
        const std::vector<int32_t> second = AddChain(layout, ChainModule(4, {64, 8}), 3);
        ASSERT_TRUE(layout.RebuildChains());
        c.change(layout, first);
        uint16_t kind = 99;
        EXPECT_EQ(BoxChainCheck::CheckChains(layout, &kind), c.kind == 0);
        EXPECT_EQ(kind, c.kind);
        size_t marked = 0;
        for (const PlacedModuleRecord& m : layout.Modules())
            marked += m.checkError == c.kind && c.kind != 0;
        EXPECT_EQ(marked, c.marked);
        if (c.kind == 0) {
            EXPECT_EQ(layout.ScanValue(), 4);
            EXPECT_GE(layout.HubPlugs()[0].loadValue, 32);
        }
        EXPECT_FALSE(BoxChainCheck::Message(c.kind).empty() && c.kind != 0);
    }
    // The later chain is not checked after a failure of the first.
    BoxLayout layout;
    const std::vector<int32_t> first = AddChain(layout, ChainModule(4, {64}), 2);
    const std::vector<int32_t> second = AddChain(layout, ChainModule(4, {64}), 2);
    layout.FindModule(first[1])->valueJ = 9;
    layout.FindModule(second[1])->socketChecksum = 1;
    layout.RebuildChains();
    EXPECT_FALSE(BoxChainCheck::CheckChains(layout));
    EXPECT_EQ(layout.FindModule(first[1])->checkError, BoxChainCheck::DriverType);
    EXPECT_EQ(layout.FindModule(second[1])->checkError, 0);
}

TEST(BoxChainTest, LoadLimitsFollowTheScanRows)
{
    const std::pair<int, uint32_t> limits[] = {{2, 4096}, {4, 2048}, {9, 896}, {16, 512}, {1, 8192}, {17, 8192}};
    for (const auto& [b, limit] : limits)
        EXPECT_EQ(BoxChainCheck::LoadLimit(b), limit) << b;
}

TEST(BoxChainTest, LoadBlocksAndFirstModuleValues)
{
    BoxLayout layout;
    EXPECT_EQ(BoxChainCheck::FirstModuleLetter(layout), -1);
    AddChain(layout, ChainModule(1, {33}), 1);
    AddChain(layout, ChainModule(1, {40}), 1);
    AddChain(layout, ChainModule(1, {24}), 1);
    layout.RebuildChains();
    layout.HubPlugs()[1].chain = {2, 3};  // 40 + 24 = 64
    EXPECT_EQ(BoxChainCheck::ChainLoadBlocks(layout), 2) << "maxima 33 and 64 with scan rows 1";
    for (PlacedModuleRecord& m : layout.Modules())
        m.valueB = 0;
    EXPECT_EQ(BoxChainCheck::ChainLoadBlocks(layout), 0) << "no divisor";

    PlacedModuleRecord& m = layout.Modules().front();
    m.valueF = 2;
    EXPECT_EQ(BoxChainCheck::FirstModuleLetter(layout), 'C');
    const std::pair<int32_t, int> j[] = {{0x0001, 0}, {0x0000, 1}, {0xA001, 1}, {0x5001, 1}, {0x3001, 0}};
    for (const auto& [value, expected] : j) {
        m.valueJ = value;
        EXPECT_EQ(BoxChainCheck::TestFirstModuleValueJ(layout), expected) << value;
    }
    m.valueG = 0x10;
    m.valueJ = 0x03;
    m.valueB = 1;
    EXPECT_EQ(BoxChainCheck::FirstModuleValueGJ(layout), 0x10);
    m.valueB = 4;
    EXPECT_EQ(BoxChainCheck::FirstModuleValueGJ(layout), 0x13);
}
