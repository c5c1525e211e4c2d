/*
 * Stands in for a plug-in on the notification bus: the host hands out its sink through
 * QueryInterface, and the sink forwards each OnNotify to Record. Record stores the delivery under
 * m_lock, wakes waiting tests, then runs the behaviour with the lock released. Tests read the
 * history as copies, so deliveries may go on arriving on another thread meanwhile.
 */
#pragma once
// A plug-in of a chosen kind whose notification sink records every delivery (with
// the thread it came on) and answers through a behaviour the test gives. The test
// owns it; Release does nothing.

#include "common/PluginInterfaces.h"
#include "common/QueryInterfaceTable.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Delivery {
    int msg = 0;
    WPARAM wparam = 0;
    LPARAM lparam = 0;
    std::thread::id thread;
};

// The behaviour is stored and called without m_lock, so set it before a delivery can run on
// another thread.
class FakeNotifyPlugin final : public IBasePlugins {
public:
    using Behaviour = std::function<int(int msg, WPARAM wparam, LPARAM lparam)>;

    FakeNotifyPlugin(std::string clsid, int kind, bool hasSink = true)
        : m_clsid(std::move(clsid)), m_kind(kind), m_hasSink(hasSink), m_sink(*this)
    {
    }

    // What OnNotify does after recording the delivery; without one it answers 0.
    void SetBehaviour(Behaviour behaviour) { m_behaviour = std::move(behaviour); }

    std::vector<Delivery> Deliveries()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_deliveries;
    }
    std::vector<int> Messages()
    {
        std::vector<int> messages;
        for (const Delivery& delivery : Deliveries())
            messages.push_back(delivery.msg);
        return messages;
    }
    // Waits until at least `count` deliveries arrived.
    bool WaitForDeliveries(std::size_t count, std::chrono::seconds timeout = std::chrono::seconds(5))
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_arrived.wait_for(lock, timeout, [&] { return m_deliveries.size() >= count; });
    }

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetKind() override { return m_kind; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return m_clsid.c_str(); }
    bool QueryInterface(int iid, void** out) override
    {
        // A plug-in built with hasSink false offers a null sink here, which lets a test register a
        // target that exists but cannot be notified.
        return AnswerQuery(iid, out,
                           ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return m_hasSink ? &m_sink : nullptr; }));
    }
    void SetHost(IPluginHost*) override {}

private:
    class Sink final : public INotifySink {
    public:
        explicit Sink(FakeNotifyPlugin& owner) : m_owner(owner) {}
        int GetStatus() override { return 0; }
        int Release() override { return 0; }
        int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override { return m_owner.Record(msg, wparam, lparam); }

    private:
        FakeNotifyPlugin& m_owner;
    };

    int Record(int msg, WPARAM wparam, LPARAM lparam)
    {
        {
            // The entry is stored before the behaviour runs, so WaitForDeliveries returns while a
            // receiver is still blocked, and a delivery whose behaviour throws is still counted.
            // The lock ends with this block because a behaviour may cause another delivery to the
            // same plug-in, which would lock m_lock again.
            std::lock_guard<std::mutex> lock(m_lock);
            m_deliveries.push_back({msg, wparam, lparam, std::this_thread::get_id()});
        }
        m_arrived.notify_all();
        return m_behaviour ? m_behaviour(msg, wparam, lparam) : 0;
    }

    std::string m_clsid;
    int m_kind;
    bool m_hasSink;
    Sink m_sink;
    Behaviour m_behaviour;
    std::mutex m_lock;
    std::condition_variable m_arrived;
    std::vector<Delivery> m_deliveries;
};
