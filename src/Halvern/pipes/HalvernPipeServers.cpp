/*
 * Runs two block servers, each on a thread of its own, and hands their requests to one shared
 * dispatcher. Start opens both endpoints before it creates a thread, and Stop takes things down in
 * the reverse order: ask, join, close. The command thread's joinable state serves as the running
 * mark, so a new Start does nothing until Stop has joined that thread.
 */
#include "Halvern/pipes/HalvernPipeServers.h"

#include "common/HalvernIds.h"
#include "common/HalvernPipe.h"
#include "common/RunInfoLog.h"

#include <exception>

void HalvernPipeServers::SetPeerCheck(const platform::LocalBlockServer::PeerCheck& check)
{
    m_commandServer.SetPeerCheck(check);
    m_statusServer.SetPeerCheck(check);
}

void HalvernPipeServers::SetTiming(const platform::LocalBlockServer::Timing& timing)
{
    m_commandServer.SetTiming(timing);
    m_statusServer.SetTiming(timing);
}

bool HalvernPipeServers::Start(std::string* error)
{
    if (Running())
        return true;
    if (!m_commandServer.Open(HALVERN_COMMAND_PIPE, error))
        return false;
    if (!m_statusServer.Open(HALVERN_STATUS_PIPE, error)) {
        // Closes the endpoint opened just before, so a failed Start leaves neither pipe open and
        // can be tried again.
        m_commandServer.Close();
        return false;
    }
    // A fault inside a request ends that server; the other one goes on.
    const auto serve = [](platform::LocalBlockServer& server, platform::LocalBlockServer::RequestShape shape,
                          platform::LocalBlockServer::RequestHandler handler) {
        // An exception that left the thread function would end the whole process through
        // std::terminate.
        try {
            server.ServeRequests(shape, handler);
        } catch (const std::exception& fault) {
            WriteRunInfoLogA(nullptr, "[_DEBUG_] pipe server ended: %s", fault.what());
        }
    };
    using Request = platform::LocalBlockServer::Request;
    using Shape = platform::LocalBlockServer::RequestShape;
    // The commands of several clients are taken side by side; each waits for its
    // card's turn in the dispatcher.
    m_commandServer.SetConcurrentRequests(true);
    // std::thread copies its arguments, so std::ref is needed for the thread to serve the member
    // itself.
    m_command = std::thread(serve, std::ref(m_commandServer),
                            Shape{halvernpipe::kBlockSize, halvernpipe::kBlockSize, halvernpipe::kBlockSize},
                            [this](const Request& request) {
                                PipeRequestState state;
                                // These callbacks hold a reference to the request, so the state
                                // must not be used after the handler has returned.
                                state.clientGone = [&request] { return request.ClientGone(); };
                                state.stopping = [&request] { return request.Stopping(); };
                                state.waited = [&request] { return request.Waited(); };
                                state.abandon = [&request] { request.Abandon(); };
                                return m_dispatcher.Command(request.Bytes(), state);
                            });
    m_status = std::thread(serve, std::ref(m_statusServer),
                           Shape{halvernpipe::kStatusRequestWord, halvernpipe::kStatusFirstRequestLimit,
                                 halvernpipe::kStatusRequestLimit},
                           [this](const Request& request) { return m_dispatcher.Status(request.Bytes()); });
    return true;
}

void HalvernPipeServers::Stop()
{
    // Both servers are asked to stop before either thread is joined, so they wind down at the same
    // time and not one after the other.
    m_commandServer.RequestStop();
    m_statusServer.RequestStop();
    // The check lets Stop run without a Start before it, or twice, as when the destructor follows
    // an explicit Stop.
    if (m_command.joinable())
        m_command.join();
    if (m_status.joinable())
        m_status.join();
    // Closed only after the joins, when neither thread can still be using its endpoint.
    m_commandServer.Close();
    m_statusServer.Close();
}
