#pragma once
// The system status line of a controller (codes 0-11) as the status bar shows it.
// A return to status 0 (inspection) takes effect only on the sixth request in a
// row; the count is shared by every controller of the module.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

class SystemStatus {
public:
    static constexpr int kHoldRequests = 5;

    explicit SystemStatus(std::function<void(const std::wstring&)> show = {}) : m_show(std::move(show)) {}

    // Returns the code.
    int SetSystemStatus(int code);
    int Current() const { return m_status; }
    void SetDriverFile(std::wstring path) { m_driverFile = std::move(path); }

    // The text of a code: the language text of its key (English when the language
    // file has none); 10 with the driver path appended, 11 the path alone, an
    // unknown code empty.
    std::wstring Text(int code) const;
    static void ResetHoldCounterForTest() { s_holdCycles = 0; }

private:
    static std::atomic<uint16_t> s_holdCycles;
    std::function<void(const std::wstring&)> m_show;
    std::wstring m_driverFile;
    std::atomic<int> m_status{0};
};
