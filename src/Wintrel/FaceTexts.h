#pragma once
// Where the label and the date lines of an analog dial go, and the strings of the
// text clock forms with their layout. Pure arithmetic over measured sizes.

#include "Wintrel/ClockSettings.h"
#include "Wintrel/ClockStyle.h"
#include "Wintrel/ClockTextMeasure.h"
#include "Wintrel/ClockTime.h"

#include <array>
#include <string>
#include <vector>

namespace wintrel {

struct PlacedText {
    std::wstring text;
    ClockFont font;
    uint32_t argb = 0;
    double x = 0, y = 0;  // top-left corner
};

// The analog dial's lines: solar date, lunar date and weekday (each empty when not
// shown), centred below the centre, and the label above it.
struct DialLines {
    std::wstring solar, lunar, week;
};
std::vector<PlacedText> LayoutDialTexts(const AnalogSettings& s, int width, int height, const DialLines& lines,
                                        const ITextMeasurer& measurer, int logPixelsY);

// The five pieces of a text clock, in drawing order: label, date, lunar, week, time.
using TextPieces = std::array<std::wstring, 5>;
TextPieces BuildTextPieces(int clockType, const TextFormSettings& s, const TimeFields& time,
                           const std::array<std::wstring, 7>& weekdays);

// Top-left corners of the pieces (a piece whose width is 0 is not drawn).
struct PieceSpot {
    bool drawn = false;
    double x = 0, y = 0;
};
std::array<PieceSpot, 5> LayoutTextPieces(const std::array<TextSize, 5>& sizes, int pieces, int width, int height,
                                          bool multiRow);

// The solar date line: format applied to the month and then the day. Only integer
// conversions are filled in; any other conversion stays as written, so a language
// text cannot make the formatter read what was never passed.
std::wstring FormatMonthDay(const std::wstring& format, int month, int day);

}  // namespace wintrel
