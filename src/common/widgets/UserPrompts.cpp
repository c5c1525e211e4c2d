/*
 * Shows the prompts with Qt's dialogs and the design message box, as free functions that
 * DialogPromptsOf forwards to. All of them block until the user answers, except Notice, which
 * returns at once. StandardPrompts hands out one shared object built on them.
 */
#include "common/widgets/UserPrompts.h"

#include "common/widgets/DesignMessageBox.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace promptdialogs {

UserPrompts::Answer Ask(QWidget* parent, const QString& text, bool withCancel)
{
    return designbox::Ask(parent, text, withCancel);
}

void Tell(QWidget* parent, const QString& text) { designbox::Tell(parent, text); }

void Inform(QWidget* parent, const QString& caption, const QString& text)
{
    QMessageBox::information(parent, caption, text, QMessageBox::Ok);
}

void Notice(QWidget* parent, const QString& text)
{
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::NoButton, parent);
    // Nobody keeps the box, so it deletes itself on closing; as the timer's context object, it
    // also cancels the timer if the user closes it first.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
    QTimer::singleShot(2000, box, &QWidget::close);
}

UserPrompts::Retry AskTryAgain(QWidget* parent, const QString& caption, const QString& text,
                               const QString& tryAgainText, const QString& continueText)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    // The answer is found by comparing button pointers, as the texts vary. Escape counts as this
    // Cancel button, even when the continue button has the reject role.
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    QPushButton* again = tryAgainText.isEmpty() ? box.addButton(QMessageBox::Retry)
                                                : box.addButton(tryAgainText, QMessageBox::AcceptRole);
    if (continueText.isEmpty())
        box.addButton(QMessageBox::Ignore)->setText(QMessageBox::tr("Continue"));
    else
        box.addButton(continueText, QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == again)
        return UserPrompts::Retry::TryAgain;
    return box.clickedButton() == cancel ? UserPrompts::Retry::Cancel : UserPrompts::Retry::Continue;
}

QString ChooseFile(QWidget* parent, const UserPrompts::FileChoice& choice)
{
    if (!choice.save)
        return QFileDialog::getOpenFileName(parent, choice.title, choice.proposed, choice.filter);
    if (choice.defaultSuffix.isEmpty())
        return QFileDialog::getSaveFileName(parent, choice.title, choice.proposed, choice.filter);
    // The static save function takes no default suffix, so a dialog object is needed: with the
    // suffix "xml", the typed name "wall" comes back as "wall.xml".
    QFileDialog dialog(parent, choice.title, choice.proposed, choice.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(choice.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

QStringList ChooseFiles(QWidget* parent, const UserPrompts::FileChoice& choice)
{
    // The choice's save flag and default suffix play no part here.
    return QFileDialog::getOpenFileNames(parent, choice.title, choice.proposed, choice.filter);
}

QString ChooseFolder(QWidget* parent, const QString& title) { return QFileDialog::getExistingDirectory(parent, title); }

int Run(QDialog& dialog) { return dialog.exec(); }

}  // namespace promptdialogs

UserPrompts& StandardPrompts()
{
    // Made on the first call and shared by all callers. Its retry texts stay empty, as UserPrompts
    // offers no way to set them, so the retry question shows the default buttons.
    static DialogPrompts prompts;
    return prompts;
}
