/*
 * Owns one panel and forwards window calls to it. QueryInterface and Create make the panel if it
 * is missing, while Move, Hide and Destroy do nothing without one.
 */
#include "Silvaro/SilvaroImpl.h"

#include "Silvaro/PropertyPanel.h"
#include "common/IShowProperty.h"
#include "platform/WindowHandle.h"

namespace silvaro {

CSilvaroImpl::CSilvaroImpl() = default;
CSilvaroImpl::~CSilvaroImpl() = default;

int CSilvaroImpl::Release()
{
    Destroy();
    m_panel.reset();
    SetHost(nullptr);
    // Must stay the last use of the object: no member may be touched after it.
    delete this;
    return 0;
}

const char* CSilvaroImpl::GetClsid() { return CLSID_PROPERTY_PANEL; }

CPropertyPanel& CSilvaroImpl::EnsurePanel()
{
    if (!m_panel)
        m_panel = std::make_unique<CPropertyPanel>();
    return *m_panel;
}

bool CSilvaroImpl::QueryInterface(int iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    IBaseInterface* answer = nullptr;
    // Each branch converts through the requested interface, which selects that base of the panel.
    // An unknown id creates no panel and leaves *out null.
    if (iid == IID_SHOW_PROPERTY)
        answer = static_cast<IShowProperty*>(&EnsurePanel());
    else if (iid == IID_NOTIFY_SINK)
        answer = static_cast<INotifySink*>(&EnsurePanel());
    else if (iid == IID_DOCK_BAR)
        answer = static_cast<IDockBarCtrlBase*>(&EnsurePanel());
    else
        return false;
    *out = answer;
    return true;
}

int CSilvaroImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    return EnsurePanel().CreateWindow(platform::ToWidget(parent), x, y, cx, cy, false);
}

void CSilvaroImpl::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (m_panel)
        m_panel->Move(x, y, cx, cy, repaint);
}

int CSilvaroImpl::Hide()
{
    if (m_panel)
        m_panel->Hide();
    return 0;
}

void CSilvaroImpl::Destroy()
{
    if (!m_panel)
        return;
    m_panel->hide();
    // Detaches the panel from its parent but keeps the object, which m_panel still owns.
    m_panel->setParent(nullptr);
}

}  // namespace silvaro
