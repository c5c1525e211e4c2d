#include "Oakhurn/COakhurnImpl.h"

namespace oakhurn {

std::unique_ptr<CLightPanelDlg> COakhurnImpl::MakePanel()
{
    return std::make_unique<CLightPanelDlg>(nullptr, m_libraryPath, m_pictureFolder);
}

QWidget* COakhurnImpl::MakeModalEditor(QWidget* dialog)
{
    return new CLightManDlg(dialog, m_libraryPath, m_pictureFolder);
}

}  // namespace oakhurn
