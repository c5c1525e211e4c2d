/*
 * Queues commands and reports each result through the poster, using two threads that share
 * m_requests under m_mutex. The worker delivers the front request and removes it afterwards; the
 * watchdog answers a request whose deadline passes first. Both report through Answer, where the
 * first one wins.
 */
#include "Tesmara/layout/WalkPointLink.h"

#include "common/HalvernDeviceRequest.h"
#include "common/LocalMessageCodes.h"
#include "platform/LocalIpc.h"

#include <algorithm>

namespace tesmara {

WalkPointLink::WalkPointLink(Poster poster, std::chrono::milliseconds timeout, Transport transport)
    : m_poster(std::move(poster)),
      m_timeout(timeout),
      m_transport(transport ? std::move(transport) : Transport([timeout](const std::vector<uint8_t>& bytes) {
          return SendToControllerManager(bytes, timeout);
      }))
{
    // The threads start in the body, once the members they use are constructed.
    m_worker = std::thread([this] { Work(); });
    m_watchdog = std::thread([this] { Watch(); });
}

// Joining the worker waits for a transport call in progress to return. Requests still queued
// behind it are dropped without a result.
WalkPointLink::~WalkPointLink()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_watchdog.join();
    m_worker.join();
}

bool WalkPointLink::SendToControllerManager(const std::vector<uint8_t>& bytes, std::chrono::milliseconds timeout)
{
    const std::optional<uint32_t> answer =
        platform::RequestLocalAnswer(platform::kControllerManagerEndpoint, {localmessage::kWalkPoint, bytes}, timeout);
    return answer && *answer == static_cast<uint32_t>(halvernrequest::kDone);
}

void WalkPointLink::Send(std::vector<uint8_t> bytes, Done done)
{
    {
        std::lock_guard lock(m_mutex);
        // Every request gets the same time-out, stamped under the lock, so the queue stays in
        // deadline order and Watch can take the first unanswered entry as the earliest.
        m_requests.push_back({m_nextId++, std::move(bytes), std::move(done),
                              std::chrono::steady_clock::now() + m_timeout, false});
    }
    m_wake.notify_all();
}

void WalkPointLink::Answer(uint64_t id, bool delivered)
{
    Done done;
    {
        std::lock_guard lock(m_mutex);
        auto found = std::find_if(m_requests.begin(), m_requests.end(), [id](const Request& r) { return r.id == id; });
        if (found == m_requests.end() || found->answered)
            return;
        found->answered = true;
        // Copied, because the request stays queued until the worker erases it.
        done = found->done;
    }
    m_wake.notify_all();
    // Posted outside the lock, so a poster that runs the callback directly may call Send again
    // without a deadlock.
    if (done)
        m_poster([done = std::move(done), delivered] { done(delivered); });
}

void WalkPointLink::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_requests.empty(); });
        if (m_stop)
            return;
        Request& first = m_requests.front();
        const uint64_t id = first.id;
        // A request that ran out of time while waiting is not sent at all.
        const bool late = first.answered || std::chrono::steady_clock::now() >= first.deadline;
        const std::vector<uint8_t> bytes = first.bytes;
        lock.unlock();
        // Runs unlocked, on copies, so Send and the watchdog carry on while a delivery hangs.
        const bool delivered = !late && m_transport(bytes);
        Answer(id, delivered);
        lock.lock();
        m_requests.erase(std::remove_if(m_requests.begin(), m_requests.end(),
                                        [id](const Request& r) { return r.id == id; }),
                         m_requests.end());
    }
}

void WalkPointLink::Watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        // The earliest deadline of a request not yet answered.
        auto open = std::find_if(m_requests.begin(), m_requests.end(), [](const Request& r) { return !r.answered; });
        if (open == m_requests.end()) {
            m_wake.wait(lock);
            continue;
        }
        const auto deadline = open->deadline;
        const uint64_t id = open->id;
        // Any other wake-up, such as an answer or a stop, loops round and picks the deadline
        // afresh.
        if (m_wake.wait_until(lock, deadline) == std::cv_status::timeout) {
            // Answer takes m_mutex itself. If the worker answers in this gap, Answer finds the
            // request marked or gone and does nothing.
            lock.unlock();
            Answer(id, false);
            lock.lock();
        }
    }
}

}  // namespace tesmara
