/*
 * Hosts the designer's panel either in a window given by the design tool or in a modal dialog of
 * its own. Toolbar and panel are made on first use, and the window holder calls back into Panel()
 * when it needs the widget. The toolbar comes first because the panel is constructed with it.
 */
#include "Renquist/ui/CRenquistImpl.h"

#include "Renquist/ui/PhysicsScreenPanel.h"
#include "Renquist/ui/PhysicsScreenToolbar.h"
#include "common/design/IDesignUIPlugin.h"
#include "platform/WindowHandle.h"

#include <QDialog>
#include <QVBoxLayout>

namespace renquist {

CRenquistImpl::CRenquistImpl()
    : m_window([this] { return std::unique_ptr<QWidget>(Panel()->CreateWindow(nullptr)); })
{
}

CRenquistImpl::~CRenquistImpl() = default;

// Deletes the object at once without counting references, so no pointer to it may be used
// afterwards.
int CRenquistImpl::Release()
{
    delete this;
    return 0;
}

PhysicsScreenToolbar* CRenquistImpl::Toolbar() { return EnsureObject(m_toolbar); }

PhysicsScreenPanel* CRenquistImpl::Panel()
{
    if (!m_panel)
        m_panel = std::make_unique<PhysicsScreenPanel>(Toolbar());
    return m_panel.get();
}

bool CRenquistImpl::QueryInterface(int iid, void** out)
{
    // The design interface is answered with null until the panel is in a window; asking for the
    // notify sink creates the panel if needed.
    return AnswerQuery(
        iid, out, ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return Panel(); }),
        ServeInterface<IDesignUIPlugin>(IID_DESIGN_UI_PLUGIN,
                                        [this]() -> IDesignUIPlugin* { return m_window.InWindow() ? m_panel.get() : nullptr; }),
        ServeInterface<IToobarInterface>(IID_DESIGN_TOOLBAR, [this] { return Toolbar(); }));
}

int CRenquistImpl::RunModal()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("工程大屏设计"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    dialog.resize(1024, 768);
    Toolbar();
    QWidget* window = m_window.Create(platform::ToHandle(&dialog), 0, 0, dialog.width(), dialog.height());
    if (!window)
        return 0;
    layout->addWidget(window);
    const int result = dialog.exec();
    // The window is taken out of the layout and destroyed while the dialog, a local object, still
    // exists.
    layout->removeWidget(window);
    Destroy();
    return result;
}

int CRenquistImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    Toolbar();
    return m_window.Create(parent, x, y, cx, cy) ? 1 : 0;
}

void CRenquistImpl::Move(int x, int y, int cx, int cy, bool repaint) { m_window.Move(x, y, cx, cy, repaint); }

int CRenquistImpl::Hide()
{
    m_window.Hide();
    return 1;
}

void CRenquistImpl::Destroy() { m_window.Destroy(); }

}  // namespace renquist
