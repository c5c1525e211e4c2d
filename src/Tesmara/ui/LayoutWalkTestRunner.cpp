/*
 * Runs one walking test at a time against the hardware. Start checks the socket design, opens the
 * port when needed and hands HardwareWalkTest a request built from the document; the outcome comes
 * back through Done, which either tells the user or passes it to m_answered. A test started
 * without readChannels sets m_walkRunning there, and StopWalk acts on that flag.
 */
#include "Tesmara/ui/LayoutWalkTestRunner.h"

#include "Tesmara/document/ModuleDocument.h"

namespace tesmara {

LayoutWalkTestRunner::LayoutWalkTestRunner(const ModuleDocument& document, HardwareWalkTest::Poster post, Tell tell,
                                           Answered answered)
    : m_document(document), m_post(std::move(post)), m_tell(std::move(tell)), m_answered(std::move(answered))
{
}

// m_test is the last member, so it is destroyed first, while the callbacks that Done uses still
// exist.
LayoutWalkTestRunner::~LayoutWalkTestRunner() = default;

HardwareWalkTest& LayoutWalkTestRunner::Test()
{
    // Made on first use and again after Reset, when Start has to open the port anew.
    if (!m_test)
        m_test = std::make_unique<HardwareWalkTest>(m_post, m_timeouts);
    return *m_test;
}

HardwareWalkTest::Request LayoutWalkTestRunner::MakeRequest(bool readChannels) const
{
    HardwareWalkTest::Request request;
    for (const ExecPointGroup& group : m_document.layout.groups)
        request.groupIndices.push_back(group.index);
    const SocketPins& socket = m_document.socket;
    const ModuleInfo& info = m_document.info;
    request.channelRequest = walktest::ChannelRequestPacket(
        socket.ScanCount(), socket.PinCount(),
        socket.SignalMap(true, info.driverChip.polarity, info.scanChip.polarity, info.scanChip.type));
    request.scans = socket.ScanCount();
    request.readChannels = readChannels;
    return request;
}

void LayoutWalkTestRunner::Start(bool readChannels)
{
    if (Pending())
        return;
    if (!m_document.socket.IsComplete()) {
        m_tell(QStringLiteral("Please check socket design."));
        return;
    }
    HardwareWalkTest& test = Test();
    if (!test.PortOpen()) {
        std::string device = m_device;
        if (device.empty())
            device = qEnvironmentVariable("LEDSUITE_WALK_TEST_PORT").toStdString();
        if (!device.empty())
            test.OpenPort(device);  // without it the link check reports no link
    }
    test.Start(MakeRequest(readChannels),
               [this, readChannels](const HardwareWalkTest::Outcome& outcome) { Done(outcome, readChannels); });
}

void LayoutWalkTestRunner::Done(const HardwareWalkTest::Outcome& outcome, bool readChannels)
{
    using Result = HardwareWalkTest::Result;
    // A busy result stays silent and leaves m_walkRunning as it was.
    if (outcome.result == Result::Busy)
        return;
    if (outcome.result != Result::Ready) {
        m_tell(QStringLiteral("Please Check Link."));
        return;
    }
    if (!readChannels)
        m_walkRunning = true;
    m_answered(outcome, readChannels);
}

bool LayoutWalkTestRunner::StopWalk()
{
    if (!m_walkRunning)
        return false;
    m_walkRunning = false;
    // While a test runs no link request is sent, yet the walk counts as stopped and the result is
    // still true.
    if (!Pending()) {
        HardwareWalkTest::Request request = MakeRequest(false);
        request.linkOnly = true;
        // The empty callback keeps this outcome away from Done, so a missing link raises no
        // message here.
        Test().Start(std::move(request), {});
    }
    return true;
}

void LayoutWalkTestRunner::Reset()
{
    m_test.reset();
    m_walkRunning = false;
}

}  // namespace tesmara
