#include "outside/AppFrame/AppFramePlugin.h"

#include "outside/AppFrame/AppFrameWindow.h"
#include "common/PluginHost.h"
#include "common/QueryInterfaceTable.h"
#include "platform/WindowHandle.h"

namespace appframe {

AppFramePlugin::AppFramePlugin() = default;
AppFramePlugin::~AppFramePlugin() = default;

int AppFramePlugin::Release()
{
    delete this;
    return 0;
}

bool AppFramePlugin::QueryInterface(int iid, void** out)
{
    // The stand-in frame serves no interfaces of its own.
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

int AppFramePlugin::RunModal() { return EnsureWindow()->exec(); }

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
