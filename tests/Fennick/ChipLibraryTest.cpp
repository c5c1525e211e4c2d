// The chip library file as the editor changes it, read back by the chip library
// service that the module designer uses.
#include "ChipFixture.h"
#include "Fennick/ChipLibrary.h"
#include "Wovent/ChipLibraryLoader.h"

using fennick::ChipLibrary;

namespace {

// The records as the chip library service reads them: name, kind, type, polarity.
std::vector<std::tuple<std::wstring, int, int, int>> ServiceRecords(const std::wstring& path)
{
    // Reading the file through the service checks what was really saved, not what the editor's
    // library object believes. Kind is 0 for a driver chip and 1 for a scan chip.
    std::vector<std::tuple<std::wstring, int, int, int>> records;
    for (const auto& chip : wovent::ChipLibraryLoader::Load(path))
        records.emplace_back(chip.name, chip.kind, chip.type, chip.polarity);
    return records;
}

}  // namespace

TEST(ChipPolarity, BitsComposedFromTheSelections)
{
    // The driver value is a sum of 2, 4 and 8 for selections a, b and c. The scan value uses 1, 16
    // and 32, but b and c count only when a is 1: {0, 1, 0} gives 0, while {1, -1, 1} gives 1 + 32
    // = 33. A selection of -1, the index of a combo box with nothing chosen, adds nothing.
    const struct {
        int a, b, c;
        int driver, scan;
    } table[] = {
        {0, 0, 0, 0, 0},   {1, 0, 0, 2, 1},   {0, 1, 0, 4, 0},    {0, 0, 1, 8, 0},
        {1, 1, 1, 14, 49}, {-1, 1, 1, 12, 0}, {1, -1, 1, 10, 33}, {1, 1, 0, 6, 17},
    };
    for (const auto& row : table) {
        EXPECT_EQ(ChipLibrary::DriverPolarity(row.a, row.b, row.c), row.driver) << row.a << row.b << row.c;
        EXPECT_EQ(ChipLibrary::ScanPolarity(row.a, row.b, row.c), row.scan) << row.a << row.b << row.c;
    }
}

TEST(ChipPolarity, ModifyKeepsTheBitsTheEditorDoesNotShow)
{
    // "Direct output" scan chips carry bits 7 and 12 to 15 (41088 = 0xA080).
    EXPECT_EQ(ChipLibrary::MergePolarity(true, 41088, ChipLibrary::ScanPolarity(1, 1, 0)), 41088 | 0x11);
    // Merging in 0 clears the three scan bits, 0x31 = bits 0, 4 and 5, and leaves the others
    // alone.
    EXPECT_EQ(ChipLibrary::MergePolarity(true, 41088 | 0x31, 0), 41088);
    // A driver chip: bits 1 to 3 come from the editor, bit 0 and bit 6 stay.
    EXPECT_EQ(ChipLibrary::MergePolarity(false, 0x41 | 0xE, ChipLibrary::DriverPolarity(0, 1, 0)), 0x41 | 0x4);
}

using ChipLibraryFile = ChipFixture;

TEST_F(ChipLibraryFile, LoadSkipsEmptyNamesAndDecodesEntities)
{
    ChipLibrary library;
    ASSERT_TRUE(library.Load(Path()));
    // Three items are in the file; the middle one has no name and is dropped, so A&B moves up to
    // index 1.
    ASSERT_EQ(library.Records().size(), 2u);
    EXPECT_EQ(library.Records()[0].name, L"MBI5024");
    EXPECT_EQ(library.Records()[1].name, L"A&B");
    EXPECT_EQ(library.Records()[1].type, 1);
    EXPECT_FALSE(library.Records()[1].isScan);
}

TEST_F(ChipLibraryFile, ChangesAreReadBackByTheChipServiceWithCrLfLinesAndEscaping)
{
    ChipLibrary library;
    ASSERT_TRUE(library.Load(Path()));
    // Each successful change is written to the loaded file at once; there is no separate save call
    // before the service reads it.
    ASSERT_TRUE(library.AddChip(false, L"<TB62726>", 0, 14));
    ASSERT_TRUE(library.AddChip(true, L"74HC138", 0, 0)) << "creates the scan library";
    // The check for a name already in use must leave out the chip being changed, or its polarity
    // could not be edited without renaming it.
    ASSERT_TRUE(library.ModifyChip(L"74HC138", L"74HC138", 0, 49)) << "own name, new polarity";
    ASSERT_TRUE(library.ModifyChip(L"MBI5024", L"MBI5026", 0, 2));

    using R = std::tuple<std::wstring, int, int, int>;
    // A changed chip keeps its place and a new one goes to the end of its own library. Thus the
    // new driver chip comes before the scan chip, and MBI5026 stays first with polarity 2 instead
    // of 6.
    EXPECT_EQ(ServiceRecords(Path()), (std::vector<R>{R{L"MBI5026", 0, 0, 2}, R{L"A&B", 0, 1, 8},
                                                      R{L"<TB62726>", 0, 0, 14}, R{L"74HC138", 1, 0, 49}}));
    const std::string text = Read();
    // This covers the inserted elements as well as the original lines, so new nodes must follow
    // the file's line endings.
    EXPECT_TRUE(AllLinesEndCrLf(text)) << text;
    EXPECT_NE(text.find("&lt;TB62726&gt;"), std::string::npos) << text;
    EXPECT_NE(text.find("A&amp;B"), std::string::npos);
    EXPECT_LT(text.find("<chip name=\"Driver\">"), text.find("<chip name=\"Scan\">")) << "after the last chip";
    EXPECT_NE(text.find("lang_en-us=\"Generic\""), std::string::npos) << "attributes the editor never touches";

    ASSERT_TRUE(library.DeleteChip(L"A&B"));
    EXPECT_EQ(ServiceRecords(Path()).size(), 3u);
    // MBI5026, <TB62726> and 74HC138 remain, in the file and in memory alike.
    EXPECT_EQ(library.Records().size(), 3u);
}

