/*
 * Keeps the settings of one clock item in three groups: those of the item as a whole (background,
 * show mode, time shift), those of the analog dial and those of the text clock. The inline getters
 * and setters each touch one stored value, with no range check and no look at the show mode, so
 * the settings of both clock forms are kept whichever is selected. The interface's eleven separate
 * show switches for the text clock all end in one array indexed by ClockFormatFlag. Strings and
 * fonts are held by value, and their getters hand out pointers into the object itself.
 */
#pragma once
// The clock item. Defaults (260-character buffers) from sections "datetime",
// "analogclock", the four analog font sections, "datetimetimeformat" and
// "datetimetimeformatfont". A font section's "size" (points) becomes the height
// -MulDiv(size, vertical dpi, 72); "bold" sets the weight 700 (400 otherwise); its
// "color" sets the colour of the part the font belongs to, so the hour-scale font's
// colour wins over "hourscalecolor".
//
// Its fonts are stored with their byte count, which must be 92.

#include "Dunmoray/model/PropertyImplBase.h"
#include "common/property/IDateTimeProperty.h"

#include <array>
#include <string>

// Groups what belongs to the dial alone, so that it is copied with the item as one member. The
// initialisers are the starting values; a setting that is absent has to leave them standing, so a
// change here changes what unconfigured clocks look like.
struct ClockAnalogPart {
    std::wstring label;
    LOGFONTW labelFont;
    int labelColor = 0xFFFFFF;
    int hourScaleColor = 0xFFFFFF;
    int hourScaleWidth = 5;
    int hourScaleHeight = 5;
    int hourScaleStyle = 2;
    LOGFONTW hourScaleFont;
    int dialShape = 2;
    int minuteScaleColor = 0xFFFFFF;
    int minuteScaleWidth = 2;
    int minuteScaleHeight = 2;
    int minuteScaleStyle = 2;
    int hourHandColor = 153;
    int minuteHandColor = 204;
    int secondHandColor = 255;
    // The solar and the lunar date have separate switches but share dateFont and dateColor, so
    // neither can be styled without the other. The week text has its own switch, font and colour.
    bool showSolarDate = true;
    bool showLunarDate = false;
    int dateColor = 0xFFFFFF;
    LOGFONTW dateFont;
    bool showWeek = true;
    LOGFONTW weekFont;
    int weekColor = 0xFFFFFF;
};

// The text clock's parts that can be shown, in their stored order.
enum ClockFormatFlag : int {
    // The enumerators index ClockFormatPart::shown directly, starting at 0. Moving or inserting
    // one changes both what a position in the array means and the stored order, so records written
    // earlier would be read into the wrong switches.
    FORMAT_YEAR,
    FORMAT_MONTH,
    FORMAT_DAY,
    FORMAT_LUNAR_YEAR,
    FORMAT_LUNAR_MONTH,
    FORMAT_LUNAR_DAY,
    FORMAT_WEEK,
    FORMAT_HALF_DAY,
    FORMAT_HOUR,
    FORMAT_MINUTE,
    FORMAT_SECOND,
    // Not a part but the number of parts, 11 here, which sizes the array; it has to stay last.
    FORMAT_FLAG_COUNT
};

struct ClockFormatPart {
    std::wstring text;
    int hourStyle = 1;
    int yearStyle = 1;
    int rowStyle = 0;
    // One value per flag in enum order: year, month and day on, the three lunar parts off, then
    // week, half day, hour, minute and second on. A flag added at the end without a value here
    // would start as false, because std::array fills missing initialisers with zero.
    std::array<bool, FORMAT_FLAG_COUNT> shown = {true, true, true, false, false, false, true, true, true, true, true};
    int color = 0xFFFFFF;
    LOGFONTW font;
};

// PROPERTY_DATE_TIME is the code under which the item factory makes this class, and the factory
// relies on that pairing when it casts a stored item back to the class.
class CDateTimePropertyImpl final : public TPropertyImpl<IDateTimeProperty, PROPERTY_DATE_TIME> {
public:
    CDateTimePropertyImpl();
    // The factory's load scope uses this to make items from an already configured one instead of
    // reading the settings again. A memberwise copy is enough for the members declared here
    // because strings, fonts and flags are all values; a member added as an owning raw pointer
    // would break that.
    CDateTimePropertyImpl(const CDateTimePropertyImpl& other) = default;

    // Lets archive failures pass to the caller; false for a font count other than 92.
    bool Serialize(platform::CArchive& archive) override;

