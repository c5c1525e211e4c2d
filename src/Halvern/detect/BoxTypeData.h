#pragma once
// What the link modes need of a box's type: the three parts of its SDRAM box
// template and the CRC words expected of the template image, its box template data
// for 0x280000 with its template number, and the size of its correction data.

#include <cstddef>
#include <cstdint>
#include <vector>

struct BoxTypeData {
    static constexpr size_t kTemplateImageSize = 0xF2000;
    static constexpr size_t kSecondPartOffset = 0xEF000;
    static constexpr size_t kSecondPartSize = 0x1000;
    static constexpr size_t kThirdPartOffset = 0xF0000;
    static constexpr size_t kThirdPartSize = 0x2000;
    static constexpr size_t kCrcBlock = 1024;

    std::vector<uint8_t> templateMain;   // at most 0xEF000 bytes
    std::vector<uint8_t> templateSecond;  // 0x1000 bytes
    std::vector<uint8_t> templateThird;   // 0x2000 bytes
    std::vector<uint32_t> templateCrcs;   // CRC-16 of the image's first blocks, as many as the type checks
    int templateNumber = 1;
    std::vector<uint8_t> boxTemplateData;  // 4 x the type's word count bytes
    uint32_t verifyDataSize = 0;           // the correction image size

    // The 0xF2000-byte template image; empty when a part does not fit its place
    // (a part that overflowed would overwrite the next or run past the image).
    std::vector<uint8_t> TemplateImage() const;
    // Sets templateCrcs to the CRCs of the image's first `count` blocks.
    void ComputeTemplateCrcs(size_t count);
};
