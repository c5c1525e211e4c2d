#include "Garrowen/HubPrompts.h"

#include "Garrowen/CNewHUBDlg.h"

namespace garrowen {

QString HubPrompts::ChooseHubFile(QWidget* parent, const std::wstring& initialName, bool save)
{
    const QString filter = QStringLiteral("HUB驱动文件 (.HDR) (*.HDR)");
    const QString proposed = QString::fromStdWString(initialName);
    return save ? SaveFile(parent, QStringLiteral("保存HUB驱动文件"), filter, proposed, QStringLiteral("HDR"))
                : OpenFile(parent, QString(), filter, proposed);
}

std::optional<std::vector<SocketChoice>> DialogHubPrompts::ChooseSockets(QWidget* parent, IPluginHost* host)
{
    CNewHUBDlg dialog(host, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

}  // namespace garrowen
