#include "Ostrelle/window/WindowMark.h"

#include "Ostrelle/OstrelleIds.h"
#include "common/SupportHelpers.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace ostrelle {

namespace {
constexpr TracePosition kTrace {__FILE__, -1, TRACE_LEVEL_INFO};
}  // namespace

CWindowMark::CWindowMark(QWidget& window) : m_window(window)
{
    m_receiver = [](const platform::LocalMessage& message, const platform::PeerCredentials& peer) {
        WriteTraceA(kTrace, "message %u from process %d has no receiver in the player", message.code,
                    static_cast<int>(peer.pid));
    };
}

CWindowMark::~CWindowMark() = default;

void CWindowMark::Set()
{
    m_window.setProperty(kMainWindowMark, 1);
    std::string error;
    if (!m_endpoint.Open(platform::kPlayerEndpoint, &error)) {
        WriteTraceA(kTrace, "the player's endpoint is not available: %s", error.c_str());
        return;
    }
    m_endpointNotifier = std::make_unique<QSocketNotifier>(m_endpoint.fd(), QSocketNotifier::Read);
    QObject::connect(m_endpointNotifier.get(), &QSocketNotifier::activated, &m_window,
                     [this] { ReceiveLocalMessages(); });
}

void CWindowMark::Remove()
{
    m_window.setProperty(kMainWindowMark, QVariant());
    m_endpointNotifier.reset();
    for (auto& [fd, notifier] : m_partialNotifiers) {
        notifier->setEnabled(false);
        notifier.release()->deleteLater();
    }
    m_partialNotifiers.clear();
    if (m_deadlineTimer)
        m_deadlineTimer->stop();
    m_endpoint.Close();
}

void CWindowMark::ReceiveLocalMessages()
{
    if (!m_endpoint.IsOpen())
        return;
    m_endpoint.ReceivePending(m_receiver);
    WatchPartialConnections();
}

void CWindowMark::WatchPartialConnections()
{
    std::map<int, std::unique_ptr<QSocketNotifier>> watched;
    for (const int fd : m_endpoint.PartialConnections()) {
        auto found = m_partialNotifiers.find(fd);
        if (found != m_partialNotifiers.end()) {
            watched.emplace(fd, std::move(found->second));
            continue;
        }
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, &m_window, [this] { ReceiveLocalMessages(); });
        watched.emplace(fd, std::move(notifier));
    }
    // Notifiers of closed connections stop at once (their descriptor number may be
    // reused) and go later: one of them may be the one whose signal runs this.
    for (auto& [fd, notifier] : m_partialNotifiers) {
        if (!notifier)
            continue;
        notifier->setEnabled(false);
        notifier.release()->deleteLater();
    }
    m_partialNotifiers = std::move(watched);

    const auto left = m_endpoint.TimeToNextDeadline();
    if (!left) {
        if (m_deadlineTimer)
            m_deadlineTimer->stop();
        return;
    }
    if (!m_deadlineTimer) {
        m_deadlineTimer = std::make_unique<QTimer>();
        m_deadlineTimer->setSingleShot(true);
        QObject::connect(m_deadlineTimer.get(), &QTimer::timeout, &m_window, [this] { ReceiveLocalMessages(); });
    }
    m_deadlineTimer->start(static_cast<int>(left->count()) + 1);
}

}  // namespace ostrelle
