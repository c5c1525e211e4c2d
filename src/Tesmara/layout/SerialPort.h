#pragma once
// A serial port of the walking test hardware (a tty device): raw bytes at 115200
// baud, 8 data bits, no parity, one stop bit. Every write and read waits at most its
// time-out and gives up early when the stop flag is raised, so a worker using the
// port always ends in bounded time.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tesmara {

class SerialPort {
public:
    SerialPort() = default;
    ~SerialPort() { Close(); }
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // False (closed) when the device cannot be opened or is not a terminal.
    bool Open(const std::string& device);
    bool IsOpen() const { return m_fd >= 0; }
    void Close();

    // Drops what waits in both directions.
    void Discard();
    // The whole block written within the time-out.
    bool Write(const uint8_t* data, size_t size, std::chrono::milliseconds timeout, const std::atomic<bool>* stop);
    // Reads up to `size` bytes within the time-out; the count read.
    size_t Read(uint8_t* data, size_t size, std::chrono::milliseconds timeout, const std::atomic<bool>* stop);

private:
    // Waits for `events`; false at the deadline, on a stop or an error.
    bool WaitFor(short events, std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* stop) const;

    int m_fd = -1;
};

}  // namespace tesmara
