#pragma once
// One scheduled play period of a timed programme: optional first and last day,
// optional start time of day, and the weekdays on which it applies.

#include <cstdint>
#include <optional>

struct PlayDate {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    friend bool operator==(const PlayDate&, const PlayDate&) = default;
};

struct PlayClock {
    int16_t hour = 0;
    int16_t minute = 0;
    friend bool operator==(const PlayClock&, const PlayClock&) = default;
};

// Weekday bits.
constexpr int16_t WEEKDAY_MONDAY = 0x01;
constexpr int16_t WEEKDAY_TUESDAY = 0x02;
constexpr int16_t WEEKDAY_WEDNESDAY = 0x04;
constexpr int16_t WEEKDAY_THURSDAY = 0x08;
constexpr int16_t WEEKDAY_FRIDAY = 0x10;
constexpr int16_t WEEKDAY_SATURDAY = 0x20;
constexpr int16_t WEEKDAY_SUNDAY = 0x40;

struct tagPlayTimeInfo {
    std::optional<PlayDate> startDate;  // absent: no first day
    std::optional<PlayDate> endDate;    // absent: no last day
    std::optional<PlayClock> time;      // absent: no start time
    int16_t weekdays = 0;

    // Create the part when absent and fill it.
    void SetStartDate(int16_t year, int16_t month, int16_t day) { startDate = PlayDate{year, month, day}; }
    void SetEndDate(int16_t year, int16_t month, int16_t day) { endDate = PlayDate{year, month, day}; }
    void SetTime(int16_t hour, int16_t minute) { time = PlayClock{hour, minute}; }

    friend bool operator==(const tagPlayTimeInfo&, const tagPlayTimeInfo&) = default;
};
