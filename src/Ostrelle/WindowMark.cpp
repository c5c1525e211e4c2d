/*
 * Makes the window findable through a Qt dynamic property and a local endpoint, whose socket
 * notifier triggers the reading of pending messages; each message is only traced.
 */
#include "Ostrelle/WindowMark.h"

#include "Ostrelle/OstrelleIds.h"
#include "common/SupportHelpers.h"

#include <QSocketNotifier>
#include <QVariant>
#include <QWidget>

namespace ostrelle {

namespace {
constexpr TracePosition kTrace {__FILE__, -1, TRACE_LEVEL_INFO};
}  // namespace

CWindowMark::CWindowMark(QWidget& window) : m_window(window) {}

CWindowMark::~CWindowMark() = default;

void CWindowMark::Set()
{
    m_window.setProperty(kMainWindowMark, 1);
    std::string error;
    if (!m_endpoint.Open(platform::kPlayerEndpoint, &error)) {
        WriteTraceA(kTrace, "the player's endpoint is not available: %s", error.c_str());
        return;
    }
    // The notifier watches a descriptor the endpoint owns, so it must go before the endpoint
    // closes; Remove and the member order both see to that.
    m_endpointNotifier = std::make_unique<QSocketNotifier>(m_endpoint.fd(), QSocketNotifier::Read);
    QObject::connect(m_endpointNotifier.get(), &QSocketNotifier::activated, &m_window,
                     [this] { ReceiveLocalMessages(); });
}

void CWindowMark::Remove()
{
    // An invalid QVariant deletes the dynamic property instead of storing an empty value.
    m_window.setProperty(kMainWindowMark, QVariant());
    m_endpointNotifier.reset();
    m_endpoint.Close();
}

void CWindowMark::ReceiveLocalMessages()
{
    m_endpoint.ReceivePending([](const platform::LocalMessage& message, const platform::PeerCredentials& peer) {
        WriteTraceA(kTrace, "message %u from process %d has no receiver in the player", message.code,
                    static_cast<int>(peer.pid));
    });
}

}  // namespace ostrelle
