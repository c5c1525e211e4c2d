#include "Garrowen/HubPrompts.h"

#include "Garrowen/CNewHUBDlg.h"
#include "common/widgets/DesignMessageBox.h"

#include <QFileDialog>

namespace garrowen {
namespace {

const QString kFilter = QStringLiteral("HUB驱动文件 (.HDR) (*.HDR)");

}  // namespace

bool DialogHubPrompts::AskYesNo(QWidget* parent, const QString& text)
{
    return designbox::Ask(parent, text, false) == designbox::Answer::Yes;
}

DesignDocumentPanel::Answer DialogHubPrompts::AskYesNoCancel(QWidget* parent, const QString& text)
{
    return designbox::Ask(parent, text, true);
}

void DialogHubPrompts::ShowMessage(QWidget* parent, const QString& text) { designbox::Tell(parent, text); }

std::optional<std::wstring> DialogHubPrompts::OpenPath(QWidget* parent, const std::wstring& initialName)
{
    const QString path =
        QFileDialog::getOpenFileName(parent, QString(), QString::fromStdWString(initialName), kFilter);
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdWString();
}

std::optional<std::wstring> DialogHubPrompts::SavePath(QWidget* parent, const std::wstring& initialName)
{
    QFileDialog dialog(parent, QStringLiteral("保存HUB驱动文件"), QString::fromStdWString(initialName), kFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("HDR"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdWString();
}

std::optional<std::vector<SocketChoice>> DialogHubPrompts::ChooseSockets(QWidget* parent, IPluginHost* host)
{
    CNewHUBDlg dialog(host, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

}  // namespace garrowen
