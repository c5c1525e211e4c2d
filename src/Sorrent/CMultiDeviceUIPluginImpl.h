#pragma once
// The plug-in object of the device manager. It creates the manager on Initialize
// or on the first query for it, and the loss-notification sink on the first query
// for the sink; Release deletes all three.

#include "Sorrent/CDisconnNotifySink.h"
#include "Sorrent/CMultiDeviceMgr.h"
#include "common/PluginBase.h"
#include "platform/UsbTransport.h"

#include <functional>
#include <memory>
#include <string>

class CMultiDeviceUIPluginImpl final : public PluginBase<IBasePlugins> {
public:
    using TransportMaker = std::function<std::shared_ptr<platform::IUsbTransport>()>;

    // Production: no transport but its maker (the transport is opened with the
    // manager) and the program folder's SenderConf.xml. Tests give the simulated
    // bus, a file and a sleeper.
    explicit CMultiDeviceUIPluginImpl(std::shared_ptr<platform::IUsbTransport> transport = nullptr,
                                      std::wstring senderConfPath = std::wstring(), Sleeper sleeper = nullptr,
                                      TransportMaker makeTransport = nullptr);
    ~CMultiDeviceUIPluginImpl();

    int Release() override;
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override;
    const char* GetClsid() override;
    bool QueryInterface(int iid, void** out) override;

    CMultiDeviceMgr* Manager();
    CDisconnNotifySink* Sink();

private:
    std::shared_ptr<platform::IUsbTransport> m_transport;
    TransportMaker m_makeTransport;
    std::wstring m_senderConfPath;
    Sleeper m_sleeper;
    std::unique_ptr<CMultiDeviceMgr> m_manager;
    std::unique_ptr<CDisconnNotifySink> m_sink;
};
