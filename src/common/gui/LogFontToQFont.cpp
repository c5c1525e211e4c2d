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
    const int pixels = int(std::abs(int64_t(font->lfHeight)) * 72 / 96);
    if (pixels > 0)
        out.setPixelSize(pixels);
    out.setBold(font->lfWeight == 700);
    out.setItalic(font->lfItalic != 0);
    out.setUnderline(font->lfUnderline != 0);
    out.setStrikeOut(font->lfStrikeOut != 0);
    return out;
}
