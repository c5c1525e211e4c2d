/*
 * Builds the QFont of a ClockFont and measures texts with that same font through the measurer.
 */
#include "Wintrel/ClockTextMeasure.h"

#include <QString>

namespace wintrel {

QFont ToQFont(const ClockFont& font)
{
    QFont out(QString::fromStdWString(font.family));
    // setPixelSize does not accept 0 or less, hence 1; MeasureClockText returns before it gets
    // here.
    out.setPixelSize(font.emPixels > 0 ? font.emPixels : 1);
    out.setBold(font.bold);
    out.setItalic(font.italic);
    out.setUnderline(font.underline);
    out.setStrikeOut(font.strikeOut);
    return out;
}

TextSize MeasureClockText(const ITextMeasurer& measurer, const std::wstring& text, const ClockFont& font)
{
    if (text.empty() || font.emPixels <= 0)
        return {};
    const QSizeF size = measurer.Measure(QString::fromStdWString(text), ToQFont(font));
    return {size.width(), size.height()};
}

}  // namespace wintrel
