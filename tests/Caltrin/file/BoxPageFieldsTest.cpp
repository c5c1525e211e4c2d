// The connector and outline pages' share of the card data and the rules of their
// pictures.

#include "SdramBoxes.h"

#include "Caltrin/file/BoxFile.h"
#include "Caltrin/file/BoxPageFields.h"

#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

namespace {

// Copies one 32-bit field as raw bytes, so the expected values show the byte order on the card.
// The four bytes from offset on must lie inside the image.
std::vector<uint8_t> Field(const SdramTemplate& sdram, size_t offset)
{
    return std::vector<uint8_t>(sdram.Image().begin() + static_cast<long>(offset),
                                sdram.Image().begin() + static_cast<long>(offset + 4));
}

// A single module at 0, 0 makes the box exactly as large as the module, so w and h are also the
// box size.
BoxLayout OneModule(uint16_t w, uint16_t h, int16_t border)
{
    BoxLayout layout;
    PlacedModuleRecord m = SdramModule(L"M", w, h, 0, 0);
    m.mode1 = border;
    layout.AddModule(m, {}, 0, 0);
    return layout;
}

}  // namespace

TEST(BoxPageFieldsTest, TheCableEndsFollowTheBoxSizeIntoTheCardData)
{
    const BoxLayout layout = OneModule(64, 32, 0);
    BoxSocketRecord socket;
    // The default ends lie 8 pixels in from the left and right edges at half height: 64 - 8 = 56
    // and 32 / 2 = 16.
    ASSERT_TRUE(BoxPageFields::FollowBoxSize(socket, layout));
    EXPECT_EQ(socket.ax, 8);
    EXPECT_EQ(socket.ay, 16);
    EXPECT_EQ(socket.bx, 56);
    EXPECT_EQ(socket.by, 16);
    EXPECT_FALSE(BoxPageFields::FollowBoxSize(socket, layout)) << "the same size changes nothing";
    EXPECT_FALSE(BoxPageFields::FollowBoxSize(socket, BoxLayout())) << "an empty box changes nothing";

    SdramTemplate sdram;
    ASSERT_TRUE(BoxPageFields::WriteSocketFields(socket, layout, sdram));
    // The second byte is y and the last two are x, high byte first: 0x10 is 16 and 0x0008 is 8.
    // The leading 0x10 is the same in every case here.
    EXPECT_EQ(Field(sdram, 32), (std::vector<uint8_t>{0x10, 0x10, 0x00, 0x08})) << "field 2";
    EXPECT_EQ(Field(sdram, 36), (std::vector<uint8_t>{0x10, 0x10, 0x00, 0x38})) << "field 3";
    EXPECT_EQ(Field(sdram, 68), (std::vector<uint8_t>{0x00, 0x20, 0x00, 0x40})) << "field 6";
    EXPECT_EQ(Field(sdram, 72), (std::vector<uint8_t>{0x00, 0x20, 0x00, 0x02})) << "field 7: 64 wide, 2 columns";

    // A point moved by the user is used while the picture has the box's size; a
    // stored size of another box gives the default points.
    BoxPageFields::MovePoint(socket, 0, 500, -3);
    EXPECT_EQ(socket.ax, 64) << "a drag beyond the right edge stops at the picture width";
    EXPECT_EQ(socket.ay, 0);
    BoxPageFields::WriteSocketFields(socket, layout, sdram);
    EXPECT_EQ(Field(sdram, 32), (std::vector<uint8_t>{0x10, 0x00, 0x00, 0x40}));
    // A stored width of 100 no longer matches the 64-pixel box, so the field returns to 8, 16
    // although the socket still holds the moved point.
    socket.pictureWidth = 100;
    BoxPageFields::WriteSocketFields(socket, layout, sdram);
    EXPECT_EQ(Field(sdram, 32), (std::vector<uint8_t>{0x10, 0x10, 0x00, 0x08}));

    // The columns count blocks of 32 pixels, rounded up after the border is added: 31 + 1 = 32
    // needs one, 64 needs two, 64 + 1 = 65 needs three. Border 3 adds a row instead, 32 + 1 =
    // 0x21, and leaves the columns alone.
    const struct {
        uint16_t w;
        int16_t border;
        uint8_t columns;
        uint8_t rowLow;
    } sevens[] = {{31, 1, 1, 0x20}, {64, 0, 2, 0x20}, {64, 1, 3, 0x20}, {64, 3, 2, 0x21}};
    for (const auto& c : sevens) {
        SdramTemplate t;
        BoxPageFields::WriteSocketFields(socket, OneModule(c.w, 32, c.border), t);
        EXPECT_EQ(Field(t, 72), (std::vector<uint8_t>{0, c.rowLow, 0, c.columns})) << c.w << " border " << c.border;
    }
}

