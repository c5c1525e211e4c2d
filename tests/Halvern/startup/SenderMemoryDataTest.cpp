// The sending card's memory data: the per-port memory blocks, the video block and
// the receiver entries against bytes laid out by hand, the video values, the
// parameter sector image with its settings and copy file, and the settings texts
// read back from the simulated card.

#include "LinkFixture.h"

#include "Halvern/carddata/GammaCodeText.h"
#include "Halvern/carddata/NoSignalLogo.h"
#include "Halvern/link/ByteOrder.h"
#include "Halvern/startup/SenderMemoryDataBuilder.h"
#include "Halvern/startup/SenderRamInitialiser.h"
#include "Halvern/startup/SenderSettingsReader.h"
#include "support/SilentConfigService.h"
#include "common/PluginHost.h"
#include "common/QueryInterfaceTable.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "support/InProcessHost.h"
#include "support/ScopedUserFolders.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A bitwise CRC-16/XMODEM, independent of the table form under test.
uint16_t BitwiseXmodem(const uint8_t* data, size_t length)
{
    // The register starts at 0, so zero bytes at the front leave it at 0 and an all-zero block has
    // CRC 0. The test that programs a settings block down to zeros depends on that.
    uint16_t crc = 0;
    for (size_t k = 0; k < length; ++k) {
        // Bytes enter at the top of the register and bits leave from bit 15, so the most
        // significant bit goes first; 0x1021 is folded in whenever a set bit leaves.
        crc ^= static_cast<uint16_t>(data[k] << 8);
        for (int i = 0; i < 8; ++i)
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

// Writes the values from `at` onward, cut to their low eight bits, so the halves of a CRC can be
// given as crc >> 8 and crc & 0xFF. There is no bounds check: the caller sizes the vector first.
void Put(Bytes& bytes, size_t at, std::initializer_list<int> values)
{
    for (int v : values)
        bytes[at++] = static_cast<uint8_t>(v);
}

// Names the first differing byte.
::testing::AssertionResult SameBytes(const uint8_t* actual, const Bytes& expected)
{
    // Compares as many bytes as the expected vector holds. The actual data must be at least that
    // long, and whatever lies behind that length goes unchecked.
    for (size_t i = 0; i < expected.size(); ++i) {
        if (actual[i] != expected[i])
            return ::testing::AssertionFailure() << "byte " << i << " is " << int(actual[i]) << ", expected "
                                                 << int(expected[i]);
    }
    return ::testing::AssertionSuccess();
}

// The value goes low byte first into the first four bytes of the head. The tests pass 1 or 0,
// which lead to different target and source words in the command headers.
LogicScreenGroup MakeGroup(uint32_t value, std::vector<LogicScreenGroup::Element> elements)
{
    LogicScreenGroup group;
    halvern::PutLe32(group.head.data(), value);
    group.elements = std::move(elements);
    return group;
}

// 64 different bytes, 0xA0 to 0xDF, so a shifted or shortened copy shows in the comparison. The
// port blocks take the first 56 of them, the sector image the first 52.
std::array<uint8_t, 64> TextArea()
{
    std::array<uint8_t, 64> text{};
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<uint8_t>(0xA0 + i);
    return text;
}

// The settings service of the tests: user settings "section/key".
class SettingsService final : public SilentConfigService, public IBasePlugins {
public:
    std::map<std::wstring, std::wstring> values;

    int GetStatus() override { return 0; }
    // Deletes nothing: the fixture holds the service as a member, so its life does not depend on
    // calls of Release.
    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_CONFIG_FILE; }
    bool QueryInterface(int iid, void** out) override
    {
        return AnswerQuery(iid, out, ServeInterface<IConfigFilebase>(IID_CONFIG_FILE, [this] { return this; }));
    }
    void SetHost(IPluginHost*) override {}

    bool GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size, int scope,
                   const wchar_t*) override
    {
        const auto found = values.find(std::wstring(section) + L"/" + key);
        // A scope other than the user's, a missing key and a value that leaves no room for the
        // terminator all return false with the buffer untouched. A buffer of 8 takes at most 7
        // characters, which is why the copy below needs no length.
        if (scope != SETTING_SCOPE_USER || found == values.end() || found->second.size() >= size)
            return false;
        std::wcscpy(buffer, found->second.c_str());
        return true;
    }
};

}  // namespace

// ---- Per-port memory blocks ----

TEST(SenderMemoryDataTest, ElementBlockCountRoundsUpToBlocksOf32)
{
    // The first element needs one block and each further 32, once started, another: 2 gives 2, 33
    // still gives 2, 34 gives 3. Plain rounding up would give 1 for n = 2. Zero elements still
    // count as one block.
    const struct {
        uint32_t n;
        uint8_t m;
    } rows[] = {{1, 1}, {2, 2}, {33, 2}, {34, 3}, {65, 3}, {66, 4}, {0, 1}};
    for (const auto& row : rows)
        EXPECT_EQ(PortMemoryBlock::ElementBlockCount(row.n), row.m) << "n = " << row.n;
}

