#include "common/ControllerPipeClient.h"

#include "common/HalvernPipe.h"
#include "platform/LocalBlockServer.h"
#include "platform/LocalIpc.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace controllerpipes {

namespace {

class CSocketConnection final : public IPipeConnection {
public:
    CSocketConnection(platform::UniqueFd fd, int readTimeoutMs) : m_fd(std::move(fd)), m_readTimeoutMs(readTimeoutMs) {}

    bool Write(const std::vector<uint8_t>& bytes) override
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd.get(), bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }

    bool Read(size_t size, std::vector<uint8_t>& bytes) override
    {
        bytes.assign(size, 0);
        size_t done = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_readTimeoutMs);
        while (done < size) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{m_fd.get(), POLLIN, 0};
            const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                break;
            const ssize_t n = ::recv(m_fd.get(), bytes.data() + done, size - done, 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        bytes.resize(done);
        return done > 0;
    }

private:
    platform::UniqueFd m_fd;
    int m_readTimeoutMs;
};

}  // namespace

CLocalControllerPipes::CLocalControllerPipes(std::string statusEndpoint, std::string commandEndpoint, int readTimeoutMs)
    : m_status(std::move(statusEndpoint)), m_command(std::move(commandEndpoint)), m_readTimeoutMs(readTimeoutMs)
{
}

std::unique_ptr<IPipeConnection> CLocalControllerPipes::OpenStatus(int timeoutMs)
{
    return Open(m_status, timeoutMs);
}

std::unique_ptr<IPipeConnection> CLocalControllerPipes::OpenCommand(int timeoutMs)
{
    return Open(m_command, timeoutMs);
}

std::unique_ptr<IPipeConnection> CLocalControllerPipes::Open(const std::string& endpoint, int /*timeoutMs*/)
{
    // A listening socket queues a connection while its server is busy with another
    // client, so there is no free instance to wait for: a connection that fails means
    // nobody of this user serves the pipe.
    platform::UniqueFd fd = platform::ConnectLocalEndpoint(endpoint);
    if (!fd.valid())
        return nullptr;
    return std::make_unique<CSocketConnection>(std::move(fd), m_readTimeoutMs);
}

bool SendPipeCommand(IControllerPipes& pipes, const std::vector<uint8_t>& block, int timeoutMs, bool replyExpected,
                     std::vector<uint8_t>* reply)
{
    std::unique_ptr<IPipeConnection> connection = pipes.OpenCommand(timeoutMs);
    if (!connection || !connection->Write(block))
        return false;
    if (!replyExpected)
        return true;
    std::vector<uint8_t> bytes;
    if (!connection->Read(halvernpipe::kBlockSize, bytes))
        return false;
    if (reply)
        *reply = std::move(bytes);
    return true;
}

}  // namespace controllerpipes
