#pragma once
// The tables of 16-byte receiver command slots kept for the sending card's memory
// data: eight slots from byte 64, three single slots from byte 896; the two-port
// table holds the same layout twice, 1024 bytes apart. Every used slot starts with
// the register-write header bytes 0x98 0x3D.

#include <array>
#include <cstddef>
#include <cstdint>

struct ReceiverCommandTemplates {
    static constexpr size_t kPortStride = 1024;
    static constexpr size_t kTableOffset = 64;
    static constexpr int kTableSlots = 8;
    static constexpr size_t kSingleOffset = 896;
    static constexpr int kSingleSlots = 3;

    ReceiverCommandTemplates();

    std::array<uint8_t, 2 * kPortStride> twoPorts{};
};
