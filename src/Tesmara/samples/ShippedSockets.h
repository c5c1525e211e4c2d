#pragma once
// The hub connectors of the shipped socket library (PinLib/) and their signals, for
// the build steps that write the library and the sample parts made of it.
//
// Signals by their codes: 0x0F a data line, 0x10 the clock, 0x2F the latch, 0x3F
// the output enable (the driver chip's serial data, latch and OE polarity bits act
// on 0x0F, 0x2F and 0x3F), 0x40 to 0x43 the row addresses A to D; a pin without a
// signal is ground. The pins lie in two columns, pin 1 of the connector first:
//
//   HUB08  GND  A | GND  B | GND  C | OE   D | R1  R2 | G1  G2 | GND LAT | GND CLK
//   HUB12  OE   A | GND  B | GND CLK| GND LAT| GND  R | GND GND| GND GND | GND GND
//   HUB75  R1  G1 | B1  GND| R2  G2 | B2  GND| A    B | C    D | CLK LAT | OE  GND

#include "Tesmara/document/SocketPins.h"

#include <cstdint>
#include <vector>

namespace tesmara {

struct ShippedSocket {
    const char* name;  // the file's name without ".mjk"
    std::vector<uint8_t> codes;
};

namespace shipped {
inline constexpr uint8_t D = 0x0F, CLK = 0x10, LAT = 0x2F, OE = 0x3F, A = 0x40, B = 0x41, C = 0x42, RD = 0x43,
                         G = 0xFF;
}  // namespace shipped

inline const ShippedSocket kShippedSockets[] = {
    {"HUB08", {shipped::G, shipped::A, shipped::G, shipped::B, shipped::G, shipped::C, shipped::OE, shipped::RD,
               shipped::D, shipped::D, shipped::D, shipped::D, shipped::G, shipped::LAT, shipped::G, shipped::CLK}},
    {"HUB12", {shipped::OE, shipped::A, shipped::G, shipped::B, shipped::G, shipped::CLK, shipped::G, shipped::LAT,
               shipped::G, shipped::D, shipped::G, shipped::G, shipped::G, shipped::G, shipped::G, shipped::G}},
    {"HUB75", {shipped::D, shipped::D, shipped::D, shipped::G, shipped::D, shipped::D, shipped::D, shipped::G,
               shipped::A, shipped::B, shipped::C, shipped::RD, shipped::CLK, shipped::LAT, shipped::OE, shipped::G}},
};

// `pins` set up as the connector with its signals assigned by the module designer's
// own rules; false when a pin is refused.
inline bool MakeShippedSocket(const ShippedSocket& socket, SocketPins& pins)
{
    pins.Setup(static_cast<uint16_t>(socket.codes.size()), 4);
    for (size_t pin = 0; pin < socket.codes.size(); ++pin) {
        if (socket.codes[pin] == shipped::G)
            continue;
        const int command = SocketPins::kFirstSignalCommand + SocketPins::SignalCodeToIndex(socket.codes[pin]);
        if (!pins.Select(static_cast<int>(pin)) || !pins.AssignSignal(command))
            return false;
    }
    return true;
}

}  // namespace tesmara
