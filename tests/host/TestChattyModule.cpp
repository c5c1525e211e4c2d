// A plug-in whose own thread keeps posting to its partner and broadcasting (queued
// and at once) through the notification bus, until its Release stops the thread.
// Built twice (A and B, each other's partner).

#include "common/INotifyService.h"
#include "common/QueryInterfaceTable.h"
#include "tests/host/TestInterfaces.h"

#include <atomic>
#include <new>
#include <thread>

namespace {

class ChattyPlugin final : public IBasePlugins, public ITestWatchSlot, public INotifySink {
public:
    int GetStatus() override { return 0; }
    // Release runs on the caller's thread and waits for the chat thread, so it must not be called
    // from that thread, which would then join itself.
    int Release() override
    {
        if (m_watch)
            m_watch->Releasing(TEST_CHATTY_CLSID);
        // The thread uses this object's members, so it is stopped and joined before the object is
        // deleted. Destroying a std::thread that is still joinable would also end the process.
        m_stop.store(true);
        if (m_thread.joinable())
            m_thread.join();
        // Reported after the join, so by then this plug-in's own thread makes no more bus calls.
        if (m_watch)
            m_watch->Released(TEST_CHATTY_CLSID);
        delete this;
        return 0;
    }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override
    {
        // Chat reads m_host without a lock, so SetHost has to be called before the thread starts
        // here.
        m_thread = std::thread([this] { Chat(); });
        return 0;
    }
    const char* GetClsid() override { return TEST_CHATTY_CLSID; }
    bool QueryInterface(int iid, void** out) override
    {
        return AnswerQuery(iid, out, ServeInterface<ITestWatchSlot>(IID_TEST_WATCH, [this] { return this; }),
                           ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return this; }));
    }
    void SetHost(IPluginHost* host) override { m_host = host; }
    void SetWatch(ITestWatch* watch) override { m_watch = watch; }
    int OnNotify(int, WPARAM, LPARAM) override
    {
        if (m_watch)
            m_watch->Delivered(TEST_CHATTY_CLSID);
        return 0;
    }

private:
    ~ChattyPlugin() = default;

    void Chat()
    {
        while (!m_stop.load()) {
            void* out = nullptr;
            // Without a host or a bus the loop yields and asks again, so it still sees m_stop and
            // Release can finish.
            if (!m_host || !m_host->QueryPlugin(CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE, &out) || !out) {
                std::this_thread::yield();
                continue;
            }
            // The void pointer is taken as an IBaseInterface first and only then cast down to the
            // bus interface.
            auto* bus = static_cast<INotifyService*>(static_cast<IBaseInterface*>(out));
            bus->Post(TEST_CHATTY_PARTNER, 1, 0, 0);
            bus->BroadcastAll(2, 1, 0, 0);
            bus->BroadcastService(3, 0, 0, 0);
            bus->Send(TEST_CHATTY_PARTNER, 4, 0, 0);
        }
    }

    IPluginHost* m_host = nullptr;
    ITestWatch* m_watch = nullptr;
    // Atomic because Release sets it on one thread while Chat polls it on another.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

}  // namespace

PLUGIN_EXPORT IBasePlugins* CreatePlugin() { return new (std::nothrow) ChattyPlugin(); }
