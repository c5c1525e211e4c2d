// The chip and lamp library services read their XML files as the library editors
// write them.

#include "DesignTestSupport.h"

#include "Nimrelle/CNimrelleImpl.h"
#include "Wovent/CWoventImpl.h"
#include "common/design/IChipManRecordSet.h"
#include "common/design/ILightManRecordset.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Writes small XML libraries into a temporary folder, runs the chip and lamp services on them and
// compares the records that come back. ReadChips and ReadLamps query a service for its recordset,
// walk it from MoveFirst until a move returns false, and copy the records into plain structs that
// compare as a whole. A number missing from an element keeps the value of the one before, so the
// order of elements in the XML affects the results. The constant here is the UTF-8 byte order
// mark; files are read with it and without it.
const std::string kBom = "\xEF\xBB\xBF";

// Puts `spec` into the XML unescaped, so it must not hold characters such as & or <. The children
// stand in the order in which the service searches them.
std::string ChipItem(const std::string& spec, int type, int polarity)
{
    return "    <item>\r\n      <Specification lang_zh-cn=\"\" lang_en-us=\"\">" + spec +
           "</Specification>\r\n      <Type>" + std::to_string(type) + "</Type>\r\n      <Polarity>" +
           std::to_string(polarity) + "</Polarity>\r\n    </item>\r\n";
}

// One chip record; `kind` comes from the name of the enclosing chip element, 1 for "Scan" and 0
// for "Driver". The defaulted comparison covers all four fields.
struct Chip {
    std::wstring name;
    int kind, type, polarity;
    bool operator==(const Chip&) const = default;
};

// Returns an empty list both when the query fails and when the library holds no chips; `queried`
// tells the two apart.
std::vector<Chip> ReadChips(const std::wstring& path, bool* queried = nullptr)
{
    wovent::CWoventImpl plugin(path);
    void* out = nullptr;
    // The number is above the largest int, so it is written as unsigned and cast to the signed
    // parameter.
    const bool ok = plugin.QueryInterface(static_cast<int>(0xFF80000Au), &out);
    if (queried != nullptr)
        *queried = ok;
    std::vector<Chip> chips;
    if (!ok)
        return chips;
    // The void pointer is taken back as IBaseInterface and only then cast down, which lets the
    // compiler adjust the address if the base does not lie at the start of the object.
    Released<IChipManRecordSet> set(static_cast<IChipManRecordSet*>(static_cast<IBaseInterface*>(out)));
    EXPECT_EQ(set->GetName(), nullptr) << "no record is current before MoveFirst";
    EXPECT_EQ(set->GetChipKind(), -1);
    for (bool on = set->MoveFirst(); on; on = set->MoveNext())
        chips.push_back({set->GetName(), set->GetChipKind(), set->GetChipType(), set->GetPolarity()});
    // These checks also run for an empty library, where MoveFirst fails at once: the getters then
    // still answer null and -1.
    EXPECT_EQ(set->GetName(), nullptr) << "past the last record";
    EXPECT_EQ(set->GetPolarity(), -1);
    EXPECT_FALSE(set->MoveNext());
    return chips;
}

TEST(ChipLibraryTest, DriverThenScanChipsInFileOrder)
{
    TempDir dir;
    std::string xml = kBom + "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<main>\r\n  <chip name=\"Driver\">\r\n" +
                      ChipItem("MBI5124", 1, 14) + "  </chip>\r\n  <chip name=\"Scan\">\r\n";
    // Type and polarity alternate, 0 with 16 and 1 with 32, so a record that took its neighbour's
    // values would show.
    for (int i = 0; i < 8; ++i)
        xml += ChipItem("SCAN" + std::to_string(i), i % 2, 16 << (i % 2));
    xml += "  </chip>\r\n</main>\r\n";
    const std::vector<Chip> chips = ReadChips(dir.Write("ChipLib.xml", xml));
    ASSERT_EQ(chips.size(), 9u);
    EXPECT_EQ(chips[0], (Chip{L"MBI5124", 0, 1, 14}));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(chips[1 + i], (Chip{L"SCAN" + std::to_wstring(i), 1, i % 2, 16 << (i % 2)})) << "scan chip " << i;
}

