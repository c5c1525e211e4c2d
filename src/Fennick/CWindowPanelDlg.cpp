/*
 * Keeps one chip editor placed inside the dialog, working out its position again when it is shown
 * and when the panel is resized.
 */
#include "Fennick/CWindowPanelDlg.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <algorithm>

namespace fennick {

CWindowPanelDlg::CWindowPanelDlg(QWidget* parent, std::wstring libraryPath)
    : QDialog(parent), m_editor(new CChipManDlg(this, std::move(libraryPath)))
{
    setWindowTitle(QStringLiteral("芯片管理"));
    m_editor->adjustSize();
    ShowEditor();
}

void CWindowPanelDlg::ShowEditor()
{
    // A 1000 x 700 panel with a 600 x 400 editor puts it at (200, 100); a panel smaller than the
    // editor pins it to 0.
    m_editor->move(std::max(0, (width() - m_editor->width()) / 2), std::max(0, (height() - m_editor->height()) / 3));
    m_editor->show();
}

void CWindowPanelDlg::ShowPanel(bool show)
{
    if (show)
        ShowEditor();
    else
        m_editor->hide();
    setVisible(show);
}

void CWindowPanelDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // isHidden() is the editor's own flag, so an editor put away by ShowPanel(false) is not
    // brought back by a resize.
    if (!m_editor->isHidden())
        ShowEditor();
}

}  // namespace fennick
