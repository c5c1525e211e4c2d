#pragma once
// The receiving card's SDRAM template of a box, as far as the box file writer fills
// it: a fixed image whose fields the writers set by tag (values already in network
// byte order), written as the box file's SDRAM section with its block checks, the
// register table and the entry list behind it.
//
//   image   4096 header block | 65536 block | 36864 block      (106496 bytes)
//   body    image, zeros to a multiple of 4096, 1024 CRC words   (the section length)
//   table   count n + 1, then 1024 words: the CRC-16/XMODEM of each 1024-byte block
//           of the body (big-endian), then the parameter CRC

#include "platform/Archive.h"

#include <array>
#include <cstdint>
#include <vector>

namespace caltrin {

class SdramTemplate {
public:
    static constexpr size_t kImageBytes = 4096 + 65536 + 36864;

    SdramTemplate();

    // Copies `length` bytes to the place of the tag (0-20); 23 stores the tail fill,
    // 99 the section length (the length itself); 24-98 do nothing. 0 for a tag whose
    // place is too small for the bytes or that is not known; otherwise 1.
    int SetField(int tag, uint32_t length, const void* source);
    // A fresh, zeroed image and no entries.
    void Reset();

    const std::vector<uint8_t>& Image() const { return m_image; }
    void SetParameterCrc(uint32_t crc) { m_parameterCrc = crc; }

    // The SDRAM section; returns the body length (0 for a loading archive).
    uint32_t SerializeSection(platform::CArchive& archive);
    // The register table computed by SerializeSection; returns its count.
    uint16_t WriteRegisterTable(platform::CArchive& archive);
    // The entry list (this designer builds none): its count 0.
    int WriteEntryList(platform::CArchive& archive);

private:
    std::vector<uint8_t> m_image;
    uint32_t m_tailFill = 0;
    uint32_t m_sectionLength = 0;
    uint32_t m_parameterCrc = 0;
    std::array<uint32_t, 1024> m_registerTable{};
    uint16_t m_registerCount = 0;
};

}  // namespace caltrin
