// What the box design panel answers to the box settings page of its plug-in: the
// open box's scan rows, the module connection layout and the page's "Check", which
// both make a new box from the page's record.

#include "BoxFixtures.h"

#include "Caltrin/file/DisplayParameterBlock.h"
#include "Caltrin/model/BoxNotifications.h"
#include "Caltrin/model/BoxSettingsRecord.h"
#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "Caltrin/ui/CCaltrinImpl.h"
#include "Ulvenor/CUlvenorImpl.h"
#include "platform/Folders.h"
#include "platform/WindowHandle.h"
#include "support/DesignFiles/MdrBuilder.h"
#include "support/InProcessHost.h"
#include "support/ScriptedPrompts.h"

#include <QWidget>
#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

namespace {

// Stands in for the user, so no call waits on a dialog. Only the new box question is accepted; the
// path questions return an empty path, the grid question returns false and the plug question -1.
class QuietPrompts final : public testsupport::ScriptedPromptsOf<BoxDesignPrompts> {
public:
    // Sets the name and leaves the rest of the request as it came in. The box from New is thus
    // called "Old", while the record's box is called "Cabinet".
    bool AskNewBox(NewBoxRequest& request) override
    {
        request.boxName = L"Old";
        return true;
    }
    std::wstring AskOpenPath() override { return {}; }
    std::wstring AskSavePath(const std::wstring&) override { return {}; }
    std::wstring AskModulePath() override { return {}; }
    bool AskGrid(GridRequest&) override { return false; }
    int AskHubPlug(const std::vector<std::pair<int, bool>>&, bool) override { return -1; }
};

// A HUB file of `sockets` pin sockets of one pin each.
std::string HubFile(int sockets)
{
    // The twelve zero bytes are added by count because a plain literal would end at its first
    // zero. With the four-byte mark and the 36 characters of the identifier, the head is 52 bytes
    // long.
    std::string b = ".HDR" + std::string(12, '\0') + "B80B16B7-269C-4271-B0A2-3D89B99AC56A";
    // The braces make a string of two characters, so HubFile(2) writes the bytes 02 00, low byte
    // first. With round brackets the same arguments would mean "this many zero characters" and the
    // count would be lost. One byte holds the number, so `sockets` must stay below 256.
    b += std::string{static_cast<char>(sockets), '\0'};
    // Each socket takes eight bytes. The length must be given explicitly, since the literal holds
    // zeros and would otherwise stop after its first byte. Two sockets give a file of 52 + 2 + 16
    // = 70 bytes.
    for (int i = 0; i < sockets; ++i)
        b += std::string("\x01\x00\x02\x00\x34\x12\x05\x00", 8);
    return b;
}

std::wstring Wide(const std::filesystem::path& p)
{
    const std::string s = p.string();
    // Widens byte by byte without decoding, which is right for ASCII paths.
    return std::wstring(s.begin(), s.end());
}

// Gives each test its own host, plug-ins, panel and record. Apply and Check hand the panel the
// address of the same record, so a test sets fields before the call and, after Check, reads the
// results from those same fields.
class PanelNotifyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The board catalogue of the shipped design program.
        platform::SetProgramFolderOverride(SHIPPED_DATA_DIR "/design");
        TempFolder::Write(dir / "hub.HDR", HubFile(2));
        TempFolder::Write(dir / "m.MDR", designfiles::BuildMdr(designfiles::SampleMdr()).bytes);
        // The module data plug-in must be in the same host, since the box designer reads module
        // files through it.
        host.Load(new ulvenor::CUlvenorImpl());
        plugin = new CCaltrinImpl();
        host.Load(plugin);
        // The panel is fetched only after Create has succeeded. If this assertion fails,
        // GoogleTest skips the test body but still runs TearDown.
        ASSERT_EQ(plugin->Create(platform::ToHandle(&frame), 0, 0, 640, 480), 1);
        panel = plugin->Panel();
        panel->SetPrompts(std::make_unique<QuietPrompts>());
        // The sample module is 2 x 1 LEDs: a box of two rows of two, plug 0 running
        // right to left over the top row, plug 1 left to right over the bottom row.
        record.boxName = L"Cabinet";
        record.hubFilePath = Wide(dir / "hub.HDR");
        record.moduleFilePath = Wide(dir / "m.MDR");
        record.frameRate = 50;
        record.outputGrayLevel = 12;
        record.refreshFrequency = 100;
        record.scanClockDivider = 6;
        // Each entry is a plug index counted from 0, then the (x, y) of its modules in LEDs, head
        // of the chain first. The module is two LEDs wide and one high, so neighbours differ by 2
        // in x and by 1 in y.
        record.plugConnections = {{0, {{2, 0}, {0, 0}}}, {1, {{0, 1}, {2, 1}}}};
    }
    void TearDown() override
    {
        // Destroy goes through the raw pointer, so it must run before the host releases its
        // plug-ins. The frame is a member and still exists here.
        plugin->Destroy();
        host.ReleaseAll();
        platform::SetProgramFolderOverride("");
    }
    // Returns the panel's answer: 0 for done, 1 without the board catalogue, 2 for a HUB file that
    // cannot be used, 3 for chains the plugs cannot take, 6 for a missing module file.
    int Apply() { return panel->OnNotify(kApplyLayoutNotification, 0, reinterpret_cast<LPARAM>(&record)); }
    int Check() { return panel->OnNotify(kBuildBoxNotification, 0, reinterpret_cast<LPARAM>(&record)); }
    // The (x, y) of the modules of a plug's chain, in chain order.
    std::vector<std::pair<int, int>> ChainPositions(size_t plug)
    {
        std::vector<std::pair<int, int>> at;
        BoxLayout& layout = panel->Document().layout;
        // A chain holds module numbers, not indexes, so each is looked up. A number without a
        // module is left out, and the shorter list then fails the comparison.
        for (int32_t number : layout.HubPlugs().at(plug).chain) {
            const PlacedModuleRecord* m = layout.FindModule(number);
            if (m)
                at.push_back({m->x, m->y});
        }
        return at;
    }

    // Declared first and so destroyed last, after the host and the frame.
    TempFolder dir;
    InProcessHost host;
    QWidget frame;
    CCaltrinImpl* plugin = nullptr;
    CBoxDesignPanelDlg* panel = nullptr;
    BoxSettingsRecord record;
};

}  // namespace

