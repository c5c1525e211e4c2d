/*
 * Converts a stored colour value and a LOGFONTW into the opaque colour and pixel-sized font the
 * clock faces use.
 */
#include "Wintrel/ClockStyle.h"

#include "common/gui/ColorRef.h"

#include <cstdlib>

namespace wintrel {

uint32_t ToOpaqueArgb(int colorref)
{
    return ColorRefToQRgb(static_cast<COLORREF>(colorref));
}

ClockFont MakeClockFont(const LOGFONTW& font, int logPixelsY)
{
    ClockFont out;
    out.family = GetFaceName(font);
    // A height of -16 at 96 dpi gives 16 x 72 / 96 = 12.
    if (logPixelsY > 0)
        out.emPixels = static_cast<int>(std::abs(static_cast<double>(font.lfHeight)) * 72.0 / logPixelsY);
    out.bold = font.lfWeight == 700;
    out.italic = font.lfItalic != 0;
    out.underline = font.lfUnderline != 0;
    out.strikeOut = font.lfStrikeOut != 0;
    return out;
}

}  // namespace wintrel
