#pragma once
// Delivers walking-point commands to the controller manager (its local endpoint,
// message code localmessage::kWalkPoint) off the caller's thread: Send returns at
// once, a worker delivers the commands one after the other, and each command's
// result comes back through the poster the owner gives (the canvas posts it to its
// own thread). A command that is not delivered within the time-out is reported as
// failed at the time-out even while its delivery still hangs; a late result is then
// dropped. Commands queued behind a hanging one fail at their own time-outs too.
// The controller manager answers each command: it counts as delivered only when the
// selected controller took the point (answer 200); with no controller selected it
// answers 100 and the command fails.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tesmara {

class WalkPointLink {
public:
    using Done = std::function<void(bool delivered)>;
    // Runs a result callback on the owner's thread.
    using Poster = std::function<void(std::function<void()>)>;
    // Delivers one command's bytes; the default sends them to the controller manager.
    using Transport = std::function<bool(const std::vector<uint8_t>& bytes)>;

    explicit WalkPointLink(Poster poster, std::chrono::milliseconds timeout = std::chrono::milliseconds(50),
                           Transport transport = {});
    ~WalkPointLink();
    WalkPointLink(const WalkPointLink&) = delete;
    WalkPointLink& operator=(const WalkPointLink&) = delete;

    void Send(std::vector<uint8_t> bytes, Done done);

    // Delivery through the controller manager's local endpoint, waiting at most
    // `timeout` for its answer.
    static bool SendToControllerManager(const std::vector<uint8_t>& bytes, std::chrono::milliseconds timeout);

private:
    struct Request {
        uint64_t id;
        std::vector<uint8_t> bytes;
        Done done;
        std::chrono::steady_clock::time_point deadline;
        bool answered = false;
    };
    void Work();
    void Watch();
    // Reports the request's result once; false when it was reported already.
    void Answer(uint64_t id, bool delivered);

    Poster m_poster;
    std::chrono::milliseconds m_timeout;
    Transport m_transport;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_requests;  // the first is in delivery while m_busy
    uint64_t m_nextId = 1;
    bool m_stop = false;
    std::thread m_worker;
    std::thread m_watchdog;
};

}  // namespace tesmara
