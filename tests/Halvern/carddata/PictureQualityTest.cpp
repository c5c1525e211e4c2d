// Picture quality without windows: the shipped gamma type lists and their services,
// the user gamma table (packing, validation, text files, pasting), the automatic
// brightness profile file and rule, and the card writes that must survive a card
// lost in the middle.

#include "Halvern/carddata/BoxNumberWriter.h"
#include "Halvern/carddata/ColourTableWriter.h"
#include "Halvern/carddata/GammaTypeConfig.h"
#include "Halvern/carddata/UserGammaTable.h"
#include "Halvern/detect/AutoBrightnessRule.h"
#include "Halvern/files/AutoBrightnessProfile.h"
#include "Halvern/startup/SenderMemoryData.h"
#include "LinkFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <unistd.h>

using Bytes = std::vector<uint8_t>;

namespace {

std::wstring ModuleFolder() { return std::wstring(HALVERN_DATA_DIR_W) + L"/Modules/Halvern/"; }

class ShippedGammaLists : public ::testing::Test {
protected:
    // Runs once for the suite and fills the lists that the gamma_types functions look up without
    // being handed them. Both tests below only read them, so their order does not matter.
    static void SetUpTestSuite() { ASSERT_TRUE(gamma_types::LoadGammaTypeConfig(ModuleFolder())); }
};

// The process id keeps test programs that run side by side from sharing a file. Nothing deletes it
// here; the test that asks for the name removes the file.
std::filesystem::path TempFile(const char* name)
{
    return std::filesystem::temp_directory_path() / (std::string("hpq_") + std::to_string(::getpid()) + "_" + name);
}

}  // namespace

// Looks each choice up on both lists. In type A, 2.0 has code 65 on list 1 and each tenth adds
// one, so 2.2 is 67 and 3.4 is 79; 1.0 stands alone at 64. The codes of list 2 are 64 lower, as a
// byte: 67 becomes 3, 122 becomes 58, and 63 for Custom wraps round to 255.
TEST_F(ShippedGammaLists, LookupTurnsChoicesIntoEachListsCodes)
{
    using gamma_types::ColourChoice;
    struct Case {
        const char* name;
        ColourChoice choice;
        // One value for all three colours. It matters for type B, where 20 gives the code of 16
        // and 3 the code of 10.
        int bValue;
        int list1;
        int list2;  // -1: the output keeps the caller's byte (0xEE)
    };
    const Case cases[] = {
        {"A 2.2", {L"2.2", gamma_types::kTypeA, 0}, 12, 67, 3},
        {"A 1.0, the single item", {L"1.0", gamma_types::kTypeA, 0}, 12, 64, 0},
        {"A 3.4, the run's last code", {L"3.4", gamma_types::kTypeA, 0}, 12, 79, 15},
        {"B 12 from gray 4, 2.5", {L"2.5", gamma_types::kTypeB, 4}, 12, 122, 58},
        {"B value 20 is taken as 16", {L"2.3", gamma_types::kTypeB, 1}, 20, 176, 112},
        {"B value 3 is taken as 10", {L"3.0", gamma_types::kTypeB, 4}, 3, 95, 31},
        {"Custom whatever the text", {L"9.9", gamma_types::kTypeCustom, 0}, 12, 63, 255},
        {"A 4.0 is no item", {L"4.0", gamma_types::kTypeA, 0}, 12, -1, -1},
        {"2.20 is not the item 2.2", {L"2.20", gamma_types::kTypeA, 0}, 12, -1, -1},
        {"B from gray 2 has no entry", {L"2.5", gamma_types::kTypeB, 2}, 12, -1, -1},
        {"type 7 is no type", {L"2.2", 7, 0}, 12, -1, -1},
    };
    for (const Case& c : cases) {
        for (uint16_t list : {1, 2}) {
            const ColourChoice choices[3] = {c.choice, c.choice, c.choice};
            // 0xEE is not expected as a code in any row, so a byte that still holds it was left
            // alone by the lookup.
            uint8_t codes[3] = {0xEE, 0xEE, 0xEE};
            gamma_types::LookupGammaEntry(list, choices, c.bValue, codes);
            const int expected = list == 1 ? c.list1 : c.list2;
            // The -1 marker is tested as an int before the narrowing; as a byte it would be 255,
            // which is the true code of Custom on list 2.
            const uint8_t byte = expected < 0 ? 0xEE : static_cast<uint8_t>(expected);
            EXPECT_EQ((std::array<int, 3>{codes[0], codes[1], codes[2]}), (std::array<int, 3>{byte, byte, byte}))
                << c.name << " on list " << list;
        }
    }
    // Each colour on its own.
    const ColourChoice mixed[3] = {{L"2.2", gamma_types::kTypeA, 0},
                                   {L"2.5", gamma_types::kTypeB, 4},
                                   {L"", gamma_types::kTypeCustom, 0}};
    uint8_t codes[3] = {0, 0, 0};
    gamma_types::LookupGammaEntry(1, mixed, 12, codes);
    EXPECT_EQ((std::array<int, 3>{codes[0], codes[1], codes[2]}), (std::array<int, 3>{67, 122, 63}));
    // `codes` still holds the results of the call before, so an unchanged 67 shows that a list
    // number without a list writes nothing.
    gamma_types::LookupGammaEntry(3, mixed, 12, codes);
    EXPECT_EQ(codes[0], 67) << "list 3 changes nothing";
}

