#pragma once
// What the connector and outline pages put into the card data, and the rules of
// their pictures: the two cable ends A and B follow the box size, the connector
// picture zooms in whole steps up to 2048 pixels, and an outline picture holds at
// most 31744 pixels.
//
//   field 2  ((A y + 4096) << 16) | A x        field 6  (H << 16) | W
//   field 3  ((B y + 4096) << 16) | B x        field 7  ((H + row) << 16) + ceil((W + column) / 32)
//   field 8  (outline height << 16) | outline width: 256 x 124 in colour mode

#include "Caltrin/model/BoxLayout.h"
#include "Caltrin/file/SdramTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace caltrin {

class BoxPageFields {
public:
    static constexpr int kMaxOutlinePixels = 31744;
    static constexpr int kCanvas = 2048;

    // A = (W / 8, H / 2), B = (7 (W / 8), H / 2).
    static void DefaultPoints(BoxSocketRecord& socket, int width, int height);
    // A change of the box size: the stored size and both points follow it. False
    // (nothing changes) for an empty box or one of the stored size.
    static bool FollowBoxSize(BoxSocketRecord& socket, const BoxLayout& layout);
    // Fields 2, 3, 6 and 7; nothing for an empty box. The points are the defaults
    // of the box size when the stored picture size is another.
    static bool WriteSocketFields(const BoxSocketRecord& socket, const BoxLayout& layout, SdramTemplate& sdram);
    // Field 8; `pictureWidth`/`pictureHeight` are the decoded outline picture's.
    static void WriteOutlineField(const BoxShapeRecord& outline, int pictureWidth, int pictureHeight,
                                  SdramTemplate& sdram);
    // The size a BMP or PNG file announces in its header; false (0 x 0) for other
    // or damaged bytes.
    static bool PictureSize(const std::vector<uint8_t>& bytes, int& width, int& height);
    // "" for an outline picture the card can take, else the message.
    static std::wstring CheckOutlinePicture(int width, int height);
    // Can the connector picture be drawn at `scale`?
    static bool ScaleFits(int width, int height, int scale);
    // A dragged point stays on the picture.
    static void MovePoint(BoxSocketRecord& socket, int point, int x, int y);
};

}  // namespace caltrin
