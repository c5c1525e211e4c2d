#pragma once
// Answers the module designer's questions and file choices from a script and keeps
// what it was asked and told.

#include "Tesmara/ui/ModulePrompts.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

namespace tesmaratest {

class ScriptedPrompts final : public tesmara::ModulePrompts {
public:
    Answer Ask(QWidget*, const QString& text, bool) override
    {
        asked << text;
        if (answers.empty())
            return No;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    void Tell(QWidget*, const QString& text) override { told << text; }
    QString ChoosePath(QWidget*, const QString& title, const QString&, const QString& proposed, bool) override
    {
        chooserTitles << title;
        proposals << proposed;
        if (paths.empty())
            return QString();
        const QString p = paths.front();
        paths.pop_front();
        return p;
    }
    int Run(QDialog& dialog) override
    {
        if (fillDialog)
            fillDialog(dialog);
        return dialog.result();
    }

    std::deque<Answer> answers;
    std::deque<QString> paths;
    std::function<void(QDialog&)> fillDialog;
    QStringList asked, told, chooserTitles;
    QStringList proposals;  // what each file choice proposed
};

}  // namespace tesmaratest
