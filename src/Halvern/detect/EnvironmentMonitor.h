#pragma once
// The monitoring card (receiver index 241) read on every detection cycle: its
// temperatures, humidity and ambient light become the environment texts that the
// panel and the environment dialog show, and with automatic brightness on, the
// ambient light picks the brightness of the screen.

#include "Halvern/detect/AutoBrightnessRule.h"
#include "Halvern/link/LinkClock.h"

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class MCBLinkCore;

struct EnvironmentStatus {
    std::wstring displayBrightness;
    std::wstring temperature1;
    std::wstring temperature2;
    std::wstring humidity;
    std::wstring ambientLight;
    bool haveReading = false;

    bool operator==(const EnvironmentStatus&) const = default;
};


class EnvironmentMonitor {
public:
    // The brightness code of a percentage (percent x 1.28).
    static uint8_t BrightnessCode(unsigned percent);
    // "%d%%,%d%%,%d%%" of code / 128 x 100 each, truncated.
    static std::wstring BrightnessText(const std::array<uint8_t, 3>& codes);

    // `unknown` is the text shown without a reading; `applyBrightness` stores and
    // sends an automatic brightness code to both ports and saves it.
    // `clock` paces the rows' delays (null: the steady clock).
    EnvironmentMonitor(MCBLinkCore& core, uint16_t& currentPort, std::wstring unknown,
                       std::function<void(uint8_t)> applyBrightness, ILinkClock* clock = nullptr);

    void SetAutoBrightness(bool enabled, std::vector<AutoBrightnessStep> steps);
    // The detection-cycle step; `codes` are the current three brightness codes.
    void ReadEnvironmentMonitor(bool monitoring, const std::array<uint8_t, 3>& codes);
    EnvironmentStatus GetEnvironmentStatus() const;
    // The brightness code the automatic brightness last gave the screen, while it
    // is switched on; nullopt before its first reading and while it is off.
    std::optional<uint8_t> AutoBrightnessInForce() const;

private:
    MCBLinkCore& m_core;
    uint16_t& m_currentPort;
    std::wstring m_unknown;
    std::function<void(uint8_t)> m_applyBrightness;
    mutable std::mutex m_lock;  // the environment lock: short copies only
    EnvironmentStatus m_status;
    bool m_autoEnabled = false;
    SteadyLinkClock m_steadyClock;
    AutoBrightnessRule m_rule;
    std::optional<uint8_t> m_inForce;
};
