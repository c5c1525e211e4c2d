#pragma once
// The notification bus's service: addressed, broadcast and subscribed
// notifications, delivered at once on the caller's thread (Send, synchronous
// broadcasts) or queued for the bus's worker thread (Post, queued broadcasts,
// Publish).
//
// The worker delivers at most one queued record per cycle and pauses 10 ms before
// every cycle, so queued records arrive in order, one at a time. While a
// synchronous delivery runs (counted, so nested and parallel ones add up) the
// worker delivers nothing; it never ends before the service does: a receiver's
// exception is traced and the next record delivered, and a synchronous delivery
// made from inside a queued one only holds the worker until it returns.
// Receivers are asked from the host afresh for every delivery; no lock is held
// while one is delivered, so receivers may call the bus again.

#include "Brenvik/DispatchPacer.h"
#include "Brenvik/NotifyQueue.h"
#include "common/INotifyService.h"
#include "common/QuibUseThread.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>

class IPluginHost;

class CNotifyServiceImpl final : public INotifyService {
public:
    static constexpr std::chrono::milliseconds kDispatchInterval{10};

    // Starts the worker. Without a pacer the worker pauses on the steady clock.
    explicit CNotifyServiceImpl(std::unique_ptr<IDispatchPacer> pacer = nullptr);
    // Stops the worker; records still waiting and all subscriptions are dropped
    // without delivery.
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

    // Delivers a broadcast at once on the caller's thread to every loaded plug-in
    // that the filter lets pass, the sender included.
    void DeliverBroadcast(int filter, int msg, WPARAM wparam, LPARAM lparam);

    // Records waiting for the worker.
    std::size_t WaitingRecords() { return m_queue.Waiting(); }

private:
    // Holds queued deliveries back for its lifetime.
    class SyncDeliveryScope;

    void DispatchLoop();
    void DeliverQueued(IPluginHost* host, const tagNotifyRecord& record);
    static void DeliverToAll(IPluginHost* host, int filter, int msg, WPARAM wparam, LPARAM lparam);
    int Broadcast(int filter, int msg, int async, WPARAM wparam, LPARAM lparam);

    std::unique_ptr<CQuibUseThread<CNotifyServiceImpl>> m_worker;
    CNotifyQueue m_queue;
    std::unique_ptr<IDispatchPacer> m_pacer;
    std::atomic<bool> m_stopping{false};
    std::promise<void> m_loopEnded;  // set when DispatchLoop returns
    std::atomic<int> m_syncDeliveries{0};
    int m_status = 0;
};
