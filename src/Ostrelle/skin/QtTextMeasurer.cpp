/*
 * Measures a text as one line: its advance width by the font's full height, whatever letters it
 * has.
 */
#include "Ostrelle/skin/ITextMeasurer.h"

#include <QFontMetricsF>

#include <algorithm>

namespace ostrelle {

QFont SkinFont::ToQFont() const
{
    QFont font(family);
    font.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QSizeF CQtTextMeasurer::Measure(const QString& text, const SkinFont& font) const
{
    // Without this, an empty text would still get the font's height.
    if (text.isEmpty())
        return {0, 0};
    const QFontMetricsF metrics(font.ToQFont());
    return {metrics.horizontalAdvance(text), metrics.height()};
}

}  // namespace ostrelle
