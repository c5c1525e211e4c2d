/*
 * Turns the measured box size and two draggable points into card data words, and checks picture
 * sizes before they are used. The box size comes from BoxSdramData and acts as the key: a stored
 * size that differs makes the points stale. FollowBoxSize updates the record itself, while
 * WriteSocketFields only corrects a copy, so the card data are right even if the record was not
 * updated first. PictureSize supplies the numbers that the outline check and the scale check
 * judge.
 */
#include "Caltrin/file/BoxPageFields.h"

#include "Caltrin/file/BoxSdramData.h"

#include <algorithm>
#include <cstdlib>

namespace caltrin {
namespace {

void SetBe32(SdramTemplate& sdram, int tag, uint32_t v)
{
    const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                          static_cast<uint8_t>(v)};
    sdram.SetField(tag, 4, b);
}

}  // namespace

void BoxPageFields::DefaultPoints(BoxSocketRecord& socket, int width, int height)
{
    // The division comes first and drops the remainder, so both ends keep the same margin unit:
    // width 100 gives 12 and 84, not 87.
    socket.ax = width / 8;
    socket.ay = height / 2;
    socket.bx = 7 * (width / 8);
    socket.by = height / 2;
}

bool BoxPageFields::FollowBoxSize(BoxSocketRecord& socket, const BoxLayout& layout)
{
    const int w = BoxSdramData::BoxWidth(layout), h = BoxSdramData::BoxHeight(layout);
    // An empty box keeps the old size and points; any real change of size discards points the user
    // has dragged.
    if (w == 0 || h == 0 || (w == socket.pictureWidth && h == socket.pictureHeight))
        return false;
    socket.pictureWidth = w;
    socket.pictureHeight = h;
    DefaultPoints(socket, w, h);
    return true;
}

bool BoxPageFields::WriteSocketFields(const BoxSocketRecord& socket, const BoxLayout& layout, SdramTemplate& sdram)
{
    const uint32_t w = BoxSdramData::BoxWidth(layout), h = BoxSdramData::BoxHeight(layout);
    if (w == 0 || h == 0)
        return false;
    BoxSocketRecord points = socket;
    if (static_cast<int>(w) != socket.pictureWidth || static_cast<int>(h) != socket.pictureHeight)
        DefaultPoints(points, static_cast<int>(w), static_cast<int>(h));
    // The uint16_t cast keeps a negative x from spilling into the y half. A 128 x 64 box with
    // default points gives (4128 << 16) | 16.
    SetBe32(sdram, 2, (static_cast<uint32_t>(points.ay + 4096) << 16) | static_cast<uint16_t>(points.ax));
    SetBe32(sdram, 3, (static_cast<uint32_t>(points.by + 4096) << 16) | static_cast<uint16_t>(points.bx));
    SetBe32(sdram, 6, (h << 16) | w);
    const uint32_t column = BoxSdramData::HasExtraColumn(layout) ? 1 : 0;
    const uint32_t row = BoxSdramData::HasExtraRow(layout) ? 1 : 0;
    // An extra column can cost a whole word: width 128 needs 4 words of 32, but 129 needs 5.
    SetBe32(sdram, 7, ((h + row) << 16) + (w + column + 31) / 32);
    return true;
}

void BoxPageFields::WriteOutlineField(const BoxShapeRecord& outline, int pictureWidth, int pictureHeight,
                                      SdramTemplate& sdram)
{
    const uint32_t w = outline.colourMode ? 256 : static_cast<uint32_t>(std::max(pictureWidth, 0));
    const uint32_t h = outline.colourMode ? 124 : static_cast<uint32_t>(std::max(pictureHeight, 0));
    SetBe32(sdram, 8, (h << 16) | (w & 0xFFFF));
}

bool BoxPageFields::PictureSize(const std::vector<uint8_t>& b, int& width, int& height)
{
    width = height = 0;
    auto le32 = [&b](size_t at) {
        return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24);
    };
    auto be32 = [&b](size_t at) {
        return static_cast<int32_t>(static_cast<uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]);
    };
    // The sizes are the last bytes read, so 26 bytes suffice for BMP and 24 for PNG.
    if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
        width = le32(18);
        // A BMP with its rows stored top-down has a negative height.
        height = std::abs(le32(22));
    } else if (b.size() >= 24 && b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G') {
        width = be32(16);
        height = be32(20);
    }
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535) {
        width = height = 0;
        return false;
    }
    return true;
}

std::wstring BoxPageFields::CheckOutlinePicture(int width, int height)
{
    if (width <= 0 || height <= 0)
        return L"打开文件失败.";
    // The limit itself passes: 256 x 124 is exactly 31744. The product is taken in 64 bits so
    // large sides cannot overflow.
    if (static_cast<long long>(width) * height > kMaxOutlinePixels)
        return L"文件不能超过32k个像素点.";
    return {};
}

bool BoxPageFields::ScaleFits(int width, int height, int scale)
{
    return width > 0 && height > 0 && scale >= 1 && static_cast<long long>(width) * scale <= kCanvas &&
           static_cast<long long>(height) * scale <= kCanvas;
}

void BoxPageFields::MovePoint(BoxSocketRecord& socket, int point, int x, int y)
{
    // The far edge is included. Raising a negative size to 0 keeps the bounds in order, which
    // std::clamp requires.
    x = std::clamp(x, 0, std::max(socket.pictureWidth, 0));
    y = std::clamp(y, 0, std::max(socket.pictureHeight, 0));
    if (point == 0) {
        socket.ax = x;
        socket.ay = y;
    } else if (point == 1) {
        socket.bx = x;
        socket.by = y;
    }
}

}  // namespace caltrin
