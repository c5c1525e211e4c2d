#pragma once
// The questions, messages and file choices of the module designer, behind one small
// interface so that a test can answer them; the shipped form shows Qt's message
// boxes and file dialogs.

#include <QString>

class QDialog;
class QWidget;

namespace tesmara {

class ModulePrompts {
public:
    enum Answer { Yes, No, Cancel };
    virtual ~ModulePrompts() = default;
    // "提示" question with Yes and No (and Cancel when `withCancel`).
    virtual Answer Ask(QWidget* parent, const QString& text, bool withCancel) = 0;
    virtual void Tell(QWidget* parent, const QString& text) = 0;
    // A file path chosen for saving (proposing `proposed`) or opening; empty when cancelled.
    virtual QString ChoosePath(QWidget* parent, const QString& title, const QString& filter, const QString& proposed,
                               bool save) = 0;
    // Runs a dialog modally; its result.
    virtual int Run(QDialog& dialog);
};

class DialogPrompts final : public ModulePrompts {
public:
    Answer Ask(QWidget* parent, const QString& text, bool withCancel) override;
    void Tell(QWidget* parent, const QString& text) override;
    QString ChoosePath(QWidget* parent, const QString& title, const QString& filter, const QString& proposed,
                       bool save) override;
};

}  // namespace tesmara
