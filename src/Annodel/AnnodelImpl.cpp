/*
 * Shows one panel widget and hands out one service for the plug-in host. RunModal and Create share
 * the same panel, and whichever runs first builds it. Move and Hide do nothing to a panel that is
 * not there.
 */
#include "Annodel/AnnodelImpl.h"

#include "Annodel/PlayerMgrPanelDlg.h"
#include "Annodel/VelmoraScreenManImpl.h"
#include "common/AnnodelIds.h"
#include "common/QueryInterfaceTable.h"
#include "platform/WindowHandle.h"

CAnnodelImpl::CAnnodelImpl() = default;
CAnnodelImpl::~CAnnodelImpl() = default;

int CAnnodelImpl::Release()
{
    // Drops the panel before the service, and both before the object frees itself; no member may
    // be touched after the delete.
    m_panel.reset();
    m_service.reset();
    delete this;
    return 0;
}

const char* CAnnodelImpl::GetClsid()
{
    return CLSID_ANNODEL;
}

bool CAnnodelImpl::QueryInterface(int iid, void** out)
{
    // One service for both ids: the plug-in's notification sink is the service.
    const auto service = [this] { return EnsureObject(m_service); };
    return AnswerQuery(iid, out, ServeInterface<IVelmoraScreenMan>(IID_VELMORA_SCREEN_MAN, service),
                       ServeInterface<IVelmoraScreenMan>(IID_NOTIFY_SINK, service));
}

int CAnnodelImpl::RunModal()
{
    if (!m_panel)
        m_panel = std::make_unique<CPlayerMgrPanelDlg>();
    m_panel->show();
    return 1;
}

int CAnnodelImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    // A panel that RunModal built earlier is reused as it is, so parent has no effect then and
    // only the geometry changes.
    if (!m_panel)
        m_panel = std::make_unique<CPlayerMgrPanelDlg>(platform::ToWidget(parent));
    m_panel->setGeometry(x, y, cx, cy);
    m_panel->show();
    return 1;
}

void CAnnodelImpl::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (!m_panel)
        return;
    m_panel->setGeometry(x, y, cx, cy);
    if (repaint)
        m_panel->update();
}

int CAnnodelImpl::Hide()
{
    if (m_panel)
        m_panel->hide();
    return 1;
}

void CAnnodelImpl::Destroy()
{
    m_panel.reset();
}
