#pragma once
// The walking test hardware on the far side of a pseudo-terminal: the design
// tool opens Device() as its serial port, and the tester answers as the board does.
// A link check (AC, group, value) is answered with one byte; a channel request (AA,
// scan rows, pins, signal map) with a channel reply that names one channel per data
// line of the signal map (code 0x0F, nibbles swapped: 0xF0), each `channelLength`
// points per scan row. It can stay silent or answer with another reply code, as a
// board that is off or confused does.

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tesmara::testing_support {

class SimulatedWalkTester {
public:
    SimulatedWalkTester()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0) {
            char name[128] = {};
            if (::ptsname_r(m_master, name, sizeof name) == 0)
                m_device = name;
        }
        m_thread = std::thread([this] { Serve(); });
    }
    ~SimulatedWalkTester()
    {
        m_stop = true;
        m_thread.join();
        if (m_master >= 0)
            ::close(m_master);
    }
    SimulatedWalkTester(const SimulatedWalkTester&) = delete;
    SimulatedWalkTester& operator=(const SimulatedWalkTester&) = delete;

    const std::string& Device() const { return m_device; }
    void SetChannelLength(uint16_t length) { m_length = length; }
    void SetLinkAnswered(bool answered) { m_linkAnswered = answered; }
    void SetChannelsAnswered(bool answered) { m_channelsAnswered = answered; }
    void SetReplyCode(uint8_t code) { m_replyCode = code; }
    // The packets received since the last call.
    std::vector<std::vector<uint8_t>> Received()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_received, {});
    }

private:
    void Serve()
    {
        std::vector<uint8_t> pending;
        while (!m_stop) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            uint8_t buffer[256];
            const ssize_t n = (p.revents & POLLIN) ? ::read(m_master, buffer, sizeof buffer) : -1;
            if (n <= 0) {
                ::poll(nullptr, 0, 10);  // no terminal side open yet
                continue;
            }
            pending.insert(pending.end(), buffer, buffer + n);
            Answer(pending);
        }
    }
    void Answer(std::vector<uint8_t>& pending)
    {
        for (;;) {
            while (!pending.empty() && pending[0] != 0xAC && pending[0] != 0xAA)
                pending.erase(pending.begin());
            if (pending.empty())
                return;
            const size_t size = pending[0] == 0xAC ? 3 : 43;
            if (pending.size() < size)
                return;
            const std::vector<uint8_t> packet(pending.begin(), pending.begin() + long(size));
            pending.erase(pending.begin(), pending.begin() + long(size));
            {
                std::lock_guard lock(m_mutex);
                m_received.push_back(packet);
            }
            std::vector<uint8_t> reply;
            if (packet[0] == 0xAC && m_linkAnswered) {
                reply = {0x01};
            } else if (packet[0] == 0xAA && m_channelsAnswered) {
                reply.assign(48, 0);
                reply[0] = m_replyCode;
                const size_t pins = std::min<size_t>(packet[2], 40);
                const int lines = int(std::count_if(packet.begin() + 3, packet.begin() + 3 + long(pins),
                                                    [](uint8_t v) { return v == 0x00 || v == 0x10; }));
                const int channels = std::min(lines, 23);
                reply[1] = uint8_t(channels);
                for (int i = 0; i < channels; ++i) {
                    reply[size_t(2 + 2 * i)] = uint8_t(m_length >> 8);
                    reply[size_t(3 + 2 * i)] = uint8_t(m_length);
                }
            }
            if (!reply.empty() && ::write(m_master, reply.data(), reply.size()) < 0)
                return;
        }
    }

    int m_master = -1;
    std::string m_device;
    std::atomic<bool> m_stop{false};
    std::atomic<uint16_t> m_length{8};
    std::atomic<bool> m_linkAnswered{true};
    std::atomic<bool> m_channelsAnswered{true};
    std::atomic<uint8_t> m_replyCode{0xA0};
    std::mutex m_mutex;
    std::vector<std::vector<uint8_t>> m_received;
    std::thread m_thread;
};

}  // namespace tesmara::testing_support