TEST(ChipLibraryTest, ItemRules)
{
    TempDir dir;
    const std::string xml =
        "<main>\r\n"
        "  <chip name=\"scan\">\r\n" + ChipItem("LOWER", 1, 2) +
        "    <item><Specification></Specification><Type>9</Type><Polarity>9</Polarity></item>\r\n"
        "    <item><Type>0</Type><Polarity>4</Polarity></item>\r\n"
        "    <item><Specification>ORDER</Specification><Polarity>8</Polarity><Type>1</Type></item>\r\n"
        "    <item><Specification>\xE8\x8A\xAF&amp;1</Specification></item>\r\n"
        "  </chip>\r\n</main>\r\n";
    // Five items are written and four come back. LOWER sets type 1 and polarity 2, the start for
    // later items that leave numbers out.
    const std::vector<Chip> chips = ReadChips(dir.Write("ChipLib.xml", xml));
    ASSERT_EQ(chips.size(), 4u) << "the item with an empty Specification is skipped";
    EXPECT_EQ(chips[0], (Chip{L"LOWER", 0, 1, 2})) << "\"scan\" in lower case names driver chips";
    EXPECT_EQ(chips[1], (Chip{L"", 0, 0, 4})) << "an item without Specification has an empty name";
    // The three children are searched in the order Specification, Type, Polarity, each
    // after the one found before: a Type that follows Polarity is found, and the
    // Polarity before it is then passed over and keeps the earlier value.
    EXPECT_EQ(chips[2], (Chip{L"ORDER", 0, 1, 4}));
    // The bytes E8 8A AF decode to U+82AF and &amp; to &. Type 1 carries over from ORDER, and
    // polarity 4 from the item before ORDER.
    EXPECT_EQ(chips[3], (Chip{L"\u82AF&1", 0, 1, 4})) << "missing numbers keep the values before";
}

TEST(ChipLibraryTest, MissingOrMalformedLibraryGivesAnEmptyRecordset)
{
    TempDir dir;
    // The binary content is given with its length of 3 because it begins with a zero byte, at
    // which a plain C string would end.
    struct Case {
        const char* name;
        std::wstring path;
    } cases[] = {
        {"missing file", dir.WidePath("none.xml")},
        {"parse error", dir.Write("broken.xml", "<main><chip name=\"Scan\"><item></chip></main>")},
        {"no main element", dir.Write("other.xml", "<doc><chip name=\"Scan\">" + ChipItem("X", 0, 0) + "</chip></doc>")},
        {"not XML", dir.Write("binary.xml", std::string("\x00\x01\x02", 3))},
    };
    for (const Case& c : cases) {
        bool queried = false;
        EXPECT_TRUE(ReadChips(c.path, &queried).empty()) << c.name;
        EXPECT_TRUE(queried) << c.name << ": the query still succeeds";
    }
}

TEST(ChipLibraryTest, DefaultPathIsBelowTheProgramFolder)
{
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "Modules" / "Fennick");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the service reads it.
    std::ofstream(dir.Path() / "Modules" / "Fennick" / "ChipLib.xml")
        << "<main><chip name=\"Driver\">" << ChipItem("FROM-PROGRAM-FOLDER", 0, 6) << "</chip></main>";
    platform::SetProgramFolderOverride(dir.Path().string() + "/");
    platform::SetUserFolderOverride((dir.Path() / "user").string());  // a user without a library of their own
    const std::vector<Chip> chips = ReadChips(L"");
    // Both calls stand before the checks because a failing ASSERT_EQ leaves the test at once; the
    // overrides would then still hold for later tests.
    platform::SetUserFolderOverride("");
    platform::SetProgramFolderOverride("");
    ASSERT_EQ(chips.size(), 1u);
    EXPECT_EQ(chips[0].name, L"FROM-PROGRAM-FOLDER");
}

struct Lamp {
    std::wstring name;
    int x, y, rgb, control;
    std::wstring comment;
    bool operator==(const Lamp&) const = default;
};

