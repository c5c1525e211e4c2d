// Writes the sample parts shipped in the design tool's program folder, made with the
// designers' own rules and writers, below the folder given as the argument (the
// stage's design/):
//
//   BoxLib/HUB12.HDR  a hub board of one HUB12 connector (the socket of the shipped
//                     socket library), its data pin at STR address 0, as the hub
//                     designer saves it; a new box takes it as its hub file
//
// The board is written as version 1.0.0 (the box designer reads the hub file's
// version numbers and ignores them).
//
// Usage: make_sample_parts DESIGN_FOLDER

#include "Garrowen/HubBoard.h"
#include "Garrowen/SocketLibrary.h"
#include "Tesmara/samples/ShippedSockets.h"
#include "common/design/lib/HubBoardFile.h"

#include <cstdio>
#include <filesystem>

namespace {

bool WriteHub(const std::filesystem::path& file)
{
    // The HUB12 connector of the shipped socket library.
    tesmara::SocketPins socket;
    if (!tesmara::MakeShippedSocket(tesmara::kShippedSockets[1], socket))
        return false;
    garrowen::HubBoard board;
    board.Build({garrowen::SocketLibrary::PinsOf(socket.Codes())});
    int address = 0;
    for (const design::HubPin& pin : board.Sockets().front().record.pins) {
        if (pin.type != design::HubPin::kStrType)
            continue;
        board.Select({0, pin.number});
        if (board.AssignStrAddress(address++) != garrowen::HubBoard::kDone)
            return false;
    }
    return board.IsDesignComplete() && design::HubBoardFile::Write(file, board.Record({1, 0, 0}));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample_parts DESIGN_FOLDER\n");
        return 2;
    }
    const std::filesystem::path boxes = std::filesystem::path(argv[1]) / "BoxLib";
    std::error_code error;
    std::filesystem::create_directories(boxes, error);
    const std::filesystem::path hub = boxes / "HUB12.HDR";
    if (!WriteHub(hub)) {
        std::fprintf(stderr, "make_sample_parts: %s was not written\n", hub.c_str());
        return 1;
    }
    return 0;
}
