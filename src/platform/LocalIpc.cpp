#include "platform/LocalIpc.h"

#include "platform/Folders.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex g_folderMutex;
std::string g_folderOverride;

bool SetError(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

std::string SystemReason() { return std::strerror(errno); }

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

std::string EndpointPath(const std::string& name, std::string* error)
{
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
        SetError(error, "invalid endpoint name '" + name + "'");
        return {};
    }
    const std::string folder = LocalIpcFolder(error);
    if (folder.empty())
        return {};
    return folder + name;
}

void PutLe32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t GetLe32(const uint8_t* in)
{
    return static_cast<uint32_t>(in[0]) | (static_cast<uint32_t>(in[1]) << 8) | (static_cast<uint32_t>(in[2]) << 16) |
           (static_cast<uint32_t>(in[3]) << 24);
}

// Connects to the socket at `path`; an invalid descriptor when nobody listens there.
UniqueFd ConnectTo(const std::string& path, std::string* error)
{
    sockaddr_un address {};
    if (!FillAddress(path, address)) {
        SetError(error, "socket path too long: " + path);
        return {};
    }
    // The connect does not wait: a local socket whose queue is full refuses at once
    // (EAGAIN), so a hanging peer can never block the caller (the main window sends
    // its closing message this way).
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid()) {
        SetError(error, "cannot create a socket: " + SystemReason());
        return {};
    }
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        SetError(error, "cannot connect to '" + path + "': " + SystemReason());
        return {};
    }
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        SetError(error, "cannot configure the socket: " + SystemReason());
        return {};
    }
    return fd;
}

// Connects and checks that the serving process runs as this user.
UniqueFd ConnectToTrusted(const std::string& name, std::string* error)
{
    const std::string path = EndpointPath(name, error);
    if (path.empty())
        return {};
    UniqueFd fd = ConnectTo(path, error);
    if (!fd.valid())
        return {};
    PeerCredentials peer;
    if (!ReadPeerCredentials(fd.get(), peer) || !IsTrustedPeer(peer, ::geteuid())) {
        SetError(error, "the endpoint '" + name + "' is served by another user");
        return {};
    }
    return fd;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads exactly `size` bytes unless the peer ends or the time runs out.
bool ReadExactly(int fd, uint8_t* out, size_t size, std::chrono::steady_clock::time_point deadline)
{
    size_t done = 0;
    while (done < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p {fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = ::recv(fd, out + done, size - done, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool IsTrustedPeer(const PeerCredentials& peer, uid_t self) { return peer.pid > 0 && peer.uid == self; }

bool ReadPeerCredentials(int fd, PeerCredentials& peer)
{
    ucred credentials {};
    socklen_t length = sizeof(credentials);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof(credentials))
        return false;
    peer.pid = credentials.pid;
    peer.uid = credentials.uid;
    peer.gid = credentials.gid;
    return true;
}

void SetLocalIpcFolderOverride(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(g_folderMutex);
    g_folderOverride = folder;
    if (!g_folderOverride.empty() && g_folderOverride.back() != '/')
        g_folderOverride.push_back('/');
}

std::string LocalIpcFolder(std::string* error)
{
    std::string base;
    {
        std::lock_guard<std::mutex> lock(g_folderMutex);
        base = g_folderOverride;
    }
    if (base.empty()) {
        const std::string temp = PrivateTempFolder(error);
        if (temp.empty())
            return {};
        base = temp + "ipc/";
    }
    const std::string folder = base.substr(0, base.size() - 1);
    if (::mkdir(folder.c_str(), 0700) == 0) {
        if (::chmod(folder.c_str(), 0700) != 0) {
            SetError(error, "cannot set the mode of '" + folder + "': " + SystemReason());
            return {};
        }
    } else if (errno != EEXIST) {
        SetError(error, "cannot create '" + folder + "': " + SystemReason());
        return {};
    }
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0) {
        SetError(error, "cannot examine '" + folder + "': " + SystemReason());
        return {};
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0700) {
        SetError(error, "'" + folder + "' is not a folder private to this user");
        return {};
    }
    return base;
}

std::vector<uint8_t> EncodeLocalMessage(const LocalMessage& message)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(8 + message.data.size());
    PutLe32(bytes, message.code);
    PutLe32(bytes, static_cast<uint32_t>(message.data.size()));
    bytes.insert(bytes.end(), message.data.begin(), message.data.end());
    return bytes;
}

bool DecodeLocalMessage(const std::vector<uint8_t>& bytes, LocalMessage& message)
{
    if (bytes.size() < 8)
        return false;
    const uint32_t size = GetLe32(bytes.data() + 4);
    if (size > kMaxLocalMessageData || bytes.size() != 8 + static_cast<size_t>(size))
        return false;
    message.code = GetLe32(bytes.data());
    message.data.assign(bytes.begin() + 8, bytes.end());
    return true;
}

LocalEndpoint::~LocalEndpoint() { Close(); }

bool LocalEndpoint::Open(const std::string& name, std::string* error)
{
    Close();
    const std::string path = EndpointPath(name, error);
    if (path.empty())
        return false;
    sockaddr_un address {};
    if (!FillAddress(path, address))
        return SetError(error, "socket path too long: " + path);

    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::geteuid())
            return SetError(error, "'" + path + "' is not an endpoint of this user");
        if (ConnectTo(path, nullptr).valid())
            return SetError(error, "the endpoint '" + name + "' is already served");
        ::unlink(path.c_str());  // left behind by an ended process
    }

    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid())
        return SetError(error, "cannot create a socket: " + SystemReason());
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return SetError(error, "cannot bind '" + path + "': " + SystemReason());
    ::chmod(path.c_str(), 0600);
    if (::listen(fd.get(), 16) != 0) {
        ::unlink(path.c_str());
        return SetError(error, "cannot listen on '" + path + "': " + SystemReason());
    }
    m_fd = std::move(fd);
    m_path = path;
    return true;
}

