/*
 * Keeps the brightness switch and its rows behind one mutex. The setters store the new values and
 * call Applied before they unlock, so the callback sees changes in the order they were made; the
 * readers return copies, which stay valid after the lock is gone.
 */
#include "Halvern/models/AutoBrightnessRecord.h"

// Runs with m_lock held. The mutex is not recursive, so the callback must not call back into this
// record.
void AutoBrightnessRecord::Applied()
{
    if (m_apply)
        m_apply(m_enable, m_rows);
}

void AutoBrightnessRecord::SetEnabled(uint32_t enable)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_enable = enable;
    Applied();
}

void AutoBrightnessRecord::SetRows(std::vector<AutoBrightnessRow> rows)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_rows = std::move(rows);
    Applied();
}

void AutoBrightnessRecord::Replace(uint32_t enable, std::vector<AutoBrightnessRow> rows)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_enable = enable;
    m_rows = std::move(rows);
    Applied();
}

uint32_t AutoBrightnessRecord::Enabled() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_enable;
}

std::vector<AutoBrightnessRow> AutoBrightnessRecord::Rows() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_rows;
}

void AutoBrightnessRecord::CopyTo(DeviceDataContent& content) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    content.autoBrightnessEnable = m_enable;
    content.autoBrightnessRows = m_rows;
}
