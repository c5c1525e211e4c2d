#pragma once
// The mark other programs find the player's main window by: a property of the
// window and the player's local endpoint, whose messages are read here on the
// window's thread. Reading never waits for a peer: a connection whose message is
// not complete yet gets a readiness notifier of its own, and a timer closes it at
// its deadline; each wake-up takes a bounded number of new connections.

#include "platform/LocalIpc.h"

#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;
class QTimer;
class QWidget;

namespace ostrelle {

class CWindowMark {
public:
    explicit CWindowMark(QWidget& window);
    ~CWindowMark();
    CWindowMark(const CWindowMark&) = delete;
    CWindowMark& operator=(const CWindowMark&) = delete;

    // Marks the window and opens the endpoint (a trace when it is not available).
    void Set();
    // Takes the mark off and closes the endpoint.
    void Remove();
    bool IsEndpointOpen() const { return m_endpoint.IsOpen(); }

    // What receives the messages (a trace that nobody in the player takes them by default).
    using Receiver = platform::LocalEndpoint::Receiver;
    void SetReceiver(Receiver receiver) { m_receiver = std::move(receiver); }
    // Connections taken whose message is not complete yet.
    size_t PartialConnections() const { return m_partialNotifiers.size(); }

private:
    void ReceiveLocalMessages();
    void WatchPartialConnections();

    QWidget& m_window;
    platform::LocalEndpoint m_endpoint;
    std::unique_ptr<QSocketNotifier> m_endpointNotifier;
    std::map<int, std::unique_ptr<QSocketNotifier>> m_partialNotifiers;
    std::unique_ptr<QTimer> m_deadlineTimer;
    Receiver m_receiver;
};

}  // namespace ostrelle
