// The new-box page: the display choices of Config.xml, every board of the
// catalogue, and the checks of OK in their order.

#include "BoxFixtures.h"
#include "support/ScriptedPrompts.h"

#include "Caltrin/pages/NewBoxDesignDlg.h"
#include "common/design/DesignLibrary.h"
#include "support/ScopedUserFolders.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

namespace {

// Runs NewBoxSettings' static readers and its Check directly, then the NewBoxDesignDlg built over
// the same data. The XML texts and a HUB file are written into a TempFolder, so the settings tests
// look at plain return values, while the page test sees the same rules through combos, TryAccept
// and GetResult. The last test covers where the HUB file's Browse begins. Wide makes one wchar_t
// of each path char, so it expects ASCII paths.
std::wstring Wide(const std::filesystem::path& p)
{
    const std::string s = p.string();
    return std::wstring(s.begin(), s.end());
}

// The odd entries serve assertions: the FlushGHz list with the empty id must not become a key, and
// the second OutputShiftGHz list replaces the first. A shift item's text is its label and val its
// value, so 6.25MHz pairs with 20. 60 stands before 70, which makes combo index 1 mean 70 in the
// page test.
const char* const kConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<main>
<FrameGHz><Item>60</Item><Item>70</Item></FrameGHz>
<OutputGrayLevel><Item>1</Item><Item>4</Item></OutputGrayLevel>
<FlushGHz id="60"><Item>120</Item><Item>240</Item></FlushGHz>
<FlushGHz id=""><Item>999</Item></FlushGHz>
<FlushGHz id="70"><Item>120</Item></FlushGHz>
<OutputShiftGHz><Item val="7">old</Item></OutputShiftGHz>
<OutputShiftGHz><Item val="10">12.50MHz</Item><Item val="20">6.25MHz</Item></OutputShiftGHz>
</main>)";

// A appears twice with widths 512 and 1, so a lookup by name can show which one it took. C lacks
// its height and the elements after it and ends the reading; D is whole but stands behind C, so it
// must not appear.
const char* const kBoards = R"(<?xml version="1.0" encoding="UTF-8"?>
<main>
<MCB name="A"><MaxWidth>512</MaxWidth><MaxHeight>256</MaxHeight><MaxPixelCounts>131072</MaxPixelCounts>
<PixelColorbits>24</PixelColorbits><SocketCounts counts="1"><SocketItem><Type>J1</Type><BaudRate>9600</BaudRate></SocketItem></SocketCounts></MCB>
<MCB name="B"><MaxWidth>1024</MaxWidth><MaxHeight>512</MaxHeight><MaxPixelCounts>1</MaxPixelCounts>
<PixelColorbits>16</PixelColorbits><SocketCounts counts="0"></SocketCounts></MCB>
<MCB name="A"><MaxWidth>1</MaxWidth><MaxHeight>1</MaxHeight><MaxPixelCounts>1</MaxPixelCounts>
<PixelColorbits>1</PixelColorbits><SocketCounts counts="0"></SocketCounts></MCB>
<MCB name="C"><MaxWidth>1</MaxWidth></MCB>
<MCB name="D"><MaxWidth>1</MaxWidth><MaxHeight>1</MaxHeight><MaxPixelCounts>1</MaxPixelCounts>
<PixelColorbits>1</PixelColorbits><SocketCounts counts="0"></SocketCounts></MCB>
</main>)";

// The page test expects this content to load as one hub with one pin, so a change here shows up
// there.
std::string HubFile()
{
    std::string b = ".HDR";
    b += std::string(12, '\0');
    b += "B80B16B7-269C-4271-B0A2-3D89B99AC56A";
    // The length is passed because the bytes contain zeros; built from the pointer alone, the
    // string would end after its first byte.
    b += std::string("\x01\x00\x01\x00\x02\x00\x34\x12\x05\x00", 10);
    return b;
}

}  // namespace

