#pragma once
// The 512-byte box-number block a receiving card keeps at SDRAM 0x1FF000 (flash
// sector 511): 0xAA, then 16 digits two per byte in the module-serial nibble order
// (byte 8 - k = digit 2k+1 << 4 | digit 2k, so byte 8 holds digits 0 and 1), then
// zeros. A digit is its character minus 0x30, modulo 16; missing digits are 0.

#include <array>
#include <cstdint>
#include <string>

class BoxNumberBlock {
public:
    static constexpr size_t kSize = 512;
    static constexpr uint32_t kSdramAddress = 0x1FF000;
    static constexpr uint32_t kFlashSector = kSdramAddress / 4096;  // 511

    static std::array<uint8_t, kSize> Build(const std::wstring& number);
};