    int GetBkColor() const override { return m_bkColor; }
    void SetBkColor(int color) override { m_bkColor = color; }
    bool GetEnableBkImage() const override { return m_bkImageEnabled; }
    void SetEnableBkImage(bool enable) override { m_bkImageEnabled = enable; }
    // A null path keeps the present image, so clearing it takes an empty string. The same holds
    // for the label, format text and spare text setters below.
    void SetBkImage(const wchar_t* path) override { if (path) m_bkImage = path; }
    // The pointer belongs to the string member: it lasts until the next SetBkImage or the end of
    // the item, so a caller that needs the text longer has to copy it.
    const wchar_t* GetBkImage() const override { return m_bkImage.c_str(); }
    int GetImageStyle() const override { return m_imageStyle; }
    void SetImageStyle(int style) override { m_imageStyle = style; }
    bool GetBkTransparent() const override { return m_bkTransparent; }
    void SetBkTransparent(bool transparent) override { m_bkTransparent = transparent; }
    int GetShowMode() const override { return m_showMode; }
    void SetShowMode(int mode) override { m_showMode = mode; }
    int GetTimeDifference() const override { return m_timeDifference; }
    // The amount and the direction of the shift are separate values, and neither setter adjusts
    // the other; a caller that changes the sign of a shift has to set both consistently.
    void SetTimeDifference(int seconds) override { m_timeDifference = seconds; }
    int GetTimeDirection() const override { return m_timeDirection; }
    void SetTimeDirection(int direction) override { m_timeDirection = direction; }

    const wchar_t* GetClockLabel() const override { return m_analog.label.c_str(); }
    void SetClockLabel(const wchar_t* label) override { if (label) m_analog.label = label; }
    // Gives the address of the stored font, not a copy. It stays the same for the item's lifetime,
    // and a later SetLabelFont shows through a pointer fetched earlier.
    const LOGFONTW* GetLabelFont() const override { return &m_analog.labelFont; }
    // Copies the whole record, so the caller's font may go away afterwards; null leaves the font
    // as it was. The other font setters work the same way.
    void SetLabelFont(const LOGFONTW* font) override { if (font) m_analog.labelFont = *font; }
    int GetLabelColor() const override { return m_analog.labelColor; }
    void SetLabelColor(int color) override { m_analog.labelColor = color; }
    int GetHourScaleColor() const override { return m_analog.hourScaleColor; }
    void SetHourScaleColor(int color) override { m_analog.hourScaleColor = color; }
    int GetHourScaleWidth() const override { return m_analog.hourScaleWidth; }
    void SetHourScaleWidth(int width) override { m_analog.hourScaleWidth = width; }
    int GetHourScaleHeight() const override { return m_analog.hourScaleHeight; }
    void SetHourScaleHeight(int height) override { m_analog.hourScaleHeight = height; }
    int GetHourScaleStyle() const override { return m_analog.hourScaleStyle; }
    void SetHourScaleStyle(int style) override { m_analog.hourScaleStyle = style; }
    const LOGFONTW* GetHourScaleFont() const override { return &m_analog.hourScaleFont; }
    void SetHourScaleFont(const LOGFONTW* font) override { if (font) m_analog.hourScaleFont = *font; }
    int GetDialShape() const override { return m_analog.dialShape; }
    void SetDialShape(int shape) override { m_analog.dialShape = shape; }
    int GetMinuteScaleColor() const override { return m_analog.minuteScaleColor; }
    void SetMinuteScaleColor(int color) override { m_analog.minuteScaleColor = color; }
    int GetMinuteScaleWidth() const override { return m_analog.minuteScaleWidth; }
    void SetMinuteScaleWidth(int width) override { m_analog.minuteScaleWidth = width; }
    int GetMinuteScaleHeight() const override { return m_analog.minuteScaleHeight; }
    void SetMinuteScaleHeight(int height) override { m_analog.minuteScaleHeight = height; }
    int GetMinuteScaleStyle() const override { return m_analog.minuteScaleStyle; }
    void SetMinuteScaleStyle(int style) override { m_analog.minuteScaleStyle = style; }
    int GetHourHandColor() const override { return m_analog.hourHandColor; }
    void SetHourHandColor(int color) override { m_analog.hourHandColor = color; }
    int GetMinuteHandColor() const override { return m_analog.minuteHandColor; }
    void SetMinuteHandColor(int color) override { m_analog.minuteHandColor = color; }
    int GetSecondHandColor() const override { return m_analog.secondHandColor; }
    void SetSecondHandColor(int color) override { m_analog.secondHandColor = color; }
    bool GetShowSolarDate() const override { return m_analog.showSolarDate; }
    void SetShowSolarDate(bool show) override { m_analog.showSolarDate = show; }
    bool GetShowLunarDate() const override { return m_analog.showLunarDate; }
    void SetShowLunarDate(bool show) override { m_analog.showLunarDate = show; }
    const LOGFONTW* GetDateFont() const override { return &m_analog.dateFont; }
    void SetDateFont(const LOGFONTW* font) override { if (font) m_analog.dateFont = *font; }
    // This switch is the dial's week text. The text clock's weekday is a different value, reached
    // through GetShowWeekday, and setting one does not change the other.
    bool GetShowWeek() const override { return m_analog.showWeek; }
    void SetShowWeek(bool show) override { m_analog.showWeek = show; }
    const LOGFONTW* GetWeekFont() const override { return &m_analog.weekFont; }
    void SetWeekFont(const LOGFONTW* font) override { if (font) m_analog.weekFont = *font; }
    int GetWeekColor() const override { return m_analog.weekColor; }
    void SetWeekColor(int color) override { m_analog.weekColor = color; }
    int GetDateColor() const override { return m_analog.dateColor; }
    void SetDateColor(int color) override { m_analog.dateColor = color; }

