#include "Garrowen/HubPrompts.h"

#include "Garrowen/CNewHUBDlg.h"

namespace garrowen {

QString HubPrompts::ChooseHubFile(QWidget* parent, const std::wstring& initialName, bool save)
{
    FileChoice choice;
    choice.filter = QStringLiteral("HUB驱动文件 (.HDR) (*.HDR)");
    choice.proposed = QString::fromStdWString(initialName);
    if (save) {
        choice.title = QStringLiteral("保存HUB驱动文件");
        choice.defaultSuffix = QStringLiteral("HDR");
        choice.save = true;
    }
    return ChooseFile(parent, choice);
}

std::optional<std::vector<SocketChoice>> DialogHubPrompts::ChooseSockets(QWidget* parent, IPluginHost* host)
{
    CNewHUBDlg dialog(host, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

}  // namespace garrowen
