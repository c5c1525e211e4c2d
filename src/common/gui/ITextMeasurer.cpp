/*
 * Takes advance and line height from QFontMetricsF, except that an empty text gets no height
 * either.
 */
#include "common/gui/ITextMeasurer.h"

#include <QFontMetricsF>

QSizeF QtTextMeasurer::Measure(const QString& text, const QFont& font) const
{
    if (text.isEmpty())
        return {0, 0};
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}
