#pragma once
// The questions and messages of the editor's file operations: the save question
// before the open solution is replaced, the solution file dialog and the failure
// messages. The editor dialog answers them with message boxes and file dialogs;
// tests script the answers.

#include <string>

enum class SaveChoice { Save, Discard, Cancel };

class IEditorPrompts {
public:
    // "Current project has changed,save?" with Yes, No and Cancel.
    virtual SaveChoice AskSaveChanges() = 0;
    // The path chosen in the solution file dialog (open or save mode), which starts
    // in `folder` (the open solution's; empty: the solutions folder). A name typed
    // without the extension means the ".slw" file, and the save mode asks before an
    // existing file is replaced. Empty when the operator cancelled.
    virtual std::wstring ChooseSolutionFile(bool open, const std::wstring& folder) = 0;
    // The file exists and is not the solution's own: true when the operator lets it
    // be replaced.
    virtual bool AskReplaceFile(const std::wstring& path) = 0;
    // The solution's name cannot be a file's name in its folder (it holds "/" or
    // begins with ".").
    virtual void ShowNameRefused(const std::wstring& name) = 0;
    // "File parsing failed." about the file `path`, which cannot be read for `reason`.
    virtual void ShowParseFailed(const std::wstring& path, const std::string& reason) = 0;
    // The file cannot be read at all (missing, no access).
    virtual void ShowCannotOpen(const std::wstring& path) = 0;
    // A save failed (the file keeps what it had): its path and the system's reason.
    virtual void ShowSaveFailed(const std::wstring& path, const std::string& reason) = 0;

protected:
    ~IEditorPrompts() = default;
};
