#include "Halvern/plugin/PanelDeviceList.h"

#include <algorithm>

std::vector<PipeDevicePtr> PanelDeviceList::Snapshot()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_devices;
}

void PanelDeviceList::SetCurrentDevice(const PipeDevicePtr& device)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_current = device;
}

void PanelDeviceList::Add(const PipeDevicePtr& device)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_devices.push_back(device);
}

void PanelDeviceList::Remove(const PipeDevicePtr& device)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_devices.erase(std::remove(m_devices.begin(), m_devices.end(), device), m_devices.end());
    if (m_current == device)
        m_current.reset();
}

PipeDevicePtr PanelDeviceList::CurrentDevice()
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_current && std::find(m_devices.begin(), m_devices.end(), m_current) == m_devices.end())
        m_current.reset();
    return m_current;
}
