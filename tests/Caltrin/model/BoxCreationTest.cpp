// Automatic box creation: a grid of one module type, rows bound to the HUB plugs
// and linked right to left; the numbers the page refuses; the module library scan.

#include "BoxFixtures.h"
#include "support/ScriptedPrompts.h"

#include "Caltrin/model/BoardFiles.h"
#include "Caltrin/model/BoxChainCheck.h"
#include "Caltrin/pages/CAddModuleLib.h"
#include "Caltrin/model/ModuleLibrary.h"
#include "Caltrin/model/ModulePlacement.h"
#include "Ulvenor/CUlvenorImpl.h"
#include "common/design/lib/HubBoardFile.h"
#include "support/DesignFiles/MdrBuilder.h"
#include "support/InProcessHost.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

namespace {

// Builds boxes as grids of one module and checks numbering, positions, lines, plugs and chains,
// then covers the ways a grid or module file is refused, the library scan and the library page.
// The grid tests call BuildGrid directly, while the tests that load a module file hand an
// in-process host to the loader and release it at the end. Each layout starts with plugs numbered
// from 10, so a plug number can't be mistaken for an index, and with one old module at (99, 99)
// that shows whether a call replaced the box or left it alone.
BoxLayout WithPlugs(int count)
{
    BoxLayout layout;
    for (int i = 0; i < count; ++i) {
        HubPlugEntry hub;
        hub.plugNumber = static_cast<int16_t>(10 + i);
        layout.HubPlugs().push_back(hub);
    }
    layout.AddModule(SampleModule(0, 0), {}, 99, 99);  // replaced by every creation
    return layout;
}

// Plug positions are in quarter LEDs. The input lies 2 quarters from the left edge and the output
// 2 quarters from the right one: a width of 8 LEDs is 32 quarters, so outX is 30. With rows linked
// right to left, each line's start then lies right of its end, which a line needs to get its
// points.
PlacedModuleRecord GridModule(uint16_t w, uint16_t h)
{
    PlacedModuleRecord m = SampleModule(0, 0);
    m.width = w;
    m.height = h;
    m.inX = 2;
    m.inY = 8;
    m.outX = static_cast<int16_t>(4 * w - 2);
    m.outY = 8;
    return m;
}

std::wstring Wide(const std::filesystem::path& p)
{
    const std::string s = p.string();
    return std::wstring(s.begin(), s.end());
}

}  // namespace

