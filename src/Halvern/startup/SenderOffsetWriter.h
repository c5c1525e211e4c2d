#pragma once
// Brings the five screen offsets (and, for device types 1 to 3, the frame mode)
// into the sending card and keeps the card's flash copy in line. The caller holds
// the device lock.
//
// Device types 1-3: a 12-byte block at 0xA70800, six 16-bit fields high byte first:
// frame mode, row, port 0 Y, port 0 X, port 1 Y, port 1 X. The controller keeps a
// copy of it as bytes 2048-2059 of the type-1 start-up image (flash sector 0x102 in
// its 1024-byte checked form) or of memory block 0 (types 2 and 3).
// Device type 0: a 12-byte block at 0x80000, six 16-bit fields low byte first: row,
// row, port 0 Y, port 0 X, port 0 Y, port 0 X; its flash copy at 0x4000 (sector 4).

#include <array>
#include <cstddef>
#include <cstdint>

class MCBLinkCore;
struct LinkOperationState;

class SenderOffsetWriter {
public:
    static constexpr uint32_t kOffsetAddress = 0xA70800;
    static constexpr uint32_t kOffsetAddressType0 = 0x80000;
    static constexpr uint32_t kFlashSectorType0 = 4;
    static constexpr uint32_t kFlashSectorType1 = 0x102;
    static constexpr size_t kKeptCopyOffset = 2048;
    static constexpr size_t kKeptAreaSize = 64;  // bytes 2048-2111 of the start-up image
    static constexpr size_t kBlockSize = 12;

    using Block = std::array<uint8_t, kBlockSize>;

    SenderOffsetWriter(MCBLinkCore& core, LinkOperationState& state) : m_core(core), m_state(state) {}

    // force: write even in scan mode and, for device type 0, check by reading back.
    // 1 when the card holds the offsets (and its flash copy is in line), else 0.
    int WriteControlRegisterCMD(bool force);

    Block SenderOffsetBlock(uint16_t frameMode) const;
    Block Type0OffsetBlock() const;

private:
    int WriteGenerations1To3();
    int WriteType0(bool force);
    void ShowOffsets(int16_t p0x, int16_t p0y) const;

    MCBLinkCore& m_core;
    LinkOperationState& m_state;
};
