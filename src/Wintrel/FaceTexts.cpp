/*
 * Turns settings and time fields into the strings of a clock face and works out where they go. The
 * analog dial measures and places its label and date lines in one call. A text form takes two: the
 * five strings are built first, then their measured sizes come back in the same order to be spread
 * over the area. No state is kept here between calls.
 */
#include "Wintrel/FaceTexts.h"

#include "common/calendar/LunarCalendar.h"

#include <cwchar>

namespace wintrel {

namespace {

int Trunc(double v) { return static_cast<int>(v); }

std::wstring Number(int value) { return std::to_wstring(value); }

}  // namespace

std::vector<PlacedText> LayoutDialTexts(const AnalogSettings& s, int width, int height, const DialLines& lines,
                                        const ITextMeasurer& measurer, int logPixelsY)
{
    std::vector<PlacedText> out;
    const int cx = width / 2, cy = height / 2;
    const int hh = s.hourHeight;
    const bool framed = s.shape == kSquare || s.shape == kRectangle;

    if (!s.label.empty()) {
        PlacedText label{s.label, MakeClockFont(s.labelFont, logPixelsY), ToOpaqueArgb(s.labelColor)};
        const TextSize size = MeasureClockText(measurer, label.text, label.font);
        label.x = cx - size.width * 0.5;
        // An ellipse centres the label between hh and the dial centre, other shapes between the
        // top edge and cy - hh. With cy 100, hh 60 and a text 20 high, y is 70 on an ellipse and
        // 10 elsewhere.
        label.y = (s.shape == kEllipse) ? (cy + hh - size.height) * 0.5 : (cy - hh - size.height) * 0.5;
        out.push_back(label);
    }

    struct Line {
        PlacedText text;
        TextSize size;
        bool lunar = false;
    };
    // The show flags alone decide which lines enter the block, so an enabled line with empty text
    // still counts in the choice of case below.
    std::vector<Line> block;
    const ClockFont dateFont = MakeClockFont(s.dateFont, logPixelsY);
    const ClockFont weekFont = MakeClockFont(s.weekFont, logPixelsY);
    auto add = [&](const std::wstring& text, const ClockFont& font, int color, bool lunar) {
        Line line{{text, font, ToOpaqueArgb(color)}, MeasureClockText(measurer, text, font), lunar};
        line.text.x = cx - line.size.width * 0.5;
        block.push_back(line);
    };
    if (s.showSolarDate)
        add(lines.solar, dateFont, s.dateColor, false);
    if (s.showLunarDate)
        add(lines.lunar, dateFont, s.dateColor, true);
    if (s.showWeek)
        add(lines.week, weekFont, s.weekColor, false);

    const int mid = cy + (cy - hh) / 2;
    if (block.size() == 1) {
        block[0].text.y = mid - block[0].size.height * 0.5;
    } else if (block.size() == 2) {
        const double h1 = block[0].size.height, h2 = block[1].size.height;
        block[0].text.y = mid - (h1 + h2) * 0.5;
        block[1].text.y = block[0].text.y + h1;
    } else if (block.size() == 3) {
        // Three entries are solar, lunar and week in that order. With mid 150 and heights 10, 30
        // and 20 the framed tops are 125, 135 and 165, the others 120, 130 and 160.
        const double h1 = block[0].size.height, h2 = block[1].size.height, h3 = block[2].size.height;
        if (framed) {
            // Square and rectangle dials centre the lunar line and hang the others on it.
            block[1].text.y = mid - h2 * 0.5;
            block[0].text.y = block[1].text.y - h1;
            block[2].text.y = mid + h2 * 0.5;
        } else {
            block[0].text.y = mid - Trunc(h1 + h2 + h3) / 2;
            block[1].text.y = block[0].text.y + h1;
            block[2].text.y = block[0].text.y + h1 + h2;
        }
    }
    for (Line& line : block)
        out.push_back(line.text);
    return out;
}

TextPieces BuildTextPieces(int clockType, const TextFormSettings& s, const TimeFields& time,
                           const std::array<std::wstring, 7>& weekdays)
{
    TextPieces p;
    p[0] = s.label;
    if (time.year == 0)
        return p;  // the time could not be converted: nothing but the label

    // Date piece.
    std::wstring& date = p[1];
    // Style 1 keeps the last two digits with their zero, so 2005 becomes 05.
    const std::wstring year = s.yearStyle == 1
                                  ? std::wstring{static_cast<wchar_t>(L'0' + time.year / 10 % 10),
                                                 static_cast<wchar_t>(L'0' + time.year % 10)}
                                  : Number(time.year);
    // A dash or slash is added only when something already stands before it, so a hidden part
    // leaves no stray mark. 6 May 2024 gives 2024-5-6, 6/5/2024 or 2024年5月6日.
    if (clockType == kTextDashed) {
        if (s.showYear)
            date += year;
        if (s.showMonth)
            date += (date.empty() ? L"" : L"-") + Number(time.month);
        if (s.showDay)
            date += (date.empty() ? L"" : L"-") + Number(time.day);
    } else if (clockType == kTextSlashed) {
        if (s.showDay)
            date += Number(time.day);
        if (s.showMonth)
            date += (date.empty() ? L"" : L"/") + Number(time.month);
        if (s.showYear)
            date += (date.empty() ? L"" : L"/") + year;
    } else {
        if (s.showYear)
            date += year + L"年";
        if (s.showMonth)
            date += Number(time.month) + L"月";
        if (s.showDay)
            date += Number(time.day) + L"日";
    }

    // Lunar piece.
    lunar::LunarDate ld;
    // The calendar functions take month, year, day in that order. A year of 0 in ld leaves the
    // lunar piece empty.
    lunar::SolarToLunar(time.month, time.year, time.day, ld);
    if (ld.year != 0) {
        if (s.showLunarYear)
            p[2] += lunar::ZodiacName(ld.year) + L"(" + lunar::StemBranchName(ld.year) + L")年";
        if (s.showLunarMonth)
            p[2] += lunar::LunarMonthName(ld.month);
        if (s.showLunarDay)
            p[2] += lunar::LunarDayName(ld.day);
    }

    if (s.showWeek)
        p[3] = weekdays[lunar::WeekdayOf(time.month, time.year, time.day)];

    // Time piece.
    std::wstring& t = p[4];
    const bool morning = time.hour <= 12;
    if (clockType == kTextChinese && s.showHalfDay)
        t += morning ? L"上午 " : L"下午 ";
    if (s.showHour) {
        int hour = time.hour;
        // Style 0 is the twelve-hour clock: 0 shows as 12, 13 as 01, and 12 stays 12.
        if (s.hourStyle == 0) {
            if (hour > 12)
                hour -= 12;
            else if (hour == 0)
                hour = 12;
        }
        t += (hour <= 9 ? L"0" : L"") + Number(hour);
    }
    if (s.showMinute)
        t += (t.empty() ? L"" : L":") + Number(time.minute);
    if (s.showSecond)
        t += (t.empty() ? L"" : L":") + Number(time.second);
    if (clockType != kTextChinese && s.showHalfDay)
        t += morning ? L" AM" : L" PM";
    return p;
}

std::array<PieceSpot, 5> LayoutTextPieces(const std::array<TextSize, 5>& sizes, int pieces, int width, int height,
                                          bool multiRow)
{
    std::array<PieceSpot, 5> spots{};
    double sum = 0;
    for (const TextSize& size : sizes)
        sum += multiRow ? size.height : size.width;
    const int total = Trunc(sum);
    const int extent = multiRow ? height : width;
    // The argument pieces must be the number of pieces that get drawn: extent 200, total 120 and 3
    // pieces give (200 - 120) / 4 = 20 before, between and after them. Texts that fill or exceed
    // the extent get no gap and may run past the edge.
    const int gap = total < extent ? (extent - total) / (pieces + 1) : 0;
    int along = gap;
    for (size_t i = 0; i < sizes.size(); ++i) {
        // A piece without width takes neither a place nor a gap, and its spot stays undrawn.
        if (!(sizes[i].width > 0))
            continue;
        PieceSpot& spot = spots[i];
        spot.drawn = true;
        if (multiRow) {
            spot.x = width / 2 - sizes[i].width * 0.5;
            spot.y = along;
            // The position is cut to a whole pixel before the gap is added: 20 plus a height of
            // 30.7 counts as 50.
            along = Trunc(along + sizes[i].height) + gap;
        } else {
            spot.x = along;
            spot.y = height / 2 - sizes[i].height * 0.5;
            along = Trunc(along + sizes[i].width) + gap;
        }
    }
    return spots;
}

std::wstring FormatMonthDay(const std::wstring& format, int month, int day)
{
    std::wstring out;
    const int values[2] = {month, day};
    int used = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        // With month 5 and day 6, %d/%d gives 5/6, while %s and %02d are copied unchanged. A third
        // %d is copied too, as both values are used up, and so is a lone percent sign at the end.
        if (format[i] == L'%' && i + 1 < format.size()) {
            const wchar_t next = format[i + 1];
            if (next == L'%') {
                out += L'%';
                ++i;
                continue;
            }
            if ((next == L'd' || next == L'i' || next == L'u') && used < 2) {
                out += Number(values[used++]);
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace wintrel
