/*
 * Receives the messages other programs send to the controller manager and splits them between two
 * callbacks set on m_reader. Answer handles kWalkPoint messages by checking and decoding a command
 * and returning the result of m_requestSink; Take judges the rest and says whether the application
 * is to close. The constructor only connects the callbacks; nothing is received until Open
 * succeeds.
 */
#include "outside/AppFrame/controller/ControllerManagerEndpoint.h"

#include "common/LocalMessageCodes.h"
#include "common/SupportHelpers.h"

#include <QObject>
#include <QTimer>

#include <string>

namespace appframe {

namespace {
// One position for every trace of this file, so the entries are told apart by their text, not by a
// line.
constexpr TracePosition kTrace {__FILE__, -1, TRACE_LEVEL_INFO};
}  // namespace

ControllerManagerEndpoint::ControllerManagerEndpoint(bool startedByPlayer, std::function<void()> closeApplication)
    : m_startedByPlayer(startedByPlayer),
      m_closeApplication(std::move(closeApplication)),
      m_context(std::make_unique<QObject>())
{
    m_reader.SetReceiver([this](const platform::LocalMessage& message, const platform::PeerCredentials& peer) {
        if (!Take(message, peer) || !m_closeApplication)
            return;
        // Not inside the reading: closing may take the window, and this reader, down.
        QTimer::singleShot(0, m_context.get(), m_closeApplication);
    });
    m_reader.SetAnswerer([this](const platform::LocalMessage& message, const platform::PeerCredentials&) {
        return Answer(message);
    });
}

// No value means that the message is not a command and is left to Take. A command always gets a
// value, with kFailed for a refused one.
std::optional<uint32_t> ControllerManagerEndpoint::Answer(const platform::LocalMessage& message) const
{
    if (message.code != localmessage::kWalkPoint)
        return std::nullopt;
    constexpr size_t kCommandSize = 12;
    // Reads four bytes, lowest first: 2C 01 00 00 gives 44 + 256 = 300. It does not check the
    // length itself.
    const auto word = [&message](size_t at) {
        return uint32_t(message.data[at]) | uint32_t(message.data[at + 1]) << 8 | uint32_t(message.data[at + 2]) << 16 |
               uint32_t(message.data[at + 3]) << 24;
    };
    // The walking point and the layout test's three commands; no other kind reaches
    // the controllers.
    const uint32_t kind = message.data.size() == kCommandSize ? word(0) : 0;
    if (kind != halvernrequest::kWalkPoint && kind != halvernrequest::kStartDisplaySwitch &&
        kind != halvernrequest::kControlParameter && kind != halvernrequest::kEndDisplaySwitch) {
        WriteTraceA(kTrace, "a controller command of %zu bytes that is not one is refused", message.data.size());
        return halvernrequest::kFailed;
    }
    if (!m_requestSink)
        return halvernrequest::kFailed;
    halvernrequest::DeviceRequest request;
    request.command = word(0);
    request.value1 = word(4);
    request.value2 = word(8);
    return static_cast<uint32_t>(m_requestSink(request));
}

ControllerManagerEndpoint::~ControllerManagerEndpoint() = default;

bool ControllerManagerEndpoint::StartedByPlayer(const QStringList& arguments)
{
    // Starts after the program name and needs the two words side by side: "app bind -player"
    // matches at i = 1, "app bind x -player" does not. A list of fewer than three entries gives
    // false.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == QLatin1String("bind") && arguments[i + 1] == QLatin1String("-player"))
            return true;
    return false;
}

bool ControllerManagerEndpoint::Open()
{
    std::string error;
    if (m_reader.Open(platform::kControllerManagerEndpoint, &error))
        return true;
    WriteTraceA(kTrace, "the controller manager's endpoint is not available, it goes on without it: %s",
                error.c_str());
    return false;
}

bool ControllerManagerEndpoint::Take(const platform::LocalMessage& message, const platform::PeerCredentials& peer) const
{
    const int pid = static_cast<int>(peer.pid);
    // Answer has dealt with this code, so it must not be traced below as unknown.
    if (message.code == localmessage::kWalkPoint)
        return false;  // answered already
    if (message.code != localmessage::kPlayerClosing) {
        WriteTraceA(kTrace, "message %u from process %d is not one the controller manager takes", message.code, pid);
        return false;
    }
    if (!m_startedByPlayer) {
        WriteTraceA(kTrace, "the player (process %d) closes; this controller manager was not started by it and stays",
                    pid);
        return false;
    }
    WriteTraceA(kTrace, "the player (process %d) closes, and so does the controller manager it started", pid);
    return true;
}

}  // namespace appframe
