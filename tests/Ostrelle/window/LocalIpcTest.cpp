// The local message layer: one endpoint per application, the peer's user checked.
#include "Ostrelle/window/WindowMark.h"
#include "platform/LocalIpc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs the message layer over real Unix sockets in a folder made for each test, with sender and
// receiver in one process. Sending leaves a message waiting in the socket; Drain then collects it,
// so a test decides when reading happens. ConnectIdle and WriteBytes act as a slow or silent peer,
// and a clock set by the test moves deadlines without waiting. The last test puts the same
// endpoint behind a window and lets the event loop do the reading. The codec and peer checks need
// no socket and stay outside this fixture.
class LocalIpcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/ostrelle-ipc-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_base = pattern;
        // The subfolder is not created here, so the layer has to make it and its permissions can
        // be checked.
        platform::SetLocalIpcFolderOverride((m_base / "sockets").string());
    }
    void TearDown() override
    {
        // The override is held outside the fixture, so it is reset before the folder it names
        // disappears.
        platform::SetLocalIpcFolderOverride({});
        std::filesystem::remove_all(m_base);
    }
    std::filesystem::path m_base;
};

std::vector<platform::LocalMessage> Drain(platform::LocalEndpoint& endpoint)
{
    std::vector<platform::LocalMessage> got;
    // Makes one pass and copies each message out of the callback. Messages beyond what one pass
    // accepts stay for the next call, on which the test of bounded accepts relies.
    endpoint.ReceivePending([&](const platform::LocalMessage& m, const platform::PeerCredentials&) { got.push_back(m); });
    return got;
}

