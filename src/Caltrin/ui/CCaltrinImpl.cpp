#include "Caltrin/ui/CCaltrinImpl.h"

#include "Caltrin/pages/CBoxSettingPage.h"
#include "Caltrin/ui/BoxDesignToolbarDlg.h"
#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "Caltrin/ui/CBoxDesignCtrl.h"
#include "platform/WindowHandle.h"

#include <QDialog>
#include <QVBoxLayout>

namespace caltrin {

CCaltrinImpl::CCaltrinImpl() = default;

CCaltrinImpl::~CCaltrinImpl()
{
    m_settingPage.reset();
    // The panel first: it refers to the toolbar.
    delete m_panel.data();
    delete m_toolbar.data();
}

CBoxDesignPanelDlg* CCaltrinImpl::Panel() const { return m_panel.data(); }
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
        if (m_panel)
            m_panel->AttachToolbar(m_toolbar.data());
    }
    return *m_toolbar;
}

CBoxDesignPanelDlg& CCaltrinImpl::EnsurePanel(QWidget* parent)
{
    if (!m_panel)
        m_panel = new CBoxDesignPanelDlg(parent, m_toolbar.data());
    else if (parent && m_panel->parentWidget() != parent)
        m_panel->setParent(parent);
    return *m_panel;
}

bool CCaltrinImpl::QueryInterface(int iid, void** out)
{
    if (!out)
        return false;
    *out = nullptr;
    switch (iid) {
    case IID_DESIGN_UI_PLUGIN:
        if (!m_panel || !m_panelWindow)
            return false;
        *out = static_cast<IBaseInterface*>(static_cast<IDesignUIPlugin*>(m_panel.data()));
        return true;
    case IID_NOTIFY_SINK:
        *out = static_cast<IBaseInterface*>(static_cast<IDesignUIPlugin*>(&EnsurePanel(nullptr)));
        return true;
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

int CCaltrinImpl::RunModal()
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    CBoxDesignPanelDlg& panel = EnsurePanel(&dialog);
    layout->addWidget(&panel);
    dialog.resize(1024, 768);
    const int result = dialog.exec();
    layout->removeWidget(&panel);
    panel.setParent(nullptr);
    return result;
}

int CCaltrinImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    CBoxDesignPanelDlg& panel = EnsurePanel(platform::ToWidget(parent));
    m_panelWindow = true;
    panel.setGeometry(x, y, cx, cy);
    panel.show();
    panel.UpdateButtons();
    return 1;
}

void CCaltrinImpl::Move(int x, int y, int cx, int cy, bool)
{
    if (m_panel && m_panelWindow)
        m_panel->setGeometry(x, y, cx, cy);
}

int CCaltrinImpl::Hide()
{
    if (m_panel)
        m_panel->hide();
    return 1;
}

void CCaltrinImpl::Destroy()
{
    if (m_panel) {
        m_panel->hide();
        m_panelWindow = false;
    }
}

}  // namespace caltrin