// Checks whole 1024-byte blocks: entries from byte 0, template slots from 64, three command
// headers from 896, the name at 944, the entry count at 960, the text at 964 and the CRC at 1020.
// The slots lie inside the range open to element entries; two elements end at byte 32, so the
// slots stay visible here.
TEST(SenderMemoryDataTest, PortBlocksLaidOutByHand)
{
    SenderMemoryImages images;
    ControlDialogState state;
    state.screenName = L"Hall east screen 2024";  // 21 characters, cut to 16 bytes
    state.textArea = TextArea();
    std::vector<LogicScreenGroup> groups;
    // The second element has values wider than 16 bits. The entry keeps their low halves, so
    // 0x00020030 is expected as 00 30.
    groups.push_back(MakeGroup(1, {{0x1234, 0xABCD, 1, 0x0102}, {0x00010020, 0x00020030, 34, 0x00030040}}));
    groups.push_back(MakeGroup(0, {{5, 6, 65, 7}}));
    SenderMemoryDataBuilder builder(images, state);
    builder.BuildSenderMemoryData(groups, {}, 2);

    // Port 0: group value 1, device number 2.
    Bytes port0(1024, 0);
    for (int slot = 0; slot < 8; ++slot)
        Put(port0, 64 + 16 * static_cast<size_t>(slot), {0x98, 0x3D});  // slots of the command templates
    Put(port0, 0, {0, 0, 0, 0, 0x20, 0x01, 0xE4, 0x00, 0, 0, 0, 0, 0x20, 0x01, 0xE8, 0x00});
    // An entry holds the second value, the first and the fourth, 16 bits each with the high byte
    // first, then 0xE0 and the block count of the third value. Here the third value 1 gives 1; in
    // the next entry 34 gives 3.
    Put(port0, 16, {0xAB, 0xCD, 0x12, 0x34, 0x01, 0x02, 0xE0, 1});
    Put(port0, 24, {0x00, 0x30, 0x00, 0x20, 0x00, 0x40, 0xE0, 3});
    // target 0x02FF, source 0x42F0; checksums 766, 1033, 1016
    Put(port0, 896, {0x98, 0x33, 0x02, 0xFF, 0, 0, 0, 0, 0, 0, 0x42, 0xF0, 0, 0, 0x02, 0xFE});
    // The last two bytes are the sum of bytes 0 to 13: 0x98 + 0x3D + 0x02 + 0xFF + 0x35 + 0xCC +
    // 0x42 + 0xF0 = 1033 = 0x0409. The next header has 0xBB in place of 0xCC, 17 less, hence 1016.
    Put(port0, 912, {0x98, 0x3D, 0x02, 0xFF, 0x35, 0, 0, 0xCC, 0, 0, 0x42, 0xF0, 0, 0, 0x04, 0x09});
    Put(port0, 928, {0x98, 0x3D, 0x02, 0xFF, 0x35, 0, 0, 0xBB, 0, 0, 0x42, 0xF0, 0, 0, 0x03, 0xF8});
    std::memcpy(&port0[944], "Hall east screen", 16);
    // The count covers the two fixed entries at the top as well as the element entries: 2 + 2 = 4
    // here, 2 + 1 = 3 on port 1.
    Put(port0, 960, {0, 0, 0, 4});
    // The text fills bytes 964 to 1019. The last 8 of its 64 bytes are dropped, because the check
    // word starts at 1020.
    for (size_t i = 0; i < 56; ++i)
        port0[964 + i] = static_cast<uint8_t>(0xA0 + i);
    // The CRC covers the 1020 bytes in front of it, so it is taken after everything else is in
    // place. It is stored as a 32-bit word with the high byte first and an upper half of 0.
    const uint16_t crc0 = BitwiseXmodem(port0.data(), 1020);
    Put(port0, 1020, {0, 0, crc0 >> 8, crc0 & 0xFF});
    EXPECT_TRUE(SameBytes(images.portBlocks[0].data(), port0)) << "port 0";

    // Port 1: group value 0 marks target and source with 0x8000.
    Bytes port1(1024, 0);
    for (int slot = 0; slot < 8; ++slot)
        Put(port1, 64 + 16 * static_cast<size_t>(slot), {0x98, 0x3D});
    Put(port1, 0, {0, 0, 0, 0, 0x20, 0x01, 0xE4, 0x00, 0, 0, 0, 0, 0x20, 0x01, 0xE8, 0x00});
    Put(port1, 16, {0x00, 0x06, 0x00, 0x05, 0x00, 0x07, 0xE0, 3});
    // target 0xA2FF, source 0xE2F0
    Put(port1, 896, {0x98, 0x33, 0xA2, 0xFF, 0, 0, 0, 0, 0, 0, 0xE2, 0xF0, 0, 0, 0x04, 0x3E});
    // Port 1 adds 0x2000 to the 0x8000 mark, so 0x02FF becomes 0xA2FF and 0x42F0 becomes 0xE2F0.
    // Both high bytes grow by 160, and the sum with them: 1033 + 320 = 1353 = 0x0549.
    Put(port1, 912, {0x98, 0x3D, 0xA2, 0xFF, 0x35, 0, 0, 0xCC, 0, 0, 0xE2, 0xF0, 0, 0, 0x05, 0x49});
    Put(port1, 928, {0x98, 0x3D, 0xA2, 0xFF, 0x35, 0, 0, 0xBB, 0, 0, 0xE2, 0xF0, 0, 0, 0x05, 0x38});
    std::memcpy(&port1[944], "Hall east screen", 16);
    Put(port1, 960, {0, 0, 0, 3});
    for (size_t i = 0; i < 56; ++i)
        port1[964 + i] = static_cast<uint8_t>(0xA0 + i);
    const uint16_t crc1 = BitwiseXmodem(port1.data(), 1020);
    Put(port1, 1020, {0, 0, crc1 >> 8, crc1 & 0xFF});
    EXPECT_TRUE(SameBytes(images.portBlocks[1].data(), port1)) << "port 1";

    // Group value 0 is a real value, so a separate flag has to tell "set to 0" from "not set".
    EXPECT_TRUE(images.portGroupValueSet[0]);
    EXPECT_TRUE(images.portGroupValueSet[1]);
    EXPECT_EQ(images.portGroupValue[0], 1u);
    EXPECT_EQ(images.portGroupValue[1], 0u);
}

