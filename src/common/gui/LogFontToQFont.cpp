/*
 * Converts font records to Qt fonts and back, scaling heights by 72/96 one way and 96/72 the
 * other; the first division truncates, so the way back is not exact.
 */
#include "common/gui/LogFontToQFont.h"

#include <cstdint>
#include <cstdlib>

QFont LogFontToQFont(const LOGFONTW* font)
{
    QFont out;
    if (!font)
        return out;
    size_t length = 0;
    while (length < 32 && font->lfFaceName[length])
        ++length;
    if (length)
        out.setFamily(QString::fromUtf16(font->lfFaceName, qsizetype(length)));
    // Height -17 gives 12 pixels (12.75 cut); widening first keeps the absolute value defined for
    // the most negative height.
    const int pixels = int(std::abs(int64_t(font->lfHeight)) * 72 / 96);
    if (pixels > 0)
        out.setPixelSize(pixels);
    out.setBold(font->lfWeight == 700);
    out.setItalic(font->lfItalic != 0);
    out.setUnderline(font->lfUnderline != 0);
    out.setStrikeOut(font->lfStrikeOut != 0);
    return out;
}

LOGFONTW QFontToLogFont(const QFont& font, const LOGFONTW& base)
{
    // Going through pixels would turn -17 into -16: 12 x 96 + 36 = 1188, over 72 is 16.
    if (LogFontToQFont(&base) == font)
        return base;  // unchanged: the record keeps its exact height
    LOGFONTW out = base;
    SetFaceName(out, font.family().toStdWString());
    int pixels = font.pixelSize();
    if (pixels <= 0 && font.pointSizeF() > 0)
        pixels = int(font.pointSizeF() * 96 / 72 + 0.5);
    if (pixels > 0)
        out.lfHeight = -int32_t((int64_t(pixels) * 96 + 36) / 72);
    out.lfWeight = font.bold() ? 700 : 400;
    out.lfItalic = font.italic() ? 1 : 0;
    out.lfUnderline = font.underline() ? 1 : 0;
    out.lfStrikeOut = font.strikeOut() ? 1 : 0;
    return out;
}
