/*
 * Computes the palette's swatch colours, hit tests and opening position, and decides which colour
 * a mouse gesture yields, all without a widget. The ColorPalette functions keep no state;
 * SwatchColor and HitIndex share one index, counted along the rows. A ColorPaletteSession is
 * driven in the order Press, Move, Release: Press sets the anchor point, moves keep the hot swatch
 * and the current colour, and Release only reads what they left.
 */
#include "Dunmoray/views/ColorPalette.h"

#include <algorithm>
#include <cwchar>

namespace dunmoray {

namespace {

constexpr BYTE kGreyLevels[ColorPalette::kRows] = {255, 232, 209, 186, 163, 140, 117, 94, 71, 48, 23, 0};

bool SamePoint(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

}  // namespace

COLORREF ColorPalette::SwatchColor(int index)
{
    if (index < 0 || index >= kColumns * kRows)
        return RGB(0, 0, 0);
    const int column = index % kColumns;
    const int row = index / kColumns;
    if (column == 0)
        return RGB(kGreyLevels[row], kGreyLevels[row], kGreyLevels[row]);
    // Two bands of six rows; in each the columns are filled left to right and every
    // column top to bottom, blue stepping fastest, then green, then red.
    const int band = row / 6;
    // A band holds 18 columns of 6 colours, 108 in all, so k runs from 0 to 215 and its base-6
    // digits are red, green and blue in steps of 51. Index 135 is column 2, row 7: k = 108 + 6 + 1
    // = 115, which gives RGB(153, 51, 51).
    const int k = band * 108 + (column - 1) * 6 + row % 6;
    return RGB(static_cast<BYTE>(k / 36 * 51), static_cast<BYTE>(k / 6 % 6 * 51), static_cast<BYTE>(k % 6 * 51));
}

int ColorPalette::HitIndex(int x, int y)
{
    if (x < 0 || y < 0 || x >= kColumns * kPitch || y >= kSwatchAreaHeight)
        return -1;
    // The grid lines are the last pixel of every pitch.
    if (x % kPitch == kSwatch || y % kPitch == kSwatch)
        return -1;
    return x / kPitch + kColumns * (y / kPitch);
}

POINT ColorPalette::Placement(const RECT& button, int screenWidth, int screenHeight)
{
    LONG x = button.left;
    LONG y = button.bottom - 1;
    if (x + kWidth > screenWidth)
        x = screenWidth - kWidth;
    x = std::max<LONG>(x, 0);
    // Too low a position moves the palette up over the button: with bottom 1000 and screen height
    // 1080, 999 + 150 is too far, so y becomes 849.
    if (y + kHeight > screenHeight)
        y = button.bottom - (kHeight + 1);
    return POINT {x, y};
}

std::wstring ColorPalette::HexText(COLORREF color)
{
    wchar_t text[8];
    std::swprintf(text, 8, L"#%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

ColorPaletteSession::Area ColorPaletteSession::AreaOf(POINT local)
{
    if (local.x < 0 || local.y < 0 || local.x >= ColorPalette::kWidth || local.y >= ColorPalette::kHeight)
        return Area::Outside;
    if (local.y < ColorPalette::kSwatchAreaHeight)
        return Area::Swatches;
    const bool onButton = local.x >= ColorPalette::kSmallButtonX &&
                          local.x < ColorPalette::kSmallButtonX + ColorPalette::kSmallButtonSize &&
                          local.y >= ColorPalette::kSmallButtonY &&
                          local.y < ColorPalette::kSmallButtonY + ColorPalette::kSmallButtonSize;
    return onButton ? Area::SmallButton : Area::Strip;
}

void ColorPaletteSession::Press(POINT screen)
{
    m_press = screen;
    m_moved = false;
}

bool ColorPaletteSession::Move(POINT screen, POINT local, COLORREF pixel)
{
    // m_moved stays set until the next Press, so returning to the press point does not undo a
    // drag.
    if (!SamePoint(screen, m_press))
        m_moved = true;
    switch (AreaOf(local)) {
    case Area::Swatches: {
        const int hot = ColorPalette::HitIndex(local.x, local.y);
        if (hot == m_hot)
            return false;
        m_hot = hot;
        // Over a grid line the colour stays as it was last set.
        if (hot >= 0)
            m_current = ColorPalette::SwatchColor(hot);
        return true;
    }
    case Area::Strip:
    case Area::SmallButton:
        m_current = m_opening;
        return false;
    case Area::Outside:
        m_current = pixel;
        return false;
    }
    return false;
}

std::optional<COLORREF> ColorPaletteSession::Release(POINT screen) const
{
    // With no move reported, a release away from the press point yields nothing, and one on that
    // point yields the current colour.
    if (m_moved || SamePoint(screen, m_press))
        return m_current;
    return std::nullopt;
}

}  // namespace dunmoray
