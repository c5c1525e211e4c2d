/*
 * Creates the editor's panel and the view services on demand and drives the panel's window for the
 * host, either as a child window (Create, Move, Hide, Destroy) or inside a modal dialog
 * (RunModal). Panel and Views are the way to the two objects: the panel uses the services, so
 * these are made first and freed last.
 */
#include "Dunmoray/ui/DunmorayImpl.h"

#include "Dunmoray/ui/LayoutMainPanelDlg.h"
#include "Dunmoray/views/EditorViewServices.h"
#include "common/IDockBarCtrlBase.h"
#include "common/ILayoutControlInterface.h"
#include "platform/WindowHandle.h"

#include <QDialog>
#include <QVBoxLayout>
#include <QWidget>

CDunmorayImpl::CDunmorayImpl() = default;
CDunmorayImpl::~CDunmorayImpl()
{
    m_panel.reset();  // before the views it uses
    m_views.reset();
}

int CDunmorayImpl::Release()
{
    delete this;
    return 0;
}

dunmoray::EditorViewServices* CDunmorayImpl::Views() { return EnsureObject(m_views); }

CLayoutMainPanelDlg* CDunmorayImpl::Panel()
{
    if (m_panel)
        return m_panel.get();
    dunmoray::EditorViewServices* views = Views();
    CLayoutMainPanelDlg* panel = EnsureObject(m_panel);
    if (panel)
        panel->SetViews(views);
    return panel;
}

bool CDunmorayImpl::QueryInterface(int iid, void** out)
{
    // The control interface and the notification sink are the same panel object. The other two
    // come from the view services and are null when those are.
    return AnswerQuery(iid, out,
                       ServeInterface<ILayoutControlInterface>(IID_LAYOUT_CONTROL, [this] { return Panel(); }),
                       ServeInterface<ILayoutControlInterface>(IID_NOTIFY_SINK, [this] { return Panel(); }),
                       ServeInterface<ISettingBase>(IID_SETTING_BASE,
                                                    [this] { return Views() ? Views()->PlaySettingPage() : nullptr; }),
                       ServeInterface<IDockBarCtrlBase>(IID_DOCK_BAR,
                                                        [this] { return Views() ? Views()->SolutionTreeBar() : nullptr; }));
}

int CDunmorayImpl::RunModal()
{
    CLayoutMainPanelDlg* panel = Panel();
    if (!panel)
        return -1;
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!panel->CreateWindow(&dialog))
        return -1;
    layout->addWidget(panel->Window());
    return dialog.exec();
}

int CDunmorayImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    CLayoutMainPanelDlg* panel = Panel();
    if (!panel)
        return 0;
    // The window is made once; a later call with the window in place ignores the parent and just
    // places and shows it again.
    if (!panel->Window() && !panel->CreateWindow(platform::ToWidget(parent)))
        return 0;
    QWidget* window = panel->Window();
    window->setGeometry(x, y, cx, cy);
    window->show();
    window->update();
    return 1;
}

void CDunmorayImpl::Move(int x, int y, int cx, int cy, bool repaint)
{
    // Works on an existing window alone; a move before Create makes no panel.
    if (QWidget* window = m_panel ? m_panel->Window() : nullptr) {
        window->setGeometry(x, y, cx, cy);
        if (repaint)
            window->update();
    }
}

int CDunmorayImpl::Hide()
{
    if (QWidget* window = m_panel ? m_panel->Window() : nullptr)
        window->hide();
    return 1;
}

void CDunmorayImpl::Destroy()
{
    // The window goes; the panel object stays until the destructor.
    if (m_panel)
        m_panel->DestroyWindow();
}