TEST(BoxCreationTest, ThreeRowsOfFourAreChainedFromTheirRightmostModule)
{
    BoxLayout layout = WithPlugs(3);
    ModuleTypeRecord type;
    type.identity[0] = 'T';
    // Three rows of four with automatic connection, at zoom 16 and 4 pixels per quarter LED. The
    // three plugs of the layout give each row its own.
    ModulePlacement::BuildGrid(layout, GridModule(8, 4), type, 3, 4, true, 16, 4.0f);

    // Twelve and not thirteen: the old module is gone.
    ASSERT_EQ(layout.Modules().size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const PlacedModuleRecord& m = layout.Modules()[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(m.number, i + 1) << "numbered row by row from the left";
        // Column is i % 4 and row is i / 4. For i = 6 that is column 2 of row 1, so x = 16 and y =
        // 4.
        EXPECT_EQ(m.x, 8 * (i % 4));
        EXPECT_EQ(m.y, 4 * (i / 4));
        // 255 stands for no plug. Module 8 (i = 7) ends row 1 and gets plug 11.
        EXPECT_EQ(m.hubPlug, i % 4 == 3 ? 10 + i / 4 : 255) << "only the rightmost module has the plug";
        EXPECT_EQ(m.lineEnding, i % 4 == 3 ? 0 : 3 * (i / 4) + (3 - i % 4)) << "the line from the right neighbour";
        EXPECT_EQ(m.lineStarting, i % 4 == 0 ? 0 : 3 * (i / 4) + (4 - i % 4)) << "the line to the left neighbour";
        EXPECT_EQ(m.lineIn, i % 4 == 3 ? 0 : 1);
    }
    for (int r = 0; r < 3; ++r) {
        const HubPlugEntry& hub = layout.HubPlugs()[static_cast<size_t>(r)];
        EXPECT_EQ(hub.firstModule, 4 * r + 4);
        // The chain is stored in signal order, from the plug's module leftwards: row 1 gives 8, 7,
        // 6, 5.
        EXPECT_EQ(hub.chain, (std::vector<int32_t>{4 * r + 4, 4 * r + 3, 4 * r + 2, 4 * r + 1}));
    }
    ASSERT_EQ(layout.Lines().size(), 9u);
    for (int k = 0; k < 9; ++k) {
        const ConnectionLineRecord& line = layout.Lines()[static_cast<size_t>(k)];
        EXPECT_EQ(line.number, k + 1);
        EXPECT_EQ(line.kind, 4);
        // For k = 4, the second line of row 1, the start is 4 + 4 - 1 = 7 and the end is 6.
        EXPECT_EQ(line.startModule, 4 * (k / 3) + 4 - k % 3);
        EXPECT_EQ(line.endModule, line.startModule - 1);
    }
    // Line 1 runs from module 4's output plug (x 24 LEDs + 30 quarters) to module 3's
    // input plug (x 16 LEDs + 2 quarters), 4 pixels into the plug's cross.
    const ConnectionLineRecord& first = layout.Lines().front();
    // Checked first because front and back are read next. Points are kept in LEDs, pixels divided
    // by the zoom of 16: the line starts at x = 508 / 16 = 31.75 and ends at 268 / 16 = 16.75.
    ASSERT_EQ(first.points.size(), 6u);
    EXPECT_EQ(first.points.front(), (LinePoint{(24 * 16 + 30 * 4 + 4) / 16.0, (8 * 4 + 4) / 16.0}));
    EXPECT_EQ(first.points.back(), (LinePoint{(16 * 16 + 2 * 4 + 4) / 16.0, (8 * 4 + 4) / 16.0}));
    // Rebuilding from plugs and lines has to accept what the grid builder stored, or the new box
    // would count as incomplete.
    EXPECT_TRUE(layout.RebuildChains());
    ASSERT_EQ(layout.ModuleTypes().size(), 1u);
    EXPECT_EQ(layout.ModuleTypes()[0].identity[0], 'T');
    // Numbering goes on behind the twelve modules and nine lines, so later additions get unused
    // numbers.
    EXPECT_EQ(layout.NextModuleNumber(), 13);
    EXPECT_EQ(layout.NextLineNumber(), 10);
}

TEST(BoxCreationTest, WithoutAutomaticConnectionTheGridHasNoLinesAndNoPlugs)
{
    BoxLayout layout = WithPlugs(3);
    // The last argument group is the same as above, but connection is off. Three plugs are present
    // and have to stay unbound.
    ModulePlacement::BuildGrid(layout, GridModule(16, 8), {}, 2, 3, false, 16, 4.0f);
    ASSERT_EQ(layout.Modules().size(), 6u);
    // Index 5 is column 2 of row 1: x = 2 * 16 and y = 1 * 8.
    EXPECT_EQ(layout.Modules()[5].x, 32);
    EXPECT_EQ(layout.Modules()[5].y, 8);
    EXPECT_TRUE(layout.Lines().empty());
    for (const PlacedModuleRecord& m : layout.Modules())
        EXPECT_EQ(m.hubPlug, 255);
    for (const HubPlugEntry& hub : layout.HubPlugs()) {
        EXPECT_EQ(hub.firstModule, 0);
        EXPECT_TRUE(hub.chain.empty());
    }
    // Modules that hang on no plug are in no chain, so the box isn't complete.
    EXPECT_FALSE(layout.RebuildChains());

    // A row of one module makes a chain of one and no line.
    ModulePlacement::BuildGrid(layout, GridModule(16, 8), {}, 3, 1, true, 16, 4.0f);
    // The second build works on the same layout and replaces the six modules by three. Each one is
    // the rightmost and leftmost of its row, so it takes the plug and has no neighbour to link to;
    // the third plug holds module 3.
    EXPECT_TRUE(layout.Lines().empty());
    EXPECT_EQ(layout.HubPlugs()[2].chain, std::vector<int32_t>{3});
    EXPECT_TRUE(layout.RebuildChains());
}

TEST(BoxCreationTest, NumbersOutOfRangeAreRefusedAndTheBoxStays)
{
    InProcessHost host;
    host.Load(new ulvenor::CUlvenorImpl());
    TempFolder dir;
    TempFolder::Write(dir / "m.MDR", designfiles::BuildMdr(designfiles::SampleMdr()).bytes);
    // The first message is about the number of rows, the second about the modules in a row. Three
    // rows are too many here because the layout has two plugs, and 65 is one above the longest row
    // accepted below.
    const struct {
        int rows, perRow;
        const wchar_t* message;
    } refused[] = {
        {0, 4, L"模块行数量参数错误."},  {-1, 4, L"模块行数量参数错误."}, {3, 4, L"模块行数量参数错误."},
        {1, 65, L"模块行模块数量参数错误."}, {1, 0, L"模块行模块数量参数错误."},
    };
    BoxLayout layout = WithPlugs(2);
    for (const auto& c : refused) {
        std::wstring message;
        EXPECT_EQ(ModulePlacement::AutoCreate(layout, &host, Wide(dir / "m.MDR"), c.rows, c.perRow, true, 16, 4.0f,
                                              &message),
                  ModulePlacement::BadGrid);
        EXPECT_EQ(message, c.message) << c.rows << " x " << c.perRow;
        // Size and position together show that the old module survived the refusal. The size is
        // asserted because the next line indexes the list.
        ASSERT_EQ(layout.Modules().size(), 1u);
        EXPECT_EQ(layout.Modules()[0].x, 99);
    }
    std::wstring message;
    // The grid numbers are valid this time, so the call gets as far as the file. The box still
    // stays, which means that it may be replaced only after the module has loaded.
    EXPECT_EQ(ModulePlacement::AutoCreate(layout, &host, Wide(dir / "gone.MDR"), 2, 64, true, 16, 4.0f, &message),
              ModulePlacement::NotLoaded);
    EXPECT_EQ(layout.Modules()[0].x, 99);
    // Both limits are met exactly: two rows for two plugs and 64 modules a row, 128 in all. The
    // message argument may be left out.
    ASSERT_EQ(ModulePlacement::AutoCreate(layout, &host, Wide(dir / "m.MDR"), 2, 64, true, 16, 4.0f), 0);
    EXPECT_EQ(layout.Modules().size(), 128u) << "64 modules a row pass";
    EXPECT_TRUE(layout.RebuildChains());
    host.ReleaseAll();
}

TEST(BoxCreationTest, TheLibraryListsModuleFilesOfAnyLetterCaseDepthFirst)
{
    TempFolder dir;
    const std::filesystem::path lib = dir / "ModLib";
    // Besides letter case, the names cover longer and shorter extensions, a file and a folder
    // starting with a dot, and a subfolder whose name sorts between two files.
    for (const char* name : {"a.mdr", "B.Mdr", "c.MDRX", "d.MD", ".e.MDR", "sub/f.MDR", ".hidden/g.MDR", "z.MDR"}) {
        std::filesystem::create_directories((lib / name).parent_path());
        TempFolder::Write(lib / name, "x");
    }
    std::vector<std::string> names;
    for (const std::filesystem::path& p : ModuleLibrary::Scan(lib))
        names.push_back(std::filesystem::relative(p, lib).generic_string());
    // Names sort by character code, so B comes before a. The content of sub stands where the
    // folder itself sorts, before z.MDR, and the dot names are skipped.
    EXPECT_EQ(names, (std::vector<std::string>{"B.Mdr", "a.mdr", "sub/f.MDR", "z.MDR"}));
    // A folder that doesn't exist gives an empty list, not an exception.
    EXPECT_TRUE(ModuleLibrary::Scan(dir / "none").empty());
}

// A module the box cannot take is refused with what it lacks, not as unreadable.
TEST(BoxCreationTest, AModuleIsRefusedWithWhatItLacks)
{
    InProcessHost host;
    host.Load(new ulvenor::CUlvenorImpl());
    TempFolder dir;
    designfiles::MdrFile unwalked = designfiles::SampleMdr();
    unwalked.exec.walkFinished = false;
    designfiles::MdrFile socketless = designfiles::SampleMdr();
    // The number of codes stays the same and just their values change, so the refusal comes from
    // the content of the socket and not from a shorter file.
    socketless.socket.codes.assign(socketless.socket.codes.size(), '\xFF');
    const struct Case {
        const char* name;
        std::string bytes;
        int result;
        std::wstring message;
    } cases[] = {
        {"unwalked.MDR", designfiles::BuildMdr(unwalked).bytes, ModuleImport::NoWalk, L"模块没有走点数据"},
        {"socketless.MDR", designfiles::BuildMdr(socketless).bytes, ModuleImport::NoSocket, L"模块没有插座设计"},
        {"damaged.MDR", "not a module", ModuleImport::NotLoaded, L"模块文件无法读取"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder::Write(dir / c.name, c.bytes);
        ImportedModule imported;
        std::wstring message;
        EXPECT_EQ(ModuleImport::Load(&host, Wide(dir / c.name), imported, &message), c.result);
        // Searching backwards from position 0 can match at the start only, so this is a prefix
        // test: the reason comes first, the path later in the text.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << std::string(message.begin(), message.end());
        EXPECT_NE(message.find(Wide(dir / c.name)), std::wstring::npos) << "the message names the file";
    }
    ImportedModule imported;
    TempFolder::Write(dir / "good.MDR", designfiles::BuildMdr(designfiles::SampleMdr()).bytes);
    // The unchanged sample loads, so the refusals above come from the one change made to each
    // file.
    EXPECT_EQ(ModuleImport::Load(&host, Wide(dir / "good.MDR"), imported), ModuleImport::Done);
    host.ReleaseAll();
}

// The chain check holds each module's socket against its HUB plug: a box made behind
// a hub board of the module's own connector passes it, behind another connector
// every module of the chain is marked.
TEST(BoxCreationTest, AnAutomaticBoxPassesTheChainCheckBehindAHubOfItsModulesConnector)
{
    InProcessHost host;
    host.Load(new ulvenor::CUlvenorImpl());
    TempFolder dir;
    const designfiles::MdrFile file = designfiles::SampleMdr();
    TempFolder::Write(dir / "m.MDR", designfiles::BuildMdr(file).bytes);
    std::vector<uint8_t> otherSignals(file.socket.codes.begin(), file.socket.codes.end());
    // Flipping the lowest bit changes the last signal by exactly one. The pin count and places
    // stay, so the plug's sum differs from the module's checksum by one, the smallest mismatch the
    // check has to notice.
    otherSignals.back() ^= 0x01;
    const struct {
        const char* hub;
        std::vector<uint8_t> codes;
        uint16_t failed;
    } cases[] = {
        {"the module's connector", {file.socket.codes.begin(), file.socket.codes.end()}, BoxChainCheck::NoError},
        {"a connector with another last signal", otherSignals, BoxChainCheck::PlugSignal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hub);
        design::HubSocketRecord socket;
        for (size_t pin = 0; pin < c.codes.size(); ++pin)
            socket.pins.push_back({c.codes[pin], design::HubPin::kNoAddress, static_cast<uint16_t>(pin)});
        // The file is written by the design library and read back by BoardFiles, so the two have
        // to agree on the format as well.
        ASSERT_TRUE(design::HubBoardFile::Write(dir / "hub.HDR", {{1, 0, 0}, {socket}}));
        std::vector<HubRecord> hubs;
        ASSERT_EQ(BoardFiles::ReadHubFile(Wide(dir / "hub.HDR"), hubs), 0);
        BoxLayout layout;
        // The plugs have to be in place before the box is created: one plug allows the one row,
        // and its value from the file is what the check compares later.
        layout.HubPlugs() = BoardFiles::ToHubPlugs(hubs);
        ASSERT_EQ(ModulePlacement::AutoCreate(layout, &host, Wide(dir / "m.MDR"), 1, 3, true, 16, 4.0f), 0);
        ASSERT_TRUE(layout.RebuildChains());
        // Starts at a value that neither case expects, so the check must write the result on
        // success too.
        uint16_t failed = 0xFFFF;
        EXPECT_EQ(BoxChainCheck::CheckChains(layout, &failed), c.failed == BoxChainCheck::NoError);
        EXPECT_EQ(failed, c.failed);
        // The chain of a 1 x 3 grid starts at its rightmost module, number 3. All three modules
        // are alike, so a wrong signal already shows at the first.
        EXPECT_EQ(layout.FindModule(layout.HubPlugs()[0].chain.front())->checkError, c.failed)
            << "the chain's first module carries the mark";
    }
    host.ReleaseAll();
}

TEST(BoxCreationTest, TheLibraryPageChoosesCheckedModulesAndGivesThemBack)
{
    InProcessHost host;
    host.Load(new ulvenor::CUlvenorImpl());
    TempFolder dir;
    const std::filesystem::path lib = dir / "ModLib";
    std::filesystem::create_directories(lib);
    TempFolder::Write(lib / "a.MDR", designfiles::BuildMdr(designfiles::SampleMdr()).bytes);
    TempFolder::Write(lib / "b.mdr", "not a module");
    {
        // The page holds the host's pointer, so the block ends the page's life before the host is
        // released.
        CAddModuleLib page(nullptr, &host, {lib});
        testsupport::ScriptedPrompts prompts;
        // Set before the first choice, so that messages are recorded in the list instead of
        // waiting for a user.
        page.SetPrompts(prompts);
        const QStringList& told = prompts.told;
        // Both files are listed: the damaged one is found out when it is chosen, not when the
        // folder is scanned.
        ASSERT_EQ(page.LibraryList()->count(), 2);
        EXPECT_FALSE(page.ChooseSelected()) << "nothing selected";
        page.LibraryList()->setCurrentRow(0);
        ASSERT_TRUE(page.ChooseSelected());
        ASSERT_TRUE(page.ChooseSelected()) << "the same module twice";
        page.LibraryList()->setCurrentRow(1);
        EXPECT_FALSE(page.ChooseSelected());
        // One message in total also shows that choosing with nothing selected was refused
        // silently.
        EXPECT_EQ(told.size(), 1) << "the damaged module is refused with a message";
        ASSERT_EQ(page.ChosenList()->count(), 2);
        EXPECT_EQ(page.Chosen().size(), 2u);
        EXPECT_EQ(page.Chosen()[0].module.width, page.Chosen()[1].module.width);
        page.ChosenList()->setCurrentRow(0);
        page.UnchooseSelected();
        EXPECT_EQ(page.ChosenList()->count(), 1);
        // Both entries came from the same file, so its path remains once after one of them is
        // given back.
        EXPECT_EQ(page.ChosenPaths(), std::vector<std::wstring>{Wide(lib / "a.MDR")});
        // Row -1 clears the list's current item, which may have moved to the remaining entry after
        // the removal.
        page.ChosenList()->setCurrentRow(-1);
        page.UnchooseSelected();
        EXPECT_EQ(page.ChosenList()->count(), 1) << "nothing selected, nothing taken back";
    }
    host.ReleaseAll();
}
