// Device ids decoded from serial blocks laid out by hand, and the check values.

#include "Sorrent/SerialBlockDecoder.h"
#include "platform/Checksums.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// One block and what decoding it must give. The id is compared only where valid is true, so the
// rejected rows leave it empty.
struct SerialCase {
    const char* name;
    uint8_t block[16];
    bool valid;
    DeviceIdBytes id;
};

// Blocks built by hand from the firmware tables (the row is named per case).
const SerialCase kSerialCases[] = {
    {"row 0",
     {0x00, 0x00, 0x85, 0xCF, 0x93, 0xED, 0x0F, 0x42, 0xF1, 0xE2, 0xC2, 0x67, 0xD3, 0x91, 0xF5, 0xDB},
     true,
     {0x3C, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0x11}},
    {"row 5, extreme bytes",
     {0x00, 0x00, 0x41, 0xE7, 0x58, 0x5D, 0xE4, 0xFC, 0x2C, 0xD9, 0x3D, 0xD5, 0x9C, 0x87, 0x79, 0x0B},
     true,
     {0x3C, 0x00, 0x01, 0x02, 0xFE, 0xFF, 0x80, 0xAF}},
    {"row 15, an earlier row holds the first code",
     {0x00, 0x00, 0x5D, 0xA9, 0xD3, 0xBF, 0xF6, 0xFC, 0x9D, 0xE7, 0x35, 0x7D, 0xCF, 0x3E, 0xEA, 0x65},
     true,
     {0x3C, 0xA0, 0x0B, 0xC0, 0x0D, 0xE0, 0x0F, 0x20}},
    {"CRC-8 wrong on every row",
     {0x00, 0x00, 0x85, 0xCF, 0x93, 0xED, 0x0F, 0x42, 0xF1, 0xE2, 0xC2, 0x67, 0xD3, 0x91, 0x42, 0x72},
     false,
     {}},
    {"all zero", {}, false, {}},
};

}  // namespace

TEST(DeviceIdTest, DecodesGoldenSerialBlocks)
{
    for (const SerialCase& c : kSerialCases) {
        const std::optional<DeviceIdBytes> id = DecodeSerialBlock(c.block);
        // Stops the test on a mismatch, because the next step dereferences the optional, which
        // must not be empty there.
        ASSERT_EQ(id.has_value(), c.valid) << c.name;
        if (c.valid) {
            EXPECT_EQ(*id, c.id) << c.name;
        }
    }
}

TEST(DeviceIdTest, CheckValuesOfTheNineDigits)
{
    // The length 9 passed below keeps the literal's closing null out of the sums.
    const auto* digits = reinterpret_cast<const uint8_t*>("123456789");
    EXPECT_EQ(platform::Crc16Xmodem(digits, 9), 0x31C3);
    // The low 16 bits, 0x31C3, equal the plain CRC above. The upper half is compared too, so a
    // result cut to 16 bits would fail here.
    EXPECT_EQ(platform::Crc16XmodemWide(digits, 9), 0x869031C3u);
    EXPECT_EQ(platform::Crc8Maxim(digits, 9), 0xA1);
}
