#pragma once
// The notification bus's service: addressed, broadcast and subscribed
// notifications, delivered at once on the caller's thread (Send, synchronous
// broadcasts) or queued for the bus's worker thread (Post, queued broadcasts,
// Publish).
//
// The worker delivers at most one queued record per cycle and pauses 10 ms before
// every cycle, so queued records arrive in order, one at a time; while nothing is
// queued it waits for a record without waking up. While a synchronous delivery runs
// (counted, so nested and parallel ones add up) the worker delivers nothing; it
// never ends before the service does: a receiver's exception is traced and the
// next record delivered, and a synchronous delivery made from inside a queued one
// only holds the worker until it returns. Receivers are asked from the host afresh
// for every delivery; no lock is held while one is delivered, so receivers may
// call the bus again.
//
// Quiesce (the host's first step of shutting down, and the destructor's) stops the
// worker and makes the bus deliver nothing more; a worker that does not end within
// five seconds is given up, and what it may still touch when its receiver returns
// (the queue, the pacer, its flags, the module's code) stays alive for it.

#include "Brenvik/DispatchPacer.h"
#include "Brenvik/NotifyQueue.h"
#include "common/INotifyService.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class IPluginHost;

class CNotifyServiceImpl final : public INotifyService, public IPluginQuiesce {
public:
    static constexpr std::chrono::milliseconds kDispatchInterval{10};
    static constexpr std::chrono::seconds kStopWait{5};

    // Starts the worker. Without a pacer the worker pauses on the steady clock.
    explicit CNotifyServiceImpl(std::unique_ptr<IDispatchPacer> pacer = nullptr);
    // Quiesces; records still waiting and all subscriptions are dropped without
    // delivery.
    ~CNotifyServiceImpl();
    CNotifyServiceImpl(const CNotifyServiceImpl&) = delete;
    CNotifyServiceImpl& operator=(const CNotifyServiceImpl&) = delete;

    int GetStatus() override { return m_status; }
    int Release() override { return 0; }
    int Post(const char* target, int msg, WPARAM wparam, LPARAM lparam) override;
    int Send(const char* target, int msg, WPARAM wparam, LPARAM lparam) override;
    int Subscribe(const char* target, int msg, WPARAM wparam, LPARAM lparam) override;
    int Unsubscribe(const char* target, int msg) override;
    int BroadcastAll(int msg, int async, WPARAM wparam, LPARAM lparam) override;
    int BroadcastUI(int msg, int async, WPARAM wparam, LPARAM lparam) override;
    int BroadcastService(int msg, int async, WPARAM wparam, LPARAM lparam) override;
    int Publish(int msg) override;

    // IPluginQuiesce: from here on nothing is delivered (Send and synchronous
    // broadcasts answer -1, records are dropped) and the worker has ended or was
    // given up. `stopWait` bounds the wait for a worker inside a receiver.
    void Quiesce() override { QuiesceWithin(kStopWait); }
    void QuiesceWithin(std::chrono::milliseconds stopWait);
    bool WorkerAbandoned() const { return m_abandoned; }
    // The state the worker shares; it expires once the service and its worker,
    // given up or not, are both gone.
    std::weak_ptr<const void> WorkerState() const { return m_state; }

    // Delivers a broadcast at once on the caller's thread to every loaded plug-in
    // that the filter lets pass, the sender included.
    void DeliverBroadcast(int filter, int msg, WPARAM wparam, LPARAM lparam);

    // Records waiting for the worker.
    std::size_t WaitingRecords() { return m_state->queue.Waiting(); }

private:
    // What the worker uses: shared with the worker's thread, so a worker given up
    // never reaches freed state.
    struct DispatchState {
        CNotifyQueue queue;
        std::unique_ptr<IDispatchPacer> pacer;
        std::atomic<bool> stopping{false};
        std::atomic<int> syncDeliveries{0};
        std::mutex endLock;
        std::condition_variable endChanged;
        bool loopEnded = false;
    };
    // Holds queued deliveries back for its lifetime.
    class SyncDeliveryScope;

    static void DispatchLoop(const std::shared_ptr<DispatchState>& state);
    static void DeliverQueued(DispatchState& state, IPluginHost* host, const tagNotifyRecord& record);
    static void DeliverToAll(const DispatchState& state, IPluginHost* host, int filter, int msg, WPARAM wparam,
                             LPARAM lparam);
    int Broadcast(int filter, int msg, int async, WPARAM wparam, LPARAM lparam);
    void Queued();

    std::shared_ptr<DispatchState> m_state;
    std::thread m_worker;
    std::mutex m_quiesceLock;
    bool m_abandoned = false;
    int m_status = 0;
};
