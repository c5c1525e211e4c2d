#include "Wintrel/ClockStyle.h"

#include <cstdlib>

namespace wintrel {

uint32_t ToOpaqueArgb(int colorref)
{
    const auto value = static_cast<uint32_t>(colorref);
    const uint32_t red = value & 0xFF;
    const uint32_t green = (value >> 8) & 0xFF;
    const uint32_t blue = (value >> 16) & 0xFF;
    return 0xFF000000u | red << 16 | green << 8 | blue;
}

ClockFont MakeClockFont(const LOGFONTW& font, int logPixelsY)
{
    ClockFont out;
    out.family = GetFaceName(font);
    if (logPixelsY > 0)
        out.emPixels = static_cast<int>(std::abs(static_cast<double>(font.lfHeight)) * 72.0 / logPixelsY);
    out.bold = font.lfWeight == 700;
    out.italic = font.lfItalic != 0;
    out.underline = font.lfUnderline != 0;
    out.strikeOut = font.lfStrikeOut != 0;
    return out;
}

}  // namespace wintrel
