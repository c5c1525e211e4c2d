// The hub board the module designer asks for with notification 19.
#include "Garrowen/CHubDesignDlg.h"
#include "Garrowen/GarrowenIds.h"
#include "Garrowen/HubGeneration.h"
#include "HubFixture.h"

#include <gtest/gtest.h>

using namespace garrowen;

namespace {

// Tests how a generation request becomes a hub board, first through HubGeneration alone and then
// through the panel's notification. Build gets the request and the socket's pin types and gives a
// board or nothing, so the address rules are tested without files. The panel tests pass a pointer
// to the request in WPARAM, let the panel read a real socket file and then read back the hub file
// it wrote. The panel's own document must not change by this.
HubGenerationRequest Request(const std::wstring& path, uint16_t sockets, uint16_t group, std::array<uint8_t, 4> bases,
                             uint16_t step, uint16_t factor)
{
    HubGenerationRequest request{};
    // The request starts zeroed, so a zero follows the copied path and ends it. The cast keeps 16
    // bits of each character; a character above U+FFFF has to be set by hand as two units, as a
    // test below does.
    for (size_t i = 0; i < path.size() && i < 259; ++i)
        request.socketPath[i] = static_cast<char16_t>(path[i]);
    request.socketCount = sockets;
    request.groupLength = group;
    request.factor = factor;
    std::copy(bases.begin(), bases.end(), request.bases);
    request.step = step;
    return request;
}

std::vector<int> Addresses(const design::HubSocketRecord& socket)
{
    std::vector<int> addresses;
    for (const auto& pin : socket.pins)
        if (pin.IsStr())
            addresses.push_back(pin.address);
    return addresses;
}

}  // namespace

