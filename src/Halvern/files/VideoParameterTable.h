#pragma once
// The video parameter list ("VideoParameter.xml"): per frame mode a list of rows
// {frame, xn, yn, hid}. The sending card's memory data carries the xn, yn and hid
// of the row of the current frame mode and frame rate.

#include <cstdint>
#include <vector>

struct VideoParameterRow {
    int frame = 0;  // frame rate in Hz
    uint16_t xn = 0;
    uint16_t yn = 0;
    uint16_t hid = 0;
};

struct VideoParameterMode {
    uint16_t mode = 0;  // 64 or 32
    std::vector<VideoParameterRow> rows;
};

// The video values in use; the defaults stand when the list has no row.
struct VideoValues {
    static constexpr uint16_t kDefaultXn = 2048;
    static constexpr uint16_t kDefaultYn = 1024;
    static constexpr uint16_t kDefaultHid = 182;

    uint16_t xn = kDefaultXn;
    uint16_t yn = kDefaultYn;
    uint16_t hid = kDefaultHid;

    bool operator==(const VideoValues&) const = default;
};

// The first mode entry equal to frameMode and in it the first row whose frame equals
// frameRateHz; the defaults without such a row (a later entry of the same mode is
// not searched).
VideoValues SettleVideoValues(const std::vector<VideoParameterMode>& list, uint16_t frameMode, int frameRateHz);
