#pragma once
// Text measuring and the font of a clock text in Qt terms.

#include "Wintrel/ITextMeasurer.h"

#include <QFont>

namespace wintrel {

// The Qt font of a clock font: the family named (Qt substitutes the nearest
// installed one), em size in pixels and the four style flags.
QFont ToQFont(const ClockFont& font);

// Width = advance of the text, height = the font's line height; a font of em size 0
// measures every text as empty.
class QtTextMeasurer final : public ITextMeasurer {
public:
    TextSize Measure(const std::wstring& text, const ClockFont& font) override;
};

}  // namespace wintrel