TEST_F(ShippedGammaLists, CodesReadBackAsTextAndAreKnownPerList)
{
    struct Case {
        uint16_t list;
        uint16_t codes[3];
        const wchar_t* text;
    };
    // An unknown code among known ones leaves its part empty but keeps the comma: 67, 67, 200
    // reads "A2.2,A2.2,". A list that does not exist empties the text.
    const Case cases[] = {
        {1, {67, 67, 67}, L"A2.2,A2.2,A2.2"},
        {1, {122, 122, 63}, L"B(2.5,4),B(2.5,4),Custom"},
        {2, {3, 58, 255}, L"A2.2,B(2.5,4),Custom"},
        {1, {67, 67, 200}, L"A2.2,A2.2,"},
        {3, {67, 67, 67}, L""},
    };
    for (const Case& c : cases) {
        // Set anew for each case because the function writes into the caller's text, and whether
        // it touches the text is part of the result.
        std::wstring text = L"未配置";
        FormatGammaCodeText(text, c.list, c.codes[0], c.codes[1], c.codes[2]);
        EXPECT_EQ(text, c.text) << c.list << " " << c.codes[0];
    }
    std::wstring untouched = L"未配置";
    // Unlike the unknown list above, a valid list in which none of the three codes is found leaves
    // the text as it was.
    FormatGammaCodeText(untouched, 1, 1, 2, 3);
    EXPECT_EQ(untouched, L"未配置") << "no code found: the preset stays";

    // The list number is the second argument, between the first code and the other two. One
    // unknown code is enough for false: 0 and 15 are on list 2, but 128 is not.
    EXPECT_TRUE(gamma_types::AreGammaCodesKnown(0, 2, 15, 255));
    EXPECT_FALSE(gamma_types::AreGammaCodesKnown(0, 2, 15, 128));
    EXPECT_TRUE(gamma_types::AreGammaCodesKnown(63, 1, 64, 191));
    EXPECT_FALSE(gamma_types::AreGammaCodesKnown(63, 1, 64, 192));
    EXPECT_FALSE(gamma_types::AreGammaCodesKnown(63, 3, 64, 191)) << "no list 3";

    const GammaTypeList list = GammaTypeListCopy(1);
    // Stops here if the list is short, as front(), back() and list[1] below need the entries to
    // exist.
    ASSERT_EQ(list.size(), 16u);
    EXPECT_EQ(list.front().items.size(), 16u) << "1.0 and 2.0 to 3.4";
    EXPECT_EQ(list.front().items.back().text, L"3.4");
    EXPECT_EQ(list[1].items.size(), 8u);
    EXPECT_EQ(list.back().name, L"Custom");
}

