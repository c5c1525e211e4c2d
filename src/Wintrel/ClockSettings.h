#pragma once
// One frame's copy of a clock item's settings: the painter reads the item anew for
// every frame and works on this plain record, which tests fill by hand.

#include "platform/WinRecords.h"

#include <string>

class IDateTimeProperty;

namespace wintrel {

// Clock types, dial shapes and mark styles as the item stores them.
enum ClockType { kAnalog = 0, kCustomFormat = 1, kTextDashed = 2, kTextSlashed = 3, kTextChinese = 4 };
enum DialShape { kCircle = 0, kEllipse = 1, kSquare = 2, kRectangle = 3 };
enum MarkStyle { kMarkCircle = 0, kMarkFillet = 1, kMarkSquare = 2, kMarkNumber = 3 };

struct AnalogSettings {
    int shape = kCircle;
    int hourColor = 0, hourWidth = 8, hourHeight = 8, hourStyle = kMarkCircle;
    LOGFONTW hourFont{};
    int minuteColor = 0, minuteWidth = 2, minuteHeight = 2, minuteStyle = kMarkCircle;
    int hourHandColor = 0, minuteHandColor = 0, secondHandColor = 0;
    std::wstring label;
    LOGFONTW labelFont{};
    int labelColor = 0;
    bool showSolarDate = false, showLunarDate = false, showWeek = false;
    LOGFONTW dateFont{};
    int dateColor = 0;
    LOGFONTW weekFont{};
    int weekColor = 0;
    friend bool operator==(const AnalogSettings&, const AnalogSettings&) = default;
};

struct TextFormSettings {
    std::wstring label;
    bool showYear = false, showMonth = false, showDay = false;
    bool showLunarYear = false, showLunarMonth = false, showLunarDay = false;
    bool showWeek = false;
    bool showHour = false, showMinute = false, showSecond = false, showHalfDay = false;
    int hourStyle = 0;  // 0 12-hour, 1 24-hour
    int yearStyle = 0;  // 0 four digits, 1 two digits
    int rowStyle = 0;   // 0 single row, 1 multi-row
    LOGFONTW font{};
    int color = 0;
    friend bool operator==(const TextFormSettings&, const TextFormSettings&) = default;
};

struct ClockSettings {
    int bkColor = 0;
    bool bkTransparent = false;
    bool imageEnabled = false;
    std::wstring imagePath;
    int imageStyle = 0;  // 0 centre, 1 tile, 2 stretch
    int clockType = kAnalog;
    int timeDifference = 0;   // seconds
    bool subtractDifference = false;
    AnalogSettings analog;
    TextFormSettings text;
    friend bool operator==(const ClockSettings&, const ClockSettings&) = default;
};

ClockSettings ReadClockSettings(const IDateTimeProperty& item);

}  // namespace wintrel
