#pragma once
// Messages between the applications of one user (the player, the controller manager,
// the design tool) over Unix-domain sockets.
//
// Every application that can be addressed opens one endpoint under its own name in
// a per-user folder of mode 0700 ("ipc/" in platform::PrivateTempFolder, which lies
// below $XDG_RUNTIME_DIR when there is one). A message meant for one application
// goes to that application's endpoint only. Both ends check the other's user on
// every connection (SO_PEERCRED): a peer of another user is refused.
//
// One connection carries one message: a 32-bit little-endian code, a 32-bit
// little-endian data size, then the data (at most kMaxLocalMessageData bytes). A
// message is only a code and a data block: the receiver picks the record the block
// holds by the code, so a new message needs a new code and no change here. A
// receiver may answer a message with one 32-bit little-endian value written back on
// the same connection before it closes (RequestLocalAnswer waits for it).

#include "platform/UniqueFd.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// Endpoint names of the applications.
inline constexpr const char* kPlayerEndpoint = "Orvane-player";
inline constexpr const char* kControllerManagerEndpoint = "Orvane-controller";
inline constexpr const char* kDesignToolEndpoint = "Orvane-design";

inline constexpr uint32_t kMaxLocalMessageData = 1024;

struct LocalMessage {
    uint32_t code = 0;
    std::vector<uint8_t> data;
};

struct PeerCredentials {
    pid_t pid = -1;
    uid_t uid = static_cast<uid_t>(-1);
    gid_t gid = static_cast<gid_t>(-1);
};

// A peer is trusted when it runs as `self` (the effective user of this process).
bool IsTrustedPeer(const PeerCredentials& peer, uid_t self);

// The credentials of the process at the other end of a connected Unix socket.
bool ReadPeerCredentials(int fd, PeerCredentials& peer);

// The socket folder, ending with '/', created with mode 0700 when missing; empty
// (with `error`) when it cannot be had or is not private to the user.
std::string LocalIpcFolder(std::string* error = nullptr);
// Tests put the sockets into a folder of their own; an empty text restores the default.
void SetLocalIpcFolderOverride(const std::string& folder);

// The message encoded as it travels: code, size, data.
std::vector<uint8_t> EncodeLocalMessage(const LocalMessage& message);
// False for a short block, a size above the limit or a size that disagrees with the block.
bool DecodeLocalMessage(const std::vector<uint8_t>& bytes, LocalMessage& message);

// The receiving side of one application.
class LocalEndpoint {
public:
    LocalEndpoint() = default;
    ~LocalEndpoint();
    LocalEndpoint(const LocalEndpoint&) = delete;
    LocalEndpoint& operator=(const LocalEndpoint&) = delete;

    // Creates the endpoint `name`. A socket file left behind by an ended process is
    // replaced; a live endpoint of the same name (another instance) makes Open fail.
    bool Open(const std::string& name, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return m_fd.valid(); }
    // The listening descriptor (non-blocking), for a readiness notifier.
    int fd() const { return m_fd.get(); }

    // Never waits for a peer (the caller is a window's thread): takes at most
    // `kMaxAcceptsPerCall` of the connections waiting now, then reads what has
    // arrived on every connection still open. A connection of a trusted peer that
    // completes its message within `readTimeoutMs` of being taken is handed to
    // `receive`; the others are closed unread (at once for an untrusted peer or a
    // malformed header, at their deadline for a silent one). Returns the number
    // handed on. More connections than the cap stay waiting for the next call (the
    // listening descriptor stays readable).
    // `answer`, when given, is asked first for each message handed on; a value it
    // returns is written back to the sender before the connection closes.
    using Receiver = std::function<void(const LocalMessage&, const PeerCredentials&)>;
    using Answerer = std::function<std::optional<uint32_t>(const LocalMessage&, const PeerCredentials&)>;
    int ReceivePending(const Receiver& receive, int readTimeoutMs = 200, const Answerer& answer = {});

    static constexpr int kMaxAcceptsPerCall = 8;

    // The taken connections whose message is not complete yet, for readiness
    // notifiers of their own; and the time until the first of them runs out.
    std::vector<int> PartialConnections() const;
    std::optional<std::chrono::milliseconds> TimeToNextDeadline() const;

    // The clock of the read deadlines (the steady clock by default; tests give theirs).
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void SetClock(Clock clock) { m_clock = std::move(clock); }

private:
    struct Partial {
        UniqueFd fd;
        PeerCredentials peer;
        std::vector<uint8_t> bytes;
        std::chrono::steady_clock::time_point deadline;
    };
    enum class ReadState { Waiting, Complete, Failed };

    std::chrono::steady_clock::time_point Now() const;
    static ReadState ReadAvailable(Partial& partial);

    UniqueFd m_fd;
    std::string m_path;
    std::vector<Partial> m_partial;
    Clock m_clock;
};

// Whether the endpoint `name` exists and is served by a process of this user.
bool IsLocalEndpointServed(const std::string& name);

// Sends one message to the endpoint `name`. False (with `error`) when nobody of this
// user serves it or the message cannot be written.
bool SendLocalMessage(const std::string& name, const LocalMessage& message, std::string* error = nullptr);

// Sends one message and waits at most `timeout` for the receiver's 32-bit answer.
// None (with `error`) when nobody of this user serves the endpoint, the message
// cannot be written, or no answer came in time (the receiver closed without one).
std::optional<uint32_t> RequestLocalAnswer(const std::string& name, const LocalMessage& message,
                                           std::chrono::milliseconds timeout, std::string* error = nullptr);

}  // namespace platform
