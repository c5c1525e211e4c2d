#pragma once
// The settings of the link to the sending cards, in one record with their
// defaults and ranges. They come from files a user can edit, and a bad value must
// never reach a transfer: a time-out of -1 would wait without limit while the
// device lock is held. Reading validates every value and traces what it changed.
//
//   section / key              field                         default  range
//   "usb_conn_timeout"/"enable" usbTimeout.overrideEnabled   off      exactly "true" turns it on
//   "usb_conn_timeout"/"val"    usbTimeout.overrideMs        2000     100 - 60000 ms
//   "rqx_time_out"/"val"        answer.timeoutMs             20       1 - 10000 ms
//   "rqx_sleep_time"/"val"      answer.pollIntervalMs        2        1 - 1000 ms
//
// A value that is not a whole decimal number is refused (the default stays); a
// number outside its range is clamped to the nearer end.

#include <string>

// The USB time-out that replaces every caller's, when enabled.
struct UsbTimeoutOverride {
    bool overrideEnabled = false;
    int overrideMs = 2000;
};

// How the collection of the receiving cards' answer is polled.
struct AnswerTiming {
    int timeoutMs = 20;
    int pollIntervalMs = 2;
};

struct LinkSettings {
    UsbTimeoutOverride usbTimeout;
    AnswerTiming answer;
};

struct SettingRange {
    int defaultValue;
    int minimum;
    int maximum;
};

constexpr SettingRange kUsbTimeoutRange{2000, 100, 60000};
constexpr SettingRange kAnswerTimeoutRange{20, 1, 10000};
constexpr SettingRange kAnswerPollIntervalRange{2, 1, 1000};

struct ValidatedSetting {
    enum class Outcome { Accepted, Clamped, Refused };
    int value = 0;
    Outcome outcome = Outcome::Accepted;
};

// The value of a setting's text within its range.
ValidatedSetting ValidateSetting(const std::wstring& text, const SettingRange& range);

// The record from the user settings; missing keys keep their defaults, bad values
// are refused or clamped with one trace line each.
LinkSettings ReadLinkSettings();
