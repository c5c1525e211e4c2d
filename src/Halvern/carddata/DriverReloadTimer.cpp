#include "Halvern/carddata/DriverReloadTimer.h"

#include <system_error>

void DriverReloadTimer::Start(std::filesystem::path path, std::filesystem::file_time_type loadedTime)
{
    m_path = std::move(path);
    m_loadedTime = loadedTime;
    m_running = true;
}

bool DriverReloadTimer::OnTimer(bool ready)
{
    if (!m_running || !ready || m_path.empty())
        return false;
    std::error_code error;
    const std::filesystem::file_time_type now = std::filesystem::last_write_time(m_path, error);
    // A file that is gone or cannot be read now is left alone: it may be in the
    // middle of being replaced, the next tick looks again.
    if (error || now == m_loadedTime)
        return false;
    m_running = false;
    if (m_reload)
        m_reload(m_path);
    return true;
}