TEST(SenderMemoryDataTest, ElementEntriesStopInFrontOfTheCommandHeaders)
{
    SenderMemoryImages images;
    ControlDialogState state;
    // 130 entries would need 16 + 130 * 8 = 1056 bytes, which is past the command headers and even
    // past the end of the 1024-byte block.
    std::vector<LogicScreenGroup::Element> many(130, {1, 2, 3, 4});
    std::vector<LogicScreenGroup> groups;
    groups.push_back(MakeGroup(1, many));
    SenderMemoryDataBuilder(images, state).BuildSenderMemoryData(groups, {}, 2);
    const uint8_t* block = images.portBlocks[0].data();
    // (896 - 16) / 8 = 110 entries, plus the two fixed ones. The count follows the entries
    // written, not the 130 elements handed in.
    EXPECT_EQ(halvern::GetBe32(block + 960), 110u + 2) << "110 entries fit between byte 16 and byte 896";
    // Entry 109 takes bytes 888 to 895, so it ends directly in front of the first header.
    EXPECT_EQ(block[16 + 8 * 109 + 6], 0xE0) << "the last entry that fits";
    EXPECT_EQ(block[896], 0x98);
    EXPECT_EQ(block[897], 0x33) << "the first command header is not overwritten";
}

// ---- Video block and video values ----