TEST(GammaTypeFile, FaultsStopTheReadingAndKeepWhatCameBefore)
{
    // A valid run: from 2.0 to 3.4 are 14 steps of a tenth, and from 65 to 79 are 14 codes further
    // on. With the single item 1.0 this type has 16 items.
    const char* good = "<type val=\"0\" name=\"A\"><item val=\"64\">1.0</item>"
                       "<rangemin val=\"65\">2.0</rangemin><rangemax val=\"79\">3.4</rangemax></type>";
    struct Case {
        const char* name;
        std::string second;  // the entry after a good one
        bool result;
        size_t entries;
    };
    // In the first case the codes 65 to 80 lie 15 apart while the texts lie 14 steps apart, so the
    // run is refused. A missing rangemax ends the reading too, and the Custom entry after it is
    // not taken, yet the result is true: a caller cannot tell from the result that entries are
    // missing.
    const Case cases[] = {
        {"15 codes for 14 steps", "<type val=\"10\" name=\"B\"><rangemin val=\"65\">2.0</rangemin>"
                                  "<rangemax val=\"80\">3.4</rangemax></type>", false, 1},
        {"no rangemax", "<type val=\"10\" name=\"B\"><rangemin val=\"80\">2.3</rangemin></type>"
                        "<type val=\"2\" name=\"Custom\"><item val=\"63\"/></type>", true, 1},
        {"Custom without item", "<type val=\"2\" name=\"Custom\"></type>", false, 1},
        {"a whole second entry", "<type val=\"11\" name=\"B\" startgraypoint=\"4\"><rangemin val=\"80\">2.3</rangemin>"
                                 "<rangemax val=\"87\">3.0</rangemax></type>", true, 2},
    };
    const std::filesystem::path path = TempFile("gamma.xml");
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary) << "<?xml version=\"1.0\"?><gma>" << good << c.second << "</gma>";
        GammaTypeList list;
        // 500 is in neither type, so finding it afterwards proves that the reader adds to the
        // caller's set. 79 comes from the good entry, which stays even if the second one fails.
        std::set<int32_t> codes{500};
        EXPECT_EQ(gamma_types::ReadGammaTypeFile(path.wstring(), list, codes), c.result) << c.name;
        EXPECT_EQ(list.size(), c.entries) << c.name;
        EXPECT_TRUE(codes.count(500)) << c.name << ": the code set is never emptied";
        EXPECT_TRUE(codes.count(79)) << c.name;
    }
    // Starts with one entry, so that an empty list afterwards must have been cleared by the call.
    // The list is replaced by each reading, whereas the code set grows.
    GammaTypeList list{GammaTypeEntry{}};
    std::set<int32_t> codes;
    EXPECT_FALSE(gamma_types::ReadGammaTypeFile((path.wstring() + L".missing"), list, codes));
    EXPECT_TRUE(list.empty()) << "a missing file leaves the list empty";
    std::filesystem::remove(path);
}

