#pragma once
// The controller manager's local endpoint (platform::kControllerManagerEndpoint),
// opened by the main window that hosts the controller panel and read on the
// window's thread. The player tells it so when it closes (code 39): a controller
// manager that the player started with "bind -player" closes with it; one the user
// started by hand stays. The design tool's controller commands (code 10, 12 bytes:
// command kind, then two words: 20 the module designer's walking point; 9, 19 and 17
// the link check, test pattern and its end of the intelligent-setting wizard and of
// the box settings page's layout test) are forwarded to the controller plug-in as
// its device request 4116 and answered with the plug-in's result (200 when the
// controller took the command, 100 otherwise). Other codes are traced and ignored.
//
// When another controller manager serves the endpoint already, this one goes on
// without it (traced).

#include "common/HalvernDeviceRequest.h"
#include "platform/LocalMessageReader.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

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

    // Where device requests go (the controller plug-in's notification 4116, on the
    // window's thread); none: every walking-point command is answered 100.
    using RequestSink = std::function<int(const halvernrequest::DeviceRequest&)>;
    void SetRequestSink(RequestSink sink) { m_requestSink = std::move(sink); }

    // The answer to a message that wants one (the walking-point command); none for
    // the others.
    std::optional<uint32_t> Answer(const platform::LocalMessage& message) const;

    // What a message leads to: true when the application is to close.
    bool Take(const platform::LocalMessage& message, const platform::PeerCredentials& peer) const;

private:
    bool m_startedByPlayer;
    std::function<void()> m_closeApplication;
    RequestSink m_requestSink;
    std::unique_ptr<QObject> m_context;  // a close still queued goes with the endpoint
    platform::LocalMessageReader m_reader;
};

}  // namespace appframe
