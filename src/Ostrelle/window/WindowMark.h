#pragma once
// The mark other programs find the player's main window by: a property of the
// window and the player's local endpoint, whose messages are read on the window's
// thread without waiting for a peer (platform/LocalMessageReader.h).

#include "platform/LocalMessageReader.h"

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
    bool IsEndpointOpen() const { return m_reader.IsOpen(); }

    // What receives the messages (a trace that nobody in the player takes them by default).
    using Receiver = platform::LocalMessageReader::Receiver;
    void SetReceiver(Receiver receiver) { m_reader.SetReceiver(std::move(receiver)); }
    // Connections taken whose message is not complete yet.
    size_t PartialConnections() const { return m_reader.PartialConnections(); }

private:
    QWidget& m_window;
    platform::LocalMessageReader m_reader;
};

}  // namespace ostrelle
