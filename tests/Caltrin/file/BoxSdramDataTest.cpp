// The card data of a box in its SDRAM image: two example boxes byte for byte, the
// same bytes in the saved file, the box measures, and boxes the card cannot hold.

#include "BoxFixtures.h"
#include "SdramBoxes.h"

#include "Caltrin/file/BoxFile.h"
#include "Caltrin/file/BoxSdramData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

using namespace caltrin;
using namespace caltrin_test;

namespace {

// The first offset where the images differ, or -1.
long FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    // Unequal sizes report offset 0, so a short image cannot pass as a matching prefix. The result
    // 0 therefore has two meanings, and the callers compare with -1 alone.
    if (a.size() != b.size())
        return 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return static_cast<long>(i);
    return -1;
}

}  // namespace

TEST(BoxSdramDataTest, TwoExampleBoxesGiveTheirImagesByteForByte)
{
    // The filler completes the page of type entries behind the image: one entry of 512 bytes
    // leaves 4096 - 512 = 3584, two leave 4096 - 1024 = 3072. chainHeight is the value Build
    // returns for a box that fits.
    const struct {
        const char* what;
        BoxLayout layout;
        std::vector<uint8_t> image, body;
        uint16_t chainHeight;
        size_t types;
        uint32_t filler;
    } boxes[] = {
        {"box 1", SdramBox1(), SdramImage1(), SdramBody1(), 4 * 32, 1, 3584},
        {"box 2", SdramBox2(), SdramImage2(), SdramBody2(), 8 * 32, 2, 3072},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.what);
        SdramTemplate sdram;
        EXPECT_EQ(BoxSdramData::Build(box.layout, sdram), box.chainHeight);
        EXPECT_EQ(FirstDifference(sdram.Image(), box.image), -1);
        EXPECT_EQ(sdram.Entries().size(), box.types);
        EXPECT_EQ(sdram.TailFill(), box.filler);
        EXPECT_EQ(FirstDifference(sdram.Body(), box.body), -1) << "the entries behind the image";
        // The section length the card data promise is what the section writer writes.
        EXPECT_EQ(sdram.SectionLength(), 28u * 4096);
        // Both boxes come to 28 pages: 26 for the image of 106496 bytes, one for the type entries
        // with their filler, and one for the CRC words.
        platform::CArchive archive = platform::CArchive::ForStoring();
        EXPECT_EQ(sdram.SerializeSection(archive), 28u * 4096);
    }
}

TEST(BoxSdramDataTest, TheSavedFileCarriesTheImage)
{
    BoxDocument doc;
    doc.layout = SdramBox2();
    SdramTemplate sdram;
    // Build returns the file's bytes and also fills sdram, so the last check can look at the
    // template behind the same file.
    const std::string file = BoxFile::Build(doc, &sdram);
    // The marker is 36 characters long and a 4-byte length follows it, so the image starts 40
    // bytes after the position found.
    const size_t at = file.find("2495934F-D5EE-43a2-80FE-1F388B8D5C31");
    ASSERT_NE(at, std::string::npos);
    const std::vector<uint8_t> expected = SdramImage2();
    // This has to be an ASSERT: the copy below would run past the end of the string if the file
    // were too short.
    ASSERT_GE(file.size(), at + 40 + expected.size());
    std::vector<uint8_t> image(file.begin() + static_cast<long>(at) + 40,
                               file.begin() + static_cast<long>(at + 40 + expected.size()));
    // The header writer fills its own fields (name, version, magic) in the first 80
    // bytes; the module data is the rest.
    for (size_t i = 0; i < 80; ++i)
        image[i] = expected[i];
    // The loop has just replaced the first 80 bytes with the expected ones, so the comparison
    // really tests offset 80 onwards. Writing the count 2 here also makes it fail if the example
    // image itself holds another count at offset 40.
    Put(image, 40, {0, 0, 0, 2});
    EXPECT_EQ(FirstDifference(image, expected), -1);
    // The count in the file was masked above, so the builder's own value is checked on the
    // template: 2 as a big-endian word.
    EXPECT_EQ(std::vector<uint8_t>(sdram.Image().begin() + 40, sdram.Image().begin() + 44),
              (std::vector<uint8_t>{0, 0, 0, 2}));
}

