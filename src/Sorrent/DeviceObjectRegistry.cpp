#include "Sorrent/DeviceObjectRegistry.h"

CDeviceObjectRegistry& CDeviceObjectRegistry::Instance()
{
    static CDeviceObjectRegistry registry;
    return registry;
}

int CDeviceObjectRegistry::Add(CLPC23XXChipComm* device)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int handle = m_next;
    while (handle <= 0 || m_devices.count(handle) != 0)
        handle = handle <= 0 ? 1 : handle + 1;
    m_next = handle + 1;
    m_devices[handle] = device;
    return handle;
}

void CDeviceObjectRegistry::Remove(int handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_devices.erase(handle);
}

bool CDeviceObjectRegistry::With(int handle, const std::function<void(CLPC23XXChipComm&)>& action)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_devices.find(handle);
    if (found == m_devices.end())
        return false;
    action(*found->second);
    return true;
}
