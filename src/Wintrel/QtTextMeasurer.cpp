/*
 * Converts a clock font to a Qt font and measures text with it, so sizes match text drawn with the
 * same conversion.
 */
#include "Wintrel/QtTextMeasurer.h"

#include <QFontMetricsF>
#include <QString>

namespace wintrel {

QFont ToQFont(const ClockFont& font)
{
    QFont out(QString::fromStdWString(font.family));
    // Qt accepts only pixel sizes above 0, so smaller ones become 1.
    out.setPixelSize(font.emPixels > 0 ? font.emPixels : 1);
    out.setBold(font.bold);
    out.setItalic(font.italic);
    out.setUnderline(font.underline);
    out.setStrikeOut(font.strikeOut);
    return out;
}

TextSize QtTextMeasurer::Measure(const std::wstring& text, const ClockFont& font)
{
    if (text.empty() || font.emPixels <= 0)
        return {};
    const QFontMetricsF metrics(ToQFont(font));
    return {metrics.horizontalAdvance(QString::fromStdWString(text)), metrics.height()};
}

}  // namespace wintrel
