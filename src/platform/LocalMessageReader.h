#pragma once
// Reads the messages of one local endpoint on the thread that owns the reader (a
// window's), from that thread's event loop. Reading never waits for a peer: the
// endpoint's listening descriptor has a readiness notifier, a connection whose
// message is not complete yet gets a notifier of its own, and a timer closes it at
// its deadline; each wake-up takes a bounded number of new connections.

#include "platform/LocalIpc.h"

#include <map>
#include <memory>
#include <string>

class QObject;
class QSocketNotifier;
class QTimer;

namespace platform {

class LocalMessageReader {
public:
    using Receiver = LocalEndpoint::Receiver;

    explicit LocalMessageReader(Receiver receiver = {});
    ~LocalMessageReader();
    LocalMessageReader(const LocalMessageReader&) = delete;
    LocalMessageReader& operator=(const LocalMessageReader&) = delete;

    // Opens the endpoint `name` and starts watching it; false (with `error`) when it
    // cannot be had, a live endpoint of another instance included.
    bool Open(const std::string& name, std::string* error = nullptr);
    // Stops watching and closes the endpoint with its connections.
    void Close();
    bool IsOpen() const { return m_endpoint.IsOpen(); }

    // What the messages are handed to, on the reader's thread.
    void SetReceiver(Receiver receiver) { m_receiver = std::move(receiver); }
    // What answers the messages that want an answer, on the reader's thread
    // (LocalEndpoint::ReceivePending); asked before the receiver.
    using Answerer = LocalEndpoint::Answerer;
    void SetAnswerer(Answerer answerer) { m_answerer = std::move(answerer); }
    // Connections taken whose message is not complete yet.
    size_t PartialConnections() const { return m_partialNotifiers.size(); }

private:
    void Receive();
    void WatchPartialConnections();

    LocalEndpoint m_endpoint;
    std::unique_ptr<QObject> m_context;  // ends the notifiers' and the timer's connections with the reader
    std::unique_ptr<QSocketNotifier> m_endpointNotifier;
    std::map<int, std::unique_ptr<QSocketNotifier>> m_partialNotifiers;
    std::unique_ptr<QTimer> m_deadlineTimer;
    Receiver m_receiver;
    Answerer m_answerer;
};

}  // namespace platform
