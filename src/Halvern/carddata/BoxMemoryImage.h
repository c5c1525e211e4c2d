#pragma once
// The 512 KB memory image of a box design (131,072 32-bit entries) that the
// receiving cards of the box take, and its check word.
//
// Entries 0 to 130,815 hold the picture (pixel bytes 0, blue, green, red) or one
// repeated value, each entry high byte first. The first 511 blocks of 1024 bytes
// each get a CRC-16; the CRC-16 of those 511 check words (high byte first) is the
// image's check word, stored in entry 130,816 as (high, low, 0, 0). The rest is 0.
//
// A picture row starts at entry y x W (W chosen by the design's row selector); a
// row that would reach into entry 130,816 is cut there, so that no pixel lands
// behind the checked area or under the check word.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// A decoded picture: width x height pixels of (red, green, blue), row by row; a
// pixel that could not be read is marked so.
struct DecodedPicture {
    struct Pixel {
        uint8_t red = 0, green = 0, blue = 0;
        bool valid = true;
    };
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
};

// Decodes picture file bytes (BMP, PNG, ...); false when they are no picture.
using PictureDecoder = std::function<bool(const uint8_t* bytes, size_t length, DecodedPicture& picture)>;

class BoxMemoryImage {
public:
    static constexpr size_t kEntries = 131072;
    static constexpr size_t kDataEntries = 130816;  // 0x1FF00
    static constexpr size_t kCheckedBlocks = 511;
    static constexpr size_t kBlockBytes = 1024;

    // Row width in entries by the 16-bit selector of the design block: 4, 8, 16, 32
    // and 64 give 128 to 2048; anything else 128.
    static size_t RowWidth(uint16_t selector);

    // The image bytes (512 KB) from a picture / from one 32-bit value.
    static std::vector<uint8_t> FromPicture(const DecodedPicture& picture, uint16_t selector);
    static std::vector<uint8_t> FromValue(uint32_t value);
    // Computes the check word of the first 511 blocks, stores it in entry 130,816
    // and returns it.
    static uint16_t SealCheckWord(std::vector<uint8_t>& image);
};
