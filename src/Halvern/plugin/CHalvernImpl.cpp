/*
 * Presents the controller panel and its setting page to the host as one plugin object. Both are
 * built on first need and kept: the panel by EnsurePanel, the page by EnsurePage, which needs the
 * panel first. The host can embed the panel with Create, Move, Hide and Destroy, or show it in a
 * dialog with RunModal; either way the widget is lent to a parent and stays owned here until
 * Release.
 */
#include "Halvern/plugin/CHalvernImpl.h"

#include "Halvern/plugin/CMasterControlBoardManPanel.h"
#include "Halvern/plugin/SettingPageHook.h"
#include "Halvern/dialogs/CAdvancedFlashSettingPage.h"
#include "Halvern/dialogs/CMCBSettingPage.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "common/PluginHost.h"
#include "common/QueryInterfaceTable.h"
#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"

#include <QDialog>
#include <QVBoxLayout>

CHalvernImpl::CHalvernImpl() = default;
CHalvernImpl::~CHalvernImpl() = default;

int CHalvernImpl::Release()
{
    // The page goes before the panel it edits.
    m_page.reset();
    // The object must have been made with new, and no member may be touched after this.
    delete this;
    return 0;
}

CMasterControlBoardManPanel* CHalvernImpl::EnsurePanel()
{
    if (!m_panel) {
        m_panel = std::make_unique<CMasterControlBoardManPanel>(CMasterControlBoardManPanel::Setup{});
        m_panel->hide();
    }
    return m_panel.get();
}

int CHalvernImpl::Initialize()
{
    EnsurePanel();
    return 0;
}

ISettingBase* CHalvernImpl::EnsurePage()
{
    if (!m_page) {
        CMasterControlBoardManPanel& panel = *EnsurePanel();
        // The factory is consulted while there is no page; changing it later leaves an existing
        // page in place.
        const SettingPageFactory& factory = CurrentSettingPageFactory();
        if (factory) {
            m_page = factory(panel);
        } else {
            // The controller page: the associations of the attached controllers,
            // checked with the controllers' own driver reader.
            SettingPageServices services;
            services.panel = &panel.ControllerPanel();
            services.screenData = &panel.ScreenData();
            CMCBPhysicsScreenManPanelDlg* tabs = &panel.Tabs();
            // Captures the tabs by pointer, which is why the page must not outlive the panel.
            services.flashSettings = [tabs](QWidget* parent) {
                CAdvancedFlashSettingPage dialog(
                    GetConfigFileInterface(), [tabs](bool on) { tabs->SetAutoSaveDataAll(on); },
                    [tabs](bool on) { tabs->SetAutoSaveStartSettingAll(on); }, parent);
                dialog.exec();
            };
            m_page = std::make_shared<CMCBSettingPage>(std::move(services));
        }
    }
    return m_page.get();
}

bool CHalvernImpl::QueryInterface(int iid, void** out)
{
    // The cast to INotifySink comes before the pointer loses its type, since a base may lie at
    // another address than the panel.
    return AnswerQuery(iid, out,
                       ServeInterface<INotifySink>(static_cast<int>(HALVERN_IID_NOTIFY_SINK),
                                                   [this] { return static_cast<INotifySink*>(EnsurePanel()); }),
                       ServeInterface<ISettingBase>(static_cast<int>(HALVERN_IID_SETTING_PAGE), [this] { return EnsurePage(); }));
}

void CHalvernImpl::SetHost(IPluginHost* host)
{
    m_host = host;
    SetPluginHost(host);
}

int CHalvernImpl::RunModal()
{
    CMasterControlBoardManPanel* panel = EnsurePanel();
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    panel->setParent(&dialog);
    layout->addWidget(panel);
    panel->show();
    const int result = dialog.exec();
    // The panel outlives the modal run.
    layout->removeWidget(panel);
    // A Qt parent deletes its children, so the panel must be detached before `dialog` goes out of
    // scope, or it would be deleted twice.
    panel->setParent(nullptr);
    panel->hide();
    return result;
}

int CHalvernImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    CMasterControlBoardManPanel* panel = EnsurePanel();
    if (!panel) {
        WriteTraceA({__FILE__, __LINE__, 3}, "NULL == m_pMCBPhysicsScreenManPanelDlg");
        return 0;
    }
    // Without a parent the panel keeps the one it has. Qt hides a widget when its parent changes,
    // so show() has to come after this.
    if (parent)
        panel->setParent(platform::ToWidget(parent), Qt::Widget);
    Move(x, y, cx, cy, true);
    panel->show();
    return 1;
}

void CHalvernImpl::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (!m_panel)
        return;
    m_panel->setGeometry(x, y, cx, cy);
    if (repaint)
        m_panel->update();
}

int CHalvernImpl::Hide()
{
    if (m_panel)
        m_panel->hide();
    return 1;
}

void CHalvernImpl::Destroy()
{
    // The panel object stays; only its window goes away from the frame.
    if (m_panel) {
        m_panel->hide();
        // Detached for the same reason as in RunModal: the frame would otherwise delete the panel
        // along with itself. A later Create can lend it out again.
        m_panel->setParent(nullptr);
    }
}
