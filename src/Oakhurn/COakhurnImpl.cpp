#include "Oakhurn/COakhurnImpl.h"

#include "platform/WindowHandle.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace oakhurn {

int COakhurnImpl::Release()
{
    m_panel.reset();
    delete this;
    return 0;
}

CLightPanelDlg* COakhurnImpl::EnsurePanel()
{
    if (!m_panel) {
        m_panel = std::make_unique<CLightPanelDlg>(nullptr, m_libraryPath, m_pictureFolder);
        // A panel that the host's window deleted with itself is not deleted again.
        QObject::connect(m_panel.get(), &QObject::destroyed, [this] { (void)m_panel.release(); });
    }
    return m_panel.get();
}

int COakhurnImpl::RunModal()
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("灯库管理"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* editor = new CLightManDlg(&dialog, m_libraryPath, m_pictureFolder);
    layout->addWidget(editor);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog.exec();
}

int COakhurnImpl::Create(HWND parent, int x, int y, int cx, int cy)
{
    CLightPanelDlg* panel = EnsurePanel();
    if (!panel)
        return 0;
    if (panel->parentWidget() != platform::ToWidget(parent))
        panel->setParent(platform::ToWidget(parent), Qt::Widget);
    panel->setGeometry(x, y, cx, cy);
    panel->ShowPanel(true);
    return 1;
}

void COakhurnImpl::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (m_panel) {
        m_panel->setGeometry(x, y, cx, cy);
        if (repaint)
            m_panel->update();
    }
}

int COakhurnImpl::Hide()
{
    if (m_panel)
        m_panel->ShowPanel(false);
    return 1;
}

void COakhurnImpl::Destroy()
{
    if (m_panel) {
        m_panel->hide();
        m_panel->setParent(nullptr);
    }
}

}  // namespace oakhurn
