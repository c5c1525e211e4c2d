/*
 * Carries SIGTERM and SIGINT from the handler to a callback on the event loop. The constructor
 * claims the process-wide g_writeEnd with its pipe, then installs the handler, which writes one
 * byte per signal. The notifier on the reading end runs ReadPending, which passes each byte on as
 * a signal number. The destructor puts the old handlers back before it closes the pipe.
 */
#include "platform/TerminationSignals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};

// The pipe's writing end and the grace, read by the handler: plain static storage.
std::atomic<int> g_writeEnd{-1};
std::atomic<unsigned> g_grace{0};
struct sigaction g_previous[std::size(kSignals)];

extern "C" void WriteSignalNumber(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    const int fd = g_writeEnd.load();
    // A full pipe already holds a request to close; nothing is lost.
    if (fd >= 0 && ::write(fd, &number, 1) < 0)
        errno = saved;
    // The first request's deadline stands: a later one does not put it off.
    if (const unsigned grace = g_grace.load(); grace > 0) {
        const unsigned left = ::alarm(grace);
        // Setting an alarm replaces the pending one and returns its remaining seconds. With a
        // grace of 10 and a second signal 4 seconds after the first, left is 6 and is set again.
        if (left != 0)
            ::alarm(left);
    }
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int signal)> onSignal, unsigned graceSeconds)
    : m_onSignal(std::move(onSignal))
{
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    int expected = -1;
    // Succeeds only while the slot holds -1, so a second object closes its own pipe and stays
    // inactive.
    if (!g_writeEnd.compare_exchange_strong(expected, m_pipe[1])) {
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { ReadPending(); });
    struct sigaction action {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    g_grace.store(graceSeconds);
    m_active = true;
}

TerminationSignals::~TerminationSignals()
{
    // An inactive object leaves the handlers and globals alone, as they may belong to another one.
    if (m_active) {
        for (size_t i = 0; i < std::size(kSignals); ++i)
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
        g_grace.store(0);
        g_writeEnd.store(-1);
    }
    m_notifier.reset();
    for (int& fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::ReadPending()
{
    unsigned char numbers[16];
    for (;;) {
        // The pipe is non-blocking: once drained, read returns -1 and the loop ends instead of
        // stalling the event loop.
        const ssize_t n = ::read(m_pipe[0], numbers, sizeof numbers);
        if (n <= 0)
            return;
        for (ssize_t i = 0; i < n; ++i)
            if (m_onSignal)
                m_onSignal(numbers[i]);
    }
}

}  // namespace platform
