#pragma once
// A measurer with fixed sizes: 10 pixels a character across, the font's em size
// high; a family named "missing" measures nothing.

#include "Wintrel/ITextMeasurer.h"

class FixedMeasurer final : public wintrel::ITextMeasurer {
public:
    wintrel::TextSize Measure(const std::wstring& text, const wintrel::ClockFont& font) override
    {
        if (text.empty() || font.family == L"missing")
            return {};
        return {10.0 * static_cast<double>(text.size()), static_cast<double>(font.emPixels)};
    }
};
