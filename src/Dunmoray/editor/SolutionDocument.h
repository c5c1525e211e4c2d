#pragma once
// The open solution as a document: opening a solution file (from a
// path, a file dialog, the recent list or a drop on the explorer view), saving it,
// saving it under a new name and closing it.
//
// A new solution is NewSolutionMaker's, with this document as its guard.
//
// Replacing or closing a solution that has unsaved changes first asks whether to
// save it; a cancelled question, a cancelled save-as or a failed save stops the
// replacement or the close. A save writes the editor's own objects (a screen keeps
// its identity from save to save); a failed one is told with the file's path and
// the reason, and leaves the file as it was. A file made read-only is refused, with
// the system's reason, and so kept; a save goes to the file the solution was opened
// from or saved as, named as it was typed, and first removes what a killed save of
// that file left beside it. A renamed solution is saved to its folder, its new name
// and ".slw": a name that is no file name there ("/" in it, "." first) is refused,
// and an existing file there is replaced only when the operator says so.
// Reading a file builds every object's player into a list of its own: only a file
// read through replaces the open solution, so a file that cannot be read leaves
// what was open (solution, players, tree) as it was.

#include "Dunmoray/editor/EditorContext.h"
#include "Dunmoray/editor/IEditorPrompts.h"
#include "Dunmoray/editor/NewSolutionMaker.h"
#include "Dunmoray/editor/RecentSolutions.h"
#include "Dunmoray/model/SolutionFileVersion.h"

#include <functional>
#include <string>

struct SolutionContent;

class SolutionDocument final : public ISolutionReplaceGuard {
public:
    SolutionDocument(EditorContext& context, IEditorPrompts& prompts, RecentSolutions& recent)
        : m_context(context), m_prompts(prompts), m_recent(recent)
    {
    }

    // The version written into saved files (the program's, by default).
    std::function<SolutionFileVersion()> writeVersion;

    // Asks before a new or modified solution is replaced; true when the caller may
    // go on (saved, or the operator chose not to save).
    bool ConfirmReplace();
    bool MayReplaceSolution() override { return ConfirmReplace(); }

    // 0 when the file was opened; -1 when the question stopped it, the file cannot
    // be read (the operator is told) or a player could not be made.
    int OpenFile(const std::wstring& path);
    // A file dropped on the explorer view: only names ending in ".slw" (any case).
    int OpenDropped(const std::wstring& path);
    int OpenDialog();
    int OpenRecent(int index);

    // 0 saved; -1 without a solution, cancelled or failed (an earlier file keeps its
    // content).
    int Save();
    int SaveAs();

    // Asks first, as before a replacement; 0, or -1 when no solution is open or
    // the question kept it (cancelled, or the save failed).
    int Close();

    bool IsDefaultSolution() const { return m_context.defaultSolution; }
    const SolutionFileVersion& FileVersion() const { return m_fileVersion; }
    RecentSolutions& Recent() { return m_recent; }

private:
    int Open(const std::wstring& path, bool dropped);
    bool Load(const std::wstring& path);
    bool BuildEntries(SolutionContent& content, ScreenList& built);
    void FillTree();
    void OpenPresentations();
    // Tells the operator when the file cannot be written.
    bool Write(const std::wstring& path);
    // Save of a renamed solution to `path`: the name's check and the question
    // before another file is replaced; false stops the save.
    bool MayWriteRenamed(const std::wstring& path);
    // Where the solution file dialog starts: the open solution's folder.
    std::wstring StartFolder() const;
    void DestroyEntries(ScreenList& entries);

    EditorContext& m_context;
    IEditorPrompts& m_prompts;
    RecentSolutions& m_recent;
    SolutionFileVersion m_fileVersion;
};
