#pragma once
// SIGTERM and SIGINT as a request to close, handled the way Qt programs do: the
// signal handler only writes the signal's number into a pipe (all a handler may
// safely do), and a socket notifier on the pipe's other end calls `onSignal` from
// the event loop of the thread that made the object. So a program ended by the
// signal runs its normal closing steps instead of vanishing halfway.
//
// One object at a time per process; the handlers that were there before are put
// back when it goes.
//
// With a grace, the first signal also sets an alarm: a program whose event loop does
// not come round to close within the grace (it hangs) ends by the alarm's signal, so
// that whoever asked it to end is not left waiting.

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

class TerminationSignals {
public:
    explicit TerminationSignals(std::function<void(int signal)> onSignal, unsigned graceSeconds = 0);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the handlers could not be set (another object holds them, or no
    // pipe could be made): the signals then keep their earlier handling.
    bool IsActive() const { return m_active; }

private:
    void ReadPending();

    std::function<void(int)> m_onSignal;
    int m_pipe[2] = {-1, -1};
    bool m_active = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace platform
