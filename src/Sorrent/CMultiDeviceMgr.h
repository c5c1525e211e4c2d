#pragma once
// The device manager: finds the sending cards on the bus, identifies each by its
// serial number and card type, hands out one device object per card and reports
// arrivals and removals to the registered listeners.

#include "Sorrent/IMultiDeviceManMgrInterface.h"
#include "Sorrent/SenderTypeTable.h"
#include "Sorrent/SerialBlockDecoder.h"
#include "platform/UsbTransport.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

using Sleeper = std::function<void(std::chrono::milliseconds)>;

struct DeviceEntry {
    std::string path;
    DeviceIdBytes id{};
    bool handedOut = false;
    uint16_t deviceNumber = 0;
    int present = 1;
    int answerByteOrder = 0;
    int cardType = 0;
    std::wstring cardName;
};

class CMultiDeviceMgr final : public IMultiDeviceManMgrInterface, private platform::IUsbHotplugListener {
public:
    // At most this many cards are looked at in one enumeration.
    static constexpr size_t kMaxCards = 8;

    // senderConfPath: the card-type table; sleeper: the pauses of Init.
    CMultiDeviceMgr(std::shared_ptr<platform::IUsbTransport> transport, const std::wstring& senderConfPath,
                    Sleeper sleeper = nullptr);
    ~CMultiDeviceMgr();
    CMultiDeviceMgr(const CMultiDeviceMgr&) = delete;
    CMultiDeviceMgr& operator=(const CMultiDeviceMgr&) = delete;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    void Init() override;
    ILPC23XXChipCommInterface* GetDevice(const unsigned char* id) override;
    void RegisterSink(IMultiDeviceMgrInterface* listener) override;
    void UnregisterSink(IMultiDeviceMgrInterface* listener) override;
    int CountPresentDevices() override;
    void ClearDevices() override;
    bool HasPendingChanges() override;
    void DispatchDeviceChanges() override;

    // The loss of a card (from the notification sink's worker): clears its present flag.
    void MarkLost(const DeviceIdBytes& id);
    std::vector<DeviceEntry> Devices() const;
    const CSenderTypeTable& TypeTable() const { return m_types; }

private:
    void OnUsbArrival(const std::string& path) override;
    void OnUsbRemoval(const std::string& path) override;
    void Refresh();
    bool Probe(const std::string& path, const std::vector<DeviceEntry>& found, DeviceEntry& entry);
    uint16_t NextDeviceNumber(const std::vector<DeviceEntry>& found) const;
    void Sleep(std::chrono::milliseconds pause) const;
    std::vector<IMultiDeviceMgrInterface*> Listeners() const;

    std::shared_ptr<platform::IUsbTransport> m_transport;
    Sleeper m_sleeper;
    CSenderTypeTable m_types;

    mutable std::recursive_mutex m_listLock;  // device list and pending lists
    std::vector<DeviceEntry> m_devices;
    std::vector<DeviceEntry> m_pendingArrivals;
    std::vector<DeviceEntry> m_pendingRemovals;
    bool m_refreshing = false;

    mutable std::mutex m_listenerLock;
    std::vector<IMultiDeviceMgrInterface*> m_listeners;

    std::mutex m_changeLock;
    std::atomic<bool> m_dispatching{false};

    std::mutex m_removedLock;
    std::set<std::string> m_removedPaths;  // unplugged since the last Init
};
