// Writes the socket library shipped in the design tool's program folder: one socket
// file (.mjk) per common hub connector of 16 pins, made with the module designer's
// own socket rules and writer, into the folder given as the argument (the stage's
// PinLib/). The hub designer makes hub boards of them.
//
// Signals by their codes: 0x0F a data line, 0x10 the clock, 0x2F the latch, 0x3F
// the output enable (the driver chip's serial data, latch and OE polarity bits act
// on 0x0F, 0x2F and 0x3F), 0x40 to 0x43 the row addresses A to D; a pin without a
// signal is ground. The pins lie in two columns, pin 1 of the connector first:
//
//   HUB08  GND  A | GND  B | GND  C | OE   D | R1  R2 | G1  G2 | GND LAT | GND CLK
//   HUB12  OE   A | GND  B | GND CLK| GND LAT| GND  R | GND GND| GND GND | GND GND
//   HUB75  R1  G1 | B1  GND| R2  G2 | B2  GND| A    B | C    D | CLK LAT | OE  GND
//
// Usage: make_socket_library PINLIB_FOLDER

#include "Tesmara/document/SocketPins.h"
#include "platform/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr uint8_t D = 0x0F, CLK = 0x10, LAT = 0x2F, OE = 0x3F, A = 0x40, B = 0x41, C = 0x42, RD = 0x43, G = 0xFF;

struct Socket {
    const char* name;
    std::vector<uint8_t> codes;
};

const Socket kSockets[] = {
    {"HUB08", {G, A, G, B, G, C, OE, RD, D, D, D, D, G, LAT, G, CLK}},
    {"HUB12", {OE, A, G, B, G, CLK, G, LAT, G, D, G, G, G, G, G, G}},
    {"HUB75", {D, D, D, G, D, D, D, G, A, B, C, RD, CLK, LAT, OE, G}},
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_socket_library PINLIB_FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const Socket& socket : kSockets) {
        tesmara::SocketPins pins;
        pins.Setup(static_cast<uint16_t>(socket.codes.size()), 4);
        for (size_t pin = 0; pin < socket.codes.size(); ++pin) {
            if (socket.codes[pin] == G)
                continue;
            const int command = tesmara::SocketPins::kFirstSignalCommand +
                                tesmara::SocketPins::SignalCodeToIndex(socket.codes[pin]);
            if (!pins.Select(static_cast<int>(pin)) || !pins.AssignSignal(command)) {
                std::fprintf(stderr, "make_socket_library: %s: pin %zu refused\n", socket.name, pin + 1);
                return 1;
            }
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
