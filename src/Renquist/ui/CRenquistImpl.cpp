#include "Renquist/ui/CRenquistImpl.h"

#include "Renquist/ui/PhysicsScreenPanel.h"
#include "Renquist/ui/PhysicsScreenToolbar.h"
#include "common/design/IDesignUIPlugin.h"
#include "platform/WindowHandle.h"

#include <QDialog>
#include <QVBoxLayout>

namespace renquist {

CRenquistImpl::CRenquistImpl() = default;
CRenquistImpl::~CRenquistImpl() = default;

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
    return AnswerQuery(
        iid, out, ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return Panel(); }),
        ServeInterface<IDesignUIPlugin>(IID_DESIGN_UI_PLUGIN,
                                        [this]() -> IDesignUIPlugin* { return m_panel && m_panel->Window() ? m_panel.get() : nullptr; }),
        ServeInterface<IToobarInterface>(IID_DESIGN_TOOLBAR, [this] { return Toolbar(); }));
}

int CRenquistImpl::RunModal()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("工程大屏设计"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget* window = Panel()->CreateWindow(&dialog);
    layout->addWidget(window);
    dialog.resize(1024, 768);
    const int result = dialog.exec();
    Panel()->Window()->setParent(nullptr);
    Destroy();
    return result;
}

int CRenquistImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    Toolbar();
    QWidget* window = Panel()->CreateWindow(platform::ToWidget(parent));
    if (!window)
        return 0;
    window->setGeometry(x, y, cx, cy);
    window->show();
    return 1;
}

void CRenquistImpl::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (m_panel && m_panel->Window()) {
        m_panel->Window()->setGeometry(x, y, cx, cy);
        if (repaint)
            m_panel->Window()->update();
    }
}

int CRenquistImpl::Hide()
{
    if (m_panel && m_panel->Window())
        m_panel->Window()->hide();
    return 1;
}

void CRenquistImpl::Destroy()
{
    if (m_panel && m_panel->Window())
        delete m_panel->Window();
}

}  // namespace renquist
