#pragma once
// JThread and JMutex: the thread and lock classes under the worker-thread template,
// over the standard library.
//
// A thread is never killed: Linux has no safe way to terminate one thread of a
// process. Kill() gives a thread that has not ended up (it is left to end by
// itself), and the object may then be destroyed while that thread still runs.
// Everything the thread machinery touches after the body returns lives in state
// shared with the thread, never in the JThread object.

#include <memory>
#include <mutex>
#include <thread>

namespace platform {
struct JThreadState;
}

class JThread {
public:
    // Results of Start and Kill.
    static constexpr int kStarted = 0;
    static constexpr int kErrorMutex = -1;           // the thread's internal state could not be created
    static constexpr int kErrorThread = -2;          // the thread could not be created
    static constexpr int kErrorNotRunning = -4;      // Kill: no thread runs
    static constexpr int kErrorAlreadyRunning = -5;  // Start: the thread still runs
    static constexpr int kAbandoned = 1;             // Kill: the thread still runs and was given up

    JThread();
    virtual ~JThread();

    JThread(const JThread&) = delete;
    JThread& operator=(const JThread&) = delete;

    // Runs Thread() on a new thread. Returns only after the body has called
    // ThreadStarted() (or has returned without calling it).
    int Start();
    // True from Start until the body has returned.
    bool IsRunning() const;
    // There is no kill: a running thread is detached and left to end by itself
    // (kAbandoned); IsRunning stays true until it really ends, so the object is
    // not started a second time beside it. kErrorNotRunning when no thread runs.
    int Kill();

protected:
    // The thread body.
    virtual int Thread() = 0;
    // Called by the body once it is under way: releases the waiting Start.
    void ThreadStarted();

private:
    static void Run(std::shared_ptr<platform::JThreadState> state, JThread* self);

    std::shared_ptr<platform::JThreadState> m_state;  // of the last started thread
    std::thread m_thread;
};

// A re-entrant lock: the thread that holds it may take it again.
class JMutex {
public:
    JMutex() = default;
    JMutex(const JMutex&) = delete;
    JMutex& operator=(const JMutex&) = delete;

    // The lock is usable from construction; Init is kept for callers written to
    // the init-then-use pattern. Always 0.
    int Init();
    bool IsInitialized() const { return m_initialized; }
    int Lock();    // 0
    int Unlock();  // 0; only by the thread that holds the lock

private:
    std::recursive_mutex m_mutex;
    bool m_initialized = false;
};
