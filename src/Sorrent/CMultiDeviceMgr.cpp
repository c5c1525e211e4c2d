#include "Sorrent/CMultiDeviceMgr.h"

#include "Sorrent/CLPC23XXChipComm.h"
#include "Sorrent/CardProbe.h"
#include "Sorrent/EndpointTable.h"
#include "Sorrent/SorrentIds.h"
#include "common/SupportHelpers.h"

#include <algorithm>
#include <thread>

namespace {

constexpr uint16_t kDeviceNumbers = 16;

bool SameId(const DeviceIdBytes& id, const unsigned char* other)
{
    return std::equal(id.begin(), id.end(), other);
}

}  // namespace

CMultiDeviceMgr::CMultiDeviceMgr(std::shared_ptr<platform::IUsbTransport> transport, const std::wstring& senderConfPath,
                                 Sleeper sleeper)
    : m_transport(std::move(transport)), m_sleeper(std::move(sleeper))
{
    m_types.Load(senderConfPath);
    if (m_transport)
        m_transport->SetHotplugListener(this);
}

CMultiDeviceMgr::~CMultiDeviceMgr()
{
    if (m_transport)
        m_transport->SetHotplugListener(nullptr);
}

void CMultiDeviceMgr::Sleep(std::chrono::milliseconds pause) const
{
    if (m_sleeper)
        m_sleeper(pause);
    else
        std::this_thread::sleep_for(pause);
}

void CMultiDeviceMgr::OnUsbArrival(const std::string&)
{
    // A new card is found by the next Init.
}

void CMultiDeviceMgr::OnUsbRemoval(const std::string& path)
{
    // Runs on the transport's event thread: only noted here, applied by the next Init.
    std::lock_guard<std::mutex> lock(m_removedLock);
    m_removedPaths.insert(path);
}

void CMultiDeviceMgr::Init()
{
    if (m_dispatching)
        return;
    try {
        Refresh();
    } catch (...) {
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, "[%s] Exception !!!", "Init");
        std::lock_guard<std::recursive_mutex> lock(m_listLock);
        m_refreshing = false;
    }
}

void CMultiDeviceMgr::Refresh()
{
    std::unique_lock<std::recursive_mutex> lock(m_listLock);
    if (m_refreshing || !m_pendingArrivals.empty() || !m_pendingRemovals.empty()) {
        lock.unlock();
        Sleep(std::chrono::milliseconds(100));
        return;
    }
    m_refreshing = true;

    std::set<std::string> removed;
    {
        std::lock_guard<std::mutex> removedLock(m_removedLock);
        removed.swap(m_removedPaths);
    }
    for (DeviceEntry& entry : m_devices) {
        if (removed.count(entry.path) != 0)
            entry.present = 0;
        if (entry.present == 0)
            m_pendingRemovals.push_back(entry);
    }
    if (!m_pendingRemovals.empty()) {
        // Removals are reported before new cards are looked for.
        m_refreshing = false;
        lock.unlock();
        Sleep(std::chrono::milliseconds(200));
        return;
    }

    std::vector<std::string> paths = m_transport ? m_transport->Enumerate() : std::vector<std::string>();
    // Only LED cards are enumerated, so the limit counts cards, not USB devices.
    if (paths.size() > kMaxCards)
        paths.resize(kMaxCards);
    std::vector<DeviceEntry> found;
    for (const std::string& path : paths) {
        const bool known = std::any_of(m_devices.begin(), m_devices.end(), [&](const DeviceEntry& e) { return e.path == path; });
        if (known)
            continue;
        DeviceEntry entry;
        if (Probe(path, found, entry))
            found.push_back(entry);
    }
    m_pendingArrivals.insert(m_pendingArrivals.end(), found.begin(), found.end());
    m_refreshing = false;
}

bool CMultiDeviceMgr::Probe(const std::string& path, const std::vector<DeviceEntry>& found, DeviceEntry& entry)
{
    CEndpointTable endpoints(m_transport, path);
    CCardProbe probe(endpoints);
    const std::optional<int> order = probe.KeepAlive();
    if (!order)
        return false;
    const auto serial = probe.ReadSerialBlock();
    if (!serial)
        return false;
    const std::optional<DeviceIdBytes> id = DecodeSerialBlock(serial->data());
    if (!id) {
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, "invalid serial number!!!");
        return false;
    }
    const auto parameters = probe.ReadParameterBlock();
    if (!parameters) {
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, "read device sn failed!!!");
        return false;
    }
    uint64_t version = 0;
    for (int i = 32; i < 40; ++i)
        version = (version << 8) | (*parameters)[static_cast<size_t>(i)];
    const SenderCardKind kind = m_types.Classify(version);

    entry.path = path;
    entry.id = *id;
    entry.present = 1;
    entry.handedOut = false;
    entry.answerByteOrder = *order;
    entry.cardType = kind.type;
    entry.cardName = kind.name;
    entry.deviceNumber = NextDeviceNumber(found);
    return true;  // the endpoint table closes the card when it goes out of scope
}

