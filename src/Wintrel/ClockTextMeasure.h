#pragma once
// The size of a clock text and the font of a clock text in Qt terms. The layout
// arithmetic works on these sizes; they are measured through an ITextMeasurer so that
// it can be tested with fixed sizes.

#include "Wintrel/ClockStyle.h"
#include "common/gui/ITextMeasurer.h"

#include <QFont>

#include <string>

namespace wintrel {

struct TextSize {
    double width = 0;
    double height = 0;
};

// The Qt font of a clock font: the family named (Qt substitutes the nearest
// installed one), em size in pixels and the four style flags.
QFont ToQFont(const ClockFont& font);

// Width = advance of the text, height = the font's line height; an empty text and
// every text in a font of em size 0 measure as empty.
TextSize MeasureClockText(const ITextMeasurer& measurer, const std::wstring& text, const ClockFont& font);

}  // namespace wintrel
