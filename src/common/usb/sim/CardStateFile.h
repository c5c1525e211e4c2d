#pragma once
// A simulated sending card's flash and memory kept in a file, so that the card
// keeps what it was sent from one run of a program to the next, as a real card
// keeps its flash, and so that another program can read what the card holds.
//
// Layout: "LEDSIMC1", a 32-bit page count, then per written page of 4096 bytes its
// area (one byte: 0 flash, 1 memory), its address (32 bits) and its bytes; numbers
// low byte first.

#include "common/usb/sim/SimulatedSendingCard.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sim {

struct CardState {
    struct Page {
        bool memory = false;  // else flash
        uint32_t address = 0;
        std::array<uint8_t, SparseMemory::kPageSize> bytes{};
    };
    std::vector<Page> pages;
};

// The card's written pages; the caller holds the card's lock (Locked) or has the
// card to itself.
CardState CaptureCardState(SimulatedSendingCard& card);
// Written whole or not at all; false with `error` when it cannot be written.
bool SaveCardState(const CardState& state, const std::filesystem::path& path, std::string* error = nullptr);
// Puts the pages of the file into the card's flash and memory; false (the card
// unchanged) when the file is missing or not such a file.
bool LoadCardState(const std::filesystem::path& path, SimulatedSendingCard& card);

}  // namespace sim