// Cells count from 1 and ten make a row, so cell (row, column) is value (row - 1) x 10 + column -
// 1. Row 103 has four cells, which makes 1024 values of two bytes. Each four-byte word holds the
// odd value first: v(1) = 2 and v(0) = 1 give 00 02 00 01.
TEST(UserGammaTableTest, PackingPutsTwoValuesBigEndianInEachWordHighValueFirst)
{
    UserGammaTable grid;
    EXPECT_EQ(grid.Pack(), UserGammaTable::Bytes{}) << "a fresh table is zeros";
    grid.SetCell(1, 1, L"1");
    grid.SetCell(1, 2, L"2");
    grid.SetCell(1, 9, L"65535");
    grid.SetCell(1, 10, L"0");
    grid.SetCell(103, 4, L"00012");
    grid.SetCell(103, 5, L"7");  // outside the table: not kept
    const UserGammaTable::Bytes bytes = grid.Pack();
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{0x00, 0x02, 0x00, 0x01}));
    // Cells (1, 9) and (1, 10) are v(8) and v(9), the fifth word at byte 16; v(9) = 0 comes first,
    // then v(8) = 65535.
    EXPECT_EQ(Bytes(bytes.begin() + 16, bytes.begin() + 20), (Bytes{0x00, 0x00, 0xFF, 0xFF}));
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{0x00, 0x0C, 0x00, 0x00})) << "v(1023) = 12 of 00012";
    EXPECT_EQ(grid.Cell(103, 5), L"");
    // Compared as packed bytes, since the text "00012" is stored as the number 12 and its leading
    // zeros cannot come back.
    EXPECT_EQ(UserGammaTable::Unpack(bytes).Pack(), bytes);
    EXPECT_EQ(UserGammaTable::Unpack(bytes).Cell(1, 9), L"65535");
}

TEST(UserGammaTableTest, ValidationNamesTheFirstBadCell)
{
    struct Case {
        const wchar_t* text;
        bool valid;
    };
    // A cell is valid when it is made of digits alone and its number is at most 65535. Leading
    // zeros are allowed; an empty text, a sign or a space is not.
    const Case cases[] = {{L"65535", true}, {L"00012", true}, {L"0", true}, {L"65536", false}, {L"12a", false},
                          {L"", false},     {L"123456", false}, {L"-1", false}, {L" 1", false}};
    for (const Case& c : cases) {
        UserGammaTable grid;
        grid.SetCell(57, 8, c.text);
        // A second bad cell further down gives each case an answer: a valid text at (57, 8) moves
        // the result on to (90, 2), and an invalid one must be named before it.
        grid.SetCell(90, 2, L"x");
        const auto bad = grid.FirstInvalidCell();
        ASSERT_TRUE(bad.has_value());
        EXPECT_EQ(*bad, c.valid ? std::make_pair(90, 2) : std::make_pair(57, 8)) << std::wstring(c.text).size();
    }
    // The cells after column 4 of row 103 read as empty text, which would be invalid inside the
    // table, so the check has to stop at the last real cell.
    EXPECT_FALSE(UserGammaTable().FirstInvalidCell().has_value());
}

TEST(UserGammaTableTest, GmaFilesWrittenLineByLineAndReadLeniently)
{
    UserGammaTable fresh;
    // Every value is followed by a comma, the last of a line included, and every line ends in CR
    // LF.
    const std::string text = fresh.ToGmaText();
    std::string expected;
    for (int row = 1; row <= 102; ++row)
        expected += "0,0,0,0,0,0,0,0,0,0,\r\n";
    expected += "0,0,0,0,\r\n";
    EXPECT_EQ(text, expected) << "103 lines, the last with four values";

    UserGammaTable grid;
    for (int row = 1; row <= 103; ++row)
        grid.SetCell(row, 3, L"9");
    // Line n goes to row n. Dropping the empty part moves 6 up to column 2, and 11 and 12 in the
    // second line have no column to go to.
    grid.ReadGmaText("5,,6\r\n1,2,3,4,5,6,7,8,9,10,11,12,\r\n\r\n");
    EXPECT_EQ(grid.Cell(1, 1), L"5");
    EXPECT_EQ(grid.Cell(1, 2), L"6") << "empty parts are dropped";
    EXPECT_EQ(grid.Cell(1, 3), L"9") << "a short line keeps the rest of its row";
    EXPECT_EQ(grid.Cell(2, 10), L"10");
    EXPECT_EQ(grid.Cell(3, 3), L"9") << "an empty line changes nothing";
    EXPECT_EQ(grid.Cell(51, 3), L"9") << "rows after the last line stay";

    // Lines that end in a bare line feed are read as well, and 50 of them leave row 51 and those
    // below alone.
    std::string fifty;
    for (int row = 1; row <= 50; ++row)
        fifty += "1,1,1,1,1,1,1,1,1,1,\n";
    UserGammaTable part;
    part.SetCell(51, 1, L"8");
    part.ReadGmaText(fifty);
    EXPECT_EQ(part.Cell(50, 10), L"1");
    EXPECT_EQ(part.Cell(51, 1), L"8");

    UserGammaTable last;
    // The last line "0,0,0,0," with its CR LF is 10 characters long. Cutting it off puts a line of
    // eight values in row 103, of which four fit.
    last.ReadGmaText(expected.substr(0, expected.size() - 10) + "4,4,4,4,4,4,4,4,\r\n");
    EXPECT_EQ(last.Cell(103, 4), L"4");
    EXPECT_EQ(last.Cell(103, 5), L"") << "row 103 stops after column 4";
}