uint16_t CMultiDeviceMgr::NextDeviceNumber(const std::vector<DeviceEntry>& found) const
{
    for (uint16_t number = 0; number < kDeviceNumbers; ++number) {
        auto uses = [number](const DeviceEntry& e) { return e.deviceNumber == number; };
        if (std::none_of(m_devices.begin(), m_devices.end(), uses) && std::none_of(found.begin(), found.end(), uses))
            return number;
    }
    return kDeviceNumbers;
}

ILPC23XXChipCommInterface* CMultiDeviceMgr::GetDevice(const unsigned char* id)
{
    if (id == nullptr)
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_listLock);
    for (DeviceEntry& entry : m_devices) {
        if (!SameId(entry.id, id))
            continue;
        if (entry.handedOut)
            return nullptr;
        entry.handedOut = true;
        DeviceObjectSetup setup{entry.path, entry.id, entry.answerByteOrder, entry.cardType, entry.deviceNumber};
        return new CLPC23XXChipComm(m_transport, setup);  // deleted by its own Release
    }
    return nullptr;
}

void CMultiDeviceMgr::RegisterSink(IMultiDeviceMgrInterface* listener)
{
    std::lock_guard<std::mutex> lock(m_listenerLock);
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
    WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "register");
}

void CMultiDeviceMgr::UnregisterSink(IMultiDeviceMgrInterface* listener)
{
    std::lock_guard<std::mutex> lock(m_listenerLock);
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
    WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "Unregister");
}

std::vector<IMultiDeviceMgrInterface*> CMultiDeviceMgr::Listeners() const
{
    std::lock_guard<std::mutex> lock(m_listenerLock);
    return m_listeners;
}

int CMultiDeviceMgr::CountPresentDevices()
{
    std::lock_guard<std::recursive_mutex> lock(m_listLock);
    return static_cast<int>(std::count_if(m_devices.begin(), m_devices.end(), [](const DeviceEntry& e) { return e.present != 0; }));
}

void CMultiDeviceMgr::ClearDevices()
{
    std::lock_guard<std::recursive_mutex> lock(m_listLock);
    m_devices.clear();
}

bool CMultiDeviceMgr::HasPendingChanges()
{
    if (m_dispatching)
        return false;
    std::lock_guard<std::recursive_mutex> lock(m_listLock);
    return !m_pendingArrivals.empty() || !m_pendingRemovals.empty();
}

void CMultiDeviceMgr::DispatchDeviceChanges()
{
    if (m_dispatching.exchange(true))
        return;
    std::lock_guard<std::mutex> change(m_changeLock);
    std::vector<DeviceEntry> removals;
    std::vector<DeviceEntry> arrivals;
    try {
        {
            std::lock_guard<std::recursive_mutex> lock(m_listLock);
            removals.swap(m_pendingRemovals);
            arrivals.swap(m_pendingArrivals);
            for (const DeviceEntry& removed : removals) {
                m_devices.erase(std::remove_if(m_devices.begin(), m_devices.end(),
                                               [&](const DeviceEntry& e) { return e.id == removed.id && e.path == removed.path; }),
                                m_devices.end());
            }
            m_devices.insert(m_devices.end(), arrivals.begin(), arrivals.end());
        }
        // The listeners are called with no lock of the list held: they may ask for devices.
        const std::vector<IMultiDeviceMgrInterface*> listeners = Listeners();
        for (const DeviceEntry& removed : removals) {
            for (IMultiDeviceMgrInterface* listener : listeners)
                listener->OnDeviceChange(DEVICE_EVENT_REMOVED, removed.id.data(), nullptr);
        }
        for (const DeviceEntry& arrived : arrivals) {
            for (IMultiDeviceMgrInterface* listener : listeners)
                listener->OnDeviceChange(DEVICE_EVENT_ARRIVED, arrived.id.data(), arrived.cardName.c_str());
        }
    } catch (...) {
        std::lock_guard<std::recursive_mutex> lock(m_listLock);
        m_pendingRemovals.clear();
        m_pendingArrivals.clear();
    }
    m_dispatching = false;
}

void CMultiDeviceMgr::MarkLost(const DeviceIdBytes& id)
{
    std::lock_guard<std::recursive_mutex> lock(m_listLock);
    for (DeviceEntry& entry : m_devices) {
        if (entry.id == id)
            entry.present = 0;
    }
}

std::vector<DeviceEntry> CMultiDeviceMgr::Devices() const
{
    std::lock_guard<std::recursive_mutex> lock(m_listLock);
    return m_devices;
}
