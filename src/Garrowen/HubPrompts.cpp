#include "Garrowen/HubPrompts.h"

#include "Garrowen/CNewHUBDlg.h"
#include "common/design/DesignLibrary.h"

#include <filesystem>

namespace garrowen {

QString HubPrompts::ChooseHubFile(QWidget* parent, const std::wstring& initialName, bool save)
{
    const QString filter = QStringLiteral("HUB驱动文件 (.HDR) (*.HDR)");
    QString proposed = QString::fromStdWString(initialName);
    // A new file is proposed in the user's box library, where the hubs of the boxes
    // lie (the program folder may be read-only).
    if (save && initialName.find(L'/') == std::wstring::npos) {
        const std::filesystem::path folder = designlib::SavePath(designlib::Library::Boxes);
        if (!folder.empty())
            proposed = QString::fromStdString((folder / "").string()) + proposed;
    }
    return save ? SaveFile(parent, QStringLiteral("保存HUB驱动文件"), filter, proposed, QStringLiteral("HDR"))
                : OpenFile(parent, QString(), filter, proposed);
}

std::optional<std::vector<SocketChoice>> DialogHubPrompts::ChooseSockets(QWidget* parent, IPluginHost* host)
{
    CNewHUBDlg dialog(host, parent);
    dialog.SetPrompts(*this);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

}  // namespace garrowen
