// The rules of the board: which pin a click hits, addresses and completeness.
#include "Garrowen/HubBoard.h"
#include "Garrowen/HubBoardImages.h"

#include <gtest/gtest.h>

using namespace garrowen;

namespace {

std::vector<HubPin> Pins(const std::vector<uint8_t>& types)
{
    std::vector<HubPin> pins;
    // Each pin starts at 64, the value for "no address", and takes its position in the list as its
    // number.
    for (size_t k = 0; k < types.size(); ++k)
        pins.push_back(HubPin{types[k], 64, static_cast<uint16_t>(k)});
    return pins;
}

// The centre of pin `number`'s cell of socket `index`, on the board.
QPoint CellCentre(int index, int pinCount, int number)
{
    // PinGrid() is in board coordinates and CellInGrid() is relative to the grid's corner, so the
    // two are added.
    return HubGeometry::PinGrid(index, pinCount).topLeft() + HubGeometry::CellInGrid(number).center();
}

}  // namespace

TEST(HubBoard, ClickHitsThePinOfItsCell)
{
    HubBoard board;
    // Three pins in two columns need two rows, which leaves an empty fourth cell inside the grid.
    board.Build({Pins({15, 15, 16}), Pins({15, 15, 16})});  // odd count: two rows
    EXPECT_EQ(board.Sockets()[0].Grid(), QRect(1050, 640, 64, 64));
    EXPECT_EQ(board.Sockets()[1].Grid(), QRect(1214, 640, 64, 64));

    const struct {
        const char* name;
        QPoint point;
        int socket;  // -1: nothing
        int pin;
    } cases[] = {
        {"pin 0 top left", CellCentre(0, 3, 0), 0, 0},
        {"pin 1 right column", CellCentre(0, 3, 1), 0, 1},
        {"pin 2 second row", CellCentre(0, 3, 2), 0, 2},
        {"grid left edge belongs to it", QPoint(1050, 640), 0, 0},
        {"grid right edge does not", QPoint(1114, 640), -1, 0},
        {"cell of the missing pin 3", CellCentre(0, 3, 3), -1, 0},
        {"between the sockets", QPoint(1150, 650), -1, 0},
        {"pin 1 of socket 1", CellCentre(1, 3, 1), 1, 1},
    };
    for (const auto& c : cases) {
        const auto hit = board.HitTest(c.point);
        if (c.socket < 0) {
            EXPECT_FALSE(hit) << c.name;
        } else {
            // The assertion guards the two lines below, which read through hit.
            ASSERT_TRUE(hit) << c.name;
            EXPECT_EQ(hit->socket, c.socket) << c.name;
            EXPECT_EQ(hit->number, c.pin) << c.name;
        }
    }
}

TEST(HubBoard, AssigningAddresses)
{
    HubBoard board;
    board.Build({Pins({15, 15, 16})});
    EXPECT_EQ(board.AssignStrAddress(5), HubBoard::kDone) << "no selection: nothing to do";
    EXPECT_TRUE(board.UsedAddresses().empty());

    board.Select({0, 0});
    // Assigning 64 takes a pin's address away, which is refused when it has none.
    EXPECT_EQ(board.AssignStrAddress(64), HubBoard::kRefused) << "clearing an unaddressed pin";
    EXPECT_EQ(board.AssignStrAddress(5), HubBoard::kDone);
    EXPECT_EQ(board.AssignStrAddress(5), HubBoard::kRefused) << "same address again";
    board.Select({0, 1});
    EXPECT_EQ(board.AssignStrAddress(5), HubBoard::kRefused) << "held by pin 0";
    // A refused assignment must leave the pin as it was, here still without an address.
    EXPECT_EQ(board.Sockets()[0].record.pins[1].address, 64);
    EXPECT_EQ(board.AssignStrAddress(6), HubBoard::kDone);
    board.Select({0, 2});
    EXPECT_EQ(board.AssignStrAddress(7), HubBoard::kRefused) << "not an STR pin";
    EXPECT_EQ(board.UsedAddresses(), (std::vector<int>{5, 6}));

    board.Select({0, 0});
    // Clearing pin 0 frees address 5 for another pin.
    EXPECT_EQ(board.AssignStrAddress(64), HubBoard::kDone);
    EXPECT_EQ(board.UsedAddresses(), (std::vector<int>{6}));
    board.Select({0, 1});
    // Pin 1 holds 6 at this point. Taking 5 replaces that address, so only 5 is in use afterwards.
    EXPECT_EQ(board.AssignStrAddress(5), HubBoard::kDone) << "5 is free again; 6 is given back";
    EXPECT_EQ(board.UsedAddresses(), (std::vector<int>{5}));
}

TEST(HubBoard, DesignIsCompleteWithEveryStrPinAddressedAndFewerThanSixtyThree)
{
    // Builds a board of one socket whose STR pins have the distinct addresses 0, 1, 2 and so on.
    // Load() takes the addresses from the record, so no pin needs to be selected and assigned.
    auto addressed = [](int strPins) {
        std::vector<HubPin> pins;
        for (int k = 0; k < strPins; ++k)
            pins.push_back(HubPin{15, static_cast<uint8_t>(k), static_cast<uint16_t>(k)});
        design::HubBoardRecord record;
        record.sockets.push_back({0, pins});
        HubBoard board;
        board.Load(record);
        return board;
    };
    HubBoard empty;
    EXPECT_FALSE(empty.IsDesignComplete()) << "no socket";
    HubBoard unaddressed;
    unaddressed.Build({Pins({15, 16})});
    EXPECT_FALSE(unaddressed.IsDesignComplete()) << "an STR pin at 64";
    // 62 pins use addresses 0 to 61 and pass; one more reaches the limit and fails, although every
    // pin has its own address.
    EXPECT_TRUE(addressed(62).IsDesignComplete());
    EXPECT_FALSE(addressed(63).IsDesignComplete());
    HubBoard noStr;
    noStr.Build({Pins({16, 16})});
    // Without STR pins there is nothing to address, so the board counts as complete, unlike one
    // without sockets.
    EXPECT_TRUE(noStr.IsDesignComplete());
}

TEST(HubBoard, PinTypePictureIndex)
{
    // Types that have a picture map to 0 to 11 in the order listed. Any other type, such as 200 or
    // 0 here, gives 255, which stands for no picture and must not be used as an index.
    const std::pair<int, int> table[] = {{15, 0},  {16, 1},  {47, 2},   {63, 3},   {64, 4},   {65, 5},  {66, 6},
                                         {67, 7},  {81, 8},  {112, 9},  {143, 10}, {144, 11}, {200, 255}, {0, 255}};
    for (const auto& [type, index] : table)
        EXPECT_EQ(HubBoardImages::SocketFrameImageIndex(static_cast<uint8_t>(type)), index) << type;
}
