#include "Tesmara/CTesmaraImpl.h"

#include "Tesmara/ui/ModuleDesignPanel.h"
#include "Tesmara/ui/ModuleDesignToolbar.h"
#include "Tesmara/ui/ModuleServices.h"
#include "common/PluginHost.h"
#include "common/design/IDesignUIPlugin.h"
#include "platform/WindowHandle.h"

#include <QEventLoop>

namespace tesmara {

CTesmaraImpl::CTesmaraImpl() = default;

CTesmaraImpl::~CTesmaraImpl()
{
    m_panel.reset();
    m_toolbar.reset();
}

int CTesmaraImpl::Release()
{
    delete this;
    return 0;
}

const char* CTesmaraImpl::GetClsid() { return CLSID_TESMARA; }

void CTesmaraImpl::SetHost(IPluginHost* host)
{
    tesmara::SetHost(host);
    SetPluginHost(host);
}

ModuleDesignToolbar& CTesmaraImpl::EnsureToolbar()
{
    if (!m_toolbar) {
        m_toolbar = std::make_unique<ModuleDesignToolbar>();
        if (m_panel)
            m_panel->AttachToolbar(m_toolbar.get());
    }
    return *m_toolbar;
}

ModuleDesignPanel& CTesmaraImpl::EnsurePanel()
{
    if (!m_panel) {
        m_panel = std::make_unique<ModuleDesignPanel>();
        if (m_toolbar)
            m_panel->AttachToolbar(m_toolbar.get());
    }
    return *m_panel;
}

bool CTesmaraImpl::QueryInterface(int iid, void** out)
{
    if (!out)
        return false;
    if (iid == IID_DESIGN_UI_PLUGIN) {
        *out = m_panel && m_windowCreated ? static_cast<IDesignUIPlugin*>(m_panel.get()) : nullptr;
        return *out != nullptr;
    }
    if (iid == IID_NOTIFY_SINK) {
        *out = static_cast<INotifySink*>(static_cast<IDesignUIPlugin*>(&EnsurePanel()));
        return true;
    }
    if (iid == IID_DESIGN_TOOLBAR) {
        *out = static_cast<IToobarInterface*>(&EnsureToolbar());
        return true;
    }
    return false;
}

int CTesmaraImpl::RunModal()
{
    // On its own the panel is a window of its own until it is closed.
    ModuleDesignPanel& panel = EnsurePanel();
    panel.setAttribute(Qt::WA_DeleteOnClose, false);
    panel.show();
    m_windowCreated = true;
    QEventLoop loop;
    QObject::connect(&panel, &QObject::destroyed, &loop, &QEventLoop::quit);
    while (panel.isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

int CTesmaraImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    ModuleDesignPanel& panel = EnsurePanel();
    EnsureToolbar();
    if (parent)
        panel.setParent(platform::ToWidget(parent));
    panel.setGeometry(x, y, cx, cy);
    panel.show();
    m_windowCreated = true;
    return 1;
}

void CTesmaraImpl::Move(int x, int y, int cx, int cy, bool)
{
    if (m_panel && m_windowCreated)
        m_panel->setGeometry(x, y, cx, cy);
}

int CTesmaraImpl::Hide()
{
    if (m_panel && m_windowCreated)
        m_panel->hide();
    return 1;
}

void CTesmaraImpl::Destroy()
{
    if (m_panel && m_windowCreated) {
        m_panel->hide();
        m_panel->setParent(nullptr);
        m_windowCreated = false;
    }
}

}  // namespace tesmara
