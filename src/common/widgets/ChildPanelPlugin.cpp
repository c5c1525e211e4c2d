/*
 * Wraps a caller-made editor in a dialog that lives on the stack and blocks until the user
 * accepts, rejects or closes it.
 */
#include "common/widgets/ChildPanelPlugin.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

int RunEditorModally(const QString& title, const std::function<QWidget*(QWidget* dialog)>& makeEditor)
{
    QDialog dialog;
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    // The layout makes the dialog the editor's parent, so the editor is deleted when this function
    // returns.
    layout->addWidget(makeEditor(&dialog));
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog.exec();
}
