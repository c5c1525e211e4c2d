#include "outside/AppFrame/AppFramePlugin.h"

#include "outside/AppFrame/design/DesignFrameWindow.h"
#include "common/SupportHelpers.h"
#include "common/design/IDesignUIPlugin.h"
#include "common/PluginHost.h"
#include "common/QueryInterfaceTable.h"
#include "common/widgets/EndRequests.h"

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

AppFramePlugin::~AppFramePlugin() { m_designWindow.reset(); }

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

int AppFramePlugin::Initialize()
{
    // From the start on (this plug-in is the first the host initialises, before the
    // controller plug-in opens its sockets), a request to end is heard.
    m_endRequests = std::make_unique<EndRequests>([this]() -> const QWidget* { return m_designWindow.get(); },
                                                  [this](int signal) { OnEndRequest(signal); }, kCloseGraceSeconds);
    return 0;
}

void AppFramePlugin::OnEndRequest(int signal)
{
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

int AppFramePlugin::Create(HWND, int, int, int, int) { return 0; }

void AppFramePlugin::Move(int, int, int, int, bool) {}

int AppFramePlugin::Hide() { return 1; }

void AppFramePlugin::Destroy() {}

}  // namespace appframe