TEST(UserGammaTableTest, PasteOfALargeClipboardFillsFromTheFocusCellAndDropsTheRest)
{
    // A spreadsheet's copy of 120 rows by 12 columns, tab-separated.
    std::wstring clipboard;
    for (int r = 0; r < 120; ++r) {
        for (int c = 0; c < 12; ++c) {
            if (c)
                clipboard += L'\t';
            // Each number names its place in the source, row x 100 + column, so a shifted paste
            // shows in the value. The largest, 11911, still fits in 16 bits.
            clipboard += std::to_wstring(r * 100 + c);
        }
        clipboard += L"\r\n";
    }
    UserGammaTable grid;
    const int set = grid.Paste(3, 2, clipboard);
    // Rows 3 to 102 take nine values each, columns 2 to 10, and row 103 takes three: 900 + 3 =
    // 903. Only cells that were really set are counted.
    EXPECT_EQ(set, 100 * 9 + 4 - 1) << "rows 3 to 103 from column 2; row 103 ends at column 4";
    EXPECT_EQ(grid.Cell(3, 2), L"0");
    EXPECT_EQ(grid.Cell(3, 10), L"8");
    EXPECT_EQ(grid.Cell(4, 2), L"100");
    // Row 103 is the source's row 100 and column 4 its column 2: 100 x 100 + 2.
    EXPECT_EQ(grid.Cell(103, 4), L"10002");
    EXPECT_EQ(grid.Cell(3, 1), L"0") << "the column before the focus cell keeps its value";
    EXPECT_EQ(grid.Cell(2, 5), L"0");
    EXPECT_FALSE(grid.FirstInvalidCell().has_value());

    UserGammaTable copied;
    // Copies rows 3 and 4 from column 2 to 10 and pastes them at the top left, so (2, 9) receives
    // cell (4, 10), which is 108. Copy has to use separators that Paste understands.
    copied.Paste(1, 1, grid.Copy(3, 2, 4, 10));
    EXPECT_EQ(copied.Cell(2, 9), L"108") << "copy and paste agree";
    EXPECT_EQ(copied.Paste(1, 1, L"1,2,\n"), 2) << "a trailing separator opens no cell";
}