TEST(BoxSdramDataTest, TheModuleFieldsTheCardDataTakesArePinned)
{
    size_t count = 0;
    const SdramFieldChoice* choices = BoxSdramData::FieldChoices(&count);
    std::vector<std::pair<std::string, std::string>> table;
    // Copied into strings, the rows are compared by their text. The comparison also covers order
    // and number, so a row added, dropped or moved in the builder's table fails here until the
    // expected list follows.
    for (size_t i = 0; i < count; ++i)
        table.push_back({choices[i].value, choices[i].source});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"module scan value", "PlacedModuleRecord::valueB"},
        {"module group letter code", "PlacedModuleRecord::valueF"},
        {"module first data mask", "PlacedModuleRecord::valueG"},
        {"module second data mask", "PlacedModuleRecord::valueJ"},
        {"module chain values", "PlacedModuleRecord::execOrder"},
        {"module border codes", "PlacedModuleRecord::mode1, mode2, mode3"},
        {"module link code", "0"},
        {"plug signal kind code", "HubPin::first"},
        {"plug signal output number", "HubPin::second (above 63: no output)"},
        {"plug own field", "HubPlugEntry::valueA"},
        {"module table looked-up values", "0"},
        {"module type name", "PlacedModuleRecord::identity"},
        {"module data mask byte", "low byte of PlacedModuleRecord::valueG"},
        {"module signal table", "0"},
        {"module data words", "none"},
        {"module line groups", "one per chain value, without point values"},
        {"type entry chain value divisor", "BoxLayout::ScanValue, else the scan divisor"},
        {"page count running address", "advances by each module type's data"},
    };
    EXPECT_EQ(table, expected);

    // And the image follows the table: another scan value, letter, mask and output
    // each move their own bytes.
    BoxLayout layout = SdramBox1();
    layout.Modules()[0].valueB = 1;      // the first mask alone
    // The group letter counts from A as 0, so 25 gives 'A' + 25 = 'Z', expected both in the image
    // and in the type's block.
    layout.Modules()[0].valueF = 25;     // Z
    layout.Modules()[0].text1 = L"other"; // not a card field
    layout.Modules()[0].valueG = 0x1234;  // the block takes the mask's low byte
    // An output number above 63 drops the pin from the plug's outputs. The count at image byte 115
    // becomes 2, and the mask behind it keeps bits 0 and 1, which is the 3 expected in its first
    // big-endian word.
    layout.HubPlugs()[0].pins[2].second = 200;  // no output
    layout.SetScanValue(2);               // the chain check's scan rows divide the chain values
    SdramTemplate sdram;
    BoxSdramData::Build(layout, sdram);
    const auto& image = sdram.Image();
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 88, image.begin() + 100),
              (std::vector<uint8_t>{0, 1, 0, 1, 0, 0, 0, 'Z', 0, 0, 0x12, 0x34}));
    EXPECT_EQ(image[115], 2) << "two outputs left";
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 116, image.begin() + 124),
              (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 0}));
    // Entries go by the module's identity, so the changed text1 on one module does not split the
    // type in two.
    ASSERT_EQ(sdram.Entries().size(), 1u) << "text 1 names no type";
    const auto& block = sdram.Entries()[0].block;
    EXPECT_EQ(block[43], 'Z');
    EXPECT_EQ(block[59], 0x34);
    EXPECT_EQ(block[61], 1);
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 258, block.begin() + 264),
              (std::vector<uint8_t>{0, 32, 0, 0, 0, 16})) << "64 / 2, 32 / 2";
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 64, block.begin() + 128), std::vector<uint8_t>(64, 0))
        << "no signal table";

    // A second type name makes a second entry behind the first, the module's own
    // name and sizes in it; the data stay within the same page.
    layout.Modules()[1].identity = TypeName("P10-8S");
    // The name takes 24 bytes in the block, the last one a zero. The 23 characters that remain end
    // in the space after "longer", and reading them back as a C string below relies on that zero.
    layout.Modules()[1].name = L"P10 with a name longer than twenty-three";
    layout.Modules()[1].height = 8;
    // Building again into the same template replaces the earlier entries: two are expected
    // afterwards, not three.
    BoxSdramData::Build(layout, sdram);
    ASSERT_EQ(sdram.Entries().size(), 2u);
    // Start units count 128 bytes. The image ends at 106496 / 128 = 832, and the first entry's
    // block of 512 bytes takes 4 units.
    EXPECT_EQ(sdram.Entries()[1].startUnit, 832 + 4);
    const auto& second = sdram.Entries()[1].block;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.data())), "P10 with a name longer ");
    EXPECT_EQ(second[25], 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(second.data() + 384)), "P10-8S");
    EXPECT_EQ(sdram.Image()[43], 2) << "the entry count at offset 40";
    EXPECT_EQ(sdram.TailFill(), 4096u - 1024);
}

