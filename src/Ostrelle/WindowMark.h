#pragma once
// The mark other programs find the player's main window by: a property of the
// window and the player's local endpoint, whose messages are read here on the
// window's thread.

#include "platform/LocalIpc.h"

#include <memory>

class QSocketNotifier;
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

private:
    void ReceiveLocalMessages();

    QWidget& m_window;
    platform::LocalEndpoint m_endpoint;
    std::unique_ptr<QSocketNotifier> m_endpointNotifier;
};

}  // namespace ostrelle