TEST(SenderMemoryDataTest, VideoBlockLaidOutByHand)
{
    SenderMemoryImages images;
    ControlDialogState state;
    state.offsetRow = 3;
    state.offsetP0X = -2;
    state.offsetP0Y = 5;
    state.offsetP1X = 0x0102;
    state.offsetP1Y = 9;
    state.avFlag = 0xA0;
    state.frameRateHz = 50;
    // The test sets no frame mode and expects the values of mode 64 at 50 Hz, so the 60 Hz row in
    // front of it has to be passed over.
    state.videoParameters = {{64, {{60, 1, 2, 3}, {50, 1920, 1080, 200}}}};
    std::vector<LogicScreenGroup> groups;
    groups.push_back(MakeGroup(1, {}));
    groups.push_back(MakeGroup(0, {}));
    SenderMemoryDataBuilder(images, state).BuildSenderMemoryData(groups, {}, 2);

    Bytes video(64, 0);
    // The row offset stands twice, then Y comes before X for each port. Values are 16 bits with
    // the high byte first, so the X offset -2 of port 0 reads FF FE.
    Put(video, 0, {0, 3, 0, 3, 0, 5, 0xFF, 0xFE, 0, 9, 0x01, 0x02});
    // The second video value, 1080 = 0x0438, stands in front of the first, 1920 = 0x0780. The AV
    // flag and the third value, 200, follow.
    Put(video, 32, {0x04, 0x38, 0x07, 0x80, 0xA0, 0, 0, 200});
    EXPECT_TRUE(SameBytes(images.video.bytes.data(), video));
    // The builder also leaves the values it chose in the dialog state, not just in the block.
    EXPECT_EQ(state.videoValues, (VideoValues{1920, 1080, 200}));

    // 0xDB000000 headers: port 0 with data size 480, port 1 with 0 and the 0x8000 marks.
    const Bytes header0 = {0x98, 0x3D, 0x02, 0xFF, 0xDB, 0, 0, 0, 0x01, 0xE0, 0x42, 0xF0, 0, 0, 0x04, 0xC4};
    const Bytes header1 = {0x98, 0x3D, 0xA2, 0xFF, 0xDB, 0, 0, 0, 0, 0, 0xE2, 0xF0, 0, 0, 0x05, 0x23};
    EXPECT_TRUE(SameBytes(images.video.headers[0].data(), header0)) << "port 0 header";
    EXPECT_TRUE(SameBytes(images.video.headers[1].data(), header1)) << "port 1 header";

    EXPECT_TRUE(SameBytes(images.fiveRow.data(), {5, 5, 5, 5, 5, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
    EXPECT_TRUE(SameBytes(images.zeroArea.data(), Bytes(1024, 0)));
}

TEST(SenderMemoryDataTest, VideoValuesFromTheListOrTheDefaults)
{
    // Mode 64 is listed twice, and its first entry has 60 Hz twice. The search takes the first
    // match at both levels and does not go on to the second entry of the mode, so 75 Hz ends at
    // the defaults.
    const std::vector<VideoParameterMode> list = {
        {32, {{60, 100, 101, 102}}},
        {64, {{50, 200, 201, 202}, {60, 300, 301, 302}, {60, 400, 401, 402}}},
        {64, {{75, 500, 501, 502}}},
    };
    const struct {
        const char* name;
        uint16_t mode;
        int rate;
        VideoValues expected;
    } rows[] = {
        {"first row of the mode with the rate", 64, 60, {300, 301, 302}},
        {"other mode", 32, 60, {100, 101, 102}},
        {"no row with the rate", 64, 30, {2048, 1024, 182}},
        {"only the first entry of the mode counts", 64, 75, {2048, 1024, 182}},
        {"mode not listed", 16, 60, {2048, 1024, 182}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(SettleVideoValues(list, row.mode, row.rate), row.expected) << row.name;
    EXPECT_EQ(SettleVideoValues({}, 64, 60), (VideoValues{2048, 1024, 182})) << "empty list";
}

// ---- Receiver entry tables ----

TEST(SenderMemoryDataTest, ReceiverEntryLaidOutByHand)
{
    // A design link counts from 0, so link 1 below picks this last design. The first one keeps its
    // defaults, and picking it by mistake would give other bytes.
    std::list<BoxDesignRecord> designs(2);
    BoxDesignRecord& design = designs.back();
    design.value5 = 0x11223344;
    design.value4 = 0x5566;
    // Eight words that differ in their low byte, stored low byte first. The expected entry has
    // words 1 to 4 as stored and word 1 once more with the high byte first; word 0 does not
    // appear.
    for (uint32_t i = 0; i < 8; ++i)
        halvern::PutLe32(design.localDataTable.data() + 4 * i, 0xA0B0C000 + i);

    std::vector<LogicScreenGroup> groups;
    groups.push_back(MakeGroup(1, {}));
    groups.push_back(MakeGroup(1, {}));
    auto screen = std::make_unique<LogicScreenRecord>();
    LogicScreenBoxRecord box;
    box.receiverIndex = 7;
    // The entry's first byte is this value with 0x80 set, so 0x05 becomes 0x85. The box without a
    // design shows the bare 0x80.
    box.byte1 = 0x05;
    box.status.lineBytes = {0x11, 0x12, 0x13};
    box.designLink = 1;
    screen->boxes.push_back(box);
    LogicScreenBoxRecord plain;  // no design
    plain.receiverIndex = 3;
    screen->boxes.push_back(plain);
    LogicScreenBoxRecord outside;  // beyond the table
    // The table holds 240 entries of 64 bytes, indexes 0 to 239. Index 240 is the first one
    // outside, and writing it would run past the 15360 bytes.
    outside.receiverIndex = 240;
    outside.designLink = 0;
    screen->boxes.push_back(outside);
    groups[1].screens.push_back(std::move(screen));

    SenderMemoryImages images;
    ControlDialogState state;
    // A stale byte in an entry that no box uses: the build has to clear the table before it fills
    // it.
    images.entryTables[1].Entry(100)[0] = 0x77;  // left from an earlier build
    SenderMemoryDataBuilder(images, state).BuildSenderMemoryData(groups, designs, 2);

    Bytes entry(64, 0);
    Put(entry, 0, {0x85, 0x11, 0x12, 0x13, 0x11, 0x22, 0x33, 0x44});
    Put(entry, 8, {0x01, 0xC0, 0xB0, 0xA0, 0x02, 0xC0, 0xB0, 0xA0, 0x03, 0xC0, 0xB0, 0xA0, 0x04, 0xC0, 0xB0, 0xA0});
    Put(entry, 24, {0x11, 0x22, 0x33, 0x44, 0xA0, 0xB0, 0xC0, 0x01});
    // The design's value5 appears for the third time, after bytes 4 and 24, and value4 is widened
    // to 32 bits: 0x5566 becomes 00 00 55 66.
    Put(entry, 32, {0x00, 0x0E, 0xEF, 0xF0, 0x11, 0x22, 0x33, 0x44, 0x00, 0x00, 0x55, 0x66});
    EXPECT_TRUE(SameBytes(images.entryTables[1].Entry(7), entry)) << "box of design 1 at index 7";

    Bytes plainEntry(64, 0);
    Put(plainEntry, 0, {0x80, 0xFF, 0xFF, 0xFF});
    EXPECT_TRUE(SameBytes(images.entryTables[1].Entry(3), plainEntry)) << "box without a design";
    EXPECT_TRUE(SameBytes(images.entryTables[1].Entry(100), Bytes(64, 0))) << "untouched entries are zero";
    EXPECT_TRUE(SameBytes(images.entryTables[0].Entry(7), Bytes(64, 0))) << "the second group fills port 1 only";
    EXPECT_EQ(images.entryTables[1].bytes.size(), 240u * 64);
}

// ---- Gamma texts ----

namespace {

// One entry per form of text: code 73 gives a prefix with the gamma value, "A2.2"; code 90 adds
// the entry's last number in brackets, "B(2.5,4)"; code 63 gives the bare "Custom".
GammaTypeList SampleGammaList()
{
    GammaTypeEntry a{{{L"1.0", L"64", 64}, {L"2.2", L"73", 73}}, L"A", 0, 0};
    GammaTypeEntry b{{{L"2.5", L"90", 90}}, L"B", 10, 4};
    GammaTypeEntry custom{{{L"", L"63", 63}}, L"Custom", 2, 0};
    return {a, b, custom};
}

}  // namespace

TEST(SenderMemoryDataTest, GammaCodeTexts)
{
    const GammaTypeList list = SampleGammaList();
    const struct {
        const char* name;
        uint16_t red, green, blue;
        const wchar_t* expected;
    } rows[] = {
        {"all known", 73, 90, 63, L"A2.2,B(2.5,4),Custom"},
        {"same code thrice", 64, 64, 64, L"A1.0,A1.0,A1.0"},
        {"none known keeps the base", 1, 2, 3, L"未配置"},
        {"unknown red keeps the base in front", 1, 73, 73, L"未配置A2.2,A2.2"},
        {"unknown blue leaves a trailing comma", 73, 73, 1, L"A2.2,A2.2,"},
    };
    for (const auto& row : rows) {
        // The function changes the text in place, so each row starts again from the base text. A
        // known red replaces the base and brings a comma, a known green is appended with its
        // comma, a known blue without one. That explains the missing comma after an unknown red
        // and the trailing one before an unknown blue.
        std::wstring text = L"未配置";
        FormatGammaCodeText(text, list, row.red, row.green, row.blue);
        EXPECT_EQ(text, row.expected) << row.name;
    }
    std::wstring text = L"未配置";
    // This overload looks the list up by number. Number 3 is not known, and the text is emptied
    // instead of keeping the base.
    FormatGammaCodeText(text, 3, 73, 73, 73);
    EXPECT_EQ(text, L"") << "unknown list number";
}

// ---- Settings texts read back from the simulated card ----

class SenderSettingsTextTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        // The lists are kept by number outside the fixture, so TearDown puts an empty list back;
        // otherwise these entries would reach later tests.
        SetGammaTypeList(1, SampleGammaList());
    }
    void TearDown() override
    {
        SetGammaTypeList(1, {});
        LinkFixture::TearDown();
    }

    // The 24-byte settings block: gamma and brightness words of both ports, the check
    // word and the screen parameter.
    static Bytes SettingsBlock(bool goodCrc)
    {
        Bytes block(24, 0);
        // Four words of four bytes: gamma and brightness of port 0, then of port 1. The colours
        // stand backwards, red in byte 3: 73, 90, 63. For brightness 128 is 100%, so 128, 96, 64
        // read as 100%, 75%, 50%.
        Put(block, 0, {128, 63, 90, 73, 128, 64, 96, 128, 128, 3, 2, 1, 128, 128, 128, 128});
        const uint16_t crc = BitwiseXmodem(block.data(), 16);
        // A bad check word differs in its lowest bit while the data stays correct, so a refusal
        // can come from the check alone.
        Put(block, 16, {0, 0, crc >> 8, (crc & 0xFF) ^ (goodCrc ? 0 : 1)});
        Put(block, 20, {8, 0, 0, 0});
        return block;
    }

    static Bytes ReceiverTable(std::initializer_list<int> present, bool goodCrc)
    {
        // The count word first (it must not read as a card), then word 1 + i for index i.
        Bytes table(1024, 0);
        Put(table, 0, {0x80, 0, 0, static_cast<int>(present.size())});
        int order = 1;
        // Index 253 lands at 4 + 4 * 253 = 1016, the last word in front of the CRC at 1020.
        for (int index : present)
            Put(table, 4 + 4 * static_cast<size_t>(index), {0x80, 0, 0, order++});
        const uint16_t crc = BitwiseXmodem(table.data(), 1020);
        Put(table, 1020, {0, 0, crc >> 8, (crc & 0xFF) ^ (goodCrc ? 0 : 1)});
        return table;
    }

    // Writes straight into the simulated flash and not over the link, so it adds nothing to the
    // card's service counts.
    void Program(uint32_t address, const Bytes& bytes) { card->Flash().Program(address, bytes.data(), bytes.size()); }

    static std::vector<int> Indexes(const std::vector<SenderSettingsRecord::ReceiverCard>& cards)
    {
        std::vector<int> indexes;
        for (const auto& c : cards)
            indexes.push_back(c.index);
        return indexes;
    }
};

TEST_F(SenderSettingsTextTest, TypeOneCardGivesTextsCardsAndVideoValues)
{
    Start(false, 1);
    Program(0x112000, SettingsBlock(true));
    Program(0x110000, ReceiverTable({0, 1, 5, 253}, true));
    // Port 0 has a good table and port 1 a bad one, which shows that the ports are judged
    // separately.
    Program(0x111000, ReceiverTable({2}, false));
    // Picture parameters: width 2048, height 1080, 60 Hz.
    uint8_t picture[64] = {};
    // Bytes 12 and 13 hold 0x0437 = 1079, one less than the height. Bytes 4 and 5 hold 2064 and
    // bytes 6 and 7 hold 16; the difference is the width, 2048.
    picture[4] = 0x08; picture[5] = 0x10; picture[7] = 0x10; picture[12] = 0x04; picture[13] = 0x37;
    // 833333 periods at 60 pictures a second make 50 million periods a second. The card's value is
    // one less, 833332 = 0x0CB734, written as three bytes with the high byte first.
    const uint32_t periods = 833333 - 1;
    picture[17] = static_cast<uint8_t>(periods >> 16);
    picture[18] = static_cast<uint8_t>(periods >> 8);
    picture[19] = static_cast<uint8_t>(periods);
    card->Memory().Write(ledcard::kParameterBlockAddress, picture, 64);
    ASSERT_TRUE(core->ReadVGAParameter());
    core->DialogState().deviceKey = {0, 1, 2, 3, 4, 5, 6, 0};

    SenderSettingsRecord record;
    ASSERT_EQ(core->GetSenderSettingTexts(record), 1);
    EXPECT_EQ(record.gammaText[0], L"A2.2,B(2.5,4),Custom") << "codes in the order byte 3, 2, 1";
    EXPECT_EQ(record.brightnessText[0], L"100%,75%,50%");
    EXPECT_EQ(record.gammaText[1], L"未配置") << "codes not in the gamma list";
    EXPECT_EQ(record.brightnessText[1], L"100%,100%,100%");
    EXPECT_EQ(Indexes(record.receivers[0]), (std::vector<int>{0, 1, 5, 253}));
    EXPECT_TRUE(record.receivers[1].empty()) << "a table whose CRC does not match counts nothing";
    EXPECT_EQ(record.width, 2048);
    EXPECT_EQ(record.height, 1080);
    // The rate is in hundredths of a hertz.
    EXPECT_EQ(record.refreshRate, 6000);
    EXPECT_EQ(record.deviceId, (std::array<uint8_t, 8>{0, 1, 2, 3, 4, 5, 6, 0}));
}

TEST_F(SenderSettingsTextTest, OtherTypesReadTheLowAddressesAndRefuseAMismatch)
{
    Start(false, 0);
    Program(0xA000, SettingsBlock(false));
    Program(0x8000, ReceiverTable({}, true));
    Program(0x9000, ReceiverTable({3, 4}, true));
    SenderSettingsRecord record;
    // The call still returns 1 when the check word does not match. The result shows in the texts:
    // gamma falls back to the base text and brightness stays empty.
    ASSERT_EQ(core->GetSenderSettingTexts(record), 1);
    EXPECT_EQ(record.gammaText[0], L"未配置") << "CRC mismatch";
    EXPECT_EQ(record.gammaText[1], L"未配置") << "CRC mismatch";
    EXPECT_EQ(record.brightnessText[0], L"");
    EXPECT_TRUE(record.receivers[0].empty());
    EXPECT_EQ(Indexes(record.receivers[1]), (std::vector<int>{3, 4}));

    Program(0xA000, Bytes(24, 0));  // programming only clears bits: the block now reads as zeros
    // A new record, so nothing from the first reading can pass for a result of the second.
    SenderSettingsRecord zeros;
    ASSERT_EQ(core->GetSenderSettingTexts(zeros), 1);
    EXPECT_EQ(zeros.brightnessText[0], L"0%,0%,0%") << "an all-zero block carries a valid CRC";
}

TEST_F(SenderSettingsTextTest, TypesTwoAndThreeReadNothing)
{
    for (int type : {2, 3}) {
        Start(false, type);
        // Valid blocks at both the high and the low address, so a read from either place would
        // produce texts.
        Program(0x112000, SettingsBlock(true));
        Program(0xA000, SettingsBlock(true));
        SenderSettingsRecord record;
        EXPECT_EQ(core->GetSenderSettingTexts(record), 0) << "type " << type;
        EXPECT_EQ(record.gammaText[0], L"") << "type " << type;
        EXPECT_EQ(card->ServiceCount(ledcard::kServiceSenderData), 0) << "type " << type;
    }
}

TEST_F(SenderSettingsTextTest, AFailedReadLeavesTheBaseText)
{
    Start(false, 1);
    Program(0x112000, SettingsBlock(true));
    card->InjectTimeout(ledcard::kPipeStatus, 100);
    SenderSettingsRecord record;
    // Failed reads do not turn the result into 0 either; a caller has to look at the texts and the
    // receiver lists.
    ASSERT_EQ(core->GetSenderSettingTexts(record), 1);
    EXPECT_EQ(record.gammaText[0], L"未配置");
    EXPECT_EQ(record.brightnessText[0], L"");
    EXPECT_TRUE(record.receivers[0].empty());
}

// ---- Parameter sector image ----

class SenderRamDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        folder = std::filesystem::temp_directory_path() /
                 ("halvern_ram_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "userdata");
        // The tests append file names directly to this string, so it has to end in a slash.
        programFolder = folder.string() + "/";
        platform::SetProgramFolderOverride(programFolder);
        // The user folder lies beside the program folder, not inside it, so a copy written to the
        // wrong one is not found by CopyFile.
        user.emplace(folder.string() + "-user");
        host.Register(&settings);
        SetPluginHost(&host);
        core = std::make_unique<MCBLinkCore>(clock, LinkCoreSettings{});
        ControlDialogState& state = core->DialogState();
        state.screenName = L"Stage";
        state.textArea = TextArea();
        state.offsetRow = 1;
        state.offsetP0Y = 2;
        state.offsetP0X = 3;
        state.offsetP1Y = 4;
        state.offsetP1X = -1;
        state.avFlag = 0xA0;
        state.frameMode = 32;
        state.deviceKey = {0, 0x0A, 0x1F, 0x05, 0, 0xFF, 0x10, 0};
        core->LogicScreenGroups().push_back(MakeGroup(1, {{0x10, 0x20, 2, 0x30}}));
        core->LogicScreenGroups().push_back(MakeGroup(1, {{0x40, 0x50, 40, 0x60}}));
    }
    void TearDown() override
    {
        // The core goes first, while the plugin host and the folder overrides it was built under
        // are still in place.
        core.reset();
        SetPluginHost(nullptr);
        platform::SetProgramFolderOverride("");
        user.reset();
        std::error_code error;
        // The error code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        std::filesystem::remove_all(folder, error);
    }

    const std::vector<uint8_t>& Image() { return core->MemoryData().blocks[0]; }
    // The user's data of the program, never the program folder.
    std::filesystem::path CopyFile() const { return user->Data() / "DATA" / "TQXA7_V9.DATA"; }

    static void SavePicture(const std::string& path, int width, int height, QColor colour)
    {
        // The picture must be at least six pixels wide, because pixel 5 gets its own colour below.
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(colour);
        picture.setPixelColor(0, 0, QColor(0xFF, 0x00, 0x00));  // pixel 0: red
        picture.setPixelColor(1, 0, QColor(0x00, 0xFF, 0x00));  // pixel 1: green
        picture.setPixelColor(5, 0, QColor(0x00, 0x00, 0xC0));  // pixel 5: blue
        // The format is named because the controller's logo ends in .avf, from which Qt could not
        // tell that a PNG is wanted.
        ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG")) << path;
    }

    // The time stands still and sleeping returns at once, so the tests do not wait for real.
    struct NullClock final : ILinkClock {
        int64_t Counter() const override { return 0; }
        int64_t Frequency() const override { return 1000; }
        void SleepMs(int) override {}
    } clock;
    std::filesystem::path folder;
    std::string programFolder;
    std::optional<testsupport::ScopedUserFolders> user;
    SettingsService settings;
    InProcessHost host;
    std::unique_ptr<MCBLinkCore> core;
};

TEST_F(SenderRamDataTest, ImageLaidOutByHand)
{
    settings.values[L"init_tqx_ram_data/enable"] = L"true";
    settings.values[L"init_tqx_ram_data/init_flag"] = L"305419896";  // 0x12345678
    std::filesystem::create_directories(folder / "DATA");
    SavePicture(programFolder + "analog_dvi.png", 32, 32, QColor(0x40, 0x80, 0xC0));

    EXPECT_TRUE(core->InitSenderRamData());
    const std::vector<uint8_t>& image = Image();
    ASSERT_EQ(image.size(), 4096u);

    for (size_t port = 0; port < 2; ++port) {
        const uint8_t* block = image.data() + 0x400 * port;
        Bytes expected(1024, 0);
        Put(expected, 0, {0, 0, 0, 0, 0x80, 0x01, 16, 0, 0, 0, 0, 0, 0x80, 0x01, 20, 0});
        if (port == 0)
            Put(expected, 16, {0x00, 0x20, 0x00, 0x10, 0x00, 0x30, 0xE0, 2});
        else
            Put(expected, 16, {0x00, 0x50, 0x00, 0x40, 0x00, 0x60, 0xE0, 3});
        std::memcpy(&expected[944], "Stage", 5);
        // Four bytes fewer than in the port blocks: the text ends at byte 1015 and leaves 1016 to
        // 1019 free, where port 1 has the init flag.
        for (size_t i = 0; i < 52; ++i)
            expected[964 + i] = static_cast<uint8_t>(0xA0 + i);
        if (port == 1)
            Put(expected, 1016, {0x78, 0x56, 0x34, 0x12});  // "init_flag" at 0x7F8
        EXPECT_TRUE(SameBytes(block, expected)) << "port " << port << " block";
    }

    Bytes video(64, 0);
    // The frame mode, 32, takes the first place, then one row offset, then Y before X for each
    // port.
    Put(video, 0, {0, 32, 0, 1, 0, 2, 0, 3, 0, 4, 0xFF, 0xFF});
    Put(video, 32, {0x04, 0x00, 0x08, 0x00, 0xA0, 0, 0, 182});  // yn 1024, xn 2048, AV, hid 182
    EXPECT_TRUE(SameBytes(image.data() + 0x800, video)) << "video parameter block";

    // Logo: background (0x40, 0x80, 0xC0) gives 0b11'10'01 = 0x39; groups of four reversed.
    const uint8_t* logo = image.data() + 0xC00;
    // Reversing groups of four puts pixel p at byte p ^ 3: pixel 0 at 3, 1 at 2, 5 at 6, 1020 at
    // 1023. Red takes the two low bits of a byte, green the next two, blue the two above.
    EXPECT_EQ(logo[3], 0x03) << "pixel 0, red";
    EXPECT_EQ(logo[2], 0x0C) << "pixel 1, green";
    EXPECT_EQ(logo[1], 0x39) << "pixel 2";
    EXPECT_EQ(logo[6], 0x30) << "pixel 5, blue 0xC0";
    EXPECT_EQ(logo[1023], 0x39) << "pixel 1020";

    std::string copy;
    ASSERT_TRUE(platform::ReadWholeFile(CopyFile(), copy));
    ASSERT_EQ(copy.size(), 4096u);
    EXPECT_EQ(std::memcmp(copy.data(), image.data(), 4096), 0) << "the copy is the image";
}

TEST_F(SenderRamDataTest, InitFlagOnlyWithEnableTrue)
{
    // Only the exact text "true" counts; "True" is refused like "false" or a missing key.
    const struct {
        const char* name;
        const wchar_t* enable;  // null: key missing
        bool taken;
    } rows[] = {{"true", L"true", true}, {"True", L"True", false}, {"false", L"false", false}, {"missing", nullptr, false}};
    for (const auto& row : rows) {
        std::error_code error;
        // The copy file and the image are reset for each row, or the first row's results would
        // still be there for the rows that must leave them out.
        std::filesystem::remove(CopyFile(), error);
        core->MemoryData().blocks[0].assign(4096, 0);
        settings.values.clear();
        if (row.enable)
            settings.values[L"init_tqx_ram_data/enable"] = row.enable;
        settings.values[L"init_tqx_ram_data/init_flag"] = L"7";
        EXPECT_EQ(core->InitSenderRamData(), row.taken) << row.name;
        EXPECT_EQ(Image()[0x7F8], row.taken ? 7 : 0) << row.name;
        EXPECT_EQ(std::filesystem::exists(CopyFile()), row.taken) << row.name;
        EXPECT_EQ(Image()[4], 0x80) << row.name << ": the fixed entries are written in every case";
    }
}

TEST_F(SenderRamDataTest, CopyThatCannotBeCreatedIsLeftOut)
{
    settings.values[L"init_tqx_ram_data/enable"] = L"true";
    settings.values[L"init_tqx_ram_data/init_flag"] = L"1";
    std::filesystem::create_directories(user->Data());
    // A plain file with the folder's name keeps the folder from being created.
    std::ofstream(user->Data() / "DATA") << "a file where the folder belongs";
    // False speaks of the copy here, not of the image, which already holds the flag.
    EXPECT_FALSE(core->InitSenderRamData()) << "no DATA folder";
    EXPECT_EQ(Image()[0x7F8], 1) << "the image is filled anyway";
    EXPECT_FALSE(std::filesystem::exists(CopyFile()));
}

TEST_F(SenderRamDataTest, LogoFromTheControllerFileFirstAndOnlyAt32By32)
{
    // The name is made of the six middle bytes of the key; the zeros at both ends are left out,
    // while the zero inside it gives "00".
    const std::string own = NoSignalLogo::ControllerLogoFile(programFolder, core->DialogState().deviceKey);
    EXPECT_EQ(own, (user->Data() / "userdata/0A1F0500FF10_av_logo.avf").string()) << "two digits per id byte";
    // Black in the program's picture and white in the controller's: byte 0xC01 is pixel 2, which
    // has the background colour, so it reads 0x00 or 0x3F depending on the file taken.
    SavePicture(programFolder + "analog_dvi.png", 32, 32, QColor(0, 0, 0));
    SavePicture(own, 32, 32, QColor(0xFF, 0xFF, 0xFF));
    core->InitSenderRamData();
    EXPECT_EQ(Image()[0xC00 + 1], 0x3F) << "the controller's own logo wins";

    std::filesystem::remove(own);
    SavePicture(programFolder + "analog_dvi.png", 31, 32, QColor(0, 0, 0));
    // A converted pixel uses six bits and cannot be 0x55, so this value survives only if nothing
    // is converted.
    core->MemoryData().blocks[0][0xC00 + 1] = 0x55;
    core->InitSenderRamData();
    EXPECT_EQ(Image()[0xC00 + 1], 0x55) << "a 31 x 32 picture is not converted";

    SavePicture(programFolder + "analog_dvi.png", 64, 64, QColor(0, 0, 0));
    core->InitSenderRamData();
    EXPECT_EQ(Image()[0xC00 + 1], 0x55) << "a 64 x 64 picture is not converted";
}
