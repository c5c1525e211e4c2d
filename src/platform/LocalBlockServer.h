#pragma once
// A request/reply server on one local endpoint of this user (the socket folder and
// the socket's mode as in LocalIpc): each client sends requests on its connection
// and reads the replies.
//
// Connections are served side by side, each on a thread of its own (at most
// `maxConnections` at once; further clients wait in the listening queue), so a
// client that connects and stays silent delays nobody else. The handler is called
// for one request at a time, whichever connection it came on.
//
// The peer of every connection is checked before a byte is read from it (by
// default: the same user). The first request, reading a request, waiting for the
// next one and writing a reply each have a time-out, so a silent or stuck client is
// dropped. Serve runs until RequestStop, which may be called from any thread and
// wakes the server and all its connections at once. A handler that throws ends the
// server: Serve rethrows the fault once every connection has ended.

#include "platform/LocalIpc.h"
#include "platform/UniqueFd.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

class LocalBlockServer {
public:
    struct Timing {
        int firstRequestTimeoutMs = 5000;  // from the connection to the first byte of its first request
        int readTimeoutMs = 2000;          // from the first byte of a request to its last
        int idleTimeoutMs = 30000;         // between the requests of one connection
        int writeTimeoutMs = 2000;         // for a whole reply
        size_t maxConnections = 64;        // served at once
    };
    // How a request is framed: its first `required` bytes are waited for; after
    // them the request takes, without waiting, whatever else has already arrived, up
    // to `firstLimit` bytes in all for the first request of a connection and
    // `laterLimit` for the others. A fixed-size request has all three equal.
    struct RequestShape {
        size_t required = 0;
        size_t firstLimit = 0;
        size_t laterLimit = 0;
    };
    using PeerCheck = std::function<bool(const PeerCredentials&)>;
    // The reply to a request (empty: none); called on the serving thread.
    using Handler = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& request)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    LocalBlockServer();
    ~LocalBlockServer();
    LocalBlockServer(const LocalBlockServer&) = delete;
    LocalBlockServer& operator=(const LocalBlockServer&) = delete;

    // Creates the endpoint `name` (mode 0600 in the private folder); false when it
    // cannot be had or another process of this user serves it.
    bool Open(const std::string& name, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return m_listen.valid(); }

    void SetPeerCheck(PeerCheck check) { m_peerCheck = std::move(check); }
    void SetTiming(Timing timing) { m_timing = timing; }
    void SetClock(Clock clock) { m_clock = std::move(clock); }

    // Serves connections until RequestStop; every request is `requestSize` bytes.
    void Serve(size_t requestSize, const Handler& handler) { Serve(RequestShape{requestSize, requestSize, requestSize}, handler); }
    void Serve(const RequestShape& shape, const Handler& handler);
    void RequestStop();
    // Connections refused for their peer since Open (for the log and the tests).
    int RefusedPeers() const { return m_refused; }

private:
    enum class Wait { Ready, TimedOut, Stopped, Failed };
    Wait WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline);
    std::chrono::steady_clock::time_point Now() const;
    void ServeConnection(int fd, const RequestShape& shape, const Handler& handler);
    // 1 complete, 0 closed by the peer before the first byte, -1 failed or stopped.
    int ReadRequest(int fd, std::vector<uint8_t>& request, int waitForFirstByteMs);
    // Appends what has already arrived, up to `limit` bytes of request in all.
    static void TakeArrived(int fd, std::vector<uint8_t>& request, size_t limit);
    bool WriteReply(int fd, const std::vector<uint8_t>& reply);

    UniqueFd m_listen;
    UniqueFd m_stop;  // eventfd, readable once a stop was asked for
    UniqueFd m_slotFreed;  // eventfd, written by every connection thread as it ends
    std::string m_path;
    PeerCheck m_peerCheck;
    Timing m_timing;
    Clock m_clock;
    std::atomic<int> m_refused{0};
};

// Connects to the endpoint `name` served by this user; an invalid descriptor when
// nobody of this user serves it.
UniqueFd ConnectLocalEndpoint(const std::string& name, std::string* error = nullptr);

// The process of this user that serves the endpoint `name` (the one that listens on
// it); -1 when nobody of this user serves it.
pid_t LocalEndpointServer(const std::string& name);

}  // namespace platform