TEST(BoxSdramDataTest, BoxMeasuresAndSizeClasses)
{
    // A layout without modules must give zeros and an empty name from each measure, so the
    // searches for a largest or right-most module have to cope with an empty list.
    const BoxLayout empty;
    EXPECT_EQ(BoxSdramData::BoxWidth(empty), 0);
    EXPECT_EQ(BoxSdramData::BoxHeight(empty), 0);
    EXPECT_FALSE(BoxSdramData::HasExtraColumn(empty));
    EXPECT_FALSE(BoxSdramData::HasExtraRow(empty));
    EXPECT_EQ(BoxSdramData::SingleModuleWidth(empty), 0);
    EXPECT_EQ(BoxSdramData::SingleModuleName(empty), L"");
    EXPECT_EQ(BoxSdramData::MaxChainValue(empty), 0);

    // A non-zero class c in these rows covers c * 32 columns and 4096 / c rows: 4 gives 128 x
    // 1024, 64 gives 2048 x 64. Border 1 adds a column and border 3 a row before the class is
    // chosen. So 128 x 1024 with border 1 needs 160 columns, where class 8 has just 512 rows, and
    // the result is 0.
    const struct {
        uint16_t w, h;
        int16_t border;  // mode1 of the right-most module
        int sizeClass;
    } sizes[] = {
        {128, 1024, 0, 4}, {128, 512, 1, 8} /* 129 -> 160 wide */, {128, 1024, 1, 0}, {128, 1023, 3, 4},
        {128, 1024, 3, 0} /* 1025 rows */, {128, 1024, 5, 4} /* 5 asks for nothing */, {256, 512, 0, 8},
        {512, 256, 0, 16}, {1024, 128, 0, 32}, {2048, 64, 0, 64}, {2048, 65, 0, 0}, {2049, 1, 0, 0},
    };
    for (const auto& s : sizes) {
        BoxLayout layout;
        PlacedModuleRecord m = SdramModule(L"M", s.w, s.h, 0, 0);
        m.mode1 = s.border;
        layout.AddModule(m, {}, 0, 0);
        EXPECT_EQ(BoxSdramData::SizeClass(layout), s.sizeClass) << s.w << " x " << s.h << " border " << s.border;
    }

    BoxLayout layout = SdramBox2();
    EXPECT_EQ(BoxSdramData::BoxWidth(layout), 128);
    EXPECT_EQ(BoxSdramData::BoxHeight(layout), 64);
    EXPECT_TRUE(BoxSdramData::HasExtraColumn(layout));
    EXPECT_FALSE(BoxSdramData::HasExtraRow(layout));
    // The largest chain value is rounded up to a multiple of 32: 200 becomes 7 * 32 = 224.
    EXPECT_EQ(BoxSdramData::MaxChainValue(layout), 224) << "200 rounded up";
    // With the type list cut to one entry, the single-module width and name come from that type;
    // with no types, above, they were 0 and empty.
    layout.ModuleTypes().resize(1);
    EXPECT_EQ(BoxSdramData::SingleModuleWidth(layout), 64);
    EXPECT_EQ(BoxSdramData::SingleModuleName(layout), L"Q64");
    // The three modules test the rounding at its edge: the maximum of 32, 0 and 20 is already a
    // multiple of 32, while 33 below moves up a whole step.
    layout.Modules()[0].execOrder = {32};
    layout.Modules()[1].execOrder = {0};
    layout.Modules()[2].execOrder = {20};
    EXPECT_EQ(BoxSdramData::MaxChainValue(layout), 32) << "32 stays";
    layout.Modules()[2].execOrder = {33};
    EXPECT_EQ(BoxSdramData::MaxChainValue(layout), 64) << "33 gives 64";
}

