#pragma once
// A measurer with fixed sizes: 10 pixels a character across, the font's pixel size
// high; a family named "missing" measures nothing.

#include "common/gui/ITextMeasurer.h"

class FixedMeasurer final : public ITextMeasurer {
public:
    QSizeF Measure(const QString& text, const QFont& font) const override
    {
        if (text.isEmpty() || font.family() == QStringLiteral("missing"))
            return {};
        return {10.0 * static_cast<double>(text.size()), static_cast<double>(font.pixelSize())};
    }
};