TEST(NewBoxPageTest, ConfigAndCatalogueAreReadInFileOrder)
{
    TempFolder dir;
    TempFolder::Write(dir / "Config.xml", kConfig);
    TempFolder::Write(dir / "CMBConfig.xml", kBoards);
    const DisplayChoices c = NewBoxSettings::ReadDisplayChoices(Wide(dir / "Config.xml"));
    ASSERT_EQ(c.frameRates.size(), 2u);
    EXPECT_EQ(c.frameRates[1], (std::pair<std::wstring, uint16_t>{L"70", 70}));
    EXPECT_EQ(c.refreshRates.at(60), (std::vector<std::wstring>{L"120", L"240"}));
    EXPECT_EQ(c.refreshRates.at(70), (std::vector<std::wstring>{L"120"})) << "an empty id is skipped";
    EXPECT_EQ(c.greyLevels, (std::vector<std::wstring>{L"1", L"4"}));
    ASSERT_EQ(c.shifts.size(), 2u) << "the last shift list wins";
    EXPECT_EQ(c.shifts[1], (std::pair<std::wstring, std::wstring>{L"6.25MHz", L"20"}));
    // A missing Config.xml gives empty choices, whereas a missing catalogue makes ReadBoards
    // return false.
    EXPECT_TRUE(NewBoxSettings::ReadDisplayChoices(Wide(dir / "none.xml")).frameRates.empty());

    std::vector<BoardRecord> boards;
    ASSERT_TRUE(NewBoxSettings::ReadBoards(Wide(dir / "CMBConfig.xml"), boards));
    // The three are A, B and the second A: duplicates are kept, and stopping early still counts as
    // a successful read.
    ASSERT_EQ(boards.size(), 3u) << "reading stops at the board with a missing element";
    EXPECT_EQ(boards[0].sockets.size(), 1u);
    EXPECT_EQ(boards[1].maxWidth, 1024);

    // A board whose socket list is cut short (an item without its baud rate) ends
    // the catalogue too: only whole boards are offered.
    const std::string cut = kBoards;
    const std::string whole = "<BaudRate>9600</BaudRate>";
    // The text removed belongs to the first board, so no whole board comes before the cut.
    TempFolder::Write(dir / "cut.xml", std::string(cut).replace(cut.find(whole), whole.size(), ""));
    ASSERT_TRUE(NewBoxSettings::ReadBoards(Wide(dir / "cut.xml"), boards));
    // boards still held three records from the read above, so this also shows that the output is
    // replaced and not appended to.
    EXPECT_TRUE(boards.empty());
    EXPECT_FALSE(NewBoxSettings::ReadBoards(Wide(dir / "none.xml"), boards));
}

TEST(NewBoxPageTest, TheChecksOfOkComeInTheirOrder)
{
    // Both boards share a name and differ in width, which lets the width in the result tell which
    // one Check picked.
    std::vector<BoardRecord> boards(2);
    boards[0].name = L"A";
    boards[0].maxWidth = 512;
    boards[1].name = L"A";
    boards[1].maxWidth = 1;
    NewBoxEntries good;
    good.name = L"Box";
    good.hubs.resize(1);
    good.boardName = L"A";
    good.lockIndex = 1;
    // 120 is 2 x 60, so these rates agree; with 70 the division leaves 50, which the case "70 with
    // 120" relies on.
    good.frameRate = 60;
    good.greyLevel = 4;
    good.refreshRate = 120;
    good.shiftVal = L"20";
    // Each change breaks a valid entry set. The "empty name first" case resets everything and not
    // just the name, so the name's message must win over whatever else is then missing.
    const struct {
        const char* what;
        std::function<void(NewBoxEntries&)> change;
        const wchar_t* message;
    } cases[] = {
        {"all right", [](NewBoxEntries&) {}, L""},
        {"empty name first", [](NewBoxEntries& e) { e = NewBoxEntries(); }, L"规格为空."},
        {"no HUB file", [](NewBoxEntries& e) { e.hubs.clear(); }, L"未选择HUB文件."},
        {"unknown board", [](NewBoxEntries& e) { e.boardName = L"Z"; }, L"未选择主控板型号."},
        {"no board", [](NewBoxEntries& e) { e.boardName.clear(); }, L"未选择主控板型号."},
        {"70 with 120", [](NewBoxEntries& e) { e.frameRate = 70; }, L"帧频或者刷新频率错误."},
        {"frame rate 0", [](NewBoxEntries& e) { e.frameRate = 0; }, L"帧频或者刷新频率错误."},
        {"no refresh rate", [](NewBoxEntries& e) { e.refreshRate = -1; }, L"帧频或者刷新频率错误."},
        {"no shift", [](NewBoxEntries& e) { e.shiftVal.clear(); }, L"帧频或者刷新频率错误."},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        NewBoxEntries e = good;
        c.change(e);
        NewBoxParameters out;
        EXPECT_EQ(NewBoxSettings::Check(e, boards, out), c.message) << c.what;
    }
    NewBoxParameters out;
    ASSERT_EQ(NewBoxSettings::Check(good, boards, out), L"");
    EXPECT_EQ(out.board.maxWidth, 512) << "the first board of the name";
    EXPECT_EQ(out.boxLock, 1);
    EXPECT_EQ(out.outputGreyLevel, 4);
    EXPECT_EQ(out.refreshFrequency, 120);
    EXPECT_EQ(out.outputShift, 20);
}