TEST(AutoBrightnessProfileTest, TwoRowsLaidOutByHandAndReadBack)
{
    std::vector<AutoBrightnessRow> rows(2);
    rows[0].text = L"night";
    rows[0].value1 = 20;
    rows[0].value2 = static_cast<uint16_t>(-1);
    rows[0].value3 = 0;
    rows[0].value4 = 99;
    rows[1].text = L"day";
    rows[1].value1 = 100;
    rows[1].value2 = 3;
    rows[1].value3 = 100;
    rows[1].value4 = 0x01020304;
    // The header is the three-byte marker, the three version numbers and the row count, four bytes
    // each: 3 + 16 = 19. A row is a text field of 260 bytes, filled up with zeros, and 12 bytes of
    // values.
    const std::string bytes = AutoBrightnessProfile::Store(rows, {1, 6, 12});
    ASSERT_EQ(bytes.size(), 563u) << "19 + 2 x 272";
    std::string expected(".ea", 3);
    for (uint32_t v : {1u, 6u, 12u, 2u})
        expected.append(reinterpret_cast<const char*>(&v), 4);  // little-endian host
    auto row = [](const char* text, std::initializer_list<uint8_t> tail) {
        std::string r(260, '\0');
        std::memcpy(r.data(), text, std::strlen(text));
        for (uint8_t b : tail)
            r += static_cast<char>(b);
        return r;
    };
    // value1 and value2 take two bytes each, value3 and value4 four each, all low byte first. -1
    // in value2 becomes FF FF, and 0x01020304 ends the second row as 4, 3, 2, 1.
    expected += row("night", {20, 0, 0xFF, 0xFF, 0, 0, 0, 0, 99, 0, 0, 0});
    expected += row("day", {100, 0, 3, 0, 100, 0, 0, 0, 4, 3, 2, 1});
    EXPECT_EQ(bytes, expected);

    std::vector<AutoBrightnessRow> read;
    std::string other = bytes;
    other.replace(0, 3, "xyz");
    other[3] = 9;  // another version
    ASSERT_TRUE(AutoBrightnessProfile::Load(other, read)) << "marker and version are not checked";
    EXPECT_EQ(read, rows);

    // Cut 100 bytes into the second row. The result is false, yet the rows read so far are handed
    // over, so a caller has to check the result and not whether there are rows.
    EXPECT_FALSE(AutoBrightnessProfile::Load(bytes.substr(0, 19 + 272 + 100), read));
    ASSERT_EQ(read.size(), 1u) << "the row read before the end stays";
    EXPECT_EQ(read[0], rows[0]);

    const std::filesystem::path path = TempFile("profile.ea");
    ASSERT_TRUE(AutoBrightnessProfile::Save(path, rows, {1, 6, 12}));
    EXPECT_EQ(AutoBrightnessProfile::LoadFile(path, read), AutoBrightnessProfile::LoadResult::Loaded);
    EXPECT_EQ(read, rows);
    EXPECT_EQ(AutoBrightnessProfile::LoadFile(path.string() + ".none", read),
              AutoBrightnessProfile::LoadResult::CannotOpen);
    // A file that cannot be opened also clears the rows of the load before, so old rows are not
    // mistaken for new ones.
    EXPECT_TRUE(read.empty());
    std::filesystem::remove(path);
}

namespace {

// Time stands still until a test sets `ms` or something sleeps. With a frequency of 1000 the
// counter is in milliseconds.
class StepClock final : public ILinkClock {
public:
    int64_t Counter() const override { return ms; }
    int64_t Frequency() const override { return 1000; }
    void SleepMs(int step) override { ms += step; }
    int64_t ms = 0;
};

}  // namespace