    const wchar_t* GetFormatText() const override { return m_format.text.c_str(); }
    void SetFormatText(const wchar_t* text) override { if (text) m_format.text = text; }
    int GetHourStyle() const override { return m_format.hourStyle; }
    void SetHourStyle(int style) override { m_format.hourStyle = style; }
    int GetYearStyle() const override { return m_format.yearStyle; }
    void SetYearStyle(int style) override { m_format.yearStyle = style; }
    int GetRowStyle() const override { return m_format.rowStyle; }
    void SetRowStyle(int style) override { m_format.rowStyle = style; }
    // From here to SetShowSecond each pair reads and writes one element of the shown array. A new
    // part needs its enumerator, its default and a pair like these.
    bool GetShowYear() const override { return m_format.shown[FORMAT_YEAR]; }
    void SetShowYear(bool show) override { m_format.shown[FORMAT_YEAR] = show; }
    bool GetShowMonth() const override { return m_format.shown[FORMAT_MONTH]; }
    void SetShowMonth(bool show) override { m_format.shown[FORMAT_MONTH] = show; }
    bool GetShowDay() const override { return m_format.shown[FORMAT_DAY]; }
    void SetShowDay(bool show) override { m_format.shown[FORMAT_DAY] = show; }
    // The lunar date is three switches for the text clock, while the dial has a single one in
    // GetShowLunarDate.
    bool GetShowLunarYear() const override { return m_format.shown[FORMAT_LUNAR_YEAR]; }
    void SetShowLunarYear(bool show) override { m_format.shown[FORMAT_LUNAR_YEAR] = show; }
    bool GetShowLunarMonth() const override { return m_format.shown[FORMAT_LUNAR_MONTH]; }
    void SetShowLunarMonth(bool show) override { m_format.shown[FORMAT_LUNAR_MONTH] = show; }
    bool GetShowLunarDay() const override { return m_format.shown[FORMAT_LUNAR_DAY]; }
    void SetShowLunarDay(bool show) override { m_format.shown[FORMAT_LUNAR_DAY] = show; }
    bool GetShowWeekday() const override { return m_format.shown[FORMAT_WEEK]; }
    void SetShowWeekday(bool show) override { m_format.shown[FORMAT_WEEK] = show; }
    bool GetShowHalfDay() const override { return m_format.shown[FORMAT_HALF_DAY]; }
    void SetShowHalfDay(bool show) override { m_format.shown[FORMAT_HALF_DAY] = show; }
    bool GetShowHour() const override { return m_format.shown[FORMAT_HOUR]; }
    void SetShowHour(bool show) override { m_format.shown[FORMAT_HOUR] = show; }
    bool GetShowMinute() const override { return m_format.shown[FORMAT_MINUTE]; }
    void SetShowMinute(bool show) override { m_format.shown[FORMAT_MINUTE] = show; }
    bool GetShowSecond() const override { return m_format.shown[FORMAT_SECOND]; }
    void SetShowSecond(bool show) override { m_format.shown[FORMAT_SECOND] = show; }
    int GetFormatColor() const override { return m_format.color; }
    void SetFormatColor(int color) override { m_format.color = color; }
    const LOGFONTW* GetFormatFont() const override { return &m_format.font; }
    void SetFormatFont(const LOGFONTW* font) override { if (font) m_format.font = *font; }

    const wchar_t* GetSpareText() const override { return m_spareText.c_str(); }
    void SetSpareText(const wchar_t* text) override { if (text) m_spareText = text; }

private:
    // Has to work key by key on top of the member initialisers, since those are the values that
    // remain for keys the settings do not have.
    void ReadDefaults();
    // Static, so it reaches the item only through the font and colour passed in, which lets one
    // routine serve all five font sections. As an example of the height rule, size 12 at 96 dpi
    // gives -MulDiv(12, 96, 72) = -16, and size 10 gives -13, as MulDiv rounds 13.33 to the
    // nearest whole number. The negative sign asks GDI for a character height instead of a cell
    // height.
    static void ReadFontDefaults(const wchar_t* section, LOGFONTW& font, int& color);
    // Store and Load have to name the same fields in the same order, because an archive is a plain
    // sequence of values: one field too many on either side shifts everything read after it.
    void Store(platform::CArchive& ar) const;
    // The 92 bytes expected of a font are five 4-byte numbers, eight single bytes and a face name
    // of 32 two-byte characters: 20 + 8 + 64.
    bool Load(platform::CArchive& ar);

    int m_bkColor = 0;
    bool m_bkImageEnabled = true;
    std::wstring m_bkImage;
    int m_imageStyle = 0;
    bool m_bkTransparent = false;
    // Selects the clock form as a plain number; changing it neither resets nor converts m_analog
    // or m_format.
    int m_showMode = 0;
    int m_timeDifference = 0;
    int m_timeDirection = 0;
    ClockAnalogPart m_analog;
    ClockFormatPart m_format;
    std::wstring m_spareText;
};
