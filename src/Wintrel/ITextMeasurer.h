#pragma once
// Measures a text in a clock font. The painter measures through this so that the
// layout arithmetic can be tested with fixed sizes.

#include "Wintrel/ClockStyle.h"

#include <string>

namespace wintrel {

struct TextSize {
    double width = 0;
    double height = 0;
};

class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual TextSize Measure(const std::wstring& text, const ClockFont& font) = 0;
};

}  // namespace wintrel
