#pragma once
// The walking test on the test hardware's serial port, off the caller's thread:
// Start returns at once, a worker runs the link check (one per walk group) and then
// the channel request, and the outcome comes back through the poster the owner
// gives (the canvas posts it to its own thread). Every write and read has its own
// time-out, so a test ends in bounded time whatever the hardware does; the owner's
// thread never waits for the port.
//
// The port's mutex is held for a whole exchange, and the walk groups the link check
// names are copied into the request: the worker touches nothing of the canvas. A
// failed write of the channel request, a short or wrong reply closes the port (the
// next test then reports no link until it is opened again); a link check that is
// not answered keeps it open.

#include "Tesmara/layout/SerialPort.h"
#include "Tesmara/layout/WalkTestPackets.h"

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tesmara {

class HardwareWalkTest {
public:
    struct Timeouts {
        std::chrono::milliseconds write{500};
        std::chrono::milliseconds linkAnswer{500};
        std::chrono::milliseconds channelReply{10000};
    };
    struct Request {
        std::vector<uint16_t> groupIndices;  // one link check each, in order
        uint16_t linkValue = 0;
        std::array<uint8_t, walktest::kRequestBytes> channelRequest{};
        uint16_t scans = 1;  // of the socket: the rows of each channel
        bool readChannels = false;  // the walk is not finished: the reply makes the walk
        bool linkOnly = false;      // the link check alone (ending a running walk)
    };
    enum class Result {
        Ready,       // the link answered and the channels were requested
        NoLink,      // no port, or a link check without answer
        NoChannels,  // the channel request failed (the port is closed)
        BadReply,    // the reply names impossible channels (the port stays open)
        Busy         // a test is still running
    };
    struct Outcome {
        Result result = Result::NoLink;
        std::optional<walktest::Channels> channels;  // Ready with readChannels
    };
    using Done = std::function<void(const Outcome&)>;
    using Poster = std::function<void(std::function<void()>)>;

    static constexpr int kWriteAttempts = 5;

    explicit HardwareWalkTest(Poster poster);
    HardwareWalkTest(Poster poster, Timeouts timeouts);
    ~HardwareWalkTest();
    HardwareWalkTest(const HardwareWalkTest&) = delete;
    HardwareWalkTest& operator=(const HardwareWalkTest&) = delete;

    // Opens the test hardware's port (closing one open before); false when it
    // cannot be opened. Both wait for the port while a test runs: ask them only
    // while none does.
    bool OpenPort(const std::string& device);
    bool PortOpen();

    // Starts the test; `done` gets the outcome on the owner's thread. A test asked
    // for while one runs is answered Busy at once.
    void Start(Request request, Done done);
    bool Running() const { return m_running.load(); }

private:
    Outcome Run(const Request& request);
    bool CheckLink(const Request& request);
    Outcome RequestChannels(const Request& request);

    Poster m_poster;
    Timeouts m_timeouts;
    std::mutex m_portMutex;
    SerialPort m_port;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::thread m_worker;
};

}  // namespace tesmara
