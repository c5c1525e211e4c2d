#pragma once
// Arrival and removal of sending cards, as the device manager reports them: an
// arrived card gets a session of its own; when the card was associated with a
// driver file, that driver is loaded, and then the session is listed for the pipes,
// so that a driver a client hands the card is never replaced by the associated one.
// A removed card's session leaves the list.

#include "Halvern/plugin/ControllerSession.h"
#include "Halvern/plugin/PanelDeviceList.h"
#include "common/usb/IMultiDeviceManMgrInterface.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class DeviceDriverAssociationFile;

class ControllerAttachments final : public IMultiDeviceMgrInterface {
public:
    ControllerAttachments(IMultiDeviceManMgrInterface& manager, PanelDeviceList& list, ControllerSessionServices services,
                          DeviceDriverAssociationFile* associations = nullptr);
    ~ControllerAttachments();
    ControllerAttachments(const ControllerAttachments&) = delete;
    ControllerAttachments& operator=(const ControllerAttachments&) = delete;

    void OnDeviceChange(int event, const unsigned char* id, const wchar_t* name) override;

    // Told of every arrived card (before its associated driver is loaded and its
    // controller is listed) and every removed one (after it has left the list,
    // before it is dropped), on the thread that reports the change.
    using Observer = std::function<void(int event, const std::shared_ptr<ControllerSession>& session,
                                        const std::wstring& name)>;
    void SetObserver(Observer observer) { m_observer = std::move(observer); }

    size_t SessionCount();
    // The controller of an attached card; null when none is.
    std::shared_ptr<ControllerSession> Session(const DeviceKey& key);

private:
    void Arrived(const DeviceKey& key, const std::wstring& name);
    void Removed(const DeviceKey& key);

    IMultiDeviceManMgrInterface& m_manager;
    PanelDeviceList& m_list;
    ControllerSessionServices m_services;
    DeviceDriverAssociationFile* m_associations;
    Observer m_observer;
    std::mutex m_lock;  // guards the sessions only; never held during card work
    std::map<DeviceKey, std::pair<std::shared_ptr<ControllerSession>, PipeDevicePtr>> m_sessions;
};