TEST(NewBoxPageTest, ThePageFollowsTheFrameRateAndForgetsACancelledHubChoice)
{
    TempFolder dir;
    TempFolder::Write(dir / "Config.xml", kConfig);
    TempFolder::Write(dir / "CMBConfig.xml", kBoards);
    TempFolder::Write(dir / "hub.HDR", HubFile());
    TempFolder::Write(dir / "bad.HDR", "nothing");
    // The XML files must be in place before the dialog is built, since its combos are checked
    // right afterwards without another load.
    NewBoxDesignDlg page(nullptr, Wide(dir / ""));
    testsupport::ScriptedPrompts prompts;
    page.SetPrompts(prompts);
    // Bound by reference, so messages added later are seen through told.
    const QStringList& told = prompts.told;
    EXPECT_EQ(page.RefreshCombo()->count(), 2);
    EXPECT_EQ(page.BoardCombo()->count(), 3);
    // Index 1 is 70, whose only refresh rate is 120. The page offers this pair, and it is refused
    // only on accepting.
    page.FrameCombo()->setCurrentIndex(1);
    ASSERT_EQ(page.RefreshCombo()->count(), 1) << "the refresh rates of 70";

    page.NameEdit()->setText(QStringLiteral("Box"));
    page.ChooseHubFile(Wide(dir / "hub.HDR"));
    EXPECT_FALSE(page.TryAccept());
    EXPECT_EQ(told.back().toStdWString(), L"帧频或者刷新频率错误.") << "70 does not divide 120";
    page.FrameCombo()->setCurrentIndex(0);
    EXPECT_EQ(page.RefreshCombo()->count(), 2);

    // A file that does not load drops the hub read before, while the edit keeps the earlier path.
    // Accepting therefore goes by the loaded hub and not by the text shown.
    page.ChooseHubFile(Wide(dir / "bad.HDR"));
    EXPECT_EQ(page.HubEdit()->text().toStdWString(), Wide(dir / "hub.HDR")) << "the path stays shown";
    EXPECT_FALSE(page.TryAccept());
    EXPECT_EQ(told.back().toStdWString(), L"未选择HUB文件.");
    NewBoxParameters result;
    // No TryAccept has succeeded yet, so there is no result to hand out.
    EXPECT_FALSE(page.GetResult(result));

    page.ChooseHubFile(Wide(dir / "hub.HDR"));
    ASSERT_TRUE(page.TryAccept());
    ASSERT_TRUE(page.GetResult(result));
    EXPECT_EQ(result.boxName, L"Box");
    EXPECT_EQ(result.frameRate, 60);
    EXPECT_EQ(result.refreshFrequency, 120);
    // The test never chose a shift or a board: 10 is the first entry of the surviving shift list,
    // and A the first board.
    EXPECT_EQ(result.outputShift, 10);
    EXPECT_EQ(result.board.name, L"A");
    ASSERT_EQ(result.hubs.size(), 1u);
    EXPECT_EQ(result.hubs[0].pins.size(), 1u);
}

// The HUB file's Browse starts where the hubs are: the user's box library when it
// holds one, ahead of the shipped library.
TEST(NewBoxPageTest, TheHubBrowseStartsInTheHubLibrary)
{
    TempFolder dir;
    // Declared after dir, so it is destroyed before the folder it points into.
    const testsupport::ScopedUserFolders user(dir / "user");
    const std::filesystem::path library = designlib::SavePath(designlib::Library::Boxes);
    ASSERT_FALSE(library.empty());
    TempFolder::Write(library / "mine.HDR", HubFile());
    // equivalent compares the folders on disk and not their spelling, so it needs the library
    // folder to exist, which the file written above ensures.
    EXPECT_TRUE(std::filesystem::equivalent(NewBoxDesignDlg::HubBrowseFolder(), library));
}
