#include "outside/AppFrame/design/DesignToolEndpoint.h"

#include "common/LocalMessageCodes.h"
#include "common/SupportHelpers.h"

#include <QObject>
#include <QTimer>

namespace appframe {

namespace {
constexpr TracePosition kTrace {__FILE__, -1, TRACE_LEVEL_INFO};
}  // namespace

DesignToolEndpoint::DesignToolEndpoint(std::function<void()> showAdvancedSettings)
    : m_showAdvancedSettings(std::move(showAdvancedSettings)), m_context(std::make_unique<QObject>())
{
    m_reader.SetAnswerer([](const platform::LocalMessage& message, const platform::PeerCredentials&) {
        return Answer(message);
    });
    m_reader.SetReceiver([this](const platform::LocalMessage& message, const platform::PeerCredentials& peer) {
        if (!Answer(message)) {
            WriteTraceA(kTrace, "message %u from process %d is not one the design tool takes", message.code,
                        static_cast<int>(peer.pid));
            return;
        }
        WriteTraceA(kTrace, "the player (process %d) asks for the advanced settings", static_cast<int>(peer.pid));
        // Not inside the reading: the settings dialog runs modally.
        if (m_showAdvancedSettings)
            QTimer::singleShot(0, m_context.get(), m_showAdvancedSettings);
    });
}

DesignToolEndpoint::~DesignToolEndpoint() = default;

bool DesignToolEndpoint::Open()
{
    std::string error;
    if (m_reader.Open(platform::kDesignToolEndpoint, &error))
        return true;
    WriteTraceA(kTrace, "the design tool's endpoint is not available, it goes on without it: %s", error.c_str());
    return false;
}

std::optional<uint32_t> DesignToolEndpoint::Answer(const platform::LocalMessage& message)
{
    if (message.code == localmessage::kAdvancedSettings)
        return kShown;
    return std::nullopt;
}

}  // namespace appframe
