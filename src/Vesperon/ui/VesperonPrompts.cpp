/*
 * Puts the designer's questions on the screen with Qt's dialogs and the shared design message box.
 * The base class already implements the prompts that need no design box, so a test that derives
 * from it must override those as well to stay free of windows. The calls block until the user has
 * answered.
 */
#include "Vesperon/ui/VesperonPrompts.h"

#include "common/widgets/DesignMessageBox.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace vesperon {

int VesperonPrompts::Run(QDialog& dialog) { return dialog.exec(); }

QString VesperonPrompts::ChooseFolder(QWidget* parent, const QString& title)
{
    return QFileDialog::getExistingDirectory(parent, title);
}

VesperonPrompts::Retry VesperonPrompts::AskTryAgain(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    QPushButton* again = box.addButton(QMessageBox::Retry);
    box.addButton(QMessageBox::Ignore)->setText(QMessageBox::tr("Continue"));
    box.exec();
    // The buttons are told apart by pointer, so the changed caption of Ignore has no effect on the
    // result. Closing the box with Escape counts as Cancel, which Qt takes as the escape button.
    if (box.clickedButton() == again)
        return Retry::TryAgain;
    return box.clickedButton() == cancel ? Retry::Cancel : Retry::Continue;
}

void VesperonPrompts::Inform(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::information(parent, caption, text);
}

bool DialogPrompts::Ask(QWidget* parent, const QString& text)
{
    // The last argument leaves out Cancel; an answer other than Yes counts as No.
    return designbox::Ask(parent, text, false) == designbox::Answer::Yes;
}

DesignDocumentPanel::Answer DialogPrompts::AskYesNoCancel(QWidget* parent, const QString& text)
{
    return designbox::Ask(parent, text, true);
}

void DialogPrompts::Tell(QWidget* parent, const QString& text) { designbox::Tell(parent, text); }

QString DialogPrompts::ChoosePath(QWidget* parent, const QString& title, const QString& filter,
                                  const QString& proposed, bool save)
{
    if (save)
        return QFileDialog::getSaveFileName(parent, title, proposed, filter);
    return QFileDialog::getOpenFileName(parent, title, proposed, filter);
}

}  // namespace vesperon
