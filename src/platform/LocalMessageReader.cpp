/*
 * Turns event loop wake-ups into calls of Receive, which lets the endpoint read what is pending
 * and hands its messages to the callbacks. After that read, WatchPartialConnections matches the
 * notifiers and the deadline timer to the connections the endpoint still lists as incomplete. The
 * endpoint's list decides; the map here only follows it.
 */
#include "platform/LocalMessageReader.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

namespace platform {

LocalMessageReader::LocalMessageReader(Receiver receiver)
    : m_context(std::make_unique<QObject>()), m_receiver(std::move(receiver))
{
}

LocalMessageReader::~LocalMessageReader() { Close(); }

bool LocalMessageReader::Open(const std::string& name, std::string* error)
{
    // Opening again drops the earlier endpoint first, so a failed Open leaves the reader closed.
    Close();
    if (!m_endpoint.Open(name, error))
        return false;
    m_endpointNotifier = std::make_unique<QSocketNotifier>(m_endpoint.fd(), QSocketNotifier::Read);
    QObject::connect(m_endpointNotifier.get(), &QSocketNotifier::activated, m_context.get(), [this] { Receive(); });
    return true;
}

void LocalMessageReader::Close()
{
    m_endpointNotifier.reset();
    // A notifier may be the one whose signal runs this: it stops now and goes later.
    for (auto& [fd, notifier] : m_partialNotifiers) {
        notifier->setEnabled(false);
        notifier.release()->deleteLater();
    }
    m_partialNotifiers.clear();
    if (m_deadlineTimer)
        m_deadlineTimer->stop();
    // Comes last: by now no active notifier is left on a descriptor that this closes.
    m_endpoint.Close();
}

void LocalMessageReader::Receive()
{
    if (!m_endpoint.IsOpen())
        return;
    m_endpoint.ReceivePending([this](const LocalMessage& message, const PeerCredentials& peer) {
        if (m_receiver)
            m_receiver(message, peer);
    }, 200, [this](const LocalMessage& message, const PeerCredentials& peer) -> std::optional<uint32_t> {
        return m_answerer ? m_answerer(message, peer) : std::nullopt;
    });
    WatchPartialConnections();
}

void LocalMessageReader::WatchPartialConnections()
{
    std::map<int, std::unique_ptr<QSocketNotifier>> watched;
    for (const int fd : m_endpoint.PartialConnections()) {
        auto found = m_partialNotifiers.find(fd);
        if (found != m_partialNotifiers.end()) {
            // Leaves a null entry in the old map, which the loop below skips. With 7 and 9 watched
            // and 9 and 12 now incomplete, 9 keeps its notifier, 12 gets a new one and 7 is
            // retired.
            watched.emplace(fd, std::move(found->second));
            continue;
        }
        auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, m_context.get(), [this] { Receive(); });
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
        QObject::connect(m_deadlineTimer.get(), &QTimer::timeout, m_context.get(), [this] { Receive(); });
    }
    // Starting again replaces the earlier timeout, so one timer serves the nearest deadline. The
    // added millisecond aims just past it: 250 left gives 251, and 0 gives 1.
    m_deadlineTimer->start(static_cast<int>(left->count()) + 1);
}

}  // namespace platform
