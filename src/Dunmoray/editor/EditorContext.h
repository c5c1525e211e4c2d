#pragma once
// The state the editor's operations share: the open solution with its entries, the
// counters of generated names, the current object, the playback and loading flags,
// the document state, the selection histories, the clipboard and the seams to the
// tree, the explorer view, the player service and the editor dialog. The editor
// dialog owns one and hands it to the operation classes.

#include "Dunmoray/editor/EditorClipboard.h"
#include "Dunmoray/editor/EditorEntries.h"
#include "Dunmoray/editor/IEditorExplorer.h"
#include "Dunmoray/editor/IEditorServices.h"
#include "Dunmoray/editor/ISolutionTreeMgr.h"
#include "Dunmoray/editor/SelectionHistoryLists.h"
#include "Dunmoray/model/SolutionPropertyImpl.h"
#include "common/player/IVelmoraScreenMan.h"

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>

// Document states.
constexpr int DOCUMENT_NONE = -1;
constexpr int DOCUMENT_OPENED = 0;
constexpr int DOCUMENT_NEW = 1;
constexpr int DOCUMENT_MODIFIED = 2;
constexpr int DOCUMENT_SAVED = 3;

struct EditorContext {
    std::unique_ptr<CSolutionPropertyImpl> solution;  // null while none is open
    ScreenList screens;                               // in tree order
    int screenNameCounter = 0;
    IProperty* current = nullptr;  // the object last selected in the tree
    HPROGRAM preview = nullptr;    // the item player running the item preview
    bool playing = false;
    bool loading = false;
    int documentState = DOCUMENT_NONE;
    bool defaultSolution = false;  // created without the new-solution dialog
    SelectionHistoryLists history;
    EditorClipboard clipboard;
    std::mutex moveMutex;  // held by the moves forward and backward

    ISolutionTreeMgr* tree = nullptr;
    IEditorExplorer* explorer = nullptr;
    IVelmoraScreenMan* players = nullptr;
    IEditorServices* services = nullptr;

    // Every edit of the open solution ends here, so that closing, replacing or
    // quitting asks before the edit is lost. Nothing is marked while a file is read
    // or without a solution.
    void MarkModified()
    {
        if (solution && !loading)
            documentState = DOCUMENT_MODIFIED;
    }

    bool ExplorerFocused() const { return explorer && explorer->HasFocus(); }
    void Notify(std::initializer_list<int> codes) const
    {
        if (services)
            for (int code : codes)
                services->NotifyFrame(code);
    }
    void Trace(int level, const std::string& text) const
    {
        if (services)
            services->Trace(level, text);
    }
    // Stores the number of screen entries in the solution when it differs and
    // refreshes the solution's label; true when it changed.
    bool SyncScreenCount()
    {
        if (!solution || solution->GetSolutionValue() == static_cast<int>(screens.size()))
            return false;
        solution->SetScreenCount(static_cast<int>(screens.size()));
        if (tree)
            tree->UpdateItemText(solution.get());
        return true;
    }
};
