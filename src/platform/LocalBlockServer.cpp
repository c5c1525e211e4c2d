#include "platform/LocalBlockServer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <exception>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

bool Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

std::string PathOf(const std::string& name, std::string* error)
{
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        Fail(error, "invalid endpoint name '" + name + "'");
        return {};
    }
    const std::string folder = LocalIpcFolder(error);
    return folder.empty() ? std::string() : folder + name;
}

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    if (path.size() >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

UniqueFd ConnectPath(const std::string& path, std::string* error)
{
    sockaddr_un address {};
    if (!FillAddress(path, address)) {
        Fail(error, "socket path too long: " + path);
        return {};
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid() || ::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        Fail(error, "cannot connect to '" + path + "': " + std::strerror(errno));
        return {};
    }
    return fd;
}

int Remaining(std::chrono::steady_clock::time_point deadline, std::chrono::steady_clock::time_point now)
{
    if (now >= deadline)
        return 0;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
    return left > 60000 ? 60000 : static_cast<int>(left);
}

void Drain(int eventFd)
{
    uint64_t count = 0;
    while (::read(eventFd, &count, sizeof count) > 0) {
    }
}

}  // namespace

LocalBlockServer::LocalBlockServer()
    : m_stop(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_returned(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

LocalBlockServer::~LocalBlockServer() { Close(); }

bool LocalBlockServer::Open(const std::string& name, std::string* error)
{
    Close();
    if (!m_stop.valid() || !m_returned.valid())
        return Fail(error, "cannot create the stop event");
    const std::string path = PathOf(name, error);
    if (path.empty())
        return false;
    sockaddr_un address {};
    if (!FillAddress(path, address))
        return Fail(error, "socket path too long: " + path);
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid())
            return Fail(error, "'" + path + "' is not an endpoint of this user");
        if (ConnectPath(path, nullptr).valid())
            return Fail(error, "the endpoint '" + name + "' is already served");
        ::unlink(path.c_str());
    }
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid())
        return Fail(error, std::string("cannot create a socket: ") + std::strerror(errno));
    // The folder is private to the user; the socket itself is made so before it listens.
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return Fail(error, "cannot bind '" + path + "': " + std::strerror(errno));
    // A long queue: clients that arrive together wait for a free connection slot
    // instead of being refused.
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(fd.get(), SOMAXCONN) != 0) {
        ::unlink(path.c_str());
        return Fail(error, "cannot listen on '" + path + "': " + std::strerror(errno));
    }
    m_listen = std::move(fd);
    m_path = path;
    uint64_t drained = 0;
    while (::read(m_stop.get(), &drained, sizeof drained) > 0) {
    }
    return true;
}

void LocalBlockServer::Close()
{
    if (!m_listen.valid())
        return;
    m_listen.Reset();
    ::unlink(m_path.c_str());
    m_path.clear();
}

void LocalBlockServer::RequestStop()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(m_stop.get(), &one, sizeof one);
}

std::chrono::steady_clock::time_point LocalBlockServer::Now() const
{
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

bool LocalBlockServer::StopAsked() const
{
    pollfd fd{m_stop.get(), POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && fd.revents != 0;
}

LocalBlockServer::Wait LocalBlockServer::WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) const
{
    for (;;) {
        pollfd fds[2] = {{m_stop.get(), POLLIN, 0}, {fd, events, 0}};
        const int timeout = deadline == std::chrono::steady_clock::time_point::max() ? -1 : Remaining(deadline, Now());
        const int n = ::poll(fds, 2, timeout);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Wait::Failed;
        }
        if (fds[0].revents != 0)
            return Wait::Stopped;
        if (fds[1].revents != 0)
            return Wait::Ready;
        if (timeout == 0 || Now() >= deadline)
            return Wait::TimedOut;
    }
}

std::chrono::milliseconds LocalBlockServer::Request::Waited() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(m_server.Now() - m_arrived);
}

bool LocalBlockServer::Request::ClientGone() const
{
    // Both directions shut: the client has closed. One that only ended its sending
    // shows an end of input, not a hang-up.
    pollfd fd{m_fd, 0, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR)) != 0;
}

bool LocalBlockServer::Request::Stopping() const { return m_server.StopAsked(); }

// A client's connection while it waits for its next request or is being served.
struct LocalBlockServer::Connection {
    UniqueFd fd;
    bool first = true;                                // its first request has not come yet
    std::vector<uint8_t> partial;                     // the bytes of a request that has begun
    std::chrono::steady_clock::time_point deadline;   // closed when nothing has come by then
};

