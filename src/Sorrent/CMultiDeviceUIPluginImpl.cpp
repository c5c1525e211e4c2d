#include "Sorrent/CMultiDeviceUIPluginImpl.h"

#include "Sorrent/SorrentIds.h"
#include "common/SupportHelpers.h"

CMultiDeviceUIPluginImpl::CMultiDeviceUIPluginImpl(std::shared_ptr<platform::IUsbTransport> transport,
                                                   std::wstring senderConfPath, Sleeper sleeper,
                                                   TransportMaker makeTransport)
    : m_transport(std::move(transport)),
      m_makeTransport(std::move(makeTransport)),
      m_senderConfPath(std::move(senderConfPath)),
      m_sleeper(std::move(sleeper))
{
}

CMultiDeviceUIPluginImpl::~CMultiDeviceUIPluginImpl()
{
    m_sink.reset();  // its worker uses the manager
    m_manager.reset();
}

int CMultiDeviceUIPluginImpl::Release()
{
    delete this;
    return 0;
}

int CMultiDeviceUIPluginImpl::Initialize()
{
    Manager();
    return 0;
}

const char* CMultiDeviceUIPluginImpl::GetClsid()
{
    return CLSID_MULTI_DEVICE;
}

CMultiDeviceMgr* CMultiDeviceUIPluginImpl::Manager()
{
    if (!m_manager) {
        if (!m_transport && m_makeTransport)
            m_transport = m_makeTransport();
        const std::wstring path = m_senderConfPath.empty() ? GetModuleFolder() + L"SenderConf.xml" : m_senderConfPath;
        m_manager = std::make_unique<CMultiDeviceMgr>(m_transport, path, m_sleeper);
    }
    return m_manager.get();
}

CDisconnNotifySink* CMultiDeviceUIPluginImpl::Sink()
{
    if (!m_sink)
        m_sink = std::make_unique<CDisconnNotifySink>(Manager(), m_sleeper);
    return m_sink.get();
}

bool CMultiDeviceUIPluginImpl::QueryInterface(int iid, void** out)
{
    return AnswerQuery(
        iid, out, ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return Sink(); }),
        ServeInterface<IMultiDeviceManMgrInterface>(IID_MULTI_DEVICE_MANAGER, [this] { return Manager(); }));
}
