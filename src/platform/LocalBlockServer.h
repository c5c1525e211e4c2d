#pragma once
// A request/reply server on one local endpoint of this user (the socket folder and
// the socket's mode as in LocalIpc): each client sends requests on its connection
// and reads the replies.
//
// A connection takes a serving thread only while one of its requests is handled and
// answered. Before its first request and between requests it waits in the server's
// poll set with the others, so clients that connect and stay silent hold up nobody:
// each is closed when its time-out passes, and when more connections wait than the
// server keeps (`maxWaiting`), the one silent the longest gives up its place at once.
// At most `maxServed` requests are served at the same time; a further request waits
// for a serving thread, the oldest first. The requests of one connection are served
// in the order they came.
//
// By default the handler is called for one request at a time, whichever connection
// it came on; with SetConcurrentRequests the requests of different connections reach
// it side by side. The handler learns when its request arrived and whether the client
// has closed its connection since (a client that only ended its sending still reads
// the replies), so that it can leave work undone whose answer nobody would read.
//
// The peer of every connection is checked before a byte is read from it (by default:
// the same user). A request that has begun must arrive whole within the read time-out
// and its reply must be taken within the write time-out. Serve runs until
// RequestStop, which may be called from any thread and wakes the server and every
// request under way at once. A handler that throws ends the server: Serve rethrows
// the fault once every request under way has ended.

#include "platform/LocalIpc.h"
#include "platform/UniqueFd.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace platform {

class LocalBlockServer {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Timing {
        int firstRequestTimeoutMs = 5000;  // from the connection to the first byte of its first request
        int readTimeoutMs = 2000;          // from the first byte of a request to its last
        int idleTimeoutMs = 30000;         // between the requests of one connection
        int writeTimeoutMs = 2000;         // for a whole reply
        size_t maxServed = 64;             // requests handled at the same time
        size_t maxWaiting = 256;           // connections kept open while they wait for a request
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

    // One request as its handler sees it.
    class Request {
    public:
        const std::vector<uint8_t>& Bytes() const { return m_bytes; }
        // How long ago its last byte was seen, on the server's clock.
        std::chrono::milliseconds Waited() const;
        // The client has closed its connection: nobody would read a reply.
        bool ClientGone() const;
        // The server has been asked to stop.
        bool Stopping() const;
        // The request is given up: its connection is closed once the handler has
        // returned, without a reply, so that a client still there learns it at once.
        void Abandon() const { m_abandoned = true; }

    private:
        friend class LocalBlockServer;
        Request(const LocalBlockServer& server, const std::vector<uint8_t>& bytes,
                std::chrono::steady_clock::time_point arrived, int fd)
            : m_server(server), m_bytes(bytes), m_arrived(arrived), m_fd(fd)
        {
        }
        const LocalBlockServer& m_server;
        const std::vector<uint8_t>& m_bytes;
        std::chrono::steady_clock::time_point m_arrived;
        int m_fd;
        mutable bool m_abandoned = false;
    };

    using PeerCheck = std::function<bool(const PeerCredentials&)>;
    // The reply to a request (empty: none); called on a serving thread.
    using Handler = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& request)>;
    using RequestHandler = std::function<std::vector<uint8_t>(const Request& request)>;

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
    // Requests of different connections reach the handler side by side.
    void SetConcurrentRequests(bool on) { m_concurrent = on; }

    // Serves connections until RequestStop; every request is `requestSize` bytes.
    void Serve(size_t requestSize, const Handler& handler) { Serve(RequestShape{requestSize, requestSize, requestSize}, handler); }
    void Serve(const RequestShape& shape, const Handler& handler);
    void ServeRequests(const RequestShape& shape, const RequestHandler& handler);
    void RequestStop();
    // Connections refused for their peer since Open (for the log and the tests).
    int RefusedPeers() const { return m_refused; }

private:
    enum class Wait { Ready, TimedOut, Stopped, Failed };
    struct Connection;
    struct Run;

    Wait WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) const;
    std::chrono::steady_clock::time_point Now() const;
    bool StopAsked() const;
    // Accepts the clients that are queued into the waiting connections.
    void AcceptWaiting(std::list<Connection>& waiting);
    void Hand(Run& run, Connection connection);
    void ServeThread(Run& run);
    // Reads what has come of the connection's request and, once it is whole, answers
    // it; false when the connection is to be closed.
    bool ServeReady(Run& run, Connection& connection, std::chrono::steady_clock::time_point arrived);
    // Appends what has already arrived, up to `limit` bytes of request in all.
    static void TakeArrived(int fd, std::vector<uint8_t>& request, size_t limit);
    bool WriteReply(int fd, const std::vector<uint8_t>& reply) const;

    UniqueFd m_listen;
    UniqueFd m_stop;      // eventfd, readable once a stop was asked for
    UniqueFd m_returned;  // eventfd, written when a served connection waits again
    std::string m_path;
    PeerCheck m_peerCheck;
    Timing m_timing;
    Clock m_clock;
    bool m_concurrent = false;
    std::atomic<int> m_refused{0};
};

// Connects to the endpoint `name` served by this user; an invalid descriptor when
// nobody of this user serves it.
UniqueFd ConnectLocalEndpoint(const std::string& name, std::string* error = nullptr);

// The process of this user that serves the endpoint `name` (the one that listens on
// it); -1 when nobody of this user serves it.
pid_t LocalEndpointServer(const std::string& name);

}  // namespace platform
