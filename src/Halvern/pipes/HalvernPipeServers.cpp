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
        m_commandServer.Close();
        return false;
    }
    // A fault inside a request ends that server; the other one goes on.
    const auto serve = [](platform::LocalBlockServer& server, platform::LocalBlockServer::RequestShape shape,
                          auto handler) {
        try {
            server.Serve(shape, handler);
        } catch (const std::exception& fault) {
            WriteRunInfoLogA(nullptr, "[_DEBUG_] pipe server ended: %s", fault.what());
        }
    };
    using Shape = platform::LocalBlockServer::RequestShape;
    m_command = std::thread(serve, std::ref(m_commandServer),
                            Shape{halvernpipe::kBlockSize, halvernpipe::kBlockSize, halvernpipe::kBlockSize},
                            [this](const std::vector<uint8_t>& request) { return m_dispatcher.Command(request); });
    m_status = std::thread(serve, std::ref(m_statusServer),
                           Shape{halvernpipe::kStatusRequestWord, halvernpipe::kStatusFirstRequestLimit,
                                 halvernpipe::kStatusRequestLimit},
                           [this](const std::vector<uint8_t>& request) { return m_dispatcher.Status(request); });
    return true;
}

void HalvernPipeServers::Stop()
{
    m_commandServer.RequestStop();
    m_statusServer.RequestStop();
    if (m_command.joinable())
        m_command.join();
    if (m_status.joinable())
        m_status.join();
    m_commandServer.Close();
    m_statusServer.Close();
}
