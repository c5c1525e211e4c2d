/*
 * Hands out the chip editor, either wrapped in a panel window or bare inside a modal dialog, both
 * on the same library path.
 */
#include "Fennick/CFennickImpl.h"

namespace fennick {

std::unique_ptr<CWindowPanelDlg> CFennickImpl::MakePanel()
{
    return std::make_unique<CWindowPanelDlg>(nullptr, m_libraryPath);
}

QWidget* CFennickImpl::MakeModalEditor(QWidget* dialog)
{
    return new CChipManDlg(dialog, m_libraryPath);
}

}  // namespace fennick
