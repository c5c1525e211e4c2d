// Writes the socket library shipped in the design tool's program folder: one socket
// file (.mjk) per common hub connector of 16 pins, made with the module designer's
// own socket rules and writer, into the folder given as the argument (the stage's
// PinLib/). The hub designer makes hub boards of them.
//
// The connectors and their signals are in ShippedSockets.h.
//
// Usage: make_socket_library PINLIB_FOLDER

#include "Tesmara/samples/ShippedSockets.h"
#include "platform/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_socket_library PINLIB_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const tesmara::ShippedSocket& socket : tesmara::kShippedSockets) {
        tesmara::SocketPins pins;
        if (!tesmara::MakeShippedSocket(socket, pins)) {
            std::fprintf(stderr, "make_socket_library: %s: a pin was refused\n", socket.name);
            return 1;
        }
        if (!pins.IsComplete()) {
            std::fprintf(stderr, "make_socket_library: %s is not complete\n", socket.name);
            return 1;
        }
        std::string why;
        const std::filesystem::path file = folder / (std::string(socket.name) + ".mjk");
        if (!platform::WriteFileAtomically(file, pins.EncodeSocketFile(), &why)) {
            std::fprintf(stderr, "make_socket_library: %s: %s\n", file.c_str(), why.c_str());
            return 1;
        }
    }
    return 0;
}
