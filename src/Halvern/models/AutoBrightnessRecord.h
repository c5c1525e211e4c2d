#pragma once
// A controller's automatic brightness record (the switch and its rows of ambient
// light ranges), under a lock of its own: the environment view's worker reads it
// while the window's thread changes it. Each change is handed, under the same lock,
// to whoever applies it to the cards.

#include "Halvern/files/DeviceDataFile.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class AutoBrightnessRecord {
public:
    using Apply = std::function<void(uint32_t enable, const std::vector<AutoBrightnessRow>& rows)>;

    explicit AutoBrightnessRecord(Apply apply = {}) : m_apply(std::move(apply)) {}

    void SetEnabled(uint32_t enable);
    void SetRows(std::vector<AutoBrightnessRow> rows);
    // Both at once, as a device data file brings them.
    void Replace(uint32_t enable, std::vector<AutoBrightnessRow> rows);

    uint32_t Enabled() const;
    std::vector<AutoBrightnessRow> Rows() const;
    // Copies the record into a device data file's content.
    void CopyTo(DeviceDataContent& content) const;

private:
    void Applied();

    Apply m_apply;
    mutable std::mutex m_lock;
    uint32_t m_enable = 0;
    std::vector<AutoBrightnessRow> m_rows;
};
