#include "Tesmara/layout/LayoutWalkSession.h"

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/layout/WalkTestPortSetting.h"

namespace tesmara {

LayoutWalkSession::LayoutWalkSession(const ModuleDocument& document, Host& host) : m_document(document), m_host(host) {}

LayoutWalkSession::~LayoutWalkSession() = default;

WalkPointLink::Poster LayoutWalkSession::Poster()
{
    return [this](std::function<void()> result) { m_results.Post(std::move(result)); };
}

std::vector<uint8_t> LayoutWalkSession::Encode(WalkPointState state, WalkPointVariant variant) const
{
    state.driverPolarity = m_document.info.driverChip.polarity;
    state.scanPolarity = m_document.info.scanChip.polarity;
    const auto bytes = EncodeWalkPointCommand(state, variant);
    return {bytes.begin(), bytes.end()};
}

void LayoutWalkSession::SetWorkerTransport(WalkPointLink::Transport transport)
{
    m_workerTransport = std::move(transport);
    m_workerLink.reset();
}

bool LayoutWalkSession::StartWorker(int argument)
{
    if (m_workerRunning || argument < 0 || argument > 2)
        return false;
    m_workerRunning = true;
    LayoutModel& model = m_host.WalkModel();
    if (argument == 2 || model.CursorAtEnd()) {
        // Resetting needs no hardware, and after the last point nothing is to be lit.
        m_results.Post([this, argument] { WorkerFinished(argument, true); });
        return true;
    }
    if (!m_workerLink)
        m_workerLink = std::make_unique<WalkPointLink>(Poster(), m_pointTimeout, m_workerTransport);
    m_workerLink->Send(Encode(model.PointWalkState(), WalkPointVariant::Step),
                       [this, argument](bool delivered) { WorkerFinished(argument, delivered); });
    return true;
}

void LayoutWalkSession::WorkerFinished(int argument, bool delivered)
{
    using Result = Host::WorkerResult;
    m_workerRunning = false;
    if (argument == 2) {
        m_host.WorkerDone(Result::WalkReset);
        return;
    }
    if (m_host.WalkModel().CursorAtEnd()) {
        // The walk is complete: nothing more to light, nothing to wait for.
        m_host.WorkerDone(Result::WalkComplete);
        return;
    }
    if (delivered) {
        m_host.WorkerDone(Result::PointLit);
        return;
    }
    if (m_host.RetryPointNotLit())
        StartWorker(argument);
}

void LayoutWalkSession::OpenHardwareLink(std::optional<std::chrono::milliseconds> timeout,
                                         WalkPointLink::Transport transport)
{
    m_link = std::make_unique<WalkPointLink>(Poster(), timeout.value_or(m_pointTimeout), std::move(transport));
}

void LayoutWalkSession::LightPoint(WalkPointVariant variant)
{
    if (!m_link)
        return;
    m_link->Send(Encode(m_host.WalkModel().PointState(), variant),
                 [this](bool delivered) { m_host.PointDelivered(m_host.WalkModel().Delivered(delivered)); });
}

void LayoutWalkSession::Blink(WalkPointVariant variant)
{
    if (!m_link)
        return;  // nothing lights points for this walk
    m_link->Send(Encode(m_host.WalkModel().PointState(), variant), [](bool) {});
}

HardwareWalkTest& LayoutWalkSession::Test()
{
    if (!m_test)
        m_test = std::make_unique<HardwareWalkTest>(Poster(), m_timeouts);
    return *m_test;
}

HardwareWalkTest::Request LayoutWalkSession::MakeRequest(bool readChannels) const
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

void LayoutWalkSession::StartTest(bool readChannels)
{
    if (TestPending())
        return;
    if (!m_document.socket.IsComplete()) {
        m_host.TellUser(QStringLiteral("Please check socket design."));
        return;
    }
    HardwareWalkTest& test = Test();
    // The port named now: a port the user named anew since the last test is opened in
    // place of the one open. One that does not open leaves the link check no link.
    const std::string device = m_device.empty() ? walktest::ConfiguredPort() : m_device;
    if (!test.PortOpen() || device != m_openDevice) {
        test.OpenPort(device);
        m_openDevice = device;
    }
    test.Start(MakeRequest(readChannels),
               [this, readChannels](const HardwareWalkTest::Outcome& outcome) { TestDone(outcome, readChannels); });
}

void LayoutWalkSession::TestDone(const HardwareWalkTest::Outcome& outcome, bool readChannels)
{
    using Result = HardwareWalkTest::Result;
    if (outcome.result == Result::Busy)
        return;
    if (outcome.result != Result::Ready) {
        m_host.TellUser(QStringLiteral("Please Check Link."));
        return;
    }
    if (!readChannels)
        m_testWalkRunning = true;
    m_host.TestHardwareAnswered(outcome, readChannels);
}

bool LayoutWalkSession::StopTestWalk()
{
    if (!m_testWalkRunning)
        return false;
    m_testWalkRunning = false;
    if (!TestPending()) {
        HardwareWalkTest::Request request = MakeRequest(false);
        request.linkOnly = true;
        Test().Start(std::move(request), {});
    }
    return true;
}

void LayoutWalkSession::Reset()
{
    m_link.reset();
    m_test.reset();
    m_openDevice.clear();
    m_testWalkRunning = false;
}

}  // namespace tesmara