TEST(HubGeneration, AddressesOfTheWorkedExample)
{
    // The STR pins are 0, 2, 3 and 5. In groups of two they take the bases 0 and 1, and the second
    // group lies 2 higher: 0, 1, 2, 3. Each further socket starts step x factor = 2 x 1 higher, so
    // socket 2 gets 4 to 7.
    const auto board = HubGeneration::Build(Request(L"x", 3, 2, {0, 1, 0, 0}, 2, 1), {15, 16, 15, 15, 200, 15});
    ASSERT_TRUE(board);
    ASSERT_EQ(board->sockets.size(), 3u);
    EXPECT_EQ(Addresses(board->sockets[0]), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Addresses(board->sockets[1]), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(Addresses(board->sockets[2]), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(board->sockets[2].index, 2);
    EXPECT_EQ(board->sockets[1].pins[1], (design::HubPin{16, 64, 1})) << "other pins keep no address";
}

TEST(HubGeneration, RefusesBoardsItCannotMake)
{
    EXPECT_FALSE(HubGeneration::Build(Request(L"x", 1, 2, {0, 1, 0, 0}, 2, 1), {})) << "socket without pins";
    EXPECT_FALSE(HubGeneration::Build(Request(L"x", 1, 0, {0, 0, 0, 0}, 2, 1), {15})) << "group length 0";
    // A request holds four bases, one for each pin of a group, so a group of five would have no
    // base for its last pin.
    EXPECT_FALSE(HubGeneration::Build(Request(L"x", 1, 5, {0, 0, 0, 0}, 2, 1), {15})) << "group length 5";
    // 16 x 16 wraps to 0 in 8 bits: the second socket would repeat the first's addresses.
    EXPECT_FALSE(HubGeneration::Build(Request(L"x", 2, 1, {0, 0, 0, 0}, 16, 16), {15}));
    // Socket 2 would need address 64: the board asked for can't be made, and no
    // shorter board is handed out as if it were.
    EXPECT_FALSE(HubGeneration::Build(Request(L"x", 3, 1, {62, 0, 0, 0}, 1, 1), {15}));
    // Addresses end at 63, and 64 already means that a pin has none.
    EXPECT_FALSE(HubGeneration::Build(Request(L"x", 1, 1, {64, 0, 0, 0}, 1, 1), {15})) << "base above 63";
}

TEST(HubGeneration, PathWithoutTerminatorIsRefused)
{
    HubGenerationRequest request = Request(L"", 1, 1, {0, 0, 0, 0}, 1, 1);
    // Without a zero anywhere the end of the path is unknown, and the answer is an empty path, not
    // a cut one.
    std::fill(std::begin(request.socketPath), std::end(request.socketPath), u'a');
    EXPECT_TRUE(HubGeneration::SocketPath(request).empty());
    EXPECT_EQ(HubGeneration::SocketPath(Request(L"/a/b.mjk", 1, 1, {}, 1, 1)), L"/a/b.mjk");
    // Units 0 and 1 hold the two characters given here; the pair goes into 2 and 3, and the zeroed
    // unit 4 ends the path.
    HubGenerationRequest wide = Request(L"/\u63d2", 1, 1, {}, 1, 1);  // "/插"
    wide.socketPath[2] = 0xD83D;  // U+1F4A1 as a surrogate pair
    wide.socketPath[3] = 0xDCA1;
    EXPECT_EQ(HubGeneration::SocketPath(wide), L"/\u63d2\U0001F4A1");
}

class HubGenerationPanel : public HubFixture {
protected:
    // The design tool's temporary folder: the user's cache, never the program folder.
    std::filesystem::path Output() const { return m_user->Cache() / "temp" / "zv2HUB.HDR"; }
    std::unique_ptr<ScriptedHubPrompts> scripted = std::make_unique<ScriptedHubPrompts>();
    // The reference stays good after the unique_ptr is moved into the panel, since the object
    // itself does not move. It must not be used once the panel is gone.
    ScriptedHubPrompts& script = *scripted;  // owned by the panel
};

TEST_F(HubGenerationPanel, WritesTheHubFileAndLeavesTheOpenDocumentAsItWas)
{
    CHubDesignDlg panel(nullptr, std::move(scripted), QString());
    // One socket of three pins, unlike the three sockets of five generated below, so a mix-up of
    // the two boards would show.
    script.sockets.push_back(Choices({15, 15, 16}, 1));
    ASSERT_EQ(panel.New(), 0);

    const std::wstring socket = WriteSocket("PinLib/four.mjk", {15, 16, 15, 15, 15});
    HubGenerationRequest request = Request(socket, 3, 2, {0, 1, 0, 0}, 2, 1);
    EXPECT_EQ(panel.OnNotify(kNotifyGenerateHub, reinterpret_cast<WPARAM>(&request), 0), 0);

    const auto written = design::HubBoardFile::Read(Output());
    ASSERT_TRUE(written);
    ASSERT_EQ(written->sockets.size(), 3u);
    EXPECT_EQ(Addresses(written->sockets[1]), (std::vector<int>{2, 3, 4, 5}));

    ASSERT_EQ(panel.Board().Sockets().size(), 1u) << "the open document keeps its own board";
    EXPECT_EQ(panel.Board().Sockets()[0].record.pins.size(), 3u);
    EXPECT_EQ(panel.State(), CHubDesignDlg::kNew);
    EXPECT_EQ(panel.DocumentName(), L"未命名.HDR");
}

TEST_F(HubGenerationPanel, EmptySocketWritesNothingAndNoSocketsWriteAnEmptyBoard)
{
    CHubDesignDlg panel(nullptr, std::move(scripted), QString());
    const std::wstring empty = WriteSocket("PinLib/empty.mjk", {});
    HubGenerationRequest request = Request(empty, 2, 1, {0, 0, 0, 0}, 1, 1);
    EXPECT_EQ(panel.OnNotify(kNotifyGenerateHub, reinterpret_cast<WPARAM>(&request), 0), -1);
    // This has to come before the last request of the test, which does write the file.
    EXPECT_FALSE(std::filesystem::exists(Output()));

    HubGenerationRequest missing = Request(Wide(Root() / "nothing.mjk"), 2, 1, {0, 0, 0, 0}, 1, 1);
    EXPECT_EQ(panel.OnNotify(kNotifyGenerateHub, reinterpret_cast<WPARAM>(&missing), 0), -1);
    EXPECT_EQ(panel.OnNotify(kNotifyGenerateHub, 0, 0), -1) << "null request";

    // Zero sockets is a valid request, unlike a socket without pins: the file is written, with 54
    // bytes and no socket in it.
    HubGenerationRequest none = Request(WriteSocket("PinLib/one.mjk", {15}), 0, 1, {0, 0, 0, 0}, 1, 1);
    EXPECT_EQ(panel.OnNotify(kNotifyGenerateHub, reinterpret_cast<WPARAM>(&none), 0), 0);
    EXPECT_EQ(ReadBytes(Output()).size(), 54u);
}
