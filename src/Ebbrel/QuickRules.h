#pragma once
// The rules of the quick-setting pages that need no window: reading the numbers the
// user types, keeping a programme window inside its screen, splitting times into
// their units and the list positions of the stored values.

#include <cstdint>
#include <optional>
#include <string>

namespace ebbrel {

// A whole number from 0 to INT32_MAX written with digits only (blanks around it
// allowed); nothing for any other text.
std::optional<int> ParseUnsigned(const std::wstring& text);
// A screen position: an optional sign and the digits that follow it; the rest of the
// text is ignored and a text without digits gives 0 ("12px" is 12, "-100" is -100).
int ParseLeadingInt(const std::wstring& text);

// Which edge of a programme window a number changes.
enum class WindowEdge { Left, Top, Width, Height };
struct WindowRect {
    int left = 0, top = 0, width = 0, height = 0;
};
// Whether `value` for `edge` keeps the window inside a screen of `screenWidth` x
// `screenHeight` pixels; a screen of 0 x 0 is not known and bounds nothing. The
// sums are taken in 64 bits, so no number can wrap round into the screen.
bool FitsScreen(const WindowRect& window, WindowEdge edge, int64_t value, int screenWidth, int screenHeight);

// A playing time as the programme page shows it.
struct TimeSplit {
    int hours = 0, minutes = 0, seconds = 0;
};
TimeSplit SplitSeconds(int total);
// The playing time after the part of `unit` (3600, 60 or 1) of `total` became
// `value`; other parts stay (a minutes value of 60 or more adds to the hours).
int64_t ReplaceTimePart(int total, int unit, int value);

// A clock's time difference as days and the time of day.
struct DayTime {
    int days = 0;
    int seconds = 0;  // 0 to 86399
};
DayTime SplitDifference(int totalSeconds);

// The position in the media page's aspect list of a stored aspect value and back:
// the list is "Full window", "Default", " 4 : 3", "16 : 9", " 5 : 4"; the stored
// values are 1, 0, 2, 3, 4. A stored value outside them shows as "Default"; a position
// outside the list stores "Full window".
int AspectPosition(int aspect);
int AspectValue(int position);

// The three border styles as the line-style list shows them (solid, dashed, dotted).
const std::wstring& LineStyleText(int style);
// -1 for a text that is none of them.
int LineStyleOf(const std::wstring& text);

}  // namespace ebbrel
