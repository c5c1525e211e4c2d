#include "Brenvik/NotifyServiceImpl.h"

#include "common/PluginHost.h"
#include "common/QuibUseThread.h"
#include "common/RunInfoLog.h"
#include "common/SupportHelpers.h"

#include <thread>
#include <utility>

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

// Counted before the bus looks at whether it is quiesced, so Quiesce either sees
// the delivery and waits for it, or the delivery sees the bus quiesced.
class CNotifyServiceImpl::SyncDeliveryScope {
public:
    explicit SyncDeliveryScope(DispatchState& state) : m_state(state) { ++m_state.syncDeliveries; }
    ~SyncDeliveryScope()
    {
        if (--m_state.syncDeliveries == 0 && m_state.stopping.load()) {
            std::lock_guard<std::mutex> lock(m_state.endLock);
            m_state.endChanged.notify_all();
        }
    }
    SyncDeliveryScope(const SyncDeliveryScope&) = delete;
    SyncDeliveryScope& operator=(const SyncDeliveryScope&) = delete;

private:
    DispatchState& m_state;
};

CNotifyServiceImpl::CNotifyServiceImpl(std::unique_ptr<IDispatchPacer> pacer) : m_state(std::make_shared<DispatchState>())
{
    m_state->pacer = pacer ? std::move(pacer) : std::make_unique<SteadyDispatchPacer>();
    m_worker = std::thread([state = m_state] { DispatchLoop(state); });
}

CNotifyServiceImpl::~CNotifyServiceImpl() { Quiesce(); }

void CNotifyServiceImpl::QuiesceWithin(std::chrono::milliseconds stopWait)
{
    std::lock_guard<std::mutex> guard(m_quiesceLock);
    m_state->stopping.store(true);
    m_state->pacer->Interrupt();
    if (!m_worker.joinable())
        return;
    bool ended = false;
    {
        // The pause ends at once; deliveries in progress (the worker's, and the
        // synchronous ones of other threads) are waited for a bounded time.
        std::unique_lock<std::mutex> lock(m_state->endLock);
        ended = m_state->endChanged.wait_for(
            lock, stopWait, [this] { return m_state->loopEnded && m_state->syncDeliveries.load() == 0; });
    }
    if (ended) {
        m_worker.join();
        return;
    }
    // The worker is stuck in a receiver. It holds the shared state; the module's
    // code must stay loaded for its way back, after which it delivers nothing.
    m_abandoned = true;
    PinOwnModule();
    m_worker.detach();
    TraceAbandonedThread();
}

void CNotifyServiceImpl::Queued() { m_state->pacer->Interrupt(); }

int CNotifyServiceImpl::Post(const char* target, int msg, WPARAM wparam, LPARAM lparam)
{
    if (m_state->stopping.load())
        return 0;
    if (m_state->queue.Push(target, msg, wparam, lparam, NOTIFY_MODE_ADDRESSED, NOTIFY_FILTER_ALL))
        Queued();
    return 0;
}

int CNotifyServiceImpl::Send(const char* target, int msg, WPARAM wparam, LPARAM lparam)
{
    // The state outlives the service for a delivery still returning after Quiesce gave up on it.
    const std::shared_ptr<DispatchState> state = m_state;
    SyncDeliveryScope scope(*state);
    IPluginHost* host = GetPluginHost();
    if (!host || !target || state->stopping.load())
        return -1;
    INotifySink* receiver = FindReceiver(host, target);
    if (!receiver || state->stopping.load())
        return -1;
    return receiver->OnNotify(msg, wparam, lparam);
}

int CNotifyServiceImpl::Subscribe(const char* target, int msg, WPARAM wparam, LPARAM lparam)
{
    m_state->queue.AddSubscription(target, msg, wparam, lparam);
    return 0;
}

int CNotifyServiceImpl::Unsubscribe(const char* target, int msg)
{
    m_state->queue.RemoveSubscription(target, msg);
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
    if (m_state->stopping.load())
        return 0;
    if (m_state->queue.PublishSubscriptions(msg))
        Queued();
    return 0;
}

int CNotifyServiceImpl::Broadcast(int filter, int msg, int async, WPARAM wparam, LPARAM lparam)
{
    if (!GetPluginHost() || m_state->stopping.load())
        return -1;
    if (async == 1) {
        if (m_state->queue.Push(nullptr, msg, wparam, lparam, NOTIFY_MODE_BROADCAST, filter))
            Queued();
    } else {
        DeliverBroadcast(filter, msg, wparam, lparam);
    }
    return 0;
}

void CNotifyServiceImpl::DeliverBroadcast(int filter, int msg, WPARAM wparam, LPARAM lparam)
{
    const std::shared_ptr<DispatchState> state = m_state;
    SyncDeliveryScope scope(*state);
    IPluginHost* host = GetPluginHost();
    if (!host || state->stopping.load())
        return;
    DeliverToAll(*state, host, filter, msg, wparam, lparam);
}

void CNotifyServiceImpl::DeliverToAll(const DispatchState& state, IPluginHost* host, int filter, int msg,
                                      WPARAM wparam, LPARAM lparam)
{
    RecordsetScope recordset(host);
    if (!recordset.get())
        return;
    // Once the bus is quiesced the host may release the plug-ins of the walk: the
    // walk ends before the next one is touched.
    for (IBasePlugins* plugin = recordset.get()->First(); plugin && !state.stopping.load();
         plugin = recordset.get()->Next()) {
        if (!NotifyFilterPasses(filter, plugin->GetKind()))
            continue;
        if (INotifySink* sink = SinkOf(plugin))
            sink->OnNotify(msg, wparam, lparam);
    }
}

void CNotifyServiceImpl::DispatchLoop(const std::shared_ptr<DispatchState>& state)
{
    // Tells Quiesce on every way out that only the thread's end is left.
    struct LoopEnd {
        DispatchState& state;
        ~LoopEnd()
        {
            std::lock_guard<std::mutex> lock(state.endLock);
            state.loopEnded = true;
            state.endChanged.notify_all();
        }
    } loopEnd {*state};
    const auto stopping = [&state] { return state->stopping.load(); };
    const auto queued = [&state] { return state->queue.Waiting() > 0; };
    while (!stopping()) {
        state->pacer->WaitForWork(queued, stopping);
        if (stopping())
            break;
        state->pacer->Pause(kDispatchInterval, stopping);
        if (stopping())
            break;
        // Queued deliveries wait while a synchronous one runs.
        if (state->syncDeliveries.load() > 0)
            continue;
        IPluginHost* host = GetPluginHost();
        if (!host)
            continue;  // records wait until the plug-in has its host
        tagNotifyRecord record;
        if (!state->queue.Pop(record))
            continue;
        try {
            DeliverQueued(*state, host, record);
        } catch (...) {
            // The receiver's failure costs its own record only.
            const TraceLocation nowhere {nullptr, -1};
            WriteRunInfoLogA(&nowhere, "[_DEBUG_] --- %d,%d,%d ---", 5, 44, 0);
        }
    }
}

void CNotifyServiceImpl::DeliverQueued(DispatchState& state, IPluginHost* host, const tagNotifyRecord& record)
{
    if (record.mode == NOTIFY_MODE_BROADCAST) {
        DeliverToAll(state, host, record.filter, record.msg, record.wparam, record.lparam);
        return;
    }
    if (INotifySink* receiver = FindReceiver(host, record.target.c_str()))
        if (!state.stopping.load())
            receiver->OnNotify(record.msg, record.wparam, record.lparam);
}
