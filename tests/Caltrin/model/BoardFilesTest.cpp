// The controller board catalogue and the HUB file that a new box is made from.

#include "BoxFixtures.h"

#include "Caltrin/model/BoardFiles.h"

#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

namespace {

// Writes catalogue and HUB files into a temporary folder, reads them back through BoardFiles, and
// compares the return code and the filled record with what the bytes hold. One builder wraps
// socket items in an XML text, the other puts a binary header before the socket bytes, so a case
// spells out just the part it varies. The HUB records read at the end go on into ToHubPlugs, whose
// plug values the chain check relies on.
std::wstring Wide(const std::filesystem::path& p)
{
    const std::string s = p.string();
    return std::wstring(s.begin(), s.end());
}

// The announced count stays 2 whatever items are passed in, so a case can tell the count field
// from the sockets really read. The text x24 is there to exercise the number conversion.
std::string Catalogue(const std::string& items)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<main><MCB name=\"RCV-1\"><MaxWidth>512</MaxWidth>"
           "<MaxHeight>256</MaxHeight><MaxPixelCounts>131072</MaxPixelCounts><PixelColorbits>x24</PixelColorbits>"
           "<SocketCounts counts=\"2\">" +
           items + "</SocketCounts></MCB></main>\r\n";
}

// The magic takes bytes 0 to 3, twelve zero bytes follow, and the marker starts at offset 16. The
// socket bytes therefore begin at offset 52.
std::string Hub(const std::string& sockets)
{
    return ".HDR" + std::string(12, '\0') + "B80B16B7-269C-4271-B0A2-3D89B99AC56A" + sockets;
}

}  // namespace

TEST(BoardFilesTest, TheCatalogueGivesTheBoardAndItsSockets)
{
    TempFolder dir;
    const struct {
        const char* what;
        std::string xml;
        int result;
        size_t sockets;
    } cases[] = {
        {"two sockets", Catalogue("<SocketItem><Type>J1</Type><BaudRate>115200</BaudRate></SocketItem>"
                                  "<SocketItem><Type>J2</Type><BaudRate>9600</BaudRate></SocketItem>"),
         0, 2},
        {"no socket item", Catalogue(""), 0, 0},
        {"an item without its baud rate", Catalogue("<SocketItem><Type>J1</Type></SocketItem>"), -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder::Write(dir / "CMBConfig.xml", c.xml);
        BoardRecord board;
        EXPECT_EQ(BoardFiles::ReadControllerBoardCatalogue(Wide(dir / "CMBConfig.xml"), board), c.result);
        EXPECT_EQ(board.name, L"RCV-1") << "values read before a failure stay";
        EXPECT_EQ(board.maxHeight, 256);
        EXPECT_EQ(board.maxPixelCounts, 131072);
        EXPECT_EQ(board.pixelColorbits, 0) << "text that is not a number reads as 0";
        EXPECT_EQ(board.socketCounts, 2);
        EXPECT_EQ(board.sockets.size(), c.sockets);
    }
    BoardRecord board;
    EXPECT_EQ(BoardFiles::ReadControllerBoardCatalogue(Wide(dir / "missing.xml"), board), -1);
}

TEST(BoardFilesTest, TheHubFileGivesOnePlugPerPinSocketAndDamageIsRefused)
{
    TempFolder dir;
    // Two sockets: two pins stored (b, a, value), then none.
    const std::string good = Hub(std::string("\x02\x00", 2) + std::string("\x02\x00\x07\x00", 4) +
                                 std::string("\x11\x22\x05\x00\x33\x44\x06\x00", 8) + std::string("\x00\x00\x00\x00", 4));
    // The damage keeps all other offsets in place: the wrong magic swaps four bytes for four, and
    // the wrong marker changes the byte at offset 16. Cutting six bytes takes the empty second
    // socket (4 bytes) and the value of the first socket's last pin (2 bytes).
    const struct {
        const char* what;
        std::string bytes;
        int result;
        size_t hubs;
    } cases[] = {
        {"two pin sockets", good, 0, 2},
        {"no pin socket", Hub(std::string("\x00\x00", 2)), 0, 0},
        // Addresses are taken as the file holds them, above 64 too.
        {"a pin address above 64", Hub(std::string("\x01\x00\x01\x00\x00\x00\x41\x0F\x00\x00", 10)), 0, 1},
        {"wrong magic", "XHDR" + good.substr(4), -1, 0},
        {"wrong marker", good.substr(0, 16) + "C" + good.substr(17), -1, 0},
        {"cut short", good.substr(0, good.size() - 6), -1, 0},
        {"pin count beyond the file", Hub(std::string("\x01\x00\xFF\xFF\x00\x00", 6)), -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder::Write(dir / "hub.HDR", c.bytes);
        // Three records are put in beforehand, so the size check also proves that the reader drops
        // old content, on failure as well as on success.
        std::vector<HubRecord> hubs(3);
        EXPECT_EQ(BoardFiles::ReadHubFile(Wide(dir / "hub.HDR"), hubs), c.result);
        EXPECT_EQ(hubs.size(), c.hubs);
    }
    std::vector<HubRecord> hubs;
    // The folder still holds the last damaged case, so this read has to fail before the good file
    // replaces it.
    ASSERT_EQ(BoardFiles::ReadHubFile(Wide(dir / "hub.HDR"), hubs), -1);
    TempFolder::Write(dir / "hub.HDR", good);
    ASSERT_EQ(BoardFiles::ReadHubFile(Wide(dir / "hub.HDR"), hubs), 0);
    EXPECT_EQ(hubs[0].pins[0].first, 0x22) << "the second byte read is the first of the pin";
    EXPECT_EQ(hubs[0].pins[0].second, 0x11);
    // In numbers 2 + 34 + 69 = 105.
    EXPECT_EQ(hubs[0].sum, 2 + (0 + 0x22) + (1 + 0x44));
    const std::vector<HubPlugEntry> plugs = BoardFiles::ToHubPlugs(hubs);
    ASSERT_EQ(plugs.size(), 2u);
    // Plug numbers count from 1 in file order, so index 1 is plug 2.
    EXPECT_EQ(plugs[1].plugNumber, 2);
    EXPECT_EQ(plugs[0].pins.size(), 2u);
    // The chain check holds a module's socket checksum (the pin count plus each pin's
    // place and signal) against the plug's value: the same sum over the hub's pins.
    EXPECT_EQ(plugs[0].plugValue, 2 + (0 + 0x22) + (1 + 0x44)) << "not the socket's stored index (7)";
    EXPECT_EQ(plugs[1].plugValue, 0) << "a socket without pins";
}
