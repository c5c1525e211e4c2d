#pragma once
// The geometry and the colours of the colour button's drop-down palette, and what one
// press-move-release over it chooses. No widget here: the palette window paints and
// forwards its mouse to these.
//
//   x: 0         190
//      +---------+   19 columns by 12 rows of 9 by 9 swatches at a 10-pixel pitch,
//      | swatches|   black grid lines at x = 9, 19, ... and y = 9, 19, ...
//   120+---------+
//      | preview |   strip: preview box, "#RRGGBB", the small button of the colour
//   150+---------+   dialog

#include "platform/Types.h"

#include <optional>
#include <string>

namespace dunmoray {

struct ColorPalette {
    static constexpr int kColumns = 19;
    static constexpr int kRows = 12;
    static constexpr int kPitch = 10;
    static constexpr int kSwatch = 9;
    static constexpr int kWidth = 191;
    static constexpr int kHeight = 150;
    static constexpr int kSwatchAreaHeight = 120;
    static constexpr int kSmallButtonX = 167;
    static constexpr int kSmallButtonY = 126;
    static constexpr int kSmallButtonSize = 16;

    // The colour of swatch `index` (column + 19 * row); black outside 0..227.
    static COLORREF SwatchColor(int index);
    // The swatch under a point of the palette's client area; -1 on a grid line or
    // outside the swatches.
    static int HitIndex(int x, int y);
    // Where the palette opens for a button whose screen rectangle is `button`, kept
    // inside a screen of the given size.
    static POINT Placement(const RECT& button, int screenWidth, int screenHeight);
    // "#" and six upper-case hexadecimal digits: red, green, blue.
    static std::wstring HexText(COLORREF color);
};

// One opening of the palette: the colour it opened with, the current colour and the
// swatch under the mouse.
class ColorPaletteSession {
public:
    enum class Area { Swatches, Strip, SmallButton, Outside };

    explicit ColorPaletteSession(COLORREF opening) : m_opening(opening), m_current(opening) {}

    static Area AreaOf(POINT local);

    void Press(POINT screen);
    // A move to `screen` (`local` in the palette's client coordinates); `pixel` is the
    // colour of the screen pixel there, which the eyedropper takes outside the
    // palette. Answers whether the hot swatch changed.
    bool Move(POINT screen, POINT local, COLORREF pixel);
    // The colour the release hands to the button, if any.
    std::optional<COLORREF> Release(POINT screen) const;

    COLORREF Current() const { return m_current; }
    COLORREF Opening() const { return m_opening; }
    int HotIndex() const { return m_hot; }
    bool Moved() const { return m_moved; }

private:
    COLORREF m_opening;
    COLORREF m_current;
    POINT m_press {};
    bool m_moved = false;
    int m_hot = -1;
};

}  // namespace dunmoray
