#include "Caltrin/ui/CCaltrinImpl.h"

#include "Caltrin/pages/CBoxSettingPage.h"
#include "platform/WidePath.h"
#include "Caltrin/ui/BoxDesignToolbarDlg.h"
#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "Caltrin/ui/CBoxDesignCtrl.h"
#include "platform/WindowHandle.h"

#include <QDialog>
#include <QVBoxLayout>

namespace caltrin {

CCaltrinImpl::CCaltrinImpl()
    : m_panel([this] { return std::make_unique<CBoxDesignPanelDlg>(nullptr, m_toolbar.data()); })
{
}

CCaltrinImpl::~CCaltrinImpl()
{
    m_settingPage.reset();
    // The panel first: it refers to the toolbar.
    m_panel.Reset();
    delete m_toolbar.data();
}

CBoxDesignPanelDlg* CCaltrinImpl::Panel() const { return m_panel.Get(); }
BoxDesignToolbarDlg* CCaltrinImpl::Toolbar() const { return m_toolbar.data(); }

int CCaltrinImpl::Release()
{
    delete this;
    return 0;
}

BoxDesignToolbarDlg& CCaltrinImpl::EnsureToolbar()
{
    if (!m_toolbar) {
        m_toolbar = new BoxDesignToolbarDlg();
        if (CBoxDesignPanelDlg* panel = m_panel.Get())
            panel->AttachToolbar(m_toolbar.data());
    }
    return *m_toolbar;
}

bool CCaltrinImpl::QueryInterface(int iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    switch (iid) {
    case IID_DESIGN_UI_PLUGIN:
        if (!m_panel.InWindow())
            return false;
        *out = static_cast<IBaseInterface*>(static_cast<IDesignUIPlugin*>(m_panel.Get()));
        return true;
    case IID_NOTIFY_SINK: {
        CBoxDesignPanelDlg* panel = m_panel.Ensure();
        panel->SetComponentReceiver([this](WPARAM flags, LPARAM path) { return ComponentAnnounced(flags, path); });
        *out = static_cast<IBaseInterface*>(static_cast<IDesignUIPlugin*>(panel));
        return true;
    }
    case IID_DESIGN_TOOLBAR:
        *out = static_cast<IBaseInterface*>(static_cast<IToobarInterface*>(&EnsureToolbar()));
        return true;
    case IID_SETTING_BASE:
        if (!m_settingPage)
            m_settingPage = std::make_unique<CBoxSettingPage>();
        *out = static_cast<IBaseInterface*>(static_cast<ISettingBase*>(m_settingPage.get()));
        return true;
    default: return false;
    }
}

int CCaltrinImpl::ComponentAnnounced(WPARAM flags, LPARAM path)
{
    const auto* text = reinterpret_cast<const wchar_t*>(path);
    if (!text || !*text)
        return -1;
    if (!m_settingPage)
        m_settingPage = std::make_unique<CBoxSettingPage>();
    return m_settingPage->AnnounceComponent(platform::PathFromWide(text), static_cast<uint32_t>(flags)) ? 0 : -1;
}

int CCaltrinImpl::RunModal()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    CBoxDesignPanelDlg& panel = *m_panel.Ensure();
    panel.setParent(&dialog);
    layout->addWidget(&panel);
    dialog.resize(1024, 768);
    const int result = dialog.exec();
    layout->removeWidget(&panel);
    panel.setParent(nullptr);
    return result;
}

int CCaltrinImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    CBoxDesignPanelDlg* panel = m_panel.Create(parent, x, y, cx, cy);
    if (!panel)
        return 0;
    panel->UpdateButtons();
    return 1;
}

void CCaltrinImpl::Move(int x, int y, int cx, int cy, bool repaint) { m_panel.Move(x, y, cx, cy, repaint); }

int CCaltrinImpl::Hide()
{
    m_panel.Hide();
    return 1;
}

void CCaltrinImpl::Destroy() { m_panel.Destroy(); }

}  // namespace caltrin
