#include "host/HiddenLineReader.h"

#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

namespace host {

namespace {

// The terminal settings to put back when a signal ends the program while the echo
// is off; read by the signal handler, so plain static storage.
struct termios g_savedSettings {};
std::atomic<int> g_echoOffFd{-1};
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void RestoreEchoAndRaise(int signal)
{
    const int fd = g_echoOffFd.load();
    if (fd >= 0)
        ::tcsetattr(fd, TCSAFLUSH, &g_savedSettings);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Turns the terminal's echo off for its lifetime.
class EchoOff {
public:
    explicit EchoOff(int fd) : m_fd(fd)
    {
        if (::tcgetattr(fd, &g_savedSettings) != 0)
            return;
        struct sigaction action {};
        action.sa_handler = RestoreEchoAndRaise;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &action, &m_previous[i]);
        struct termios quiet = g_savedSettings;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL);
        g_echoOffFd = fd;
        m_active = ::tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
    }
    ~EchoOff()
    {
        if (g_echoOffFd.load() != m_fd)
            return;
        ::tcsetattr(m_fd, TCSAFLUSH, &g_savedSettings);
        g_echoOffFd = -1;
        for (size_t i = 0; i < std::size(kEndingSignals); ++i)
            ::sigaction(kEndingSignals[i], &m_previous[i], nullptr);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

    bool active() const { return m_active; }

private:
    int m_fd;
    bool m_active = false;
    struct sigaction m_previous[std::size(kEndingSignals)] {};
};

// Reads byte by byte up to the end of the line, so that nothing after it is taken
// from the input.
bool ReadUpToLineEnd(int fd, std::string& line)
{
    line.clear();
    bool any = false;
    for (;;) {
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return any;
        any = true;
        if (c == '\n')
            break;
        line += c;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

}  // namespace

HiddenLineReader::HiddenLineReader(int fd, int promptFd) : m_fd(fd), m_promptFd(promptFd), m_terminal(::isatty(fd) == 1)
{
}

bool HiddenLineReader::ReadLine(const std::string& prompt, std::string& line) const
{
    if (!m_terminal)
        return ReadUpToLineEnd(m_fd, line);
    bool read = false;
    {
        // The echo goes off before the prompt shows, so nothing typed early is seen.
        const EchoOff quiet(m_fd);
        if (!quiet.active())
            return false;  // never read a password that would be echoed
        platform::WriteAll(m_promptFd, prompt);
        read = ReadUpToLineEnd(m_fd, line);
    }
    platform::WriteAll(m_promptFd, "\n");  // the typed line end was not echoed
    return read;
}

void WipeString(std::string& text)
{
    volatile char* p = text.data();
    for (size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}

}  // namespace host
