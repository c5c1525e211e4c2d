/*
 * Builds a box's memory image in two steps: FromPicture or FromValue fills the data entries, then
 * SealCheckWord adds the check word. A change to the data after sealing makes the check word
 * stale, so sealing comes last.
 */
#include "Halvern/carddata/BoxMemoryImage.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"

#include <algorithm>

size_t BoxMemoryImage::RowWidth(uint16_t selector)
{
    switch (selector) {
    case 8: return 256;
    case 16: return 512;
    case 32: return 1024;
    case 64: return 2048;
    default: return 128;
    }
}

std::vector<uint8_t> BoxMemoryImage::FromPicture(const DecodedPicture& picture, uint16_t selector)
{
    std::vector<uint8_t> image(kEntries * 4, 0);
    const size_t rowWidth = RowWidth(selector);
    // A negative width counts as 0; columns beyond the row width are dropped and do not run into
    // the next row.
    const size_t columns = std::min(static_cast<size_t>(std::max(picture.width, 0)), rowWidth);
    for (size_t y = 0; y < static_cast<size_t>(std::max(picture.height, 0)); ++y) {
        const size_t rowStart = y * rowWidth;
        if (rowStart >= kDataEntries)
            break;
        // With a row width of 2048, row 63 starts at entry 129,024 and keeps 1792 columns.
        const size_t rowColumns = std::min(columns, kDataEntries - rowStart);
        size_t at = rowStart;
        for (size_t x = 0; x < rowColumns; ++x) {
            const DecodedPicture::Pixel& pixel = picture.pixels[y * static_cast<size_t>(picture.width) + x];
            if (!pixel.valid)
                continue;  // an unreadable pixel writes nothing and takes no place
            uint8_t* entry = &image[at * 4];
            entry[0] = 0;
            entry[1] = pixel.blue;
            entry[2] = pixel.green;
            entry[3] = pixel.red;
            // Moves on only for a valid pixel: if pixel 1 is unreadable, pixel 2 lands in entry 1
            // of the row. The next row still begins at its own start.
            ++at;
        }
    }
    return image;
}

std::vector<uint8_t> BoxMemoryImage::FromValue(uint32_t value)
{
    std::vector<uint8_t> image(kEntries * 4, 0);
    for (size_t i = 0; i < kDataEntries; ++i)
        halvern::PutBe32(&image[i * 4], value);
    return image;
}

uint16_t BoxMemoryImage::SealCheckWord(std::vector<uint8_t>& image)
{
    image.resize(kEntries * 4, 0);
    std::vector<uint8_t> words(kCheckedBlocks * 2);
    for (size_t block = 0; block < kCheckedBlocks; ++block)
        halvern::PutBe16(&words[block * 2], Crc16Ccitt(&image[block * kBlockBytes], kBlockBytes));
    const uint16_t check = Crc16Ccitt(words.data(), words.size());
    // This entry lies right behind the 511 x 1024 checked bytes, so storing the word leaves the
    // block sums unchanged and an image can be sealed again.
    uint8_t* entry = &image[kDataEntries * 4];
    halvern::PutBe16(entry, check);
    entry[2] = 0;
    entry[3] = 0;
    return check;
}