TEST_F(PanelNotifyTest, TheScanCountIsThatOfTheOpenBox)
{
    EXPECT_EQ(panel->OnNotify(kScanCountNotification, 0, 0), 0) << "no box";
    ASSERT_EQ(panel->New(), 0);
    EXPECT_EQ(panel->OnNotify(kScanCountNotification, 0, 0), 0) << "a box without modules";
    BoxLayout& layout = panel->Document().layout;
    PlacedModuleRecord module = SampleModule(0, 0);
    // 8 here and 16 below differ, so the answer shows which source was used: the chain check's
    // value goes before the module's own.
    module.valueB = 8;
    layout.AddModule(module, {}, 0, 0);
    EXPECT_EQ(panel->OnNotify(kScanCountNotification, 0, 0), 8) << "the module's scan rows before any check";
    layout.SetScanValue(16);
    EXPECT_EQ(panel->OnNotify(kScanCountNotification, 0, 0), 16) << "the rows the chain check found";
}

TEST_F(PanelNotifyTest, TheConnectionLayoutMakesANewBoxWithTheChainsItNames)
{
    ASSERT_EQ(Apply(), 0);
    const BoxDocument& doc = panel->Document();
    EXPECT_EQ(doc.header.boxName, L"Cabinet");
    EXPECT_EQ(doc.header.hubFile, record.hubFilePath);
    EXPECT_FALSE(doc.header.board.name.empty()) << "the board of the catalogue";
    EXPECT_EQ(doc.header.frameRate, 50);
    EXPECT_EQ(doc.header.outputGreyLevel, 12);
    EXPECT_EQ(doc.header.refreshFrequency, 100);
    EXPECT_EQ(panel->DisplayValues().scanClockDivider, 6);
    EXPECT_EQ(panel->State(), CBoxDesignPanelDlg::Fresh);
    EXPECT_STREQ(panel->GetTitle(), L"Cabinet.BDT* - 箱体设计");
    ASSERT_EQ(doc.layout.Modules().size(), 4u);
    ASSERT_EQ(doc.layout.HubPlugs().size(), 2u);
    EXPECT_EQ(ChainPositions(0), (std::vector<std::pair<int, int>>{{2, 0}, {0, 0}}));
    EXPECT_EQ(ChainPositions(1), (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}}));
    // The chains are really wired: the heads sit on their plugs and the lines lead
    // through every module, so the chains rebuild from the lines alone.
    EXPECT_EQ(doc.layout.FindModule(doc.layout.HubPlugs()[0].firstModule)->hubPlug, 1);
    // Plugs are numbered from 1 in a module but from 0 in the list and the record, so the head of
    // entry 1 carries 2.
    EXPECT_EQ(doc.layout.FindModule(doc.layout.HubPlugs()[1].firstModule)->hubPlug, 2);
    // A chain of n modules needs n - 1 lines: two chains of two give 1 + 1.
    EXPECT_EQ(doc.layout.Lines().size(), 2u);
    // Works on a copy, so that clearing the chains leaves the document as the expected value.
    // Without the clearing, the copied chains could match even if the lines were wrong.
    BoxLayout rebuilt = doc.layout;
    for (HubPlugEntry& hub : rebuilt.HubPlugs())
        hub.chain.clear();
    EXPECT_TRUE(rebuilt.RebuildChains());
    EXPECT_EQ(rebuilt.HubPlugs()[0].chain, doc.layout.HubPlugs()[0].chain);
    EXPECT_EQ(rebuilt.HubPlugs()[1].chain, doc.layout.HubPlugs()[1].chain);
}

