/*
 * Takes a snapshot of a clock item's properties into plain settings that the painter can use
 * without the item. Strings and fonts are copied by value, and null ones become empty. Values are
 * taken over as they are, without range checks; ClockPainter tests the clock type, dial shape and
 * image style itself. Dial and text-clock settings are both filled whatever the clock type is.
 */
#include "Wintrel/ClockSettings.h"

#include "common/property/IDateTimeProperty.h"

namespace wintrel {

namespace {

std::wstring Text(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

// A missing font becomes a zeroed LOGFONTW with an empty face name and height 0, so users of the
// settings need no null check.
LOGFONTW Font(const LOGFONTW* font) { return font ? *font : LOGFONTW{}; }

}  // namespace

ClockSettings ReadClockSettings(const IDateTimeProperty& item)
{
    ClockSettings s;
    s.bkColor = item.GetBkColor();
    s.bkTransparent = item.GetBkTransparent();
    s.imageEnabled = item.GetEnableBkImage();
    s.imagePath = Text(item.GetBkImage());
    s.imageStyle = item.GetImageStyle();
    s.clockType = item.GetShowMode();
    s.timeDifference = item.GetTimeDifference();
    // The direction is a number in the item and a flag here: 0 gives false, other values true.
    s.subtractDifference = item.GetTimeDirection() != 0;

    AnalogSettings& a = s.analog;
    a.shape = item.GetDialShape();
    a.hourColor = item.GetHourScaleColor();
    a.hourWidth = item.GetHourScaleWidth();
    a.hourHeight = item.GetHourScaleHeight();
    a.hourStyle = item.GetHourScaleStyle();
    a.hourFont = Font(item.GetHourScaleFont());
    a.minuteColor = item.GetMinuteScaleColor();
    a.minuteWidth = item.GetMinuteScaleWidth();
    a.minuteHeight = item.GetMinuteScaleHeight();
    a.minuteStyle = item.GetMinuteScaleStyle();
    a.hourHandColor = item.GetHourHandColor();
    a.minuteHandColor = item.GetMinuteHandColor();
    a.secondHandColor = item.GetSecondHandColor();
    a.label = Text(item.GetClockLabel());
    a.labelFont = Font(item.GetLabelFont());
    a.labelColor = item.GetLabelColor();
    a.showSolarDate = item.GetShowSolarDate();
    a.showLunarDate = item.GetShowLunarDate();
    // The dial has its own weekday switch, apart from the text clock's GetShowWeekday below;
    // mixing them up would tie the two forms together.
    a.showWeek = item.GetShowWeek();
    a.dateFont = Font(item.GetDateFont());
    a.dateColor = item.GetDateColor();
    a.weekFont = Font(item.GetWeekFont());
    a.weekColor = item.GetWeekColor();

    TextFormSettings& t = s.text;
    t.label = Text(item.GetFormatText());
    t.showYear = item.GetShowYear();
    t.showMonth = item.GetShowMonth();
    t.showDay = item.GetShowDay();
    t.showLunarYear = item.GetShowLunarYear();
    t.showLunarMonth = item.GetShowLunarMonth();
    t.showLunarDay = item.GetShowLunarDay();
    t.showWeek = item.GetShowWeekday();
    t.showHour = item.GetShowHour();
    t.showMinute = item.GetShowMinute();
    t.showSecond = item.GetShowSecond();
    t.showHalfDay = item.GetShowHalfDay();
    t.hourStyle = item.GetHourStyle();
    t.yearStyle = item.GetYearStyle();
    // Kept as a number; the painter only distinguishes zero from non-zero when it lays out the
    // pieces.
    t.rowStyle = item.GetRowStyle();
    t.font = Font(item.GetFormatFont());
    t.color = item.GetFormatColor();
    return s;
}

}  // namespace wintrel
