#pragma once
// The image command data of the oldest sending-card generation (device type 0):
// one 4096-byte buffer per port, built from the line board's valid-pixel windows.
//
// Window list (the builder's input): word 0 = number of windows, plus 128 when the
// line board's byParam1 is 0 (bits 0-6 the record count, bit 7 the flag), then up
// to 63 windows (x, y, width rounded as below, fourth value).
//
// Buffer: N records of 64 bytes from byte 0, byte 4088 = N, bytes 4092-4093 the
// CRC-16 of bytes 0-4091, low byte first.
//
// Record of a window (descriptor: first value x, second value y, third value the
// fourth window value), its width split into segments of s x 32 pixels:
//   0-43   up to 11 segment slots of 4 bytes: the second value (low byte first),
//          then a 16-bit word (low byte first) = running position (from x on, bits
//          0-10) | segment width in units of 32 pixels << 11
//   44     low byte of the third value   45  its second byte + 8 x segment count
//   46-47  0x55 0x55
//   48-63  receiving-card header: 0x98, service 0x33, target (port value | 0x80 when
//          the flag is set) and 0xFF, data address second value then first value,
//          data size = sum of the segment widths, source (port value + 64, or - 64
//          with the flag) and 0xF0, fill 0, byte sum of bytes 0-9 (high byte first).

#include "Halvern/link/LinkOperationState.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

struct ImageWindowList {
    static constexpr size_t kMaxWindows = 63;
    struct Window {
        int32_t x = 0;
        int32_t y = 0;
        int32_t width = 0;
        int32_t fourth = 0;
    };

    uint32_t word0 = 0;
    std::array<Window, kMaxWindows> windows{};

    // False when the line board has more windows than the list holds.
    static bool From(const LineBoardPixels& board, ImageWindowList& list);
    // v = width - 1 rounded up to a multiple of 32, plus 1 (100 gives 129, 33 gives 33).
    static int32_t AdjustWidth(int32_t width);
    uint32_t RecordCount() const { return word0 & 0x7F; }
    bool Flag() const { return (word0 & 0x80) != 0; }
};

class ImageCommandData {
public:
    static constexpr size_t kBufferSize = 4096;
    static constexpr size_t kRecordSize = 64;
    static constexpr size_t kSegmentSlots = 11;
    static constexpr size_t kCountOffset = 4088;
    static constexpr size_t kCrcOffset = 4092;
    static constexpr int kFailed = 255;
    static constexpr uint8_t kImageService = 0x33;

    using Buffer = std::array<uint8_t, kBufferSize>;

    // 0 on success; 255 when no segment size fits every window in its slots.
    // portValue: the address byte of each port's records (device number, device
    // number + 16).
    static int Build(const ImageWindowList& port0, Buffer& buffer0, const ImageWindowList& port1, Buffer& buffer1,
                     const std::array<uint8_t, 2>& portValue);
    static uint16_t BufferCrc(const Buffer& buffer)
    {
        return static_cast<uint16_t>(buffer[kCrcOffset] | (buffer[kCrcOffset + 1] << 8));
    }
    // A window width of the list (32 x k + 1 pixels) in units of 32 pixels: k, at least 1.
    static int32_t WidthUnits(int32_t width) { return width <= 0 ? 0 : std::max<int32_t>(1, (width - 1) / 32); }
    static int ChooseSegmentSize(const ImageWindowList& port0, const ImageWindowList& port1);
};