TEST_F(PanelNotifyTest, FixedBaseParametersTakeOnlyTheDisplayValues)
{
    ASSERT_EQ(Apply(), 0);
    record.baseParametersFixed = true;
    record.boxName = L"Other";
    // A rebuild from this record would leave one module, so the four still counted below prove
    // that the layout was not touched.
    record.plugConnections = {{0, {{0, 0}}}};
    record.frameRate = 30;
    record.scanClockDivider = 4;
    ASSERT_EQ(Apply(), 0);
    EXPECT_EQ(panel->Document().header.boxName, L"Cabinet");
    EXPECT_EQ(panel->Document().layout.Modules().size(), 4u);
    EXPECT_EQ(panel->Document().header.frameRate, 30);
    EXPECT_EQ(panel->DisplayValues().scanClockDivider, 4);
}

TEST_F(PanelNotifyTest, ALayoutThatCannotBeBuiltKeepsTheBox)
{
    ASSERT_EQ(Apply(), 0);
    const BoxSettingsRecord good = record;
    const struct {
        const char* what;
        std::wstring hub, module;
        std::vector<PlugConnection> plugs;
        // Each case spoils one thing only, so its code belongs to that cause. The damaged HUB file
        // is an existing file of another kind, and plug index 2 would be a third plug on a board
        // of two.
        int result;
    } cases[] = {
        {"missing HUB file", Wide(dir / "gone.HDR"), good.moduleFilePath, good.plugConnections, 2},
        {"damaged HUB file", Wide(dir / "m.MDR"), good.moduleFilePath, good.plugConnections, 2},
        {"a plug the HUB board lacks", good.hubFilePath, good.moduleFilePath, {{2, {{0, 0}}}}, 3},
        {"missing module file", good.hubFilePath, Wide(dir / "gone.MDR"), good.plugConnections, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts again from the good record, or the previous case's bad path would carry over.
        record = good;
        record.boxName = L"Other";
        record.hubFilePath = c.hub;
        record.moduleFilePath = c.module;
        record.plugConnections = c.plugs;
        EXPECT_EQ(Apply(), c.result);
        EXPECT_EQ(panel->Document().header.boxName, L"Cabinet");
        EXPECT_EQ(panel->Document().layout.Modules().size(), 4u);
        EXPECT_EQ(ChainPositions(1), (std::vector<std::pair<int, int>>{{0, 1}, {2, 1}}));
    }
}

TEST_F(PanelNotifyTest, WithoutTheBoardCatalogueNothingIsTaken)
{
    // This folder is never created, so no catalogue can be found in it.
    platform::SetProgramFolderOverride((dir / "empty").string());
    EXPECT_EQ(Apply(), 1);
    EXPECT_EQ(panel->State(), CBoxDesignPanelDlg::NoDocument);
    EXPECT_NE(panel->DisplayValues().scanClockDivider, 6);
}

TEST_F(PanelNotifyTest, CheckBuildsTheGridOfTheRecordAndDescribesTheBox)
{
    // Check lays out the grid from the module counts and the mode, so no connections are needed.
    record.plugConnections.clear();
    record.modulesAcross = 3;
    record.modulesDown = 2;
    record.connectionMode = 0;
    ASSERT_EQ(Check(), 0);
    const BoxDocument& doc = panel->Document();
    EXPECT_EQ(doc.header.boxName, L"Cabinet");
    EXPECT_EQ(doc.header.refreshFrequency, 100);
    EXPECT_EQ(panel->DisplayValues().scanClockDivider, 6);
    ASSERT_EQ(doc.layout.Modules().size(), 6u);
    // Mode 0: one chain per row, from its rightmost module leftwards.
    EXPECT_EQ(ChainPositions(0), (std::vector<std::pair<int, int>>{{4, 0}, {2, 0}, {0, 0}}));
    EXPECT_EQ(ChainPositions(1), (std::vector<std::pair<int, int>>{{4, 1}, {2, 1}, {0, 1}}));
    // Points are LEDs: three modules of 2 across make 6, two of 1 down make 2.
    EXPECT_EQ(record.pointsAcross, 6);
    EXPECT_EQ(record.pointsDown, 2);
    EXPECT_EQ(record.scanCount, panel->Document().layout.Modules()[0].valueB) << "the module's scan rows";
    EXPECT_NE(record.scanCount, 0);
    EXPECT_EQ(record.rotation, 0);
    EXPECT_EQ(record.efficiency, 0.0f) << "a new box has not been scheduled";

    // Mode 2 chains the columns top down.
    record.connectionMode = 2;
    // The record still asks for 3 x 2. By columns that takes three chains, though by rows two were
    // enough.
    ASSERT_EQ(Check(), 3) << "three columns are more chains than the two plugs";
    record.modulesAcross = 2;
    record.modulesDown = 3;
    ASSERT_EQ(Check(), 0);
    EXPECT_EQ(ChainPositions(1), (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {2, 2}}));
    EXPECT_EQ(record.pointsAcross, 4);
    EXPECT_EQ(record.pointsDown, 3);
}