// Works like ReadChips, but a failed query is a test failure here. Names and comments are copied
// into strings, which relies on the getters giving an empty text, not null, for a current lamp
// without one.
std::vector<Lamp> ReadLamps(const std::wstring& path)
{
    nimrelle::CNimrelleImpl plugin(path);
    void* out = nullptr;
    EXPECT_TRUE(plugin.QueryInterface(static_cast<int>(0xFF80000Bu), &out));
    std::vector<Lamp> lamps;
    // EXPECT_TRUE does not end the function, so this keeps a failed query from being used below.
    if (out == nullptr)
        return lamps;
    Released<ILightManRecordset> set(static_cast<ILightManRecordset*>(static_cast<IBaseInterface*>(out)));
    EXPECT_EQ(set->GetControlAttribute(), -1) << "no record is current before MoveFirst";
    EXPECT_EQ(set->GetComment(), nullptr);
    for (bool on = set->MoveFirst(); on; on = set->MoveNext())
        lamps.push_back({set->GetName(), set->GetXLen(), set->GetYLen(), set->GetRGBType(),
                         set->GetControlAttribute(), set->GetComment()});
    return lamps;
}

// Size 25 by 12 and control attribute 0 are fixed; later lamps that leave these elements out
// inherit them.
std::string Light(const std::string& file, const std::string& colour, int rgb)
{
    return "  <light>\r\n    <FileName>" + file + "</FileName>\r\n    <XLen>25</XLen>\r\n    <YLen>12</YLen>\r\n"
           "    <RGBType>" + std::to_string(rgb) + "</RGBType>\r\n    <AttachComment>" + colour +
           "</AttachComment>\r\n    <ControlAttribute>0</ControlAttribute>\r\n  </light>\r\n";
}

TEST(LampLibraryTest, TheInstalledLibrary)
{
    TempDir dir;
    const std::string xml = kBom + "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n<main>\r\n" +
                            Light("Quadrate_Red_125_250_H_rect_25_12_RED.bmp", "RED", 0) +
                            Light("Quadrate_Green_125_250_H_rect_25_12_GREEN.bmp", "GREEN", 1) +
                            Light("Quadrate_Blue_125_250_H_rect_25_12_BLUE.bmp", "BLUE", 2) + "</main>\r\n";
    const std::vector<Lamp> lamps = ReadLamps(dir.Write("lightlibconfig.xml", xml));
    ASSERT_EQ(lamps.size(), 3u);
    EXPECT_EQ(lamps[0], (Lamp{L"Quadrate_Red_125_250_H_rect_25_12_RED.bmp", 25, 12, 0, 0, L"RED"}));
    EXPECT_EQ(lamps[1].rgb, 1);
    EXPECT_EQ(lamps[2], (Lamp{L"Quadrate_Blue_125_250_H_rect_25_12_BLUE.bmp", 25, 12, 2, 0, L"BLUE"}));
}

TEST(LampLibraryTest, MissingElementsAndFiles)
{
    TempDir dir;
    // The second lamp has only its control attribute 1 and takes 25, 12 and 2 from the first. The
    // third sets only its width of 30 and keeps 12, 2 and 1.
    const std::string xml = "<main>" + Light("a.bmp", "A", 2) +
                            "<light><FileName></FileName><ControlAttribute>1</ControlAttribute></light>"
                            "<light><XLen>30</XLen></light></main>";
    const std::vector<Lamp> lamps = ReadLamps(dir.Write("lamps.xml", xml));
    // Unlike chips, where an empty Specification drops the item, a lamp without a name still
    // counts.
    ASSERT_EQ(lamps.size(), 3u) << "lamps with an empty file name stay";
    EXPECT_EQ(lamps[1], (Lamp{L"", 25, 12, 2, 1, L""})) << "numbers carry over, texts do not";
    EXPECT_EQ(lamps[2], (Lamp{L"", 30, 12, 2, 1, L""}));
    // A missing or malformed file gives no lamps, while the check inside ReadLamps still expects
    // the query to succeed.
    EXPECT_TRUE(ReadLamps(dir.WidePath("missing.xml")).empty());
    EXPECT_TRUE(ReadLamps(dir.Write("bad.xml", "<main><light></main>")).empty());
}

}  // namespace
