#pragma once
// Cut, copy and paste of solution objects through the editor's clipboard, and the
// queries with which the frame, the shortcuts and the menus decide what is
// possible (lock, copy, paste, delete, rename, a single presentation selected).
//
// Cut and copy take the explorer view's selected rows while it has the focus,
// otherwise the tree's selection. A paste builds fresh objects with new players
// below the tree's selection. A cut removes its sources only when its paste has
// built every copy, and only the sources that are still where they were taken; a
// paste that fails halfway keeps what it built and the sources, and the clipboard
// then holds a copy (pasting again never deletes anything).

#include "Dunmoray/editor/EditorContext.h"

class ClipboardCommands {
public:
    explicit ClipboardCommands(EditorContext& context) : m_context(context) {}

    // 0 cut, 1 copy. 0 done; -1 without tree or explorer view, or with the
    // explorer view focused and no row selected.
    int CutOrCopy(int mode);
    // 0 done, -1 nothing or not everything pasted.
    int Paste();

    // 0 nothing lockable, 1 one unlocked screen or programme window, 2 one
    // locked, 3 several rows selected.
    int GetLockState() const;
    // 0 nothing to copy, 2 copy only (screens), 3 copy and cut.
    int GetCopyState() const;
    bool CanPaste() const;
    bool CanDelete() const;
    bool CanRename() const;
    bool IsSinglePresentationSelected() const;

private:
    bool BuildBelow(IProperty* target, const ClipboardNode& node);
    void DeleteCutSources();

    EditorContext& m_context;
};