TEST_F(PanelNotifyTest, CheckOfFixedParametersGivesTheHeldEfficiencyAndBlankingTimes)
{
    record.baseParametersFixed = true;
    // Fixed parameters mean that nothing is built, so a box must already be open.
    EXPECT_EQ(Check(), -1) << "no box to describe";
    record.baseParametersFixed = false;
    record.modulesAcross = 2;
    record.modulesDown = 1;
    ASSERT_EQ(Check(), 0);
    // The box holds a parameter block, as one read from a box file does.
    BoxDocument& doc = panel->Document();
    doc.versions = {2, 0, 0};
    DisplayParameterBlock::Fields fields;
    fields.totalBlankingIndex = 2;
    fields.totalBlankingTime = 1500;
    fields.frontBlankingTime = 250;
    const auto block = DisplayParameterBlock::Build(fields);
    ASSERT_TRUE(block);
    doc.parameters.block = *block;
    doc.parameters.efficiency = 0.75f;
    record.baseParametersFixed = true;
    // Would halve the box if it were rebuilt. The two modules and the 4 points across below come
    // from the box held, not from this count.
    record.modulesAcross = 1;
    record.frameRate = 30;
    ASSERT_EQ(Check(), 0);
    EXPECT_EQ(panel->Document().layout.Modules().size(), 2u) << "the box is not rebuilt";
    EXPECT_EQ(panel->Document().header.frameRate, 30);
    EXPECT_EQ(record.efficiency, 0.75f);
    EXPECT_EQ(record.totalBlankingTime, 1500u);
    EXPECT_EQ(record.frontBlankingTime, 250u);
    EXPECT_EQ(record.pointsAcross, 4);
}

TEST_F(PanelNotifyTest, ACheckThatCannotBuildTheBoxKeepsIt)
{
    record.modulesAcross = 2;
    record.modulesDown = 1;
    ASSERT_EQ(Check(), 0);
    // Taken after a successful Check, so it also holds the results written back.
    const BoxSettingsRecord good = record;
    const struct {
        const char* what;
        std::wstring hub, module;
        int across, down, result;
    } cases[] = {
        {"missing HUB file", Wide(dir / "gone.HDR"), good.moduleFilePath, 2, 1, 2},
        {"more rows than plugs", good.hubFilePath, good.moduleFilePath, 2, 3, 3},
        {"no modules across", good.hubFilePath, good.moduleFilePath, 0, 1, 3},
        {"missing module file", good.hubFilePath, Wide(dir / "gone.MDR"), 2, 1, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        record = good;
        record.boxName = L"Other";
        record.hubFilePath = c.hub;
        record.moduleFilePath = c.module;
        record.modulesAcross = c.across;
        record.modulesDown = c.down;
        EXPECT_EQ(Check(), c.result);
        EXPECT_EQ(panel->Document().header.boxName, L"Cabinet");
        EXPECT_EQ(panel->Document().layout.Modules().size(), 2u);
    }
    // The record still names the missing module file of the last case, yet the answer is 1 and not
    // 6: the catalogue is looked for first, and again at each Check.
    platform::SetProgramFolderOverride((dir / "empty").string());
    EXPECT_EQ(Check(), 1) << "no board catalogue";
}
