/*
 * Finds the private socket folder, connects to or listens on a socket in it, and carries framed
 * messages across. Both the sending functions and LocalEndpoint::Open turn a name into a path
 * through EndpointPath, which checks the folder again on every call. A sender connects, compares
 * the server's user with its own, writes one encoded message and may then read a 4-byte answer. On
 * the receiving side Open must succeed first; ReceivePending then accepts, keeps unfinished
 * messages in m_partial from call to call, and answers and closes a connection before it calls the
 * receiver. The folder override is the one state shared by the whole process, under its own mutex.
 */
#include "platform/LocalIpc.h"

#include "platform/Folders.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <mutex>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex g_folderMutex;
// Empty for the default folder, otherwise kept with a trailing '/'. Guarded by g_folderMutex.
std::string g_folderOverride;

// Returns false in every case, so that a bool function can report and fail in one statement.
// `error` may be null.
bool SetError(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

// Reads errno, so it has to run before any other call that could change it.
std::string SystemReason() { return std::strerror(errno); }

bool FillAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    // The terminating zero must fit too: with the 108 bytes Linux gives sun_path, the longest path
    // accepted has 107.
    if (path.size() >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

std::string EndpointPath(const std::string& name, std::string* error)
{
    // The name becomes the last component of a path, so a '/' or a dot name would lead out of the
    // private folder.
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
    // Lowest byte first, whatever the byte order of the machine: 0x00000102 is appended as 02 01
    // 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint32_t GetLe32(const uint8_t* in)
{
    // Each byte is widened to unsigned before its shift; shifted as an int, a top byte of 0x80 or
    // more would reach the sign bit.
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
    // Once connected, the socket is made blocking again: WriteAll treats EAGAIN as a failure and
    // relies on send waiting for room.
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
    // For a connecting socket, SO_PEERCRED reports the credentials taken when the other side
    // called listen, so nothing has to be exchanged before this check.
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
        // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a peer that
        // has closed into an EPIPE error instead of a SIGPIPE that would end the process.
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

}  // namespace

// The pid test also refuses a default PeerCredentials, whose pid is -1.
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
    // A path already returned by LocalIpcFolder is not affected; the new folder counts from the
    // next lookup.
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
        // Copied under the lock, so that the file system calls below run without holding it.
        base = g_folderOverride;
    }
    if (base.empty()) {
        const std::string temp = PrivateTempFolder(error);
        if (temp.empty())
            return {};
        base = temp + "ipc/";
    }
    // The trailing '/' is cut off for the calls below: with it, lstat would follow a symbolic link
    // to its target, and the check for a real folder would pass on the link.
    const std::string folder = base.substr(0, base.size() - 1);
    if (::mkdir(folder.c_str(), 0700) == 0) {
        // The umask can take bits away from the mode given to mkdir, while the check below demands
        // exactly 0700.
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
    // This also runs for a folder that existed before, which is never repaired here. The mask
    // 07777 includes the set-id and sticky bits, so a mode of 01700 is refused just like 0750.
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0700) {
        SetError(error, "'" + folder + "' is not a folder private to this user");
        return {};
    }
    return base;
}

// Code 5 with three data bytes gives 11 bytes: 05 00 00 00, 03 00 00 00, then the data. The size
// limit is not checked here; SendLocalMessage and RequestLocalAnswer check it before they connect.
std::vector<uint8_t> EncodeLocalMessage(const LocalMessage& message)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(8 + message.data.size());
    PutLe32(bytes, message.code);
    PutLe32(bytes, static_cast<uint32_t>(message.data.size()));
    bytes.insert(bytes.end(), message.data.begin(), message.data.end());
    return bytes;
}

// `message` is written only after every check has passed, so it is unchanged when the result is
// false.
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
    // Opening again gives up the previous endpoint and its unfinished connections first, even if
    // the new one then fails.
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
        // A connect that succeeds means somebody listens there. The probe closes without sending a
        // byte, which a LocalEndpoint on the other side reads as an ended peer and drops.
        if (ConnectTo(path, nullptr).valid())
            return SetError(error, "the endpoint '" + name + "' is already served");
        ::unlink(path.c_str());  // left behind by an ended process
    }

    // Non-blocking, so that the accept loop in ReceivePending ends with EAGAIN once the queue is
    // empty instead of waiting.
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
    // The members are set only when listening has succeeded: IsOpen is never true for a half-made
    // endpoint, and Close unlinks only a path that this object has bound.
    m_fd = std::move(fd);
    m_path = path;
    return true;
}

void LocalEndpoint::Close()
{
    m_partial.clear();
    if (!m_fd.valid())
        return;
    m_fd.Reset();
    ::unlink(m_path.c_str());
    m_path.clear();
}

std::chrono::steady_clock::time_point LocalEndpoint::Now() const
{
    return m_clock ? m_clock() : std::chrono::steady_clock::now();
}

