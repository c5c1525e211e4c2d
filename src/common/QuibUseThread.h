#pragma once
// The worker-thread template and two scope guards.
//
// CQuibUseThread<Owner, Param> runs one member function of one owner object on a
// thread of its own; it may be started again after the callback returned. Stop
// sets the stop flag, which callbacks poll through IsStopRequested() (or they end
// on conditions of their owner), and waits in 50 ms polls until the thread ends or
// the clock has advanced five whole seconds. A thread is never killed (Linux has no
// safe kill): one that still runs after the wait is left to end by itself, is
// traced, and keeps the object "running" until it really ends, so it is never
// started twice side by side. Such a callback must not use its owner once the
// owner is gone: callbacks are expected to end well within the wait.

#include "platform/JThread.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <type_traits>

// The clock and the pause of Stop's bounded wait; tests give their own.
struct ThreadStopTiming {
    std::function<int64_t()> nowSeconds;                     // calendar time in whole seconds
    std::function<void(std::chrono::milliseconds)> sleep;    // one poll pause
    static ThreadStopTiming System();
};

// Stop's wait: polls running() every 50 ms until it answers false or the clock
// has advanced by 5 whole seconds; returns true when the thread ended.
bool WaitForThreadEnd(const std::function<bool()>& running, const ThreadStopTiming& timing);
// Traces that a thread did not end within the wait and was left to end by itself.
void TraceAbandonedThread();

// The worker base that prompt dialogs and owners hold: the body comes from JThread,
// Start and Stop from the template.
class IBaseThread : public JThread {
public:
    ~IBaseThread() override = default;
    int Thread() override = 0;
    // Starts the thread with the stored owner, callback and parameter.
    virtual int Start() = 0;
    // Asks the thread to end and waits a bounded time.
    virtual void Stop() = 0;
};

namespace quib_thread_detail {

// The stored parameter of instances whose callback takes none.
struct NoParam {};

// What the template shares between its void and parameter forms.
template <typename Owner, typename Callback, typename Param>
class ThreadCore : public IBaseThread {
public:
    ThreadCore(Owner* owner, Callback callback, Param param)
        : m_owner(owner), m_callback(callback), m_param(param) {}

    ~ThreadCore() override { ThreadCore::Stop(); }

    int Start() override
    {
        if (!m_owner || !m_callback)
            return -1;
        return StartWith(m_owner, m_callback, m_param);
    }

    // Stores the three values only when the thread is not running, then starts it:
    // 0 started, -5 already running (the stored values stay those of the running
    // thread), -1 or -2 when the thread could not be created.
    int StartWith(Owner* owner, Callback callback, Param param)
    {
        std::lock_guard<std::mutex> lock(m_startLock);
        if (IsRunning())
            return JThread::kErrorAlreadyRunning;
        m_owner = owner;
        m_callback = callback;
        m_param = param;
        return JThread::Start();
    }

    void Stop() override
    {
        m_stop.store(true);
        if (!IsRunning())
            return;
        if (!WaitForThreadEnd([this] { return IsRunning(); }, m_timing)) {
            Kill();
            TraceAbandonedThread();
        }
    }

    bool IsStopRequested() const { return m_stop.load(); }

    Owner* GetOwner() const { return m_owner; }
    Callback GetCallback() const { return m_callback; }

    // Tests only: the clock and the pause of Stop's wait.
    void SetStopTimingForTest(ThreadStopTiming timing) { m_timing = std::move(timing); }

protected:
    int Thread() override
    {
        m_stop.store(false);
        // Taken before Start is released: a later StartWith may store new values.
        Owner* const owner = m_owner;
        const Callback callback = m_callback;
        const Param param = m_param;
        ThreadStarted();
        if (owner && callback) {
            try {
                if constexpr (std::is_same_v<Param, NoParam>)
                    (owner->*callback)();
                else
                    (owner->*callback)(param);
            } catch (...) {
                // The callback's exception ends its run, not the thread machinery.
            }
        }
        return 0;
    }

    Owner* m_owner;
    Callback m_callback;
    Param m_param;
    std::atomic<bool> m_stop{false};

private:
    std::mutex m_startLock;
    ThreadStopTiming m_timing = ThreadStopTiming::System();
};

}  // namespace quib_thread_detail

// Owner's callback takes one Param (a pointer in practice).
template <typename Owner, typename Param = void>
class CQuibUseThread : public quib_thread_detail::ThreadCore<Owner, void (Owner::*)(Param), Param> {
    using Core = quib_thread_detail::ThreadCore<Owner, void (Owner::*)(Param), Param>;

public:
    using Callback = void (Owner::*)(Param);

    CQuibUseThread(Owner* owner = nullptr, Callback callback = nullptr, Param param = Param())
        : Core(owner, callback, param) {}

    using Core::Start;
    int Start(Owner* owner, Callback callback, Param param) { return Core::StartWith(owner, callback, param); }
    // Starts the stored owner and callback with a new parameter; -1 when none are stored.
    int StartAgain(Param param)
    {
        if (!this->m_owner || !this->m_callback)
            return -1;
        return Core::StartWith(this->m_owner, this->m_callback, param);
    }
    Param GetParam() const { return this->m_param; }
};

// Owner's callback takes no argument.
template <typename Owner>
class CQuibUseThread<Owner, void>
    : public quib_thread_detail::ThreadCore<Owner, void (Owner::*)(), quib_thread_detail::NoParam> {
    using NoParam = quib_thread_detail::NoParam;
    using Core = quib_thread_detail::ThreadCore<Owner, void (Owner::*)(), NoParam>;

public:
    using Callback = void (Owner::*)();

    CQuibUseThread(Owner* owner = nullptr, Callback callback = nullptr) : Core(owner, callback, NoParam {}) {}

    using Core::Start;
    // The third value of the general form is stored by nothing here and may be left out.
    int Start(Owner* owner, Callback callback, int = 0) { return Core::StartWith(owner, callback, NoParam {}); }
    int StartWith(Owner* owner, Callback callback, int = 0) { return Core::StartWith(owner, callback, NoParam {}); }
};

// Holds a JMutex for a scope.
class CMutexGuard {
public:
    explicit CMutexGuard(JMutex* mutex) : m_mutex(mutex)
    {
        if (m_mutex)
            m_mutex->Lock();
    }
    ~CMutexGuard()
    {
        if (m_mutex)
            m_mutex->Unlock();
    }
    CMutexGuard(const CMutexGuard&) = delete;
    CMutexGuard& operator=(const CMutexGuard&) = delete;

private:
    JMutex* m_mutex;
};

// Re-entrancy guard: the owner returns at once when its busy flag is already set,
// otherwise sets it and creates the guard, which inverts the flag again on every
// way out of the scope.
class ToggleFlagGuard {
public:
    explicit ToggleFlagGuard(bool* flag) : m_flag(flag) {}
    ~ToggleFlagGuard()
    {
        if (m_flag)
            *m_flag = !*m_flag;
    }
    ToggleFlagGuard(const ToggleFlagGuard&) = delete;
    ToggleFlagGuard& operator=(const ToggleFlagGuard&) = delete;

private:
    bool* m_flag;
};
