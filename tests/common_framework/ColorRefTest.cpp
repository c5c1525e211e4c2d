#include "common/gui/ColorRef.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct ColourCase {
    COLORREF colorRef;
    QRgb rgb;
};

// Red lies in the low byte of a COLORREF and in the third byte of a QRgb; the byte
// above blue is no colour and never reaches the alpha.
constexpr ColourCase kCases[] = {
    {0x00000000u, 0xFF000000u}, {0x000000FFu, 0xFFFF0000u}, {0x0000FF00u, 0xFF00FF00u},
    {0x00FF0000u, 0xFF0000FFu}, {0x00123456u, 0xFF563412u}, {0xAB00D7FFu, 0xFFFFD700u},
    {0xFFFFFFFFu, 0xFFFFFFFFu},
};

}  // namespace

TEST(ColorRef, ChannelsChangePlacesAndTheColourIsOpaque)
{
    for (const ColourCase& c : kCases) {
        EXPECT_EQ(ColorRefToQRgb(c.colorRef), c.rgb) << std::hex << c.colorRef;
        const QColor colour = ColorRefToQColor(c.colorRef);
        EXPECT_EQ(colour.rgba(), c.rgb) << std::hex << c.colorRef;
        EXPECT_EQ(colour.alpha(), 255);
    }
}

TEST(ColorRef, QColorComesBackWithoutItsAlpha)
{
    for (const ColourCase& c : kCases)
        EXPECT_EQ(QColorToColorRef(ColorRefToQColor(c.colorRef)), c.colorRef & 0x00FFFFFFu) << std::hex << c.colorRef;
    EXPECT_EQ(QColorToColorRef(QColor(0x12, 0x34, 0x56, 0x78)), 0x00563412u);
}