// Reads until the message is complete, the socket has nothing more for now, or the connection
// fails. With three data bytes, `wanted` is 8 until the header is in, then 11, and the round that
// finds 11 bytes returns Complete. With no data it stays 8 and the header alone is complete.
// Asking for no more than `wanted` keeps anything beyond the message out of the buffer.
LocalEndpoint::ReadState LocalEndpoint::ReadAvailable(Partial& partial)
{
    for (;;) {
        // The header first, then exactly the size it announces.
        size_t wanted = 8;
        if (partial.bytes.size() >= 8) {
            const uint32_t size = GetLe32(partial.bytes.data() + 4);
            if (size > kMaxLocalMessageData)
                return ReadState::Failed;
            wanted = 8 + size;
        }
        const size_t done = partial.bytes.size();
        if (done == wanted && done >= 8)
            return ReadState::Complete;
        partial.bytes.resize(wanted);
        const ssize_t n = ::recv(partial.fd.get(), partial.bytes.data() + done, wanted - done, MSG_DONTWAIT);
        // Shrinks the buffer back to what was received, so its size is always the number of bytes
        // read so far; an error (-1) counts as none.
        partial.bytes.resize(done + static_cast<size_t>(std::max<ssize_t>(n, 0)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno == EAGAIN || errno == EWOULDBLOCK ? ReadState::Waiting : ReadState::Failed;
        }
        if (n == 0)
            return ReadState::Failed;  // the peer ended before its message was complete
    }
}

int LocalEndpoint::ReceivePending(const Receiver& receive, int readTimeoutMs, const Answerer& answer)
{
    // One reading of the clock serves the whole call, both for the new deadlines and for the
    // expiry test below.
    const auto now = Now();
    for (int taken = 0; m_fd.valid() && taken < kMaxAcceptsPerCall;) {
        UniqueFd connection(::accept4(m_fd.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (!connection.valid()) {
            if (errno == EINTR)
                continue;
            break;  // nothing more waiting (EAGAIN) or a failure
        }
        // Counted before the peer check, so refused peers use up the cap as well and a flood of
        // them cannot keep the loop running.
        ++taken;
        PeerCredentials peer;
        if (!ReadPeerCredentials(connection.get(), peer) || !IsTrustedPeer(peer, ::geteuid()))
            continue;
        m_partial.push_back({std::move(connection), peer, {}, now + std::chrono::milliseconds(readTimeoutMs)});
    }

    // Complete messages are handed on only after the list is settled: a receiver
    // may call this endpoint again.
    struct Complete {
        LocalMessage message;
        PeerCredentials peer;
        UniqueFd fd;  // kept open for the answer
    };
    std::vector<Complete> complete;
    for (auto it = m_partial.begin(); it != m_partial.end();) {
        const ReadState state = ReadAvailable(*it);
        LocalMessage message;
        // The descriptor moves out of the entry, so erasing the entry below does not close the
        // connection before it is answered.
        if (state == ReadState::Complete && DecodeLocalMessage(it->bytes, message))
            complete.push_back({std::move(message), it->peer, std::move(it->fd)});
        // Reading comes before the deadline test: a message whose last byte is found in this call
        // is handed on even when its time has passed.
        if (state != ReadState::Waiting || it->deadline <= now)
            it = m_partial.erase(it);
        else
            ++it;
    }
    for (Complete& done : complete) {
        if (answer) {
            // Without a value nothing is written, and a sender waiting in RequestLocalAnswer sees
            // the connection close.
            if (const std::optional<uint32_t> value = answer(done.message, done.peer)) {
                std::vector<uint8_t> bytes;
                PutLe32(bytes, *value);
                // Four bytes on a fresh connection fit its buffer: the write never waits.
                (void)::send(done.fd.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            }
        }
        // Closed before the receiver runs, so the sender is not kept waiting for however long the
        // receiver takes.
        done.fd.Reset();
        if (receive)
            receive(done.message, done.peer);
    }
    return static_cast<int>(complete.size());
}

// The descriptors still belong to m_partial: the next ReceivePending or Close may close them, so
// the list has to be fetched again afterwards.
std::vector<int> LocalEndpoint::PartialConnections() const
{
    std::vector<int> fds;
    fds.reserve(m_partial.size());
    for (const Partial& partial : m_partial)
        fds.push_back(partial.fd.get());
    return fds;
}

std::optional<std::chrono::milliseconds> LocalEndpoint::TimeToNextDeadline() const
{
    if (m_partial.empty())
        return std::nullopt;
    auto first = m_partial.front().deadline;
    for (const Partial& partial : m_partial)
        first = std::min(first, partial.deadline);
    // Rounded up, so that a timer set to this value does not fire early: 0.4 ms left gives 1 ms,
    // where 0 would make the caller spin until the deadline. A deadline already passed gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(first - Now());
    return std::max(left, std::chrono::milliseconds(0));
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

std::optional<uint32_t> RequestLocalAnswer(const std::string& name, const LocalMessage& message,
                                           std::chrono::milliseconds timeout, std::string* error)
{
    // Fixed once at the start, so interrupted waits and an answer arriving in pieces do not extend
    // it.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (message.data.size() > kMaxLocalMessageData) {
        SetError(error, "message data too long");
        return std::nullopt;
    }
    UniqueFd fd = ConnectToTrusted(name, error);
    if (!fd.valid())
        return std::nullopt;
    if (!WriteAll(fd.get(), EncodeLocalMessage(message))) {
        SetError(error, "cannot write to the endpoint '" + name + "': " + SystemReason());
        return std::nullopt;
    }
    uint8_t answer[4];
    size_t got = 0;
    while (got < sizeof(answer)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting {fd.get(), POLLIN, 0};
        // With no time left poll is skipped and 0 stands for a time-out, since a negative time-out
        // would make poll wait without end.
        const int ready = left.count() > 0 ? ::poll(&waiting, 1, static_cast<int>(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            SetError(error, "no answer from the endpoint '" + name + "' in time");
            return std::nullopt;
        }
        const ssize_t n = ::recv(fd.get(), answer + got, sizeof(answer) - got, MSG_DONTWAIT);
        // Nothing to read after all: the next round works out the remaining time again.
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // Zero means the receiver closed; an answer cut off after one to three bytes ends here too
        // and is discarded.
        if (n <= 0) {
            SetError(error, "the endpoint '" + name + "' closed without an answer");
            return std::nullopt;
        }
        got += static_cast<size_t>(n);
    }
    return GetLe32(answer);
}

}  // namespace platform
