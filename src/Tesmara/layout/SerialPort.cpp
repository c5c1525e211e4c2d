/*
 * Drives a tty through a non-blocking descriptor, so that the waiting is done in poll and not in
 * read or write. Write and Read try the transfer first and turn to WaitFor when the port has no
 * room or no data, with one deadline fixed at their start for the whole block. The descriptor is
 * the only state: -1 means closed, and a transfer then ends at once with nothing done.
 */
#include "Tesmara/layout/SerialPort.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>

namespace tesmara {

bool SerialPort::Open(const std::string& device)
{
    Close();
    // O_NONBLOCK also keeps the open from waiting for a carrier, and O_NOCTTY keeps the device
    // from becoming the controlling terminal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    termios settings{};
    // Fails on anything that is not a terminal, which is how a plain file is refused.
    if (::tcgetattr(fd, &settings) != 0) {
        ::close(fd);
        return false;
    }
    ::cfmakeraw(&settings);
    settings.c_cflag |= CLOCAL | CREAD;
    settings.c_cflag &= ~(CSTOPB | PARENB);
    ::cfsetispeed(&settings, B115200);
    ::cfsetospeed(&settings, B115200);
    // With both at 0 a read returns at once with what is there, even nothing.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &settings) != 0) {
        ::close(fd);
        return false;
    }
    // Stored only now, so a failed set-up leaves the port closed.
    m_fd = fd;
    return true;
}

void SerialPort::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void SerialPort::Discard()
{
    if (m_fd >= 0)
        ::tcflush(m_fd, TCIOFLUSH);
}

bool SerialPort::WaitFor(short events, std::chrono::steady_clock::time_point deadline,
                         const std::atomic<bool>* stop) const
{
    using namespace std::chrono;
    for (;;) {
        if (stop && stop->load())
            return false;
        // Cut to whole milliseconds: less than 1 ms left counts as the deadline.
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{m_fd, events, 0};
        // Short slices, so that a stop is seen soon.
        const int ready = ::poll(&p, 1, int(std::min<long long>(left, 50)));
        if (ready < 0 && errno != EINTR)
            return false;
        if (ready > 0) {
            if (p.revents & events)
                return true;
            // A hang-up makes poll return at once, so the pause below keeps the loop from
            // spinning.
            if (p.revents & (POLLERR | POLLNVAL))
                return false;
            // POLLHUP without data: nobody at the other end yet; wait on.
            ::poll(nullptr, 0, 10);
        }
    }
}

bool SerialPort::Write(const uint8_t* data, size_t size, std::chrono::milliseconds timeout,
                       const std::atomic<bool>* stop)
{
    if (m_fd < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, size - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;
        if (!WaitFor(POLLOUT, deadline, stop))
            return false;
    }
    return true;
}

size_t SerialPort::Read(uint8_t* data, size_t size, std::chrono::milliseconds timeout, const std::atomic<bool>* stop)
{
    if (m_fd < 0)
        return 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(m_fd, data + done, size - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        // EIO is waited out too: a pseudo-terminal gives it while its other end is closed.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != EIO)
            break;
        if (!WaitFor(POLLIN, deadline, stop))
            break;
    }
    return done;
}

}  // namespace tesmara
