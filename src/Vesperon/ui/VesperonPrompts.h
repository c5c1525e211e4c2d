#pragma once
// The questions, messages and file choices of the large-screen designer behind one
// small interface, so that a test can answer them; the shipped form shows Qt's
// message boxes and file dialogs.

#include "common/widgets/DesignDocumentPanel.h"

#include <QString>

class QDialog;
class QWidget;

namespace vesperon {

class VesperonPrompts {
public:
    virtual ~VesperonPrompts() = default;
    // "提示" with Yes and No; true for Yes.
    virtual bool Ask(QWidget* parent, const QString& text) = 0;
    // "提示" with Yes, No and Cancel (the closing question).
    virtual DesignDocumentPanel::Answer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
    // "提示" with OK.
    virtual void Tell(QWidget* parent, const QString& text) = 0;
    // A path chosen for saving (proposing `proposed`) or opening; empty when cancelled.
    virtual QString ChoosePath(QWidget* parent, const QString& title, const QString& filter, const QString& proposed,
                               bool save) = 0;
    // Runs a dialog modally; its result.
    virtual int Run(QDialog& dialog);
    // A folder chosen; empty when cancelled.
    virtual QString ChooseFolder(QWidget* parent, const QString& title);
    // A file that could not be written, with Cancel, Try Again and Continue.
    enum class Retry { Cancel, TryAgain, Continue };
    virtual Retry AskTryAgain(QWidget* parent, const QString& caption, const QString& text);
    // A message with the given caption (OK only).
    virtual void Inform(QWidget* parent, const QString& caption, const QString& text);
};

class DialogPrompts final : public VesperonPrompts {
public:
    bool Ask(QWidget* parent, const QString& text) override;
    DesignDocumentPanel::Answer AskYesNoCancel(QWidget* parent, const QString& text) override;
    void Tell(QWidget* parent, const QString& text) override;
    QString ChoosePath(QWidget* parent, const QString& title, const QString& filter, const QString& proposed,
                       bool save) override;
};

}  // namespace vesperon