TEST_F(ChipLibraryFile, RefusedChangesLeaveFileAndListAlone)
{
    ChipLibrary library;
    ASSERT_TRUE(library.Load(Path()));
    const std::string before = Read();
    // Names are unique across both libraries, so a driver chip's name is refused for a scan chip
    // too.
    EXPECT_FALSE(library.AddChip(true, L"MBI5024", 0, 0)) << "name of a chip of the other library";
    EXPECT_FALSE(library.AddChip(false, L"", 0, 0));
    EXPECT_FALSE(library.ModifyChip(L"MBI5024", L"A&B", 0, 0)) << "another chip's name";
    EXPECT_FALSE(library.ModifyChip(L"missing", L"x", 0, 0));
    EXPECT_FALSE(library.DeleteChip(L"missing"));
    // Comparing the raw bytes also rules out a rewrite that would change only the layout.
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(library.Records().size(), 2u);
}

TEST_F(ChipLibraryFile, ChangeThatCannotBeWrittenIsTakenBack)
{
    ChipLibrary library;
    ASSERT_TRUE(library.Load(Path()));
    const auto moved = m_folder.string() + "-moved";
    std::filesystem::rename(m_folder, moved);  // the file's folder is gone: no write can succeed
    EXPECT_FALSE(library.AddChip(false, L"NEW", 0, 0));
    EXPECT_FALSE(library.DeleteChip(L"MBI5024"));
    EXPECT_FALSE(library.ModifyChip(L"MBI5024", L"X", 0, 0));
    EXPECT_EQ(library.Records().size(), 2u);
    EXPECT_EQ(library.Find(L"NEW"), nullptr);
    // The folder must be back before the next change, and also for TearDown, which removes it
    // under its first name.
    std::filesystem::rename(moved, m_folder);
    EXPECT_TRUE(library.AddChip(false, L"LATER", 0, 0));
    using R = std::tuple<std::wstring, int, int, int>;
    // The successful save writes out the document held in memory, so a leftover of any of the
    // three failed changes would show here: NEW present, MBI5024 gone or renamed to X.
    EXPECT_EQ(ServiceRecords(Path()), (std::vector<R>{R{L"MBI5024", 0, 0, 6}, R{L"A&B", 0, 1, 8}, R{L"LATER", 0, 0, 0}}))
        << "the refused chip did not stay in the document";
}

TEST(ChipLibraryMissing, MissingFileGivesAnEmptyListAndNoChanges)
{
    ChipLibrary library;
    EXPECT_FALSE(library.Load(L"/nonexistent/ChipLib.xml"));
    EXPECT_TRUE(library.Records().empty());
    // After a failed load there is no document to add to, so the change is refused and no new
    // library is started.
    EXPECT_FALSE(library.AddChip(false, L"X", 0, 0));
}

TEST(ShippedChipLibrary, TakesNewChipsIntoEitherLibrary)
{
    const auto shipped = std::filesystem::path(SHIPPED_DATA_DIR) / "design" / "Modules" / "Fennick" / "ChipLib.xml";
    // Changes are written to the file that was loaded, so the test works on a copy. Overwriting
    // lets it run again when an earlier copy is still there.
    const auto copy = std::filesystem::temp_directory_path() / "fennick-shipped-ChipLib.xml";
    std::filesystem::copy_file(shipped, copy, std::filesystem::copy_options::overwrite_existing);
    ChipLibrary library;
    ASSERT_TRUE(library.Load(copy.wstring()));
    // Counting relative to the loaded library keeps the test valid when shipped chips are added or
    // removed.
    const auto shippedCount = library.Records().size();
    EXPECT_EQ(wovent::ChipLibraryLoader::Load(copy.wstring()).size(), shippedCount);
    EXPECT_TRUE(library.AddChip(false, L"D1", 0, 2));
    EXPECT_TRUE(library.AddChip(true, L"S1", 0, 0));
    EXPECT_EQ(wovent::ChipLibraryLoader::Load(copy.wstring()).size(), shippedCount + 2);
    std::ifstream in(copy, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first scan library must also be the last chip element. A second one appended behind it
    // would move the rfind position and break the equality.
    EXPECT_EQ(text.find("<chip name=\"Scan\">"), text.rfind("<chip")) << "no second scan library:\n" << text;
    std::filesystem::remove(copy);
}
