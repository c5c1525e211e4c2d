#pragma once
// Where things lie on the hub board. The board is one large picture; socket k
// stands at x 1000 + 164 k, its pin grid (two columns of 32 x 32 cells) 50 pixels
// further right and 20 pixels lower:
//
//     socket area   1000+164k                       pin 0 | pin 1
//     pin grid        1050+164k .. +64, from y 640   pin 2 | pin 3   (row n / 2,
//                                                    ...             column n % 2)

#include <QRect>

namespace garrowen {

struct HubGeometry {
    static constexpr int kSocketWidth = 164;
    static constexpr int kSocketImageHeight = 1720;
    static constexpr int kSocketShownHeight = 1700;  // the last 20 rows of a socket image are not shown
    static constexpr int kBoardHeight = 2320;
    static constexpr int kBoardExtraWidth = 2000;
    static constexpr int kCell = 32;
    static constexpr unsigned kBackground = 0x333333;

    static int BoardWidth(int sockets) { return sockets * kSocketWidth + kBoardExtraWidth; }
    static QRect SocketArea(int index) { return QRect(1000 + kSocketWidth * index, 620, kSocketWidth, 2320 - 620); }
    static int Rows(int pinCount) { return (pinCount + 1) / 2; }
    static QRect PinGrid(int index, int pinCount)
    {
        return QRect(1050 + kSocketWidth * index, 640, 64, kCell * Rows(pinCount));
    }
    // The cell of pin `number` relative to the grid's top-left corner.
    static QRect CellInGrid(int number) { return QRect(kCell * (number % 2), kCell * (number / 2), kCell, kCell); }
    // The same cell in the socket's own image (the grid lies at (50, 20) in it).
    static QRect CellInSocket(int number) { return CellInGrid(number).translated(50, 20); }
};

}  // namespace garrowen
