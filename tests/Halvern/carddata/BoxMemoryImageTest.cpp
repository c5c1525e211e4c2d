// The 512 KB box memory image: rows by the row selector, the cut before the check
// word, the value fill and the check word against a bitwise CRC of our own.

#include "Halvern/carddata/BoxMemoryImage.h"

#include <gtest/gtest.h>

namespace {

// CRC-16/XMODEM bit by bit (not the table of the code under test).
uint16_t BitwiseCrc(const uint8_t* data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= static_cast<uint16_t>(data[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) ? (crc << 1) ^ 0x1021 : crc << 1);
    }
    return crc;
}

DecodedPicture Picture(int width, int height)
{
    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[static_cast<size_t>(y) * width + x] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                                                  static_cast<uint8_t>(x + y + 1), true};
    return picture;
}

// The four bytes of entry `i`.
std::array<uint8_t, 4> Entry(const std::vector<uint8_t>& image, size_t i)
{
    return {image[i * 4], image[i * 4 + 1], image[i * 4 + 2], image[i * 4 + 3]};
}

bool Empty(const std::vector<uint8_t>& image, size_t i)
{
    return Entry(image, i) == std::array<uint8_t, 4>{0, 0, 0, 0};
}

}  // namespace

TEST(BoxMemoryImageTest, RowWidthBySelector)
{
    const std::pair<uint16_t, size_t> rows[] = {{4, 128}, {8, 256}, {16, 512}, {32, 1024}, {64, 2048}, {0, 128}, {5, 128}};
    for (const auto& [selector, width] : rows)
        EXPECT_EQ(BoxMemoryImage::RowWidth(selector), width) << selector;
}

TEST(BoxMemoryImageTest, PictureRowsAndPixelBytes)
{
    // 100 x 20 with selector 4: 100 pixels in each of 20 rows of 128 entries.
    const std::vector<uint8_t> image = BoxMemoryImage::FromPicture(Picture(100, 20), 4);
    ASSERT_EQ(image.size(), 512u * 1024u);
    EXPECT_EQ(Entry(image, 0), (std::array<uint8_t, 4>{0, 1, 0, 0})) << "bytes 0, blue, green, red";
    EXPECT_EQ(Entry(image, 5 * 128 + 7), (std::array<uint8_t, 4>{0, 13, 5, 7}));
    EXPECT_EQ(Entry(image, 19 * 128 + 99), (std::array<uint8_t, 4>{0, 119, 19, 99}));
    EXPECT_TRUE(Empty(image, 100)) << "behind the picture's width";
    EXPECT_TRUE(Empty(image, 20 * 128)) << "below the picture";

    // 300 pixels wide with selector 4: the first 128 pixels of each row.
    const std::vector<uint8_t> wide = BoxMemoryImage::FromPicture(Picture(300, 2), 4);
    EXPECT_EQ(Entry(wide, 127), (std::array<uint8_t, 4>{0, 128, 0, 127}));
    EXPECT_EQ(Entry(wide, 128), (std::array<uint8_t, 4>{0, 2, 1, 0})) << "row 1 starts with its own pixel 0";
}

TEST(BoxMemoryImageTest, UnreadablePixelTakesNoPlace)
{
    DecodedPicture picture = Picture(4, 1);
    picture.pixels[1].valid = false;
    const std::vector<uint8_t> image = BoxMemoryImage::FromPicture(picture, 4);
    EXPECT_EQ(Entry(image, 1), (std::array<uint8_t, 4>{0, 3, 0, 2})) << "pixel 2 moves up";
    EXPECT_TRUE(Empty(image, 3));
}

TEST(BoxMemoryImageTest, LastRowStopsBeforeTheCheckWord)
{
    // Rows of 2048 entries and a picture of 300 rows: rows 0 to 63 are stored; row 63
    // is cut at entry 130,816, where the check word goes.
    std::vector<uint8_t> image = BoxMemoryImage::FromPicture(Picture(2048, 300), 64);
    EXPECT_FALSE(Empty(image, 63 * 2048 + 1791));
    EXPECT_EQ(Entry(image, 130815), (std::array<uint8_t, 4>{0, static_cast<uint8_t>(1791 + 63 + 1), 63, 0xFF}));
    for (size_t i = 130816; i < BoxMemoryImage::kEntries; ++i)
        ASSERT_TRUE(Empty(image, i)) << "entry " << i;
    const uint16_t check = BoxMemoryImage::SealCheckWord(image);
    EXPECT_EQ(Entry(image, 130816), (std::array<uint8_t, 4>{static_cast<uint8_t>(check >> 8), static_cast<uint8_t>(check), 0, 0}));
    for (size_t i = 130817; i < BoxMemoryImage::kEntries; ++i)
        ASSERT_TRUE(Empty(image, i)) << "entry " << i;
}

TEST(BoxMemoryImageTest, ValueFillAndCheckWord)
{
    std::vector<uint8_t> image = BoxMemoryImage::FromValue(0x01020304);
    EXPECT_EQ(Entry(image, 0), (std::array<uint8_t, 4>{1, 2, 3, 4})) << "high byte first";
    EXPECT_EQ(Entry(image, 130815), (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_TRUE(Empty(image, 130816));

    const uint16_t check = BoxMemoryImage::SealCheckWord(image);
    std::vector<uint8_t> words;
    for (size_t block = 0; block < 511; ++block) {
        const uint16_t crc = BitwiseCrc(&image[block * 1024], 1024);
        words.push_back(static_cast<uint8_t>(crc >> 8));
        words.push_back(static_cast<uint8_t>(crc));
    }
    EXPECT_EQ(check, BitwiseCrc(words.data(), words.size()));
    EXPECT_EQ(image[130816 * 4], check >> 8);
    EXPECT_EQ(image[130816 * 4 + 1], check & 0xFF);
    EXPECT_TRUE(Empty(image, 130817));
}
