#pragma once
// Answers the questions and file choices of a window that asks through UserPrompts
// (or a designer's interface derived from it) from a script, and keeps what it was
// asked and told. A question with no answer left is answered `anyAnswer` (No; a
// retry question Cancel); a choice with no path left is cancelled unless `anyPath`
// (`anyFolder`) stands for every further one.

#include "common/widgets/UserPrompts.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

namespace testsupport {

template <class Base = UserPrompts>
class ScriptedPromptsOf : public Base {
public:
    using Answer = UserPrompts::Answer;
    using Retry = UserPrompts::Retry;
    using FileChoice = UserPrompts::FileChoice;

    Answer Ask(QWidget*, const QString& text, bool withCancel) override
    {
        asked << text;
        said << text;
        cancelOffered.push_back(withCancel);
        BeforeAnswer();
        return Next(answers, anyAnswer);
    }
    void Tell(QWidget*, const QString& text) override
    {
        told << text;
        said << text;
    }
    void Inform(QWidget*, const QString& caption, const QString& text) override
    {
        captions << caption;
        Tell(nullptr, text);
    }
    void Notice(QWidget*, const QString& text) override { noticed << text; }
    Retry AskTryAgain(QWidget*, const QString& caption, const QString& text) override
    {
        captions << caption;
        asked << text;
        said << text;
        BeforeAnswer();
        return Next(retries, Retry::Cancel);
    }
    QString ChooseFile(QWidget*, const FileChoice& choice) override
    {
        Chosen(choice);
        if (failChoosing)
            throw std::filesystem::filesystem_error("the file dialog failed", std::make_error_code(std::errc::io_error));
        return Next(paths, anyPath);
    }
    QStringList ChooseFiles(QWidget*, const FileChoice& choice) override
    {
        Chosen(choice);
        return Next(fileLists, QStringList());
    }
    QString ChooseFolder(QWidget*, const QString& title) override
    {
        chooserTitles << title;
        return Next(folders, anyFolder);
    }
    int Run(QDialog& dialog) override
    {
        if (fillDialog)
            fillDialog(dialog);
        return dialog.result();
    }

    std::deque<Answer> answers;
    Answer anyAnswer = Answer::No;
    std::deque<Retry> retries;
    std::deque<QString> paths;
    std::deque<QStringList> fileLists;
    std::deque<QString> folders;
    QString anyPath, anyFolder;
    // The file dialog fails as a file system error would.
    bool failChoosing = false;
    // Runs before each question is answered.
    std::function<void()> beforeAnswer;
    // Fills a dialog that Run shows; its result is Run's.
    std::function<void(QDialog&)> fillDialog;

    QStringList asked, told, noticed, captions;
    QStringList said;  // questions and messages, in order
    std::deque<bool> cancelOffered;
    QStringList chooserTitles, proposals, filters, suffixes;
    std::deque<bool> saving;

private:
    template <class T>
    static T Next(std::deque<T>& queue, T otherwise)
    {
        if (queue.empty())
            return otherwise;
        T next = std::move(queue.front());
        queue.pop_front();
        return next;
    }
    void BeforeAnswer()
    {
        if (beforeAnswer)
            beforeAnswer();
    }
    void Chosen(const FileChoice& choice)
    {
        chooserTitles << choice.title;
        proposals << choice.proposed;
        filters << choice.filter;
        suffixes << choice.defaultSuffix;
        saving.push_back(choice.save);
    }
};

using ScriptedPrompts = ScriptedPromptsOf<>;

}  // namespace testsupport
