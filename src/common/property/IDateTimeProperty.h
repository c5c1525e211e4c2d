/*
 * Declares the settings of a clock item as pairs of pure virtual getters and setters on top of
 * IProperty; the storage is left to the implementing class. One object carries the settings of
 * both kinds of clock side by side, and the show mode tells which kind is wanted: 0 the analog
 * face, 1 to 4 text. Background and time difference stand outside both groups. Colours, styles and
 * sizes are all plain int, so the compiler does not notice a colour handed to a style setter.
 */
#pragma once
// A clock item (type 11): the date and time as an analog clock face or as text in a
// custom or fixed format, with an optional difference from the local clock.
//
// Names used by the property panel and the quick settings: GetAdjustMode /
// GetDifferenceDirection -> GetTimeDirection; GetClockShape / GetShape ->
// GetDialShape; GetNumberClockLabel -> GetFormatText; the text clock's GetVisible...
// -> GetShow...; GetNumberClockFont / GetNumberClockColor -> GetFormatFont /
// GetFormatColor.

#include "common/property/IProperty.h"
#include "platform/WinRecords.h"

// The order of the declarations fixes the slots of the virtual table. A function added in the
// middle or moved shifts those behind it, and modules built against the old order would then call
// the wrong one, so everything that includes this header has to be rebuilt together.
class IDateTimeProperty : public IProperty {
public:
    virtual int GetBkColor() const = 0;
    virtual void SetBkColor(int color) = 0;
    // The switch is separate from the path, so the image can be turned off without giving up its
    // path.
    virtual bool GetEnableBkImage() const = 0;
    virtual void SetEnableBkImage(bool enable) = 0;
    // The setter comes first in this pair, unlike the other pairs here; swapping the two for
    // tidiness would change their slots.
    virtual void SetBkImage(const wchar_t* path) = 0;
    virtual const wchar_t* GetBkImage() const = 0;
    virtual int GetImageStyle() const = 0;
    virtual void SetImageStyle(int style) = 0;
    virtual bool GetBkTransparent() const = 0;
    virtual void SetBkTransparent(bool transparent) = 0;
    // 0 analog clock, 1 custom format, 2 to 4 the fixed text formats.
    virtual int GetShowMode() const = 0;
    virtual void SetShowMode(int mode) = 0;
    // Seconds added to (direction 0) or taken from (direction 1) the local time.
    virtual int GetTimeDifference() const = 0;
    // The sign lies in the direction, not in the amount: with 3600 seconds at 10:00 local time,
    // direction 0 gives 11:00 and direction 1 gives 09:00.
    virtual void SetTimeDifference(int seconds) = 0;
    virtual int GetTimeDirection() const = 0;
    virtual void SetTimeDirection(int direction) = 0;

