/*
 * Answers the prompt interface with modal Qt dialogs: each call blocks until the user closes the
 * dialog, and the choosers return an empty string when cancelled.
 */
#include "KorvanePrompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace korvane {

void QtKorvanePrompts::Message(QWidget* owner, const QString& text, const QString& caption)
{
    QMessageBox::information(owner, caption, text, QMessageBox::Ok);
}

KorvanePrompts::Answer QtKorvanePrompts::AskRetry(QWidget* owner, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, owner);
    // Qt takes the standard Cancel button for the Escape key too, so dismissing the question
    // cancels and does not continue.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    QPushButton* retry = box.addButton(QString::fromUtf8("重试(&T)"), QMessageBox::AcceptRole);
    box.addButton(QString::fromUtf8("继续(&C)"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == cancel)
        return Answer::Cancel;
    return box.clickedButton() == retry ? Answer::Retry : Answer::Continue;
}

QString QtKorvanePrompts::OpenFile(QWidget* owner, const QString& title, const QString& filter)
{
    return QFileDialog::getOpenFileName(owner, title, QString(), filter);
}

QString QtKorvanePrompts::SaveFile(QWidget* owner, const QString& title, const QString& filter, const QString& suffix)
{
    // Qt's static save chooser takes no default suffix, so a dialog object is set up; with suffix
    // SNL, a typed name "list" becomes "list.SNL".
    QFileDialog dialog(owner, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString QtKorvanePrompts::ChooseFolder(QWidget* owner, const QString& title)
{
    return QFileDialog::getExistingDirectory(owner, title);
}

}  // namespace korvane
