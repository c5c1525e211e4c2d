#include "Vesperon/ui/VesperonPrompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace vesperon {

int VesperonPrompts::Run(QDialog& dialog) { return dialog.exec(); }

bool DialogPrompts::Ask(QWidget* parent, const QString& text)
{
    return QMessageBox::question(parent, QStringLiteral("提示"), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void DialogPrompts::Tell(QWidget* parent, const QString& text) { QMessageBox::information(parent, QString(), text); }

QString DialogPrompts::ChoosePath(QWidget* parent, const QString& title, const QString& filter,
                                  const QString& proposed, bool save)
{
    if (save)
        return QFileDialog::getSaveFileName(parent, title, proposed, filter);
    return QFileDialog::getOpenFileName(parent, title, proposed, filter);
}

}  // namespace vesperon