    // The analog face.
    virtual const wchar_t* GetClockLabel() const = 0;
    virtual void SetClockLabel(const wchar_t* label) = 0;
    // Fonts and texts are handed out as pointers to const, and there is no call to give them back,
    // so the caller must not free them.
    virtual const LOGFONTW* GetLabelFont() const = 0;
    virtual void SetLabelFont(const LOGFONTW* font) = 0;
    virtual int GetLabelColor() const = 0;
    virtual void SetLabelColor(int color) = 0;
    virtual int GetHourScaleColor() const = 0;
    virtual void SetHourScaleColor(int color) = 0;
    virtual int GetHourScaleWidth() const = 0;
    virtual void SetHourScaleWidth(int width) = 0;
    virtual int GetHourScaleHeight() const = 0;
    virtual void SetHourScaleHeight(int height) = 0;
    virtual int GetHourScaleStyle() const = 0;
    virtual void SetHourScaleStyle(int style) = 0;
    // Only the hour scale has a font; the minute scale has just colour, width, height and style.
    virtual const LOGFONTW* GetHourScaleFont() const = 0;
    virtual void SetHourScaleFont(const LOGFONTW* font) = 0;
    virtual int GetDialShape() const = 0;
    virtual void SetDialShape(int shape) = 0;
    virtual int GetMinuteScaleColor() const = 0;
    virtual void SetMinuteScaleColor(int color) = 0;
    virtual int GetMinuteScaleWidth() const = 0;
    virtual void SetMinuteScaleWidth(int width) = 0;
    virtual int GetMinuteScaleHeight() const = 0;
    virtual void SetMinuteScaleHeight(int height) = 0;
    virtual int GetMinuteScaleStyle() const = 0;
    virtual void SetMinuteScaleStyle(int style) = 0;
    virtual int GetHourHandColor() const = 0;
    virtual void SetHourHandColor(int color) = 0;
    virtual int GetMinuteHandColor() const = 0;
    virtual void SetMinuteHandColor(int color) = 0;
    virtual int GetSecondHandColor() const = 0;
    virtual void SetSecondHandColor(int color) = 0;
    // The solar and the lunar date have a switch each but share one date font and one date colour;
    // the week has its own font and colour.
    virtual bool GetShowSolarDate() const = 0;
    virtual void SetShowSolarDate(bool show) = 0;
    virtual bool GetShowLunarDate() const = 0;
    virtual void SetShowLunarDate(bool show) = 0;
    virtual const LOGFONTW* GetDateFont() const = 0;
    virtual void SetDateFont(const LOGFONTW* font) = 0;
    // A setting of its own, apart from GetShowWeekday, which belongs to the text clock.
    virtual bool GetShowWeek() const = 0;
    virtual void SetShowWeek(bool show) = 0;
    virtual const LOGFONTW* GetWeekFont() const = 0;
    virtual void SetWeekFont(const LOGFONTW* font) = 0;
    virtual int GetWeekColor() const = 0;
    virtual void SetWeekColor(int color) = 0;
    virtual int GetDateColor() const = 0;
    virtual void SetDateColor(int color) = 0;

    // The text clock.
    virtual const wchar_t* GetFormatText() const = 0;
    virtual void SetFormatText(const wchar_t* text) = 0;
    virtual int GetHourStyle() const = 0;
    virtual void SetHourStyle(int style) = 0;
    virtual int GetYearStyle() const = 0;
    virtual void SetYearStyle(int style) = 0;
    virtual int GetRowStyle() const = 0;
    virtual void SetRowStyle(int style) = 0;
    virtual bool GetShowYear() const = 0;
    virtual void SetShowYear(bool show) = 0;
    virtual bool GetShowMonth() const = 0;
    virtual void SetShowMonth(bool show) = 0;
    virtual bool GetShowDay() const = 0;
    virtual void SetShowDay(bool show) = 0;
    // The text clock switches lunar year, month and day one by one, where the analog face has a
    // single switch for the lunar date.
    virtual bool GetShowLunarYear() const = 0;
    virtual void SetShowLunarYear(bool show) = 0;
    virtual bool GetShowLunarMonth() const = 0;
    virtual void SetShowLunarMonth(bool show) = 0;
    virtual bool GetShowLunarDay() const = 0;
    virtual void SetShowLunarDay(bool show) = 0;
    virtual bool GetShowWeekday() const = 0;
    virtual void SetShowWeekday(bool show) = 0;
    virtual bool GetShowHalfDay() const = 0;
    virtual void SetShowHalfDay(bool show) = 0;
    virtual bool GetShowHour() const = 0;
    virtual void SetShowHour(bool show) = 0;
    virtual bool GetShowMinute() const = 0;
    virtual void SetShowMinute(bool show) = 0;
    virtual bool GetShowSecond() const = 0;
    virtual void SetShowSecond(bool show) = 0;
    // One colour and one font serve the text clock as a whole; its parts have switches but no
    // looks of their own.
    virtual int GetFormatColor() const = 0;
    virtual void SetFormatColor(int color) = 0;
    virtual const LOGFONTW* GetFormatFont() const = 0;
    virtual void SetFormatFont(const LOGFONTW* font) = 0;

    // Kept and saved; not interpreted here.
    virtual const wchar_t* GetSpareText() const = 0;
    virtual void SetSpareText(const wchar_t* text) = 0;
};
