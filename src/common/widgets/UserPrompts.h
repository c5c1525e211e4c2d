#pragma once
// What the designers and the correction data tool ask of the user and tell them:
// questions, messages, the retry question of a file that cannot be written, and the
// file and folder choices. A window asks through this one interface, so that a test
// answers in its place (tests/support/ScriptedPrompts.h); the shipped answers are
// Qt's message boxes and file dialogs (DialogPromptsOf). A designer's own dialogs
// (the new-box page, the new-screen dialog, ...) are asked for through an interface
// of the designer's that derives from this one.

#include "common/widgets/DesignDocumentPanel.h"

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

class UserPrompts {
public:
    using Answer = DesignDocumentPanel::Answer;
    enum class Retry { Cancel, TryAgain, Continue };
    struct FileChoice {
        QString title;
        QString filter;
        QString proposed;       // the file or folder the dialog starts at
        QString defaultSuffix;  // saving: added to a name given without one
        bool save = false;
    };

    virtual ~UserPrompts() = default;
    // "提示" with Yes and No, and Cancel when `withCancel`.
    virtual Answer Ask(QWidget* parent, const QString& text, bool withCancel) = 0;
    // "提示" with OK.
    virtual void Tell(QWidget* parent, const QString& text) = 0;
    // A message under its own caption, with OK.
    virtual void Inform(QWidget* parent, const QString& caption, const QString& text) = 0;
    // "提示" that closes by itself after two seconds; nothing waits for it.
    virtual void Notice(QWidget* parent, const QString& text) = 0;
    // A file that could not be written: Cancel, Try Again and Continue.
    virtual Retry AskTryAgain(QWidget* parent, const QString& caption, const QString& text) = 0;
    // A file chosen for opening or saving; empty when cancelled.
    virtual QString ChooseFile(QWidget* parent, const FileChoice& choice) = 0;
    // Files chosen for opening; none when cancelled.
    virtual QStringList ChooseFiles(QWidget* parent, const FileChoice& choice) = 0;
    // A folder; empty when cancelled.
    virtual QString ChooseFolder(QWidget* parent, const QString& title) = 0;
    // Runs a dialog modally; its result.
    virtual int Run(QDialog& dialog) = 0;

    bool AskYesNo(QWidget* parent, const QString& text) { return Ask(parent, text, false) == Answer::Yes; }
    Answer AskYesNoCancel(QWidget* parent, const QString& text) { return Ask(parent, text, true); }
    QString ChoosePath(QWidget* parent, const QString& title, const QString& filter, const QString& proposed,
                       bool save)
    {
        return ChooseFile(parent, FileChoice{title, filter, proposed, QString(), save});
    }
    QString OpenFile(QWidget* parent, const QString& title, const QString& filter, const QString& proposed = QString())
    {
        return ChooseFile(parent, FileChoice{title, filter, proposed, QString(), false});
    }
    QString SaveFile(QWidget* parent, const QString& title, const QString& filter, const QString& proposed,
                     const QString& defaultSuffix)
    {
        return ChooseFile(parent, FileChoice{title, filter, proposed, defaultSuffix, true});
    }
};

// Qt's windows, for the interface itself or a designer's interface derived from it
// (which adds its own dialogs).
namespace promptdialogs {

UserPrompts::Answer Ask(QWidget* parent, const QString& text, bool withCancel);
void Tell(QWidget* parent, const QString& text);
void Inform(QWidget* parent, const QString& caption, const QString& text);
void Notice(QWidget* parent, const QString& text);
// The buttons' texts: Qt's own Retry and "Continue" unless given.
UserPrompts::Retry AskTryAgain(QWidget* parent, const QString& caption, const QString& text,
                               const QString& tryAgainText, const QString& continueText);
QString ChooseFile(QWidget* parent, const UserPrompts::FileChoice& choice);
QStringList ChooseFiles(QWidget* parent, const UserPrompts::FileChoice& choice);
QString ChooseFolder(QWidget* parent, const QString& title);
int Run(QDialog& dialog);

}  // namespace promptdialogs

template <class Base>
class DialogPromptsOf : public Base {
public:
    using Answer = UserPrompts::Answer;
    using Retry = UserPrompts::Retry;
    using FileChoice = UserPrompts::FileChoice;

    Answer Ask(QWidget* parent, const QString& text, bool withCancel) override
    {
        return promptdialogs::Ask(parent, text, withCancel);
    }
    void Tell(QWidget* parent, const QString& text) override { promptdialogs::Tell(parent, text); }
    void Inform(QWidget* parent, const QString& caption, const QString& text) override
    {
        promptdialogs::Inform(parent, caption, text);
    }
    void Notice(QWidget* parent, const QString& text) override { promptdialogs::Notice(parent, text); }
    Retry AskTryAgain(QWidget* parent, const QString& caption, const QString& text) override
    {
        return promptdialogs::AskTryAgain(parent, caption, text, m_tryAgainText, m_continueText);
    }
    QString ChooseFile(QWidget* parent, const FileChoice& choice) override
    {
        return promptdialogs::ChooseFile(parent, choice);
    }
    QStringList ChooseFiles(QWidget* parent, const FileChoice& choice) override
    {
        return promptdialogs::ChooseFiles(parent, choice);
    }
    QString ChooseFolder(QWidget* parent, const QString& title) override
    {
        return promptdialogs::ChooseFolder(parent, title);
    }
    int Run(QDialog& dialog) override { return promptdialogs::Run(dialog); }

    // A program with fixed texts names the retry question's buttons itself.
    void SetRetryTexts(QString tryAgain, QString next)
    {
        m_tryAgainText = std::move(tryAgain);
        m_continueText = std::move(next);
    }

private:
    QString m_tryAgainText;
    QString m_continueText;
};

using DialogPrompts = DialogPromptsOf<UserPrompts>;

// Qt's windows, for a dialog whose creator gives it no prompts of its own (a test
// gives its scripted ones with the dialog's SetPrompts).
UserPrompts& StandardPrompts();
