/*
 * Turns typed text and stored values into what the quick-setting pages show, and back, with no
 * state beyond one constant table. Typed numbers are read either strictly, giving nothing for bad
 * text, or leniently, clamped to int. Sums that could leave the int range are made in 64 bits, and
 * negative times count as 0. Values outside a list fall back to a fixed entry.
 */
#include "Ebbrel/QuickRules.h"

#include <array>
#include <climits>
#include <cwctype>

namespace ebbrel {

std::optional<int> ParseUnsigned(const std::wstring& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && std::iswspace(text[begin]))
        ++begin;
    while (end > begin && std::iswspace(text[end - 1]))
        --end;
    if (begin == end)
        return std::nullopt;
    int64_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return std::nullopt;
        value = value * 10 + (text[i] - L'0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > INT_MAX)
            return std::nullopt;
    }
    return static_cast<int>(value);
}

int ParseLeadingInt(const std::wstring& text)
{
    size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + (text[i] - L'0');
        // INT_MAX + 1 is let through because "-2147483648" needs it; the clamps below catch the
        // rest, so "-99999999999" gives INT_MIN.
        if (value > static_cast<int64_t>(INT_MAX) + 1)
            break;
    }
    value = negative ? -value : value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool FitsScreen(const WindowRect& window, WindowEdge edge, int64_t value, int screenWidth, int screenHeight)
{
    if (value < 0)
        return false;
    if (screenWidth <= 0 && screenHeight <= 0)
        return value <= INT_MAX;
    switch (edge) {
    case WindowEdge::Left:
        // Touching the edge is allowed: a window 200 wide on a 1920 screen may start at 1720 but
        // not at 1721.
        return value + window.width <= screenWidth;
    case WindowEdge::Top:
        return value + window.height <= screenHeight;
    case WindowEdge::Width:
        return value + window.left <= screenWidth;
    case WindowEdge::Height:
        return value + window.top <= screenHeight;
    }
    return false;
}

TimeSplit SplitSeconds(int total)
{
    const int t = total < 0 ? 0 : total;
    return TimeSplit{t / 3600, (t - (t / 3600) * 3600) / 60, t % 60};
}

int64_t ReplaceTimePart(int total, int unit, int value)
{
    const int t = total < 0 ? 0 : total;
    int part = 0;
    if (unit == 3600)
        part = t / 3600;
    else if (unit == 60)
        part = (t % 3600) / 60;
    else
        part = t % 60;
    // Total 3725 (1:02:05) with unit 60 and value 75 gives 3725 + (75 - 2) * 60 = 8105, which is
    // 2:15:05. The result can exceed int, so the caller must check it before narrowing.
    return static_cast<int64_t>(t) + (static_cast<int64_t>(value) - part) * unit;
}

DayTime SplitDifference(int totalSeconds)
{
    const int t = totalSeconds < 0 ? 0 : totalSeconds;
    return DayTime{t / 86400, t % 86400};
}

int AspectPosition(int aspect)
{
    switch (aspect) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 2:
    case 3:
    case 4:
        return aspect;
    default:
        return 1;  // a value the list does not know shows as "Default"
    }
}

int AspectValue(int position)
{
    switch (position) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 2:
    case 3:
    case 4:
        return position;
    default:
        // This 1 is a stored value, listed at position 0; the fallback 1 in AspectPosition is a
        // position.
        return 1;
    }
}

namespace {
// The index is the style number and LineStyleOf compares whole texts, so order and spelling both
// matter.
const std::array<std::wstring, 3> kLineStyles{L"__________", L"----------", L".........."};
}

const std::wstring& LineStyleText(int style)
{
    return kLineStyles[style >= 0 && style < 3 ? static_cast<size_t>(style) : 0];
}

int LineStyleOf(const std::wstring& text)
{
    for (size_t i = 0; i < kLineStyles.size(); ++i)
        if (kLineStyles[i] == text)
            return static_cast<int>(i);
    return -1;
}

}  // namespace ebbrel
