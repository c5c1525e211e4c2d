// The box serial-number file (.MSN), the box serial-number lists (.SNL) and the box
// number check: the texts written, and the controller manager's readers reading them.

#include "KorvaneTestFiles.h"

#include "Halvern/carddata/BoxNumberListImport.h"
#include "Halvern/carddata/BoxSerialNumberFile.h"
#include "common/correction/BoxLayout.h"
#include "Korvane/BoxNumberText.h"
#include "common/correction/BoxSerialNumberFile.h"
#include "common/correction/ScreenBoxListFile.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Three rows with the hub numbers 7, 8 and 9, the middle one empty. The modules already carry
// their serial numbers, so the writer can be tested without the page that would generate them.
correction::BoxLayout RowsOf210()
{
    correction::BoxLayout box;
    box.rows.push_back({7, {{16, 8, 0, 0, "1234567890120001"}, {16, 8, 16, 0, "1234567890120002"}}});
    box.rows.push_back({8, {}});
    box.rows.push_back({9, {{16, 8, 0, 8, "1234567890120003"}}});
    return box;
}

TEST(BoxSerialNumberFileTest, TextListsTheRowsWithModules)
{
    // Hub 8 has no modules and therefore no element. Lines end in \r\n, but nothing follows the
    // closing root tag; the comparison is byte for byte, so a final line break would fail it.
    const std::string expected =
        "<BoxSerialNumberInfo Version=\"1.0\" Name=\"123456789012\">\r\n"
        "<ModuleRowInfo hub_id=\"7\">\r\n"
        "<ModuleSerialNumber>1234567890120001</ModuleSerialNumber>\r\n"
        "<ModuleSerialNumber>1234567890120002</ModuleSerialNumber>\r\n"
        "</ModuleRowInfo>\r\n"
        "<ModuleRowInfo hub_id=\"9\">\r\n"
        "<ModuleSerialNumber>1234567890120003</ModuleSerialNumber>\r\n"
        "</ModuleRowInfo>\r\n"
        "</BoxSerialNumberInfo>";
    korvanetest::TempDir dir;
    const fs::path file = dir.Path() / "123456789012.MSN";
    ASSERT_EQ(correction::BoxSerialNumberFile::Write(file, "123456789012", RowsOf210()),
              correction::BoxSerialNumberFile::Result::Written);
    EXPECT_EQ(korvanetest::ReadBytes(file), expected);

    std::vector<ModuleRowInfo> rows;
    // The leading :: picks the reader of the controller manager, a different class from the writer
    // of the same name in the namespace correction. It returns the numbers as wide strings.
    ASSERT_TRUE(::BoxSerialNumberFile::Read(file, rows));
    const std::vector<ModuleRowInfo> read{{7, {L"1234567890120001", L"1234567890120002"}}, {9, {L"1234567890120003"}}};
    EXPECT_EQ(rows, read);
}

TEST(BoxSerialNumberFileTest, ReadOnlyFileIsReportedAndKept)
{
    korvanetest::TempDir dir;
    const fs::path file = dir.Write("123456789012.MSN", "kept");
    fs::permissions(file, fs::perms::owner_read);
    EXPECT_EQ(correction::BoxSerialNumberFile::Write(file, "123456789012", RowsOf210()),
              correction::BoxSerialNumberFile::Result::CannotCreate);
    EXPECT_EQ(korvanetest::ReadBytes(file), "kept");
    // The writer has to report the failure and must not lift the read-only mark to get its way.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none) << "the mark stays";
}

TEST(ScreenBoxListFileTest, ListIsWrittenInOrderAndReadBackByBothReaders)
{
    // The numbers are unsorted and one begins with zeros, so sorting them or treating them as
    // integers would show in the file.
    const std::vector<std::wstring> numbers{L"123456789012", L"000000000001", L"987654321098"};
    korvanetest::TempDir dir;
    const fs::path file = dir.Path() / "p0.SNL";
    ASSERT_TRUE(correction::ScreenBoxListFile::Write(file, numbers));
    EXPECT_EQ(korvanetest::ReadBytes(file),
              "<ScreenBoxSNList Version=\"1.0\">\r\n"
              "<Item>123456789012</Item>\r\n"
              "<Item>000000000001</Item>\r\n"
              "<Item>987654321098</Item>\r\n"
              "</ScreenBoxSNList>");
    std::vector<std::wstring> read;
    ASSERT_TRUE(correction::ScreenBoxListFile::Read(file, read));
    EXPECT_EQ(read, numbers);
    std::vector<std::wstring> managerRead;
    ASSERT_TRUE(BoxNumberListImport::ReadList(file, managerRead));
    EXPECT_EQ(managerRead, numbers);
}

