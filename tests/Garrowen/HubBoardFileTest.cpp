// The hub board file against bytes laid out by hand, and what the reader refuses.
#include "common/design/lib/HubBoardFile.h"
#include "support/FixtureHelpers.h"

#include <gtest/gtest.h>

#include <string>

using design::HubBoardFile;
using design::HubBoardRecord;
using design::HubPin;

namespace {

std::string Le32(int32_t v)
{
    // The low byte comes first. The cast to unsigned makes the shifts well defined for negative
    // values: -1 becomes four 0xFF bytes and 70000 (0x11170) becomes 70 11 01 00.
    std::string s;
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return s;
}
std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

std::string Header(uint16_t sockets, std::string marker = "B80B16B7-269C-4271-B0A2-3D89B99AC56A")
{
    // The parts are 4 bytes of magic, three versions of 4 bytes, a marker of 36 characters and a
    // 2-byte socket count: 54 bytes before the first socket.
    return ".HDR" + Le32(3) + Le32(2) + Le32(1) + marker + Le16(sockets);
}

}  // namespace

TEST(HubBoardFile, OneSocketWithoutPinsIsFiftyEightBytesLaidOutByHand)
{
    HubBoardRecord board;
    board.versions = {3, 2, 1};
    board.sockets.push_back({0, {}});
    const std::string bytes = HubBoardFile::Encode(board);
    // The header takes 54 bytes, and the socket adds a 2-byte pin count and a 2-byte index.
    ASSERT_EQ(bytes.size(), 58u);
    EXPECT_EQ(bytes, Header(1) + Le16(0) + Le16(0));
}

TEST(HubBoardFile, PinRecordStoresTheAddressBeforeTheType)
{
    HubBoardRecord board;
    board.versions = {3, 2, 1};
    board.sockets.push_back({7, {HubPin{15, 5, 3}, HubPin{16, 64, 4}}});
    // The pin count, 2, precedes the socket index, 7. HubPin{15, 5, 3} lists type, address and
    // number, yet is stored as 05 0F 03 00. The explicit length is needed because the bytes
    // include a zero, where a plain literal would end.
    const std::string expected = Header(1) + Le16(2) + Le16(7) + std::string("\x05\x0F\x03\x00", 4) +
                                 std::string("\x40\x10\x04\x00", 4);
    EXPECT_EQ(HubBoardFile::Encode(board), expected);
    const auto read = HubBoardFile::Decode(expected);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, board);
}

TEST(HubBoardFile, ZeroSocketsReadAsAnEmptyBoard)
{
    const auto read = HubBoardFile::Decode(Header(0));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->sockets.empty());
    // With no sockets the board is still valid, and its versions must come through.
    EXPECT_EQ(read->versions, (std::array<int32_t, 3>{3, 2, 1}));
}

TEST(HubBoardFile, RefusesBadFilesWhole)
{
    const std::string pin5 = std::string("\x05\x0F\x03\x00", 4);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"wrong magic", ".HDX" + Header(0).substr(4)},
        {"lower-case marker", Header(0, "b80b16b7-269c-4271-b0a2-3d89b99ac56a")},
        {"marker cut short", Header(0).substr(0, 40)},
        {"no socket count", Header(0).substr(0, 53)},
        {"more sockets than held", Header(2) + Le16(1) + Le16(0) + pin5},
        {"more pins than held", Header(1) + Le16(3) + Le16(0) + pin5 + pin5},
        {"pin record cut", Header(1) + Le16(1) + Le16(0) + pin5.substr(0, 3)},
        {"empty", std::string()},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(HubBoardFile::Decode(c.bytes)) << c.name;
}

// The box designer and the hub designer read hub files through this one reader, and
// it takes every value as the file holds it: a pin address above 64 (a board another
// program wrote, or one made before the address was set) is read and written back
// unchanged, beside the types and version numbers of any value.
TEST(HubBoardFile, ValuesAreTakenAsTheyAreWithoutARangeCheck)
{
    const struct {
        const char* name;
        std::string pin;
        HubPin read;
    } cases[] = {
        {"address 65", std::string("\x41\x0F\x00\x00", 4), HubPin{15, 65, 0}},
        {"address 255 on a pin of another type", std::string("\xFF\x10\x02\x00", 4), HubPin{16, 255, 2}},
        {"type 255, number 65535", std::string("\x07\xFF\xFF\xFF", 4), HubPin{255, 7, 65535}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The header is put together here because Header() fixes the versions at 3, 2 and 1, while
        // this case needs a negative and a large one.
        const std::string bytes = ".HDR" + Le32(-1) + Le32(70000) + Le32(0) +
                                  "B80B16B7-269C-4271-B0A2-3D89B99AC56A" + Le16(1) + Le16(1) + Le16(9) + c.pin;
        const auto board = HubBoardFile::Decode(bytes);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->versions, (std::array<int32_t, 3>{-1, 70000, 0}));
        ASSERT_EQ(board->sockets.size(), 1u);
        EXPECT_EQ(board->sockets[0].index, 9);
        ASSERT_EQ(board->sockets[0].pins.size(), 1u);
        EXPECT_EQ(board->sockets[0].pins[0], c.read);
        // Encoding the decoded board shows that no value was clamped or replaced on the way in.
        EXPECT_EQ(HubBoardFile::Encode(*board), bytes) << "written back byte for byte";
    }
}

TEST(HubBoardFile, WriteAndReadBackAFile)
{
    const auto folder = fixture::MakeTemporaryFolder("hub-board-file");
    HubBoardRecord board;
    board.versions = {1, 9, 255};
    // The sockets differ in index and in pin addresses, so swapped or repeated sockets would not
    // compare equal.
    board.sockets.push_back({0, {HubPin{15, 0, 0}, HubPin{15, 1, 1}, HubPin{200, 64, 2}}});
    board.sockets.push_back({1, {HubPin{15, 2, 0}, HubPin{15, 3, 1}, HubPin{200, 64, 2}}});
    ASSERT_TRUE(HubBoardFile::Write(folder / "a.HDR", board));
    EXPECT_EQ(HubBoardFile::Read(folder / "a.HDR"), board);
    // Writing reports failure when the folder is missing; it does not create the folder.
    EXPECT_FALSE(HubBoardFile::Write(folder / "missing" / "a.HDR", board));
    EXPECT_FALSE(HubBoardFile::Read(folder / "missing.HDR"));
    std::filesystem::remove_all(folder);
}
