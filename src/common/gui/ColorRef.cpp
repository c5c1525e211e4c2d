/*
 * Swaps the red and blue bytes between the two layouts: COLORREF 0x000000FF becomes QRgb
 * 0xFFFF0000, an opaque red, and back.
 */
#include "common/gui/ColorRef.h"

QRgb ColorRefToQRgb(COLORREF colour)
{
    return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

QColor ColorRefToQColor(COLORREF colour)
{
    return QColor::fromRgb(ColorRefToQRgb(colour));
}

COLORREF QColorToColorRef(const QColor& colour)
{
    return RGB(static_cast<BYTE>(colour.red()), static_cast<BYTE>(colour.green()), static_cast<BYTE>(colour.blue()));
}
