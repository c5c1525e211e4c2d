#include "Brenvik/NotifyServiceImpl.h"

#include "common/PluginHost.h"
#include "common/RunInfoLog.h"
#include "common/SupportHelpers.h"

#include <thread>

namespace {

INotifySink* FindReceiver(IPluginHost* host, const char* target)
{
    return QueryPluginInterface<INotifySink>(target, IID_NOTIFY_SINK, host);
}

// The sink a plug-in serves, or null.
INotifySink* SinkOf(IBasePlugins* plugin)
{
    void* out = nullptr;
    if (!plugin->QueryInterface(IID_NOTIFY_SINK, &out) || !out)
        return nullptr;
    IBaseInterface* base = static_cast<IBaseInterface*>(out);
    if (INotifySink* checked = dynamic_cast<INotifySink*>(base))
        return checked;
    return static_cast<INotifySink*>(base);
}

// Releases the host's plug-in walk on every way out.
class RecordsetScope {
public:
    explicit RecordsetScope(IPluginHost* host)
        : m_recordset(QueryPluginInterface<IQueryPluginsRecordset>(nullptr, IID_QUERY_PLUGINS_RECORDSET, host))
    {
    }
    ~RecordsetScope()
    {
        if (m_recordset)
            m_recordset->Release();
    }
    RecordsetScope(const RecordsetScope&) = delete;
    RecordsetScope& operator=(const RecordsetScope&) = delete;

    IQueryPluginsRecordset* get() const { return m_recordset; }

private:
    IQueryPluginsRecordset* m_recordset;
};

}  // namespace

class CNotifyServiceImpl::SyncDeliveryScope {
public:
    explicit SyncDeliveryScope(std::atomic<int>& count) : m_count(count) { ++m_count; }
    ~SyncDeliveryScope() { --m_count; }
    SyncDeliveryScope(const SyncDeliveryScope&) = delete;
    SyncDeliveryScope& operator=(const SyncDeliveryScope&) = delete;

private:
    std::atomic<int>& m_count;
};

CNotifyServiceImpl::CNotifyServiceImpl(std::unique_ptr<IDispatchPacer> pacer)
    : m_pacer(pacer ? std::move(pacer) : std::make_unique<SteadyDispatchPacer>())
{
    m_worker = std::make_unique<CQuibUseThread<CNotifyServiceImpl>>(this, &CNotifyServiceImpl::DispatchLoop);
    m_worker->Start();
}

CNotifyServiceImpl::~CNotifyServiceImpl()
{
    m_stopping.store(true);
    m_pacer->Interrupt();
    if (m_worker->IsRunning()) {
        // The pause ends at once; a delivery in progress is waited for as long as
        // the worker's own bounded stop would wait.
        if (m_loopEnded.get_future().wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
            // Only the return from the thread's body is left.
            while (m_worker->IsRunning())
                std::this_thread::yield();
        }
        m_worker->Stop();
    }
    m_worker.reset();
}

int CNotifyServiceImpl::Post(const char* target, int msg, WPARAM wparam, LPARAM lparam)
{
    m_queue.Push(target, msg, wparam, lparam, NOTIFY_MODE_ADDRESSED, NOTIFY_FILTER_ALL);
    return 0;
}

int CNotifyServiceImpl::Send(const char* target, int msg, WPARAM wparam, LPARAM lparam)
{
    IPluginHost* host = GetPluginHost();
    if (!host || !target)
        return -1;
    INotifySink* receiver = FindReceiver(host, target);
    if (!receiver)
        return -1;
    SyncDeliveryScope scope(m_syncDeliveries);
    return receiver->OnNotify(msg, wparam, lparam);
}

int CNotifyServiceImpl::Subscribe(const char* target, int msg, WPARAM wparam, LPARAM lparam)
{
    m_queue.AddSubscription(target, msg, wparam, lparam);
    return 0;
}

int CNotifyServiceImpl::Unsubscribe(const char* target, int msg)
{
    m_queue.RemoveSubscription(target, msg);
    return 0;
}

int CNotifyServiceImpl::BroadcastAll(int msg, int async, WPARAM wparam, LPARAM lparam)
{
    return Broadcast(NOTIFY_FILTER_ALL, msg, async, wparam, lparam);
}

int CNotifyServiceImpl::BroadcastUI(int msg, int async, WPARAM wparam, LPARAM lparam)
{
    return Broadcast(NOTIFY_FILTER_UI, msg, async, wparam, lparam);
}

int CNotifyServiceImpl::BroadcastService(int msg, int async, WPARAM wparam, LPARAM lparam)
{
    return Broadcast(NOTIFY_FILTER_SERVICE, msg, async, wparam, lparam);
}

int CNotifyServiceImpl::Publish(int msg)
{
    m_queue.PublishSubscriptions(msg);
    return 0;
}

int CNotifyServiceImpl::Broadcast(int filter, int msg, int async, WPARAM wparam, LPARAM lparam)
{
    if (!GetPluginHost())
        return -1;
    if (async == 1)
        m_queue.Push(nullptr, msg, wparam, lparam, NOTIFY_MODE_BROADCAST, filter);
    else
        DeliverBroadcast(filter, msg, wparam, lparam);
    return 0;
}

void CNotifyServiceImpl::DeliverBroadcast(int filter, int msg, WPARAM wparam, LPARAM lparam)
{
    IPluginHost* host = GetPluginHost();
    if (!host)
        return;
    SyncDeliveryScope scope(m_syncDeliveries);
    DeliverToAll(host, filter, msg, wparam, lparam);
}

void CNotifyServiceImpl::DeliverToAll(IPluginHost* host, int filter, int msg, WPARAM wparam, LPARAM lparam)
{
    RecordsetScope recordset(host);
    if (!recordset.get())
        return;
    for (IBasePlugins* plugin = recordset.get()->First(); plugin; plugin = recordset.get()->Next()) {
        if (!NotifyFilterPasses(filter, plugin->GetKind()))
            continue;
        if (INotifySink* sink = SinkOf(plugin))
            sink->OnNotify(msg, wparam, lparam);
    }
}

void CNotifyServiceImpl::DispatchLoop()
{
    // Tells the destructor on every way out that only the thread's end is left.
    struct LoopEnd {
        std::promise<void>& ended;
        ~LoopEnd() { ended.set_value(); }
    } loopEnd {m_loopEnded};
    const auto stopping = [this] { return m_stopping.load(); };
    while (!stopping()) {
        m_pacer->Pause(kDispatchInterval, stopping);
        if (stopping())
            break;
        // Queued deliveries wait while a synchronous one runs.
        if (m_syncDeliveries.load() > 0)
            continue;
        IPluginHost* host = GetPluginHost();
        if (!host)
            continue;  // records wait until the plug-in has its host
        tagNotifyRecord record;
        if (!m_queue.Pop(record))
            continue;
        try {
            DeliverQueued(host, record);
        } catch (...) {
            // The receiver's failure costs its own record only.
            const TraceLocation nowhere {nullptr, -1};
            WriteRunInfoLogA(&nowhere, "[_DEBUG_] --- %d,%d,%d ---", 5, 44, 0);
        }
    }
}

void CNotifyServiceImpl::DeliverQueued(IPluginHost* host, const tagNotifyRecord& record)
{
    if (record.mode == NOTIFY_MODE_BROADCAST) {
        DeliverToAll(host, record.filter, record.msg, record.wparam, record.lparam);
        return;
    }
    if (INotifySink* receiver = FindReceiver(host, record.target.c_str()))
        receiver->OnNotify(record.msg, record.wparam, record.lparam);
}
