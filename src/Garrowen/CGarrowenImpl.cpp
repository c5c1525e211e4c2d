/*
 * Ties the hub panel and its toolbar to the host, making them when they are asked for. The panel
 * is built with whatever toolbar exists at that moment, so the order of the host's requests
 * matters. The same panel serves as a child window or is lent to a modal dialog, and its address
 * window is shown and hidden along with it.
 */
#include "Garrowen/CGarrowenImpl.h"

#include "Garrowen/GarrowenIds.h"
#include "platform/WindowHandle.h"

#include <QDialog>
#include <QVBoxLayout>

namespace garrowen {

// A panel made before EnsureToolbar has run gets a null toolbar, and the default panel then
// registers no buttons.
CGarrowenImpl::CGarrowenImpl(PanelFactory makePanel)
    : m_makePanel(std::move(makePanel)),
      m_panel([this] {
          return m_makePanel ? m_makePanel(m_toolbar.get()) : std::make_unique<CHubDesignDlg>(m_toolbar.get());
      })
{
}

CGarrowenImpl::~CGarrowenImpl() = default;

int CGarrowenImpl::Release()
{
    m_panel.Reset();
    // unique_ptr clears its pointer before deleting, so the destroyed handler that fires here
    // finds nothing left to release.
    m_toolbar.reset();
    // No member may be touched after this; the constant returned needs none.
    delete this;
    return 0;
}

const char* CGarrowenImpl::GetClsid() { return kGarrowenClsid; }

CHubDesignToolbarDlg* CGarrowenImpl::EnsureToolbar()
{
    if (!m_toolbar) {
        m_toolbar = std::make_unique<CHubDesignToolbarDlg>();
        // The toolbar becomes a child of the frame's window; when that window deletes
        // it first, the plug-in object forgets it instead of deleting it again.
        QObject::connect(m_toolbar.get(), &QObject::destroyed, [this] { (void)m_toolbar.release(); });
    }
    return m_toolbar.get();
}

bool CGarrowenImpl::QueryInterface(int iid, void** out)
{
    // Asking for the notify sink creates the panel, while the design interface is given only once
    // the panel is in a window.
    return AnswerQuery(
        iid, out, ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return m_panel.Ensure(); }),
        ServeInterface<IDesignUIPlugin>(IID_DESIGN_UI_PLUGIN,
                                        [this]() -> IDesignUIPlugin* { return m_panel.InWindow() ? m_panel.Get() : nullptr; }),
        ServeInterface<IToobarInterface>(IID_DESIGN_TOOLBAR, [this] { return EnsureToolbar(); }));
}

int CGarrowenImpl::RunModal()
{
    CHubDesignDlg* panel = m_panel.Ensure();
    QWidget* oldParent = panel->parentWidget();
    QDialog dialog;
    dialog.setWindowTitle(QString::fromWCharArray(panel->GetTitle()));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the panel a child of the dialog, which lives on the stack and would delete
    // it on return; hence the panel goes back to its old parent before this method ends.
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
    CHubDesignDlg* panel = m_panel.Create(parent, x, y, cx, cy);
    if (!panel)
        return 0;
    if (CSTRAddressDlg* address = panel->AddressWindow())
        address->show();
    panel->update();
    return 1;
}

void CGarrowenImpl::Move(int x, int y, int cx, int cy, bool repaint) { m_panel.Move(x, y, cx, cy, repaint); }

int CGarrowenImpl::Hide()
{
    // With no panel made yet there is no address window to hide, and the call still answers 1.
    if (CHubDesignDlg* panel = m_panel.Get())
        if (CSTRAddressDlg* address = panel->AddressWindow())
            address->hide();
    m_panel.Hide();
    return 1;
}

void CGarrowenImpl::Destroy() { m_panel.Destroy(); }

}  // namespace garrowen