// What the loop of one Serve and its serving threads share.
struct LocalBlockServer::Run {
    Run(const RequestShape& s, const RequestHandler& h) : shape(s), handler(h) {}
    const RequestShape& shape;
    const RequestHandler& handler;
    std::mutex mutex;
    std::condition_variable wake;
    // Connections with bytes to read (or an end), with the time they were seen, oldest first.
    std::deque<std::pair<Connection, std::chrono::steady_clock::time_point>> ready;
    // Served connections that wait for their next request.
    std::vector<Connection> back;
    std::list<std::thread> threads;
    size_t idle = 0;
    bool stopping = false;
    std::exception_ptr fault;
    std::mutex handlerMutex;  // one request at a time, unless the server serves them side by side
};

void LocalBlockServer::Serve(const RequestShape& shape, const Handler& handler)
{
    ServeRequests(shape, [&handler](const Request& request) { return handler(request.Bytes()); });
}

void LocalBlockServer::ServeRequests(const RequestShape& shape, const RequestHandler& handler)
{
    if (!m_listen.valid())
        return;
    Run run(shape, handler);
    std::list<Connection> waiting;  // oldest first: the one silent the longest leads
    for (;;) {
        Drain(m_returned.get());
        {
            std::lock_guard<std::mutex> lock(run.mutex);
            for (Connection& connection : run.back)
                waiting.push_back(std::move(connection));
            run.back.clear();
        }
        const auto now = Now();
        waiting.remove_if([now](const Connection& connection) { return connection.deadline <= now; });

        std::vector<pollfd> fds = {{m_stop.get(), POLLIN, 0}, {m_listen.get(), POLLIN, 0}, {m_returned.get(), POLLIN, 0}};
        std::vector<std::list<Connection>::iterator> polled;
        auto next = std::chrono::steady_clock::time_point::max();
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
            fds.push_back({it->fd.get(), POLLIN, 0});
            polled.push_back(it);
            next = std::min(next, it->deadline);
        }
        const int timeout = next == std::chrono::steady_clock::time_point::max() ? -1 : std::max(1, Remaining(next, now));
        if (::poll(fds.data(), fds.size(), timeout) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents != 0)
            break;
        // Connections with bytes (or an end) go to the serving threads in the order
        // they have waited.
        for (size_t i = 0; i < polled.size(); ++i) {
            if (fds[3 + i].revents == 0)
                continue;
            Hand(run, std::move(*polled[i]));
            waiting.erase(polled[i]);
        }
        if (fds[1].revents != 0)
            AcceptWaiting(waiting);
    }
    {
        std::lock_guard<std::mutex> lock(run.mutex);
        run.stopping = true;
    }
    run.wake.notify_all();
    // The stop event stays readable: a request under way ends at its next wait.
    for (std::thread& thread : run.threads)
        thread.join();
    if (run.fault)
        std::rethrow_exception(run.fault);
}