void LocalEndpoint::Close()
{
    if (!m_fd.valid())
        return;
    m_fd.Reset();
    ::unlink(m_path.c_str());
    m_path.clear();
}

int LocalEndpoint::ReceivePending(const Receiver& receive, int readTimeoutMs)
{
    int handed = 0;
    while (m_fd.valid()) {
        UniqueFd connection(::accept4(m_fd.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!connection.valid()) {
            if (errno == EINTR)
                continue;
            break;  // nothing more waiting (EAGAIN) or a failure
        }
        PeerCredentials peer;
        if (!ReadPeerCredentials(connection.get(), peer) || !IsTrustedPeer(peer, ::geteuid()))
            continue;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(readTimeoutMs);
        std::vector<uint8_t> bytes(8);
        if (!ReadExactly(connection.get(), bytes.data(), 8, deadline))
            continue;
        const uint32_t size = GetLe32(bytes.data() + 4);
        if (size > kMaxLocalMessageData)
            continue;
        bytes.resize(8 + size);
        if (size > 0 && !ReadExactly(connection.get(), bytes.data() + 8, size, deadline))
            continue;
        LocalMessage message;
        if (!DecodeLocalMessage(bytes, message))
            continue;
        ++handed;
        if (receive)
            receive(message, peer);
    }
    return handed;
}

bool IsLocalEndpointServed(const std::string& name) { return ConnectToTrusted(name, nullptr).valid(); }

bool SendLocalMessage(const std::string& name, const LocalMessage& message, std::string* error)
{
    if (message.data.size() > kMaxLocalMessageData)
        return SetError(error, "message data too long");
    UniqueFd fd = ConnectToTrusted(name, error);
    if (!fd.valid())
        return false;
    if (!WriteAll(fd.get(), EncodeLocalMessage(message)))
        return SetError(error, "cannot write to the endpoint '" + name + "': " + SystemReason());
    return true;
}

}  // namespace platform
