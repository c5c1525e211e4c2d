/*
 * Stands in for the user: each question takes the next entry from the queue of its kind, and the
 * test reads afterwards what was asked, told and proposed. Tests fill the queues before they
 * trigger the action. An empty queue gives the declining answer, so an unexpected question neither
 * blocks nor agrees to anything. Questions are recorded before they are answered, which keeps them
 * visible even when no answer was left.
 */
#pragma once
// Answers the large-screen designer's questions and file choices from a script and
// keeps what it was asked and told.

#include "Vesperon/ui/VesperonPrompts.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <filesystem>
#include <functional>
#include <system_error>

namespace vesperontest {

class ScriptedPrompts final : public vesperon::VesperonPrompts {
public:
    bool Ask(QWidget*, const QString& text) override
    {
        asked << text;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    // The closing question: the next of `closeAnswers`, No when none is left.
    DesignDocumentPanel::Answer AskYesNoCancel(QWidget*, const QString& text) override
    {
        asked << text;
        if (closeAnswers.empty())
            return DesignDocumentPanel::Answer::No;
        const DesignDocumentPanel::Answer a = closeAnswers.front();
        closeAnswers.pop_front();
        return a;
    }
    void Tell(QWidget*, const QString& text) override { told << text; }
    // Title and proposal are recorded before the failure is thrown, so a test can still check
    // them. An empty string, given when no path is left, means that the user chose nothing.
    QString ChoosePath(QWidget*, const QString& title, const QString&, const QString& proposed, bool) override
    {
        chooserTitles << title;
        proposals << proposed;
        if (failChoosing)
            throw std::filesystem::filesystem_error("the file dialog failed", std::make_error_code(std::errc::io_error));
        if (paths.empty())
            return QString();
        const QString p = paths.front();
        paths.pop_front();
        return p;
    }
    // The dialog is never executed, so nothing waits for input. fillDialog has to call accept() or
    // done() itself; otherwise the result stays at QDialog's initial value, Rejected.
    int Run(QDialog& dialog) override
    {
        if (fillDialog)
            fillDialog(dialog);
        return dialog.result();
    }

    QString ChooseFolder(QWidget*, const QString& title) override
    {
        chooserTitles << title;
        if (folders.empty())
            return QString();
        const QString f = folders.front();
        folders.pop_front();
        return f;
    }
    Retry AskTryAgain(QWidget*, const QString&, const QString& text) override
    {
        asked << text;
        if (retries.empty())
            return Retry::Cancel;
        const Retry r = retries.front();
        retries.pop_front();
        return r;
    }
    void Inform(QWidget*, const QString&, const QString& text) override { told << text; }

    std::deque<QString> folders;
    std::deque<Retry> retries;
    std::deque<bool> answers;
    std::deque<DesignDocumentPanel::Answer> closeAnswers;
    std::deque<QString> paths;
    // The file dialog fails as a file system error would.
    bool failChoosing = false;
    std::function<void(QDialog&)> fillDialog;
    // Ask, AskYesNoCancel and AskTryAgain share `asked`, and Tell and Inform share `told`, so
    // order is kept across the kinds.
    QStringList asked, told, chooserTitles, proposals;
};

}  // namespace vesperontest
