#pragma once
// The editor's questions and messages as the operator sees them: message boxes and
// the solution file dialog. Each dialog is built here and handed to the runner,
// which shows it modally (exec) and answers its result; tests give a runner that
// looks at the dialog and answers it as an operator would.
//
// The file dialog starts in the folder the editor names or, without one that
// exists, in the solutions folder; in save mode its default suffix is "slw", so
// that a name typed without the extension is the file it asks about before
// replacing it. Qt decides on that suffix against the working folder, and not at
// all for a name with a dot, so the suffix is added here as well, against the
// folder chosen, with our own question before that file is replaced.

#include "Dunmoray/editor/IEditorPrompts.h"

#include <functional>
#include <string>

class QDialog;
class QString;
class QWidget;

class EditorPromptBoxes final : public IEditorPrompts {
public:
    using TextSource = std::function<std::wstring(const wchar_t* key)>;
    using FolderSource = std::function<std::wstring()>;
    // Shows the dialog modally; the dialog's result (a QMessageBox's button, a
    // QFileDialog's DialogCode).
    using Runner = std::function<int(QDialog& dialog)>;

    EditorPromptBoxes(QWidget* parent, TextSource text, FolderSource solutionsFolder);

    void SetRunner(Runner run);
    // A file dialog's filter from a language text "Name (.slw)|*.slw||" (the first
    // two fields; "*.slw" when it has fewer).
    static QString DialogFilter(const std::wstring& text);

    SaveChoice AskSaveChanges() override;
    std::wstring ChooseSolutionFile(bool open, const std::wstring& folder) override;
    bool AskReplaceFile(const std::wstring& path) override;
    void ShowNameRefused(const std::wstring& name) override;
    void ShowParseFailed(const std::wstring& path, const std::string& reason) override;
    void ShowCannotOpen(const std::wstring& path) override;
    void ShowSaveFailed(const std::wstring& path, const std::string& reason) override;

private:
    // The box of `text`; where no box is seen (the offscreen platform) the text and
    // `detail` go to standard error as well.
    void Warn(const std::wstring& text, const std::wstring& detail = {});
    QString Title() const;

    QWidget* m_parent;
    TextSource m_text;
    FolderSource m_solutionsFolder;
    Runner m_run;
};
