#pragma once
// The controller manager's local endpoint (platform::kControllerManagerEndpoint),
// opened by the main window that hosts the controller panel and read on the
// window's thread. The player tells it so when it closes (code 39): a controller
// manager that the player started with "bind -player" closes with it; one the user
// started by hand stays. Other codes are traced and ignored.
//
// When another controller manager serves the endpoint already, this one goes on
// without it (traced).

#include "platform/LocalMessageReader.h"

#include <QStringList>

#include <functional>
#include <memory>

class QObject;

namespace appframe {

class ControllerManagerEndpoint {
public:
    // `closeApplication` runs on the window's thread, after the message was read.
    ControllerManagerEndpoint(bool startedByPlayer, std::function<void()> closeApplication);
    ~ControllerManagerEndpoint();
    ControllerManagerEndpoint(const ControllerManagerEndpoint&) = delete;
    ControllerManagerEndpoint& operator=(const ControllerManagerEndpoint&) = delete;

    // True when the command line holds "bind" followed by "-player" (after the program).
    static bool StartedByPlayer(const QStringList& arguments);

    // Opens the endpoint; false (traced) when it cannot be had.
    bool Open();
    bool IsOpen() const { return m_reader.IsOpen(); }

    // What a message leads to: true when the application is to close.
    bool Take(const platform::LocalMessage& message, const platform::PeerCredentials& peer) const;

private:
    bool m_startedByPlayer;
    std::function<void()> m_closeApplication;
    std::unique_ptr<QObject> m_context;  // a close still queued goes with the endpoint
    platform::LocalMessageReader m_reader;
};

}  // namespace appframe