TEST(BoxSdramDataTest, ABoxTheCardCannotHoldWritesNothing)
{
    const struct {
        const char* what;
        std::function<void(BoxLayout&)> change;
    } cases[] = {
        {"too wide", [](BoxLayout& l) { l.Modules()[0].x = 2040; }},
        {"too many plugs", [](BoxLayout& l) { l.HubPlugs().resize(33); }},
        {"a chain of 65", [](BoxLayout& l) { l.HubPlugs()[0].chain.resize(65, 1); }},
        {"32 signals on a plug", [](BoxLayout& l) {
             // The box's own pins go first, so the plug ends with exactly 32, one more than the 31
             // accepted at the end of this test. The numbers 0 to 31 are all valid outputs, which
             // leaves the count as the reason for refusal.
             l.HubPlugs()[0].pins.clear();
             for (uint8_t n = 0; n < 32; ++n)
                 l.HubPlugs()[0].pins.push_back({15, n, 0});
         }},
        {"a module of 25 signal lines", [](BoxLayout& l) { l.Modules()[1].execOrder.resize(25, 1); }},
        {"module data beyond the card's tables", [](BoxLayout& l) {
             // With box 1's own, 1825 types of 512 bytes: 106496 + 934400 bytes pass 254 pages.
             for (int i = 0; i < 1824; ++i) {
                 // Each module is 1 x 1 at a position of its own, 100 to a row. The identity made
                 // from the loop number is what turns each into a separate type. The total of
                 // 1040896 bytes is one entry of 512 above the limit of 254 * 4096 = 1040384.
                 PlacedModuleRecord m = SdramModule(L"T", 1, 1, static_cast<int16_t>(i % 100), static_cast<int16_t>(20 + i / 100));
                 m.identity = TypeName(std::to_string(i).c_str());
                 l.AddModule(m, {}, m.x, m.y);
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes a fresh copy of box 1, so one fault cannot hide behind another.
        BoxLayout layout = SdramBox1();
        c.change(layout);
        EXPECT_FALSE(BoxSdramData::Check(layout).empty());
        SdramTemplate sdram;
        // Build reports refusal by returning 0 instead of a chain height, and the image must still
        // be all zeros, with no fields written before the check failed.
        EXPECT_EQ(BoxSdramData::Build(layout, sdram), 0);
        EXPECT_EQ(sdram.Image(), std::vector<uint8_t>(SdramTemplate::kImageBytes, 0));
    }
    BoxLayout fits = SdramBox1();
    // resize keeps the existing pins and fills up with copies of output 2, so repeated outputs on
    // a plug pass the check. Together with the cases of 32 and 25 above, these two lines pin the
    // limits from both sides.
    fits.HubPlugs()[0].pins.resize(31, {15, 2, 0});
    fits.Modules()[1].execOrder.resize(24, 1);
    EXPECT_EQ(BoxSdramData::Check(fits), L"") << "31 signals and 24 signal lines fit";
}