void LocalBlockServer::AcceptWaiting(std::list<Connection>& waiting)
{
    // A bounded number at a time, so that the served connections get their turn.
    for (int i = 0; i < 64; ++i) {
        UniqueFd client(::accept4(m_listen.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!client.valid())
            return;
        PeerCredentials peer;
        const bool trusted = ReadPeerCredentials(client.get(), peer) &&
                             (m_peerCheck ? m_peerCheck(peer) : IsTrustedPeer(peer, ::geteuid()));
        if (!trusted) {
            ++m_refused;
            continue;  // closed unread
        }
        Connection connection;
        connection.fd = std::move(client);
        connection.deadline = Now() + std::chrono::milliseconds(m_timing.firstRequestTimeoutMs);
        waiting.push_back(std::move(connection));
        while (waiting.size() > std::max<size_t>(1, m_timing.maxWaiting))
            waiting.pop_front();
    }
}

void LocalBlockServer::Hand(Run& run, Connection connection)
{
    std::lock_guard<std::mutex> lock(run.mutex);
    run.ready.emplace_back(std::move(connection), Now());
    // A thread for every request that no idle one will take, up to the limit.
    if (run.ready.size() > run.idle && run.threads.size() < std::max<size_t>(1, m_timing.maxServed))
        run.threads.emplace_back([this, &run] { ServeThread(run); });
    run.wake.notify_one();
}

void LocalBlockServer::ServeThread(Run& run)
{
    std::unique_lock<std::mutex> lock(run.mutex);
    for (;;) {
        ++run.idle;
        run.wake.wait(lock, [&run] { return run.stopping || !run.ready.empty(); });
        --run.idle;
        if (run.stopping)
            return;
        Connection connection = std::move(run.ready.front().first);
        const auto arrived = run.ready.front().second;
        run.ready.pop_front();
        lock.unlock();
        bool keep = false;
        try {
            keep = ServeReady(run, connection, arrived);
        } catch (...) {
            // A fault inside a request ends the server, as it would a server of one
            // connection: the caller sees it once every request under way has ended.
            lock.lock();
            if (!run.fault)
                run.fault = std::current_exception();
            lock.unlock();
            RequestStop();
        }
        if (!keep)
            connection.fd.Reset();
        lock.lock();
        if (keep) {
            run.back.push_back(std::move(connection));
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(m_returned.get(), &one, sizeof one);
        }
    }
}

bool LocalBlockServer::ServeReady(Run& run, Connection& connection, std::chrono::steady_clock::time_point arrived)
{
    const RequestShape& shape = run.shape;
    std::vector<uint8_t>& request = connection.partial;
    while (request.size() < shape.required) {
        uint8_t bytes[1024];
        const size_t want = std::min(sizeof bytes, shape.required - request.size());
        const ssize_t n = ::recv(connection.fd.get(), bytes, want, MSG_DONTWAIT);
        if (n == 0)
            return false;  // closed (a request cut short is dropped with it)
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            return false;
        }
        // The read time-out runs from the request's first byte.
        if (request.empty())
            connection.deadline = Now() + std::chrono::milliseconds(m_timing.readTimeoutMs);
        request.insert(request.end(), bytes, bytes + n);
    }
    if (request.size() < shape.required)
        return true;  // the rest is waited for with the others
    TakeArrived(connection.fd.get(), request, connection.first ? shape.firstLimit : shape.laterLimit);
    const std::vector<uint8_t> bytes = std::move(request);
    request.clear();
    connection.first = false;
    const Request context(*this, bytes, arrived, connection.fd.get());
    std::vector<uint8_t> reply;
    if (m_concurrent) {
        reply = run.handler(context);
    } else {
        std::lock_guard<std::mutex> lock(run.handlerMutex);
        reply = run.handler(context);
    }
    if (context.m_abandoned || (!reply.empty() && !WriteReply(connection.fd.get(), reply)))
        return false;
    connection.deadline = Now() + std::chrono::milliseconds(m_timing.idleTimeoutMs);
    return true;
}

void LocalBlockServer::TakeArrived(int fd, std::vector<uint8_t>& request, size_t limit)
{
    while (request.size() < limit) {
        uint8_t bytes[256];
        const size_t want = std::min(sizeof bytes, limit - request.size());
        const ssize_t n = ::recv(fd, bytes, want, MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;  // nothing more has arrived (or the peer closed: the next read sees it)
        request.insert(request.end(), bytes, bytes + n);
    }
}

bool LocalBlockServer::WriteReply(int fd, const std::vector<uint8_t>& reply) const
{
    const auto deadline = Now() + std::chrono::milliseconds(m_timing.writeTimeoutMs);
    size_t done = 0;
    while (done < reply.size()) {
        if (WaitFor(fd, POLLOUT, deadline) != Wait::Ready)
            return false;
        const ssize_t n = ::send(fd, reply.data() + done, reply.size() - done, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

UniqueFd ConnectLocalEndpoint(const std::string& name, std::string* error)
{
    const std::string path = PathOf(name, error);
    if (path.empty())
        return {};
    UniqueFd fd = ConnectPath(path, error);
    if (!fd.valid())
        return {};
    PeerCredentials peer;
    if (!ReadPeerCredentials(fd.get(), peer) || !IsTrustedPeer(peer, ::geteuid())) {
        Fail(error, "the endpoint '" + name + "' is served by another user");
        return {};
    }
    return fd;
}

pid_t LocalEndpointServer(const std::string& name)
{
    // The peer of a connected client is the process that called listen.
    const UniqueFd fd = ConnectLocalEndpoint(name);
    PeerCredentials peer;
    if (!fd.valid() || !ReadPeerCredentials(fd.get(), peer) || peer.pid <= 0)
        return -1;
    return peer.pid;
}

}  // namespace platform