TEST(AutoBrightnessRuleTest, RowsWithTheirDelaysOverSensorReadings)
{
    StepClock clock;
    AutoBrightnessRule rule(clock);
    // night 0-99 lux at 20 % at once; dusk 100-199 at 50 % after 3 readings; day 200-255 at 100 % after 2.
    rule.SetSteps({{0, 99, 20, 0}, {100, 199, 50, 3}, {200, 255, 100, 2}});
    struct Reading {
        int64_t atMs;
        uint32_t light;
        int code;  // -1: nothing given to the screen
        const char* why;
    };
    // The code is the percentage x 1.28 with the fraction cut off: 20 % gives 25.6 and so 25, 50 %
    // gives 64 and 100 % gives 128. Dusk counts at 1000, 2000 and 3000 ms; the reading at 1500 is
    // only 500 ms after a counted one. The rows share one rule object, so each depends on those
    // before it.
    const Reading readings[] = {
        {0, 40, 25, "night applies at once (20 % x 1.28)"},
        {500, 60, -1, "the row in force is not sent again"},
        {1000, 150, -1, "dusk met once"},
        {1500, 150, -1, "a reading within the same second is not counted"},
        {2000, 160, -1, "dusk met twice"},
        {3000, 170, 64, "dusk met three times: 50 %"},
        {4000, 210, -1, "day met once"},
        {5000, 180, -1, "back to dusk, the row in force: day's count starts over"},
        {6000, 220, -1, "day once again"},
        {7000, 230, 128, "day twice: 100 %"},
        {8000, 300, -1, "light beyond every row changes nothing"},
        {9000, 10, 25, "night again at once"},
    };
    for (const Reading& r : readings) {
        clock.ms = r.atMs;
        const std::optional<uint8_t> code = rule.OnReading(r.light);
        // No code is turned into -1 so that both outcomes compare as int; a real code is never
        // negative.
        EXPECT_EQ(code ? int(*code) : -1, r.code) << r.why;
    }
    // A code the screen could not take (the controller was busy) is due again.
    clock.ms = 10000;
    EXPECT_EQ(rule.OnReading(250), std::nullopt);
    clock.ms = 11000;
    EXPECT_EQ(rule.OnReading(250), std::optional<uint8_t>{128});
    // Tells the rule that its last code did not reach the screen. The next reading gives 128 again
    // after only 200 ms, without collecting two new readings first.
    rule.NotApplied();
    clock.ms = 11200;
    EXPECT_EQ(rule.OnReading(250), std::optional<uint8_t>{128}) << "due at the next reading";
    // The clock has not moved and 128 was just given, so a code at this point shows that SetSteps
    // forgets both the row in force and the time of the last count.
    rule.SetSteps({{0, 255, 100, 0}});
    EXPECT_EQ(rule.OnReading(250), std::optional<uint8_t>{128}) << "new rows start over";
}

namespace {

class CardLossTest : public LinkFixture {
protected:
    // Calls Start itself in place of the fixture's own SetUp, which it does not run.
    void SetUp() override { Start(false, 3); }
    // Two seeds differ in each byte, so after a second write no byte of the new tables can pass
    // for one of the old.
    static std::array<uint8_t, ColourTableWriter::kConfigSize> Config(uint8_t seed)
    {
        std::array<uint8_t, ColourTableWriter::kConfigSize> config{};
        for (size_t i = 0; i < config.size(); ++i)
            config[i] = static_cast<uint8_t>(i * 7 + seed);
        return config;
    }
};

}  // namespace

