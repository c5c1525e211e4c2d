/*
 * Turns the device manager's arrival and removal reports into one session per device key. Each map
 * entry pairs the session with its pipe device, the same handle the panel list gets, so an entry
 * can be taken off the list again. An arrival stores the session, tells the observer, loads the
 * driver and lists the card, while a removal erases the entry, unlists the card and tells the
 * observer.
 */
#include "Halvern/plugin/ControllerAttachments.h"

#include "Halvern/files/DeviceDriverAssociationFile.h"
#include "common/SorrentIds.h"

#include <algorithm>

// The sink is registered in the body, when the lock and the map already exist for the first
// report.
ControllerAttachments::ControllerAttachments(IMultiDeviceManMgrInterface& manager, PanelDeviceList& list,
                                             ControllerSessionServices services, DeviceDriverAssociationFile* associations)
    : m_manager(manager), m_list(list), m_services(std::move(services)), m_associations(associations)
{
    m_manager.RegisterSink(this);
}

ControllerAttachments::~ControllerAttachments()
{
    // Unregistering comes before the entries are unlisted and dropped; the observer isn't told of
    // these.
    m_manager.UnregisterSink(this);
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto& [key, entry] : m_sessions)
        m_list.Remove(entry.second);
    m_sessions.clear();
}

size_t ControllerAttachments::SessionCount()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_sessions.size();
}

void ControllerAttachments::OnDeviceChange(int event, const unsigned char* id, const wchar_t* name)
{
    if (!id)
        return;
    DeviceKey key{};
    // Reads as many bytes as a key holds, so the id must point to at least that many.
    std::copy(id, id + key.size(), key.begin());
    if (event == DEVICE_EVENT_ARRIVED)
        Arrived(key, name ? std::wstring(name) : std::wstring());
    else if (event == DEVICE_EVENT_REMOVED)
        Removed(key);
}

void ControllerAttachments::Arrived(const DeviceKey& key, const std::wstring& name)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_sessions.count(key) != 0)
            return;
    }
    // Without a device object nothing is stored, and a later removal of this key returns early.
    ILPC23XXChipCommInterface* device = m_manager.GetDevice(key.data());
    if (!device)
        return;
    auto session = std::make_shared<ControllerSession>(m_services, key);
    session->Attach(device);
    PipeDevicePtr pipeDevice = ControllerSession::PipeDevice(session);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Stored before the observer runs, so Session() already finds the card from inside it; the
        // lock is released by then, because the mutex isn't recursive.
        m_sessions[key] = {session, pipeDevice};
    }
    if (m_observer)
        m_observer(DEVICE_EVENT_ARRIVED, session, name);
    // A card that ran with a driver file before gets it again, before the pipes list
    // it: a client that sees the card may at once tell it which driver to load, and
    // the associated one, read before and loaded after, would replace that.
    if (m_associations) {
        bool load = true;
        const std::wstring path = m_associations->GetDeviceDriverAssociation(key, load);
        if (!path.empty())
            pipeDevice->SwitchDriver(path, load);
    }
    m_list.Add(pipeDevice);
}

void ControllerAttachments::Removed(const DeviceKey& key)
{
    // These two handles keep the session alive after the erase, so unlisting and the observer run
    // without the lock.
    PipeDevicePtr pipeDevice;
    std::shared_ptr<ControllerSession> session;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_sessions.find(key);
        if (found == m_sessions.end())
            return;
        session = found->second.first;
        pipeDevice = found->second.second;
        m_sessions.erase(found);
    }
    m_list.Remove(pipeDevice);
    if (m_observer)
        m_observer(DEVICE_EVENT_REMOVED, session, {});
}

std::shared_ptr<ControllerSession> ControllerAttachments::Session(const DeviceKey& key)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const auto it = m_sessions.find(key);
    return it == m_sessions.end() ? nullptr : it->second.first;
}
