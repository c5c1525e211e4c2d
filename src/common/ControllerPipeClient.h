#pragma once
// The client side of the controller manager's pipes, for the player and the design
// tool: the status pipe (served by the controller manager's program) and the command
// pipe (served by the controller plug-in), over the local sockets of this user. A
// connection belongs to one user of the pipes; it may carry several requests one
// after the other, each written and its reply read before the next.

#include "common/HalvernIds.h"
#include "common/HalvernPipe.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace controllerpipes {

// The status pipe of the controller manager's program (its main window); the
// command pipe is the controller plug-in's (HALVERN_COMMAND_PIPE).
inline constexpr const char* kStatusPipeEndpoint = halvernpipe::statusrecord::kEndpoint;

class IPipeConnection {
public:
    virtual ~IPipeConnection() = default;
    virtual bool Write(const std::vector<uint8_t>& bytes) = 0;
    // Reads up to `size` bytes: fewer when the other side ends the connection or stays
    // silent past the read time-out. False when nothing can be read.
    virtual bool Read(size_t size, std::vector<uint8_t>& bytes) = 0;
};

class IControllerPipes {
public:
    virtual ~IControllerPipes() = default;
    // Null when the pipe is not served (by a process of this user) in time.
    virtual std::unique_ptr<IPipeConnection> OpenStatus(int timeoutMs) = 0;
    virtual std::unique_ptr<IPipeConnection> OpenCommand(int timeoutMs) = 0;
};

// The pipes over the local sockets of this user (peer checked on connection).
class CLocalControllerPipes final : public IControllerPipes {
public:
    explicit CLocalControllerPipes(std::string statusEndpoint = kStatusPipeEndpoint,
                                   std::string commandEndpoint = HALVERN_COMMAND_PIPE, int readTimeoutMs = 2000);
    std::unique_ptr<IPipeConnection> OpenStatus(int timeoutMs) override;
    std::unique_ptr<IPipeConnection> OpenCommand(int timeoutMs) override;

private:
    std::unique_ptr<IPipeConnection> Open(const std::string& endpoint, int timeoutMs);
    std::string m_status;
    std::string m_command;
    int m_readTimeoutMs;
};

// One request of the command pipe: the block written and, when `replyExpected`, the
// reply block read. False when the pipe cannot be opened, written or read.
bool SendPipeCommand(IControllerPipes& pipes, const std::vector<uint8_t>& block, int timeoutMs,
                     bool replyExpected, std::vector<uint8_t>* reply = nullptr);

}  // namespace controllerpipes
