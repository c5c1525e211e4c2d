#include "outside/AppFrame/controller/ControllerFramePlugin.h"

#include "outside/AppFrame/controller/AppFrameWindow.h"
#include "common/PluginHost.h"
#include "common/QueryInterfaceTable.h"
#include "common/SupportHelpers.h"
#include "common/widgets/EndRequests.h"
#include "platform/WindowHandle.h"

#include <csignal>

namespace appframe {

ControllerFramePlugin::ControllerFramePlugin() = default;

ControllerFramePlugin::~ControllerFramePlugin() { m_window.reset(); }

int ControllerFramePlugin::Release()
{
    delete this;
    return 0;
}

bool ControllerFramePlugin::QueryInterface(int iid, void** out) { return AnswerQuery(iid, out); }

void ControllerFramePlugin::SetHost(IPluginHost* host)
{
    m_host = host;
    SetPluginHost(host);  // the trace and settings short-cuts of this module
}

AppFrameWindow* ControllerFramePlugin::EnsureWindow()
{
    if (!m_window)
        m_window = std::make_unique<AppFrameWindow>(m_host);
    return m_window.get();
}

int ControllerFramePlugin::Initialize()
{
    // From the start on (this plug-in is the first the host initialises, before the
    // controller plug-in opens its sockets), a request to end is heard.
    m_endRequests = std::make_unique<EndRequests>([this]() -> const QWidget* { return m_window.get(); },
                                                  [this](int signal) { OnEndRequest(signal); }, kCloseGraceSeconds);
    return 0;
}

void ControllerFramePlugin::OnEndRequest(int signal)
{
    // The controller manager closes as the player's closing message closes it: its
    // window ends its loop, and its plug-ins stop their threads and take their
    // sockets away.
    if (m_window) {
        m_window->done(QDialog::Accepted);
        return;
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

int ControllerFramePlugin::RunModal() { return EnsureWindow()->exec(); }

int ControllerFramePlugin::Create(HWND parent, int x, int y, int cx, int cy)
{
    AppFrameWindow* window = EnsureWindow();
    if (parent)
        window->setParent(platform::ToWidget(parent), Qt::Widget);
    Move(x, y, cx, cy, true);
    window->show();
    return 1;
}

void ControllerFramePlugin::Move(int x, int y, int cx, int cy, bool)
{
    if (m_window)
        m_window->setGeometry(x, y, cx, cy);
}

int ControllerFramePlugin::Hide()
{
    if (m_window)
        m_window->hide();
    return 1;
}

void ControllerFramePlugin::Destroy() { m_window.reset(); }

}  // namespace appframe
