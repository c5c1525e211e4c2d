#include "outside/AppFrame/AppFramePlugin.h"

#include "outside/AppFrame/controller/AppFrameWindow.h"
#include "outside/AppFrame/design/DesignFrameWindow.h"
#include "common/SupportHelpers.h"
#include "common/HalvernIds.h"
#include "common/design/IDesignUIPlugin.h"
#include "common/PluginHost.h"
#include "common/QueryInterfaceTable.h"
#include "common/widgets/EndRequests.h"
#include "platform/WindowHandle.h"

#include <csignal>

namespace appframe {

class AppFramePlugin::Sink final : public INotifySink {
public:
    explicit Sink(AppFramePlugin& owner) : m_owner(owner) {}
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override
    {
        DesignFrameWindow* window = m_owner.designWindow();
        if (!window)
            return 0;
        if (msg == DESIGN_NOTIFY_PANEL_CHANGED) {
            window->ShowDesignsMadeElsewhere();
            window->RefreshTitles();
            return 0;
        }
        if (msg == DESIGN_NOTIFY_EXPORT_FILE)
            return window->RelayExport(wparam, lparam);
        if (msg == DESIGN_NOTIFY_DOCUMENT_SAVED && lparam) {
            window->DocumentSaved(reinterpret_cast<const IDesignUIPlugin*>(wparam),
                                  QString::fromWCharArray(reinterpret_cast<const wchar_t*>(lparam)));
            return 0;
        }
        return 0;
    }

private:
    AppFramePlugin& m_owner;
};

AppFramePlugin::AppFramePlugin() : m_sink(std::make_unique<Sink>(*this)) {}

AppFramePlugin::~AppFramePlugin()
{
    m_designWindow.reset();
    m_window.reset();
}

int AppFramePlugin::Release()
{
    delete this;
    return 0;
}

bool AppFramePlugin::QueryInterface(int iid, void** out)
{
    if (iid == IID_NOTIFY_SINK && out) {
        *out = static_cast<INotifySink*>(m_sink.get());
        return true;
    }
    return AnswerQuery(iid, out);
}

void AppFramePlugin::SetHost(IPluginHost* host)
{
    m_host = host;
    SetPluginHost(host);  // the trace and settings short-cuts of this module
}

AppFrameWindow* AppFramePlugin::EnsureWindow()
{
    if (!m_window)
        m_window = std::make_unique<AppFrameWindow>(m_host);
    return m_window.get();
}

bool AppFramePlugin::HostsController() const { return IsPluginLoaded(m_host, HALVERN_PLUGIN_GUID); }

int AppFramePlugin::Initialize()
{
    // From the start on (this plug-in is the first the host initialises, before the
    // controller plug-in opens its sockets), a request to end is heard.
    m_endRequests = std::make_unique<EndRequests>(
        [this]() -> const QWidget* {
            if (m_window && HostsController())
                return m_window.get();
            return m_designWindow.get();
        },
        [this](int signal) { OnEndRequest(signal); }, kCloseGraceSeconds);
    return 0;
}

void AppFramePlugin::OnEndRequest(int signal)
{
    // The controller manager closes as the player's closing message closes it: its
    // window ends its loop, and its plug-ins stop their threads and take their
    // sockets away.
    if (m_window && HostsController()) {
        m_window->done(QDialog::Accepted);
        return;
    }
    // The design tool closes as the user closes it (its questions about unsaved
    // documents included); when that close is refused, or a question of it is still
    // open at a second request, it ends at the signal.
    if (m_designWindow && !m_closingDesign) {
        m_closingDesign = true;
        if (m_designWindow->close())
            return;
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

int AppFramePlugin::RunModal()
{
    if (HostsController())
        return EnsureWindow()->exec();
    const int result = MakeDesignWindow().Exec();
    // Gone before the host releases the plug-ins whose panels it holds.
    CloseDesignWindow();
    return result;
}

DesignFrameWindow& AppFramePlugin::MakeDesignWindow()
{
    if (!m_designWindow)
        m_designWindow = std::make_unique<DesignFrameWindow>(m_host);
    return *m_designWindow;
}

void AppFramePlugin::CloseDesignWindow() { m_designWindow.reset(); }

int AppFramePlugin::Create(HWND parent, int x, int y, int cx, int cy)
{
    AppFrameWindow* window = EnsureWindow();
    if (parent)
        window->setParent(platform::ToWidget(parent), Qt::Widget);
    Move(x, y, cx, cy, true);
    window->show();
    return 1;
}

void AppFramePlugin::Move(int x, int y, int cx, int cy, bool)
{
    if (m_window)
        m_window->setGeometry(x, y, cx, cy);
}

int AppFramePlugin::Hide()
{
    if (m_window)
        m_window->hide();
    return 1;
}

void AppFramePlugin::Destroy() { m_window.reset(); }

}  // namespace appframe