TEST_F(LocalIpcTest, FolderIsCreatedPrivate)
{
    const std::string folder = platform::LocalIpcFolder();
    ASSERT_FALSE(folder.empty());
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask drops the file type but keeps the set-id and sticky bits, so the mode must be
    // exactly read, write and search for the owner.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST_F(LocalIpcTest, FolderOpenToOthersIsRefused)
{
    // The mode of a new folder depends on the umask, so the chmod that follows sets 0755 exactly.
    std::filesystem::create_directories(m_base / "sockets");
    ::chmod((m_base / "sockets").c_str(), 0755);
    std::string error;
    // An existing folder that others may read is refused, not repaired: the path comes back empty,
    // the reason is in error, and Open fails as well.
    EXPECT_TRUE(platform::LocalIpcFolder(&error).empty());
    EXPECT_FALSE(error.empty());
    platform::LocalEndpoint endpoint;
    EXPECT_FALSE(endpoint.Open(platform::kPlayerEndpoint));
}

TEST_F(LocalIpcTest, MessageReachesOnlyTheNamedApplication)
{
    platform::LocalEndpoint controller, design;
    // Both endpoints are open together and get different codes, so a message delivered to the
    // wrong one, or to both, shows in the counts below.
    ASSERT_TRUE(controller.Open(platform::kControllerManagerEndpoint));
    ASSERT_TRUE(design.Open(platform::kDesignToolEndpoint));

    platform::LocalMessage closing;
    closing.code = 39;
    // Succeeds before anybody reads; the connection and its bytes wait in the socket until Drain.
    ASSERT_TRUE(platform::SendLocalMessage(platform::kControllerManagerEndpoint, closing));
    platform::LocalMessage advanced;
    advanced.code = 40;
    advanced.data = {1, 2, 3};
    ASSERT_TRUE(platform::SendLocalMessage(platform::kDesignToolEndpoint, advanced));

    const auto atController = Drain(controller);
    ASSERT_EQ(atController.size(), 1u);
    EXPECT_EQ(atController[0].code, 39u);
    EXPECT_TRUE(atController[0].data.empty());
    const auto atDesign = Drain(design);
    ASSERT_EQ(atDesign.size(), 1u);
    EXPECT_EQ(atDesign[0].code, 40u);
    EXPECT_EQ(atDesign[0].data, (std::vector<uint8_t> {1, 2, 3}));
}

TEST_F(LocalIpcTest, SendWithoutEndpointFailsAndServedReflectsEndpoint)
{
    platform::LocalMessage message;
    message.code = 39;
    // No endpoint is listening yet, so sending reports failure at once and keeps nothing for a
    // later one.
    EXPECT_FALSE(platform::SendLocalMessage(platform::kControllerManagerEndpoint, message));
    EXPECT_FALSE(platform::IsLocalEndpointServed(platform::kControllerManagerEndpoint));
    platform::LocalEndpoint endpoint;
    ASSERT_TRUE(endpoint.Open(platform::kControllerManagerEndpoint));
    EXPECT_TRUE(platform::IsLocalEndpointServed(platform::kControllerManagerEndpoint));
    endpoint.Close();
    EXPECT_FALSE(platform::IsLocalEndpointServed(platform::kControllerManagerEndpoint));
}

TEST_F(LocalIpcTest, LiveEndpointCannotBeTakenButStaleOneIsReplaced)
{
    platform::LocalEndpoint first, second;
    ASSERT_TRUE(first.Open(platform::kPlayerEndpoint));
    EXPECT_FALSE(second.Open(platform::kPlayerEndpoint)) << "a second instance must not take a live endpoint";

    // A socket file left behind by an ended process (bound, never listening).
    first.Close();
    // The name is appended directly, so the folder text has to end with a separator.
    const std::string path = platform::LocalIpcFolder() + platform::kPlayerEndpoint;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The address was zeroed and at most its size less one is copied, so the path stays
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    // bind creates the socket file and closing the descriptor does not remove it. That leaves a
    // name nobody listens on, and a new bind to it fails until the file is gone, so Open has to
    // replace it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    EXPECT_TRUE(second.Open(platform::kPlayerEndpoint));
}

TEST_F(LocalIpcTest, BadNamesAndOversizedDataAreRefused)
{
    platform::LocalEndpoint endpoint;
    // The name becomes part of a path, and this one would lead out of the socket folder.
    EXPECT_FALSE(endpoint.Open("../escape"));
    EXPECT_FALSE(endpoint.Open(""));
    platform::LocalMessage big;
    big.data.assign(platform::kMaxLocalMessageData + 1, 0);
    EXPECT_FALSE(platform::SendLocalMessage(platform::kPlayerEndpoint, big));
}

TEST(LocalMessageCodecTest, EncodingAndRejectedBlocks)
{
    platform::LocalMessage message;
    message.code = 39;
    message.data = {0xAA};
    const std::vector<uint8_t> bytes = platform::EncodeLocalMessage(message);
    // Four bytes of code and four of data size, lowest byte first, then the data: 39, then 1, then
    // 0xAA.
    EXPECT_EQ(bytes, (std::vector<uint8_t> {39, 0, 0, 0, 1, 0, 0, 0, 0xAA}));
    platform::LocalMessage decoded;
    ASSERT_TRUE(platform::DecodeLocalMessage(bytes, decoded));
    EXPECT_EQ(decoded.code, 39u);

    struct Case {
        const char* name;
        // Seven bytes are one short of the header; the second row announces 2 bytes and brings 1;
        // the size bytes 0x01, 0x04, 0, 0 of the third read 1025.
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"short header", {39, 0, 0, 0, 0, 0, 0}},
        {"size larger than data", {39, 0, 0, 0, 2, 0, 0, 0, 1}},
        {"size above the limit", {39, 0, 0, 0, 0x01, 0x04, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(platform::DecodeLocalMessage(c.bytes, decoded)) << c.name;
}

TEST(PeerCheckTest, OnlyThisUsersProcessesAreTrusted)
{
    // A fixed number in place of the real user id, so the table gives the same results whoever
    // runs it.
    const uid_t self = 1000;
    struct Case {
        const char* name;
        // Process id first, then user id. The user must equal self, so root gets no exception, and
        // a process id of 0 is refused even for the right user.
        platform::PeerCredentials peer;
        bool trusted;
    } cases[] = {
        {"same user", {4321, 1000, 1000}, true},
        {"other user", {4321, 1001, 1000}, false},
        {"root is another user", {1, 0, 0}, false},
        {"no process", {0, 1000, 1000}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::IsTrustedPeer(c.peer, self), c.trusted) << c.name;
}

TEST_F(LocalIpcTest, ReceiverSeesTheSendersCredentials)
{
    platform::LocalEndpoint endpoint;
    ASSERT_TRUE(endpoint.Open(platform::kPlayerEndpoint));
    platform::LocalMessage message;
    message.code = 7;
    ASSERT_TRUE(platform::SendLocalMessage(platform::kPlayerEndpoint, message));
    platform::PeerCredentials seen;
    // The result is the number of messages handed over. Sender and receiver are this process, so
    // its own ids are expected.
    EXPECT_EQ(endpoint.ReceivePending([&](const platform::LocalMessage&, const platform::PeerCredentials& p) { seen = p; }), 1);
    EXPECT_EQ(seen.uid, ::geteuid());
    EXPECT_EQ(seen.pid, ::getpid());
}

// A connection to an endpoint of this user that says nothing (or only part of its
// message) until the test writes.
platform::UniqueFd ConnectIdle(const std::string& name)
{
    const std::string path = platform::LocalIpcFolder() + name;
    platform::UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    // connect succeeds as soon as the connection is in the listener's queue, before it is
    // accepted, so one thread can connect first and read later. On failure the caller gets an
    // invalid descriptor and has to check valid().
    if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return {};
    return fd;
}

void WriteBytes(int fd, const std::vector<uint8_t>& bytes)
{
    // MSG_NOSIGNAL turns writing to a closed connection into a failed check instead of a signal
    // that ends the test program.
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

TEST_F(LocalIpcTest, ReadingNeverWaitsAndAMessageInPartsArrivesWhenComplete)
{
    platform::LocalEndpoint endpoint;
    auto now = std::chrono::steady_clock::time_point {};
    // The clock reads the variable by reference, so adding to it moves the endpoint's time. It is
    // set before Open, so no deadline starts from the real clock.
    endpoint.SetClock([&] { return now; });
    ASSERT_TRUE(endpoint.Open(platform::kPlayerEndpoint));
    platform::UniqueFd peer = ConnectIdle(platform::kPlayerEndpoint);
    ASSERT_TRUE(peer.valid());
    platform::LocalMessage message;
    message.code = 41;
    message.data = {7, 8, 9};
    const std::vector<uint8_t> bytes = platform::EncodeLocalMessage(message);
    // Five of the eight header bytes: the code and one byte of the size.
    WriteBytes(peer.get(), {bytes.begin(), bytes.begin() + 5});

    EXPECT_TRUE(Drain(endpoint).empty()) << "half a header is no message";
    EXPECT_EQ(endpoint.PartialConnections().size(), 1u);
    ASSERT_TRUE(endpoint.TimeToNextDeadline().has_value());
    // The Drain above accepted the connection and the clock has not moved since, so the full 200
    // ms remain.
    EXPECT_EQ(*endpoint.TimeToNextDeadline(), std::chrono::milliseconds(200));

    now += std::chrono::milliseconds(150);
    // At 150 ms the deadline has not passed. This brings the message to 10 of its 11 bytes, so the
    // size is known but the data is not complete.
    WriteBytes(peer.get(), {bytes.begin() + 5, bytes.end() - 1});
    EXPECT_TRUE(Drain(endpoint).empty());
    WriteBytes(peer.get(), {bytes.end() - 1, bytes.end()});
    const auto got = Drain(endpoint);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 41u);
    EXPECT_EQ(got[0].data, (std::vector<uint8_t> {7, 8, 9}));
    EXPECT_TRUE(endpoint.PartialConnections().empty());
    // A completed message ends its connection's wait; with no partial connection left there is no
    // deadline to report.
    EXPECT_FALSE(endpoint.TimeToNextDeadline().has_value());
}

TEST_F(LocalIpcTest, SilentConnectionIsClosedAtItsDeadline)
{
    platform::LocalEndpoint endpoint;
    auto now = std::chrono::steady_clock::time_point {};
    endpoint.SetClock([&] { return now; });
    ASSERT_TRUE(endpoint.Open(platform::kPlayerEndpoint));
    platform::UniqueFd silent = ConnectIdle(platform::kPlayerEndpoint);
    ASSERT_TRUE(silent.valid());
    // This call accepts the connection and so starts its 200 ms; without it the time added below
    // would not count.
    EXPECT_TRUE(Drain(endpoint).empty());
    now += std::chrono::milliseconds(199);
    EXPECT_TRUE(Drain(endpoint).empty());
    EXPECT_EQ(endpoint.PartialConnections().size(), 1u) << "closed before its deadline";
    // 199 + 1 reaches the deadline exactly, and that is already enough to close.
    now += std::chrono::milliseconds(1);
    EXPECT_TRUE(Drain(endpoint).empty());
    EXPECT_TRUE(endpoint.PartialConnections().empty()) << "kept after its deadline";
    char byte = 0;
    // 0 is the end of the stream. The socket is a blocking one, so recv would wait here if the
    // endpoint had kept the connection open.
    EXPECT_EQ(::recv(silent.get(), &byte, 1, 0), 0) << "the peer sees its connection closed";
}

TEST_F(LocalIpcTest, EachCallTakesABoundedNumberOfNewConnections)
{
    platform::LocalEndpoint endpoint;
    ASSERT_TRUE(endpoint.Open(platform::kPlayerEndpoint));
    // Keeps the descriptors, and with them the connections, open until the end of the test.
    std::vector<platform::UniqueFd> idle;
    // The message below is thirteenth in the queue. For one pass to miss it and the second to
    // reach it, the limit per call must lie between 7 and 12; a new limit outside that range needs
    // another number here.
    for (int i = 0; i < 12; ++i) {
        idle.push_back(ConnectIdle(platform::kPlayerEndpoint));
        ASSERT_TRUE(idle.back().valid()) << i;
    }
    platform::LocalMessage message;
    message.code = 9;
    ASSERT_TRUE(platform::SendLocalMessage(platform::kPlayerEndpoint, message));

    EXPECT_TRUE(Drain(endpoint).empty());
    EXPECT_EQ(endpoint.PartialConnections().size(), static_cast<size_t>(platform::LocalEndpoint::kMaxAcceptsPerCall));
    const auto got = Drain(endpoint);
    ASSERT_EQ(got.size(), 1u) << "the message behind the idle connections arrives on a later wake-up";
    EXPECT_EQ(got[0].code, 9u);
    // The message's own connection is finished and gone, so the twelve idle ones remain.
    EXPECT_EQ(endpoint.PartialConnections().size(), 12u);
}

// Many connections that send nothing must not hold up the window's event loop:
// the gaps between the runs of a zero-time timer stay a few milliseconds.
TEST_F(LocalIpcTest, IdleConnectionsDoNotDelayTheWindowsEventLoop)
{
    QWidget window;
    ostrelle::CWindowMark mark(window);
    std::vector<platform::LocalMessage> received;
    // Set before the mark opens its endpoint, so a receiver is there for the first message.
    mark.SetReceiver([&](const platform::LocalMessage& m, const platform::PeerCredentials&) { received.push_back(m); });
    mark.Set();
    ASSERT_TRUE(mark.IsEndpointOpen());
    std::vector<platform::UniqueFd> idle;
    for (int i = 0; i < 14; ++i) {  // with the late one, within the endpoint's backlog
        idle.push_back(ConnectIdle(platform::kPlayerEndpoint));
        ASSERT_TRUE(idle.back().valid()) << i;
    }
    platform::UniqueFd late = ConnectIdle(platform::kPlayerEndpoint);
    ASSERT_TRUE(late.valid());

    QTimer tick;
    // A timer with interval 0 fires on each pass of the loop, so the time between two ticks is
    // what the other handlers took.
    tick.setInterval(0);
    QElapsedTimer sinceLast;
    qint64 longestGap = 0;
    int ticks = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // restart returns the milliseconds since the last tick and begins the next measurement in
        // one step.
        longestGap = std::max(longestGap, sinceLast.restart());
        ++ticks;
    });
    // Started before the first pass, so the time spent accepting the first connections counts too.
    sinceLast.start();
    tick.start();
    while (ticks < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Far below the 200 ms a silent connection is given, so waiting out even one of them would
    // show.
    EXPECT_LT(longestGap, 50) << "the event loop stalled on idle connections (ms)";
    EXPECT_EQ(mark.PartialConnections(), 15u) << "every connection was taken, over several wake-ups";

    // A message completed later on one of them arrives through its own notifier.
    platform::LocalMessage message;
    message.code = 77;
    WriteBytes(late.get(), platform::EncodeLocalMessage(message));
    // Limited to 200 passes, so a lost message fails the check below instead of hanging the test.
    for (int i = 0; i < 200 && received.empty(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].code, 77u);
    mark.Remove();
    // Removing the mark also drops the connections still waiting for their message.
    EXPECT_EQ(mark.PartialConnections(), 0u);
}

}  // namespace
