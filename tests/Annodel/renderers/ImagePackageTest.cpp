// The image package reader and writer: header and count limits, sizes checked
// against the file, a golden file laid out by hand and a round trip.

#include "common/content/ImagePackage.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Builds package files byte by byte and checks what CParseFile and WritePackage make of them. A
// package is a 12-byte header of three little-endian 32-bit numbers (magic, 65537, count),
// followed for each image by a 32-bit size and that many bytes. Bytes made with Header and PutU32
// go through Write into a temporary file, whose path the reader gets in Open or its constructor.
// After a successful open, MoveFirst and MoveNext pick the image that GetImageStream reads.
void PutU32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(char(v >> (8 * i)));
}

class ImagePackageTest : public ::testing::Test {
protected:
    std::wstring Write(const std::string& bytes)
    {
        const std::string path = m_dir.path().toStdString() + "/p" + std::to_string(m_count++) + ".tmp";
        std::ofstream(path, std::ios::binary) << bytes;
        return std::wstring(path.begin(), path.end());
    }
    static std::string Header(uint32_t count, uint32_t magic = image_package::kMagic)
    {
        std::string out;
        PutU32(out, magic);
        PutU32(out, 65537);
        PutU32(out, count);
        return out;
    }
    QTemporaryDir m_dir;
    int m_count = 0;
};

}  // namespace

TEST_F(ImagePackageTest, GoldenFileLaidOutByHand)
{
    // The length is passed because the text holds zero bytes, which would otherwise end it early.
    // The literal is split before abc because a, b and c are hex digits and would be read as part
    // of the \x00 escape.
    const std::string bytes("GMI\0\x01\x00\x01\x00\x02\x00\x00\x00"
                            "\x03\x00\x00\x00" "abc"
                            "\x01\x00\x00\x00" "z",
                            12 + 4 + 3 + 4 + 1);
    CParseFile package;
    ASSERT_TRUE(package.Open(Write(bytes)));
    ASSERT_EQ(package.GetCount(), 2u);
    EXPECT_EQ(package.Records()[0].offset, 16u);
    EXPECT_EQ(package.Records()[0].size, 3u);
    // The first image ends at 16 + 3 = 19 and the next size field takes 4 bytes, so the second
    // image starts at 23.
    EXPECT_EQ(package.Records()[1].offset, 23u);
    ASSERT_TRUE(package.MoveFirst());
    EXPECT_EQ(package.GetImageStream(), (std::vector<uint8_t>{'a', 'b', 'c'}));
    ASSERT_TRUE(package.MoveNext());
    EXPECT_EQ(package.GetImageStream(), (std::vector<uint8_t>{'z'}));
    EXPECT_FALSE(package.MoveNext());
    EXPECT_FALSE(package.GetImageStream().has_value());
}

TEST_F(ImagePackageTest, WriterMatchesTheLayoutAndRoundTrips)
{
    const std::vector<std::vector<uint8_t>> images = {{1, 2, 3}, {}, {9}};
    const std::wstring path = Write("");
    ASSERT_TRUE(image_package::WritePackage(path, images));
    std::ifstream in(std::string(path.begin(), path.end()), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected = Header(3);
    PutU32(expected, 3);
    expected += std::string("\x01\x02\x03", 3);
    PutU32(expected, 0);
    PutU32(expected, 1);
    expected += "\x09";
    EXPECT_EQ(bytes, expected);
    CParseFile package(path);
    ASSERT_EQ(package.GetCount(), 3u);
    std::vector<std::vector<uint8_t>> read;
    for (bool more = package.MoveFirst(); more; more = package.MoveNext())
        read.push_back(package.GetImageStream().value());
    EXPECT_EQ(read, images);
    EXPECT_FALSE(image_package::WritePackage(path, {}));
}

TEST_F(ImagePackageTest, RejectedFiles)
{
    std::string twelveBytesOneImage = Header(1);
    std::string sizePastEnd = Header(1);
    PutU32(sizePastEnd, 1000);
    sizePastEnd += "short";
    std::string lastSizePastEnd = Header(2);
    PutU32(lastSizePastEnd, 1);
    lastSizePastEnd += "a";
    // The file is 21 bytes long here. Added in 32 bits, 21 + 0xffffffff wraps to 20, which would
    // look as if the image ended inside the file, so the size must be compared without that
    // overflow.
    PutU32(lastSizePastEnd, 0xffffffffu);
    // 50000 is within the count limit, but its size fields alone would need 200000 bytes and this
    // file has 16.
    std::string countAboveFile = Header(50000);
    PutU32(countAboveFile, 0);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The wrong-magic file would otherwise be a valid package of one empty image, so nothing but
    // the magic can be the reason it is refused.
    const Case cases[] = {
        {"empty", ""},
        {"shorter than the header", std::string("GMI\0\x01\x00", 6)},
        {"exactly 12 bytes with one image", twelveBytesOneImage},
        {"wrong magic", Header(1, 0x00494D48u) + std::string(4, '\0')},
        {"count 0", Header(0)},
        {"count 100001", Header(100001)},
        {"image past the end", sizePastEnd},
        {"last size past the end", lastSizePastEnd},
        {"count larger than the file can hold", countAboveFile},
    };
    for (const Case& c : cases) {
        CParseFile package;
        EXPECT_FALSE(package.Open(Write(c.bytes))) << c.what;
        EXPECT_FALSE(package.IsOpen()) << c.what;
        EXPECT_EQ(package.GetCount(), 0u) << c.what;
        EXPECT_FALSE(package.MoveFirst()) << c.what;
    }
}

TEST_F(ImagePackageTest, CountLimitIsInclusive)
{
    std::string bytes = Header(image_package::kMaxImages);
    for (uint32_t i = 0; i < image_package::kMaxImages; ++i)
        PutU32(bytes, 0);
    CParseFile package;
    ASSERT_TRUE(package.Open(Write(bytes)));
    EXPECT_EQ(package.GetCount(), 100000u);
}

TEST_F(ImagePackageTest, ShrunkFileGivesNoStream)
{
    std::string bytes = Header(1);
    PutU32(bytes, 4);
    bytes += "abcd";
    const std::wstring path = Write(bytes);
    CParseFile package(path);
    ASSERT_TRUE(package.MoveFirst());
    // The file shrinks from 20 bytes to 14 after it was opened and its image chosen, so the
    // recorded offset 16 now lies past the end and the read must report no stream.
    std::ofstream(std::string(path.begin(), path.end()), std::ios::binary | std::ios::trunc) << bytes.substr(0, 14);
    EXPECT_FALSE(package.GetImageStream().has_value());
}
