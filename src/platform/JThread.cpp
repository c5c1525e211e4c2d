#include "platform/JThread.h"

#include <condition_variable>
#include <new>
#include <system_error>

namespace platform {

// Shared by a JThread object and the thread it started; whichever ends last frees it.
struct JThreadState {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;  // the body reported that it runs (or it has returned)
    bool running = true;   // the body has not returned yet
};

}  // namespace platform

using platform::JThreadState;

namespace {
// The state of the thread that runs the current body; ThreadStarted reads it
// here rather than through the object.
thread_local JThreadState* t_currentState = nullptr;
}  // namespace

JThread::JThread() = default;

JThread::~JThread()
{
    // A thread that still runs is given up; one that ended is joined.
    if (m_thread.joinable()) {
        if (IsRunning())
            m_thread.detach();
        else
            m_thread.join();
    }
}

int JThread::Start()
{
    if (IsRunning())
        return kErrorAlreadyRunning;
    if (m_thread.joinable())
        m_thread.join();  // the previous body has returned; only its exit is left

    std::shared_ptr<JThreadState> state;
    try {
        state = std::make_shared<JThreadState>();
    } catch (const std::bad_alloc&) {
        return kErrorMutex;
    }
    m_state = state;
    try {
        m_thread = std::thread(&JThread::Run, state, this);
    } catch (const std::system_error&) {
        m_state.reset();
        return kErrorThread;
    } catch (const std::bad_alloc&) {
        m_state.reset();
        return kErrorThread;
    }

    std::unique_lock<std::mutex> lock(state->mutex);
    state->changed.wait(lock, [&] { return state->started; });
    return kStarted;
}

bool JThread::IsRunning() const
{
    const std::shared_ptr<JThreadState> state = m_state;
    if (!state)
        return false;
    std::lock_guard<std::mutex> lock(state->mutex);
    return state->running;
}

int JThread::Kill()
{
    if (!IsRunning()) {
        if (m_thread.joinable())
            m_thread.join();
        return kErrorNotRunning;
    }
    if (m_thread.joinable())
        m_thread.detach();
    return kAbandoned;
}

void JThread::ThreadStarted()
{
    JThreadState* state = t_currentState;
    if (!state)
        return;  // not called from a body
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->started = true;
    }
    state->changed.notify_all();
}

void JThread::Run(std::shared_ptr<JThreadState> state, JThread* self)
{
    t_currentState = state.get();
    try {
        self->Thread();
    } catch (...) {
        // A body must not end the process by an escaping exception.
    }
    // From here on only the shared state is touched: the object may be gone.
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->running = false;
        state->started = true;  // a body that never reported releases Start here
    }
    state->changed.notify_all();
    t_currentState = nullptr;
}

int JMutex::Init()
{
    m_initialized = true;
    return 0;
}

int JMutex::Lock()
{
    m_mutex.lock();
    return 0;
}

int JMutex::Unlock()
{
    m_mutex.unlock();
    return 0;
}
