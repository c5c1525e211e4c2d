#include "Garrowen/CGarrowenImpl.h"

#include "Garrowen/GarrowenIds.h"
#include "platform/WindowHandle.h"

#include <QDialog>
#include <QVBoxLayout>

namespace garrowen {

CGarrowenImpl::~CGarrowenImpl() = default;

int CGarrowenImpl::Release()
{
    m_panel.reset();
    m_toolbar.reset();
    delete this;
    return 0;
}

const char* CGarrowenImpl::GetClsid() { return kGarrowenClsid; }

namespace {

// The panel and the toolbar become children of the frame's windows; when such a
// window deletes them first, the plug-in object forgets them instead of deleting
// them again.
template <typename Widget>
void ForgetWhenDeleted(std::unique_ptr<Widget>& slot)
{
    QObject::connect(slot.get(), &QObject::destroyed, [&slot] { (void)slot.release(); });
}

}  // namespace

CHubDesignToolbarDlg* CGarrowenImpl::EnsureToolbar()
{
    if (!m_toolbar) {
        m_toolbar = std::make_unique<CHubDesignToolbarDlg>();
        ForgetWhenDeleted(m_toolbar);
    }
    return m_toolbar.get();
}

CHubDesignDlg* CGarrowenImpl::EnsurePanel()
{
    if (!m_panel) {
        m_panel = m_makePanel ? m_makePanel(m_toolbar.get()) : std::make_unique<CHubDesignDlg>(m_toolbar.get());
        ForgetWhenDeleted(m_panel);
    }
    return m_panel.get();
}

bool CGarrowenImpl::QueryInterface(int iid, void** out)
{
    return AnswerQuery(
        iid, out, ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return EnsurePanel(); }),
        ServeInterface<IDesignUIPlugin>(IID_DESIGN_UI_PLUGIN,
                                        [this]() -> IDesignUIPlugin* { return m_windowCreated ? m_panel.get() : nullptr; }),
        ServeInterface<IToobarInterface>(IID_DESIGN_TOOLBAR, [this] { return EnsureToolbar(); }));
}

int CGarrowenImpl::RunModal()
{
    CHubDesignDlg* panel = EnsurePanel();
    QWidget* oldParent = panel->parentWidget();
    QDialog dialog;
    dialog.setWindowTitle(QString::fromWCharArray(panel->GetTitle()));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    dialog.resize(900, 700);
    panel->show();
    const int result = dialog.exec();
    layout->removeWidget(panel);
    panel->setParent(oldParent);
    panel->hide();
    return result;
}

int CGarrowenImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    CHubDesignDlg* panel = EnsurePanel();
    if (!panel)
        return 0;
    if (!m_windowCreated || !panel->parentWidget()) {
        panel->setParent(platform::ToWidget(parent));
        m_windowCreated = true;
    }
    panel->setGeometry(x, y, cx, cy);
    if (CSTRAddressDlg* address = panel->AddressWindow())
        address->show();
    panel->show();
    panel->update();
    return 1;
}

void CGarrowenImpl::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (m_panel && m_windowCreated) {
        m_panel->setGeometry(x, y, cx, cy);
        if (repaint)
            m_panel->update();
    }
}

int CGarrowenImpl::Hide()
{
    if (m_panel) {
        if (CSTRAddressDlg* address = m_panel->AddressWindow())
            address->hide();
        m_panel->hide();
    }
    return 1;
}

void CGarrowenImpl::Destroy()
{
    if (m_panel && m_windowCreated) {
        m_panel->hide();
        m_panel->setParent(nullptr);
        m_windowCreated = false;
    }
}

}  // namespace garrowen
