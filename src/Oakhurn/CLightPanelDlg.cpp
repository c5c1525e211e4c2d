#include "Oakhurn/CLightPanelDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <algorithm>

namespace oakhurn {

CLightPanelDlg::CLightPanelDlg(QWidget* parent, std::wstring libraryPath, std::wstring pictureFolder)
    : QDialog(parent), m_editor(new CLightManDlg(this, std::move(libraryPath), std::move(pictureFolder)))
{
    setWindowTitle(QStringLiteral("灯库管理"));
    m_editor->adjustSize();
    ShowEditor();
}

void CLightPanelDlg::ShowEditor(int verticalShare)
{
    m_editor->move(std::max(0, (width() - m_editor->width()) / 2),
                   std::max(0, (height() - m_editor->height()) / verticalShare));
    m_editor->show();
}

void CLightPanelDlg::ShowPanel(bool show)
{
    if (show)
        ShowEditor();
    else
        m_editor->hide();
    setVisible(show);
}

void CLightPanelDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!m_editor->isHidden())
        ShowEditor(2);
}

}  // namespace oakhurn
