#pragma once
// The questions the pages ask the user: messages, the retry question of a file that
// cannot be written, and the file and folder choosers. The program answers them
// with Qt's dialogs (QtKorvanePrompts); tests answer them themselves.

#include <QString>

class QWidget;

namespace korvane {

class KorvanePrompts {
public:
    enum class Answer { Cancel, Retry, Continue };

    virtual ~KorvanePrompts() = default;
    virtual void Message(QWidget* owner, const QString& text, const QString& caption) = 0;
    // Cancel, Try Again and Continue, with the question icon.
    virtual Answer AskRetry(QWidget* owner, const QString& text, const QString& caption) = 0;
    // Empty when cancelled.
    virtual QString OpenFile(QWidget* owner, const QString& title, const QString& filter) = 0;
    virtual QString SaveFile(QWidget* owner, const QString& title, const QString& filter, const QString& suffix) = 0;
    virtual QString ChooseFolder(QWidget* owner, const QString& title) = 0;
};

class QtKorvanePrompts : public KorvanePrompts {
public:
    void Message(QWidget* owner, const QString& text, const QString& caption) override;
    Answer AskRetry(QWidget* owner, const QString& text, const QString& caption) override;
    QString OpenFile(QWidget* owner, const QString& title, const QString& filter) override;
    QString SaveFile(QWidget* owner, const QString& title, const QString& filter, const QString& suffix) override;
    QString ChooseFolder(QWidget* owner, const QString& title) override;
};

}  // namespace korvane
