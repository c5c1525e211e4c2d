#include "Tesmara/ui/ModulePrompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace tesmara {

int ModulePrompts::Run(QDialog& dialog) { return dialog.exec(); }

ModulePrompts::Answer DialogPrompts::Ask(QWidget* parent, const QString& text, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    switch (QMessageBox::question(parent, QStringLiteral("提示"), text, buttons)) {
    case QMessageBox::Yes: return Yes;
    case QMessageBox::No: return No;
    default: return withCancel ? Cancel : No;
    }
}

void DialogPrompts::Tell(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, QStringLiteral("提示"), text);
}

QString DialogPrompts::ChoosePath(QWidget* parent, const QString& title, const QString& filter, const QString& proposed,
                                  bool save)
{
    return save ? QFileDialog::getSaveFileName(parent, title, proposed, filter)
                : QFileDialog::getOpenFileName(parent, title, proposed, filter);
}

}  // namespace tesmara
