#include "platform/LocalBlockServer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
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

}  // namespace

LocalBlockServer::LocalBlockServer()
    : m_stop(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_slotFreed(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

LocalBlockServer::~LocalBlockServer() { Close(); }

bool LocalBlockServer::Open(const std::string& name, std::string* error)
{
    Close();
    if (!m_stop.valid() || !m_slotFreed.valid())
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

LocalBlockServer::Wait LocalBlockServer::WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline)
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

namespace {

// One connection served on its own thread; `done` is set as the thread ends.
struct ConnectionThread {
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread;
};

void Drain(int eventFd)
{
    uint64_t count = 0;
    while (::read(eventFd, &count, sizeof count) > 0) {
    }
}

}  // namespace

void LocalBlockServer::Serve(const RequestShape& shape, const Handler& handler)
{
    if (!m_listen.valid())
        return;
    // One request at a time reaches the handler, whichever connection it came on.
    std::mutex handlerMutex;
    const Handler serialised = [&handlerMutex, &handler](const std::vector<uint8_t>& request) {
        std::lock_guard<std::mutex> lock(handlerMutex);
        return handler(request);
    };
    std::list<ConnectionThread> connections;
    std::mutex faultMutex;
    std::exception_ptr fault;
    const auto reap = [&connections] {
        for (auto it = connections.begin(); it != connections.end();) {
            if (it->done->load()) {
                it->thread.join();
                it = connections.erase(it);
            } else {
                ++it;
            }
        }
    };
    for (;;) {
        Drain(m_slotFreed.get());
        reap();
        // With every slot taken, wait for one to be freed; new clients stay queued.
        const bool full = connections.size() >= std::max<size_t>(1, m_timing.maxConnections);
        if (WaitFor(full ? m_slotFreed.get() : m_listen.get(), POLLIN, std::chrono::steady_clock::time_point::max()) !=
            Wait::Ready)
            break;
        if (full)
            continue;
        UniqueFd client(::accept4(m_listen.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!client.valid())
            continue;
        PeerCredentials peer;
        const bool trusted = ReadPeerCredentials(client.get(), peer) &&
                             (m_peerCheck ? m_peerCheck(peer) : IsTrustedPeer(peer, ::geteuid()));
        if (!trusted) {
            ++m_refused;
            continue;  // closed unread
        }
        ConnectionThread& connection = connections.emplace_back();
        connection.thread = std::thread([this, fd = std::move(client), &shape, &serialised, &fault, &faultMutex,
                                         done = connection.done] {
            try {
                ServeConnection(fd.get(), shape, serialised);
            } catch (...) {
                // A fault inside a request ends the server, as it would a server of one
                // connection: the caller sees it once every connection has ended.
                std::lock_guard<std::mutex> lock(faultMutex);
                if (!fault)
                    fault = std::current_exception();
                RequestStop();
            }
            done->store(true);
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(m_slotFreed.get(), &one, sizeof one);
        });
    }
    // The stop event stays readable: every connection ends at its next wait.
    for (ConnectionThread& connection : connections)
        connection.thread.join();
    if (fault)
        std::rethrow_exception(fault);
}

void LocalBlockServer::ServeConnection(int fd, const RequestShape& shape, const Handler& handler)
{
    std::vector<uint8_t> request;
    bool first = true;
    for (;;) {
        request.assign(shape.required, 0);
        if (ReadRequest(fd, request, first ? m_timing.firstRequestTimeoutMs : m_timing.idleTimeoutMs) != 1)
            return;
        TakeArrived(fd, request, first ? shape.firstLimit : shape.laterLimit);
        first = false;
        const std::vector<uint8_t> reply = handler(request);
        if (!reply.empty() && !WriteReply(fd, reply))
            return;
    }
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

int LocalBlockServer::ReadRequest(int fd, std::vector<uint8_t>& request, int waitForFirstByteMs)
{
    size_t done = 0;
    auto deadline = Now() + std::chrono::milliseconds(waitForFirstByteMs);
    while (done < request.size()) {
        if (WaitFor(fd, POLLIN, deadline) != Wait::Ready)
            return -1;
        const ssize_t n = ::recv(fd, request.data() + done, request.size() - done, 0);
        if (n == 0)
            return done == 0 ? 0 : -1;
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return -1;
        }
        if (done == 0)
            deadline = Now() + std::chrono::milliseconds(m_timing.readTimeoutMs);
        done += static_cast<size_t>(n);
    }
    return 1;
}

bool LocalBlockServer::WriteReply(int fd, const std::vector<uint8_t>& reply)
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
