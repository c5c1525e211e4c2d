#pragma once
// The colour and font rules every text and shape of the clock faces follows.

#include "platform/WinRecords.h"

#include <cstdint>
#include <string>

namespace wintrel {

// A colour value 0x00BBGGRR drawn as opaque ARGB 0xFFRRGGBB.
uint32_t ToOpaqueArgb(int colorref);

struct ClockFont {
    std::wstring family;
    int emPixels = 0;  // em size in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    friend bool operator==(const ClockFont&, const ClockFont&) = default;
};

// em = trunc(|lfHeight| x 72 / logPixelsY) pixels; bold only at weight 700.
ClockFont MakeClockFont(const LOGFONTW& font, int logPixelsY);

}  // namespace wintrel
