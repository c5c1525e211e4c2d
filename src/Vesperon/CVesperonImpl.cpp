/*
 * Owns one panel and one toolbar, each made when first needed, and hands out their interfaces.
 * Whichever of the two is made second triggers the attachment, so the order of queries does not
 * matter. Qt parents may delete either widget, so a destroyed handler lets go of the pointer.
 * m_windowCreated tells a panel that merely exists from one that RunModal or Create has shown.
 */
#include "Vesperon/CVesperonImpl.h"

#include "Vesperon/ui/LargeScreenPanel.h"
#include "Vesperon/ui/LargeScreenToolbar.h"
#include "Vesperon/ui/VesperonServices.h"
#include "common/PluginHost.h"
#include "common/design/IDesignUIPlugin.h"
#include "platform/WindowHandle.h"

#include <QEventLoop>

namespace vesperon {

CVesperonImpl::CVesperonImpl() = default;

CVesperonImpl::~CVesperonImpl()
{
    // The panel goes first because it was handed a pointer to the toolbar. Resetting both here
    // also means the destroyed handlers, which reach the members through this, run while the
    // members still exist.
    m_panel.reset();
    m_toolbar.reset();
}

int CVesperonImpl::Release()
{
    // There is no reference count: one call ends the object, and interfaces obtained from it must
    // not be used afterwards.
    delete this;
    return 0;
}

const char* CVesperonImpl::GetClsid() { return CLSID_VESPERON; }

void CVesperonImpl::SetHost(IPluginHost* host)
{
    // The qualified name is needed, since the member function SetHost hides the namespace's one.
    vesperon::SetHost(host);
    SetPluginHost(host);
}

LargeScreenToolbar& CVesperonImpl::EnsureToolbar()
{
    if (!m_toolbar) {
        m_toolbar = std::make_unique<LargeScreenToolbar>();
        // A parent window that goes first takes its children with it.
        QObject::connect(m_toolbar.get(), &QObject::destroyed, [this] { (void)m_toolbar.release(); });
        if (m_panel)
            m_panel->AttachToolbar(m_toolbar.get());
    }
    return *m_toolbar;
}

LargeScreenPanel& CVesperonImpl::EnsurePanel()
{
    if (!m_panel) {
        m_panel = std::make_unique<LargeScreenPanel>();
        // Releasing gives up ownership without deleting; otherwise the unique_ptr would later
        // delete a widget that its parent has already destroyed.
        QObject::connect(m_panel.get(), &QObject::destroyed, [this] { (void)m_panel.release(); });
        if (m_toolbar)
            m_panel->AttachToolbar(m_toolbar.get());
    }
    return *m_panel;
}

bool CVesperonImpl::QueryInterface(int iid, void** out)
{
    if (!out)
        return false;
    // This query makes nothing: it fails until the panel has been shown, and again after Destroy.
    if (iid == IID_DESIGN_UI_PLUGIN) {
        *out = m_panel && m_windowCreated ? static_cast<IDesignUIPlugin*>(m_panel.get()) : nullptr;
        return *out != nullptr;
    }
    // The sink is available before any window, so this query makes the panel if need be. The casts
    // go through the interface types because a void pointer keeps no type, and the caller will
    // read it as exactly that interface.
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

int CVesperonImpl::RunModal()
{
    LargeScreenPanel& panel = EnsurePanel();
    panel.show();
    m_windowCreated = true;
    QEventLoop loop;
    // Blocks the caller but keeps handling events until the panel is hidden or closed.
    while (panel.isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

int CVesperonImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    LargeScreenPanel& panel = EnsurePanel();
    EnsureToolbar();
    // The parent is set before geometry and show, because Qt hides a widget when its parent
    // changes and places it anew.
    if (parent)
        panel.setParent(platform::ToWidget(parent));
    panel.setGeometry(x, y, cx, cy);
    panel.show();
    m_windowCreated = true;
    return 1;
}

void CVesperonImpl::Move(int x, int y, int cx, int cy, bool)
{
    // Both are tested: when a parent window has deleted the panel, m_panel is null while
    // m_windowCreated is still true.
    if (m_panel && m_windowCreated)
        m_panel->setGeometry(x, y, cx, cy);
}

int CVesperonImpl::Hide()
{
    if (m_panel && m_windowCreated)
        m_panel->hide();
    return 1;
}

void CVesperonImpl::Destroy()
{
    if (m_panel && m_windowCreated) {
        m_panel->hide();
        // Detaching keeps the panel alive when the parent window is deleted, so a later Create can
        // show the same panel again.
        m_panel->setParent(nullptr);
        m_windowCreated = false;
    }
}

}  // namespace vesperon
