#include "Renquist/ui/PanelPrompts.h"

#include "Renquist/ui/NewPhysicsScreenDialog.h"
#include "common/widgets/DesignMessageBox.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

namespace renquist {
namespace {
const QString kCaption = QStringLiteral("提示");
}

void QtPanelPrompts::Show(const QString& text) { designbox::Tell(m_owner, text); }

void QtPanelPrompts::Progress(const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Information, kCaption, text, QMessageBox::NoButton, m_owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    QTimer::singleShot(2000, box, &QWidget::close);
}

void QtPanelPrompts::RunPrompted(const PromptedWork::Work& work) { PromptedWork::Run(m_owner, work); }

bool QtPanelPrompts::Ask(const QString& text) { return designbox::Ask(m_owner, text, false) == designbox::Answer::Yes; }

DesignDocumentPanel::Answer QtPanelPrompts::AskYesNoCancel(const QString& text)
{
    return designbox::Ask(m_owner, text, true);
}

std::optional<std::wstring> QtPanelPrompts::SavePath(const std::wstring& suggested)
{
    QFileDialog dialog(m_owner, QStringLiteral("保存工程屏驱动文件"), QString::fromStdWString(suggested),
                       QStringLiteral("物理屏驱动文件 (*.PDT *.pdt)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("PDT"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().left(260).toStdWString();
}

std::optional<std::wstring> QtPanelPrompts::OpenPath()
{
    const QString path = QFileDialog::getOpenFileName(m_owner, QString(), QString(),
                                                      QStringLiteral("物理屏驱动文件 (*.PDT *.pdt)"));
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdWString();
}

int QtPanelPrompts::RunDialog(QDialog& dialog) { return dialog.exec(); }

bool QtPanelPrompts::NewScreen(PhysicalScreenHeader& header)
{
    NewPhysicsScreenDialog dialog(m_modelList, m_owner);
    return dialog.exec() == QDialog::Accepted && dialog.Result(header);
}

}  // namespace renquist

namespace renquist {

bool QtPanelPrompts::AutoCreate(AutoCreateRequest& request)
{
    AutoCreateDialog dialog(m_owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    request = dialog.Request();
    return true;
}

}  // namespace renquist