TEST(ScreenBoxListFileTest, UnreadableListsLeaveTheNumbersAlone)
{
    korvanetest::TempDir dir;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no Item", "<ScreenBoxSNList Version=\"1.0\">\r\n</ScreenBoxSNList>"},
        {"another root", "<BoxList><Item>123456789012</Item></BoxList>"},
        {"not XML", "<ScreenBoxSNList><Item>1</Item>"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        // The vector starts with an entry of its own: Read must return false and also leave its
        // target untouched, so callers can pass their live list without copying it first.
        std::vector<std::wstring> numbers{L"kept"};
        EXPECT_FALSE(correction::ScreenBoxListFile::Read(dir.Write("x.SNL", c.text), numbers)) << c.name;
        EXPECT_EQ(numbers, std::vector<std::wstring>{L"kept"}) << c.name;
    }
    std::vector<std::wstring> numbers;
    EXPECT_FALSE(correction::ScreenBoxListFile::Read(dir.Path() / "missing.SNL", numbers));
    const fs::path readOnly = dir.Write("ro.SNL", "old");
    fs::permissions(readOnly, fs::perms::owner_read);
    EXPECT_FALSE(correction::ScreenBoxListFile::Write(readOnly, {L"123456789012"}));
    EXPECT_EQ(korvanetest::ReadBytes(readOnly), "old");
}

TEST(BoxNumberTextTest, ChecksRunInOrder)
{
    // The results are 0 for a valid number, -1 for twelve zeros, -2 for a length other than 12 and
    // -3 for a character that is not a digit. The texts expected to give -3 are exactly twelve
    // characters long, the space and the minus sign included, so the length check cannot catch
    // them first.
    const struct {
        const wchar_t* text;
        int result;
    } cases[] = {
        {L"123456789012", 0},  {L"000000000001", 0}, {L"000000000000", -1}, {L"12345", -2},
        {L"", -2},             {L"1234567890123", -2}, {L"12345678901A", -3}, {L"1234 6789012", -3},
        {L"-12345678901", -3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(korvane::BoxNumberText::Check(c.text), c.result) << std::string(c.text, c.text + wcslen(c.text));
}

}  // namespace

namespace {

TEST(BoxLayoutFileTest, RowsModulesAndSizeComeFromTheBoxFile)
{
    // BoxBytes numbers the rows from hub 10 upward. The empty row in the middle is kept in the
    // layout with its own number 11, so the row after it is 12; leaving such rows out is up to the
    // writers.
    const std::string bytes = korvanetest::BoxBytes(48, 16, {{{16, 8, 0, 0}, {16, 8, 16, 0}}, {}, {{48, 8, 0, 8}}});
    const std::optional<correction::BoxLayout> box = correction::BoxLayoutFile::Parse(bytes);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->width, 48);
    EXPECT_EQ(box->height, 16);
    ASSERT_EQ(box->rows.size(), 3u);
    EXPECT_EQ(box->rows[0].hubNumber, 10);
    EXPECT_EQ(box->rows[2].hubNumber, 12);
    EXPECT_TRUE(box->rows[1].modules.empty());
    const correction::BoxModule& wide = box->rows[2].modules.at(0);
    EXPECT_EQ(wide.width, 48);
    EXPECT_EQ(wide.height, 8);
    EXPECT_EQ(wide.x, 0);
    EXPECT_EQ(wide.y, 8);
    EXPECT_EQ(box->rows[0].modules.at(1).x, 16);

    // The module is the same in each case, so just the box size can cause the refusal. The last
    // size is positive both ways but would mean 100 million pixels.
    const struct {
        int32_t width, height;
    } refused[] = {{0, 16}, {16, 0}, {-48, 16}, {16, -1}, {10000, 10000}};
    for (const auto& size : refused)
        EXPECT_FALSE(correction::BoxLayoutFile::Parse(korvanetest::BoxBytes(size.width, size.height, {{{16, 8, 0, 0}}})))
            << size.width << " x " << size.height;
    EXPECT_FALSE(correction::BoxLayoutFile::Parse(bytes.substr(0, bytes.size() / 2))) << "cut short";
}

}  // namespace
