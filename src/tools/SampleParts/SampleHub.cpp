/*
 * Builds a one-socket hub board, gives its STR pins their addresses and writes it once the board
 * reports itself complete. A refused step returns its reason before anything is written.
 */
#include "SampleParts.h"

#include "Garrowen/HubBoard.h"
#include "Garrowen/SocketLibrary.h"
#include "Tesmara/samples/ShippedSockets.h"
#include "common/design/lib/HubBoardFile.h"

namespace sampleparts {

std::string WriteHub(const std::filesystem::path& design)
{
    tesmara::SocketPins socket;
    // WriteModule takes the same table entry, which keeps the hub and the module on one connector.
    if (!tesmara::MakeShippedSocket(tesmara::kShippedSockets[1], socket))
        return "a pin of the HUB12 connector was refused";
    garrowen::HubBoard board;
    board.Build({garrowen::SocketLibrary::PinsOf(socket.Codes())});
    int address = 0;
    for (const design::HubPin& pin : board.Sockets().front().record.pins) {
        if (pin.type != design::HubPin::kStrType)
            continue;
        board.Select({0, pin.number});
        // The address advances only for STR pins, so they get 0, 1 and so on without gaps.
        if (board.AssignStrAddress(address++) != garrowen::HubBoard::kDone)
            return "an STR address was refused";
    }
    if (!board.IsDesignComplete())
        return "the hub board is not complete";
    // Version 1.0.0: the box designer reads the hub file's version numbers and ignores them.
    if (!design::HubBoardFile::Write(design / kHubFile, board.Record({1, 0, 0})))
        return "the hub board was not written";
    return {};
}

}  // namespace sampleparts
