/*
 * Start claims m_running and gives the request to a new worker thread, where Run holds the port's
 * mutex through the link check and the channel request. The worker then clears m_running and posts
 * the outcome. The port calls watch m_stop, which the destructor sets before it joins the worker.
 */
#include "Tesmara/layout/HardwareWalkTest.h"

namespace tesmara {

HardwareWalkTest::HardwareWalkTest(Poster poster) : HardwareWalkTest(std::move(poster), Timeouts()) {}

HardwareWalkTest::HardwareWalkTest(Poster poster, Timeouts timeouts)
    : m_poster(std::move(poster)), m_timeouts(timeouts)
{
}

// The worker uses this object's members, so it must end before they are destroyed. A call already
// posted holds its own copies of the callback and the outcome.
HardwareWalkTest::~HardwareWalkTest()
{
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

bool HardwareWalkTest::OpenPort(const std::string& device)
{
    std::lock_guard lock(m_portMutex);
    return m_port.Open(device);
}

bool HardwareWalkTest::PortOpen()
{
    std::lock_guard lock(m_portMutex);
    return m_port.IsOpen();
}

void HardwareWalkTest::Start(Request request, Done done)
{
    // The exchange tests and claims in one step. Busy is delivered directly on the caller's
    // thread, before Start returns, not through the poster.
    if (m_running.exchange(true)) {
        if (done)
            done(Outcome{Result::Busy, std::nullopt});
        return;
    }
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (m_worker.joinable())
        m_worker.join();  // the last test's worker, which has ended
    m_worker = std::thread([this, request = std::move(request), done = std::move(done)] {
        Outcome outcome = Run(request);
        // Cleared before posting, so the callback can start the next test without getting Busy.
        m_running = false;
        if (done && !m_stop)
            m_poster([done, outcome = std::move(outcome)] { done(outcome); });
    });
}

HardwareWalkTest::Outcome HardwareWalkTest::Run(const Request& request)
{
    // CheckLink and RequestChannels rely on this lock and must not take the mutex again, as it is
    // not recursive.
    std::lock_guard lock(m_portMutex);
    if (!CheckLink(request))
        return {Result::NoLink, std::nullopt};
    if (request.linkOnly)
        return {Result::Ready, std::nullopt};
    return RequestChannels(request);
}

bool HardwareWalkTest::CheckLink(const Request& request)
{
    if (!m_port.IsOpen())
        return false;
    for (uint16_t group : request.groupIndices) {
        m_port.Discard();
        const auto packet = walktest::LinkCheckPacket(group, request.linkValue);
        bool written = false;
        // With the default time-outs a group can take five writes of 500 ms and 500 ms for the
        // answer, 3 s in all.
        for (int attempt = 0; attempt < kWriteAttempts && !written && !m_stop; ++attempt)
            written = m_port.Write(packet.data(), packet.size(), m_timeouts.write, &m_stop);
        if (!written)
            return false;
        uint8_t answer = 0;
        // One byte of whatever value counts as the answer.
        if (m_port.Read(&answer, 1, m_timeouts.linkAnswer, &m_stop) != 1)
            return false;
    }
    return true;
}

HardwareWalkTest::Outcome HardwareWalkTest::RequestChannels(const Request& request)
{
    if (!m_port.IsOpen())
        return {Result::NoChannels, std::nullopt};
    if (!m_port.Write(request.channelRequest.data(), request.channelRequest.size(), m_timeouts.write, &m_stop)) {
        m_port.Close();
        return {Result::NoChannels, std::nullopt};
    }
    std::vector<uint8_t> reply(walktest::kReplyBytes);
    const size_t read = m_port.Read(reply.data(), reply.size(), m_timeouts.channelReply, &m_stop);
    // The length is tested first, so a time-out or a stop never leads to judging an unfilled
    // reply.
    if (read < reply.size() || reply[0] != walktest::kChannelReply) {
        m_port.Close();
        return {Result::NoChannels, std::nullopt};
    }
    if (!request.readChannels)
        return {Result::Ready, std::nullopt};
    std::optional<walktest::Channels> channels = walktest::ParseChannelReply(reply, request.scans);
    if (!channels)
        return {Result::BadReply, std::nullopt};
    return {Result::Ready, std::move(channels)};
}

}  // namespace tesmara
