#include "Garrowen/HubPrompts.h"

#include "Garrowen/CNewHUBDlg.h"

#include <QFileDialog>
#include <QMessageBox>

namespace garrowen {
namespace {

const QString kFilter = QStringLiteral("HUB驱动文件 (.HDR) (*.HDR)");

}  // namespace

bool DialogHubPrompts::AskYesNo(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, QStringLiteral("提示"), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void DialogHubPrompts::ShowMessage(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, QString(), text, QMessageBox::Ok);
}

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