TEST(BoxPageFieldsTest, OutlineSizeAndPictureLimits)
{
    SdramTemplate sdram;
    BoxShapeRecord colour;
    // A colour outline has no picture to measure, so the 0, 0 passed in gives way to a fixed size.
    // The height stands before the width in the field.
    BoxPageFields::WriteOutlineField(colour, 0, 0, sdram);
    EXPECT_EQ(Field(sdram, 76), (std::vector<uint8_t>{0x00, 0x7C, 0x01, 0x00})) << "256 x 124";
    BoxShapeRecord picture;
    picture.colourMode = false;
    BoxPageFields::WriteOutlineField(picture, 248, 128, sdram);
    EXPECT_EQ(Field(sdram, 76), (std::vector<uint8_t>{0x00, 0x80, 0x00, 0xF8}));

    // A 248 x 128 bitmap and a PNG announce their sizes; other bytes have none.
    std::vector<uint8_t> bmp(54, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[18] = 248;
    bmp[22] = 0x80;  // 128 rows
    int w = 0, h = 0;
    ASSERT_TRUE(BoxPageFields::PictureSize(bmp, w, h));
    EXPECT_EQ(w, 248);
    EXPECT_EQ(h, 128);
    // The PNG ends right after its height, so the size has to be found in these 24 bytes. Its
    // numbers are big-endian: 0, 0, 1, 0 is 256.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0, 0, 1, 0, 0, 0, 0, 0x7C};
    ASSERT_TRUE(BoxPageFields::PictureSize(png, w, h));
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 124);
    EXPECT_FALSE(BoxPageFields::PictureSize(std::vector<uint8_t>(30, 7), w, h));
    // A refused picture also clears the width, which still held 256 from the PNG.
    EXPECT_EQ(w, 0);
    EXPECT_EQ(BoxPageFields::CheckOutlinePicture(248, 128), L"");
    // 248 x 128 is 31744 pixels, the same as 256 x 124, and passes. 249 x 128 is 31872 and already
    // refused, so comparing with 32768 would let too much through.
    EXPECT_EQ(BoxPageFields::CheckOutlinePicture(249, 128), L"文件不能超过32k个像素点.");
    // A size of 0 x 0, as left by an unreadable picture, gets the message for a failed opening.
    EXPECT_EQ(BoxPageFields::CheckOutlinePicture(0, 0), L"打开文件失败.");

    EXPECT_TRUE(BoxPageFields::ScaleFits(1024, 600, 2));
    EXPECT_FALSE(BoxPageFields::ScaleFits(1024, 600, 3));
    EXPECT_FALSE(BoxPageFields::ScaleFits(1024, 600, 0));
}

TEST(BoxPageFieldsTest, ASavedBoxCarriesThePagesFields)
{
    BoxDocument doc;
    doc.layout = SdramBox1();  // 64 x 16
    BoxPageFields::FollowBoxSize(doc.socket, doc.layout);
    SdramTemplate sdram;
    // Only the template filled by Build matters here; the file bytes it returns are dropped.
    BoxFile::Build(doc, &sdram);
    EXPECT_EQ(Field(sdram, 32), (std::vector<uint8_t>{0x10, 0x08, 0x00, 0x08}));
    EXPECT_EQ(Field(sdram, 68), (std::vector<uint8_t>{0x00, 0x10, 0x00, 0x40}));
    EXPECT_EQ(Field(sdram, 76), (std::vector<uint8_t>{0x00, 0x7C, 0x01, 0x00}));
    // Offset 40 holds the counts of module names and types, one each, which the page fields
    // written around it must not overwrite.
    EXPECT_EQ(Field(sdram, 40), (std::vector<uint8_t>{0, 0, 0, 1})) << "the module data stays";
}