TEST_F(CardLossTest, ColourTablesLostMidFlashWriteAreReportedAndMadeWholeByTheNextSync)
{
    // As after the start-up: the block was found equal to the flash, nothing is owed.
    core->MemoryData().bInitPending = 0;
    core->MemoryData().usFlashStatus[0] = kFlashEqual;
    ColourTableWriter writer(*core);
    ASSERT_EQ(writer.WriteColorGammaTables(Config(1)), ColourTableWriter::Result::Written);
    // The tables live in the flash sector at 0x81000. Offset 0xA00 in it belongs to 0xA70A00 in
    // the memory, and the 512 bytes there must match.
    const Bytes first = card->Flash().Read(0x81000, 4096);
    EXPECT_EQ(card->Memory().Read(0xA70A00, 512), Bytes(first.begin() + 0xA00, first.begin() + 0xC00))
        << "memory and flash hold the same positive table";

    // The card stops taking flash data after 5 of the 16 pieces of the second write.
    faults->FailHeaders(ledcard::kServiceSenderData, ledcard::kDirectionWrite, 1000, 5);
    EXPECT_EQ(writer.WriteColorGammaTables(Config(2)), ColourTableWriter::Result::Failed);
    const Bytes half = card->Flash().Read(0x81000, 4096);
    // A reference, not a copy: it follows the live block, so the comparison after the
    // synchronisation uses what the block holds then.
    const std::vector<uint8_t>& mirror = core->MemoryData().blocks[0];
    EXPECT_NE(half, Bytes(mirror.begin(), mirror.begin() + 4096)) << "the sector was left half written";
    // This mark is what makes the repair possible: SyncMemoryDataBlocks has to find the block
    // still marked, and a failed write that cleared it would leave the sector half written.
    EXPECT_EQ(core->MemoryData().changed[0], 1u) << "the block stays owed to the flash";

    // The card answers again: the next cycle's synchronisation writes the sector whole.
    faults->FailHeaders(ledcard::kServiceSenderData, ledcard::kDirectionWrite, 0);
    core->SyncMemoryDataBlocks();
    const Bytes whole = card->Flash().Read(0x81000, 4096);
    EXPECT_EQ(whole, Bytes(mirror.begin(), mirror.begin() + 4096));
    const auto config = Config(2);
    // The first 512 bytes of the configuration go to 0xA00 and the next 1024 to 0xC00, which fills
    // the sector to its end.
    EXPECT_EQ(Bytes(whole.begin() + 0xA00, whole.begin() + 0xC00), Bytes(config.begin(), config.begin() + 512));
    EXPECT_EQ(Bytes(whole.begin() + 0xC00, whole.begin() + 0x1000), Bytes(config.begin() + 512, config.begin() + 1536));
    EXPECT_EQ(core->MemoryData().changed[0], 0u);
}

TEST_F(CardLossTest, UserGammaTableReportsThePortsItCouldNotWrite)
{
    UserGammaTable grid;
    for (int i = 1; i <= 10; ++i)
        grid.SetCell(1, i, std::to_wstring(i * 1000));
    const UserGammaTable::Bytes table = grid.Pack();
    BoxNumberWriter writer(*core);
    // -1 is no possible count of ports, so the 0 expected below must have been written by the
    // call.
    int failed = -1;
    EXPECT_EQ(writer.WriteUserGammaTable(table, 0, &failed), 1);
    EXPECT_EQ(failed, 0);
    for (int port = 0; port < 2; ++port)
        for (int i = 0; i < card->Port(port).CardCount(); ++i) {
            const sim::SimulatedReceiverCard& receiver = *card->Port(port).Card(i);
            // The table is checked twice on each card, in the SDRAM in use and in the flash:
            // sector 575 x 4096 is byte address 0x23F000, and the 2048 bytes fill half the sector.
            EXPECT_EQ(receiver.Sdram().Read(BoxNumberWriter::kUserGammaAddress, 2048), Bytes(table.begin(), table.end()))
                << "P" << port << " card " << i;
            EXPECT_EQ(receiver.Flash().Read(BoxNumberWriter::kUserGammaSector * 4096, 2048),
                      Bytes(table.begin(), table.end()))
                << "stored in flash sector 575";
        }
    // Every packet of the second write goes nowhere: both ports fail and say so.
    faults->FailHeaders(ledcard::kServicePassPacket, ledcard::kDirectionWrite, 100000);
    // The result is 1 even though neither port could be written; the failures appear only in
    // `failed`, so a caller has to read that too.
    EXPECT_EQ(writer.WriteUserGammaTable(UserGammaTable().Pack(), 0, &failed), 1);
    EXPECT_EQ(failed, 2);
    // The second table is all zeros, while the first one starts with 2000 and 1000, 07 D0 03 E8,
    // so four bytes are enough to tell which one is stored.
    EXPECT_EQ(card->Port(0).Card(0)->Flash().Read(BoxNumberWriter::kUserGammaSector * 4096, 4),
              Bytes(table.begin(), table.begin() + 4))
        << "the cards keep the table they had";
}
