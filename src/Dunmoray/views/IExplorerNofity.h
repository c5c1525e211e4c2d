#pragma once
// What the explorer view tells its owner (the main editor dialog implements it). The
// view calls every registered receiver in registration order; the selection it
// passes is always its current selection, whose rows lead to the objects.

#include "Dunmoray/views/Selection.h"

#include <cstdint>

class IProperty;

namespace dunmoray {

class IExplorerNofity {
public:
    // During a drag over another window, for each receiver whose GetEditorWindow is
    // that window; `result` starts at -1, any other value allows the drop.
    /*  0 */ virtual void QueryValue(ISelection* selection, int screenX, int screenY, int* result) = 0;
    /*  1 */ virtual intptr_t GetEditorWindow() = 0;
    /*  2 */ virtual void OnExplorerSelectionChanged(IProperty* shown, ISelection* selection) = 0;
    /*  3 */ virtual void OnQuickSetting(IProperty* object) = 0;
    /*  4 */ virtual void OnExplorerContextMenu(int screenX, int screenY, ISelection* selection) = 0;
    /*  5 */ virtual void OnObjectNameEdited(IProperty* object, const wchar_t* name) = 0;
    /*  6 */ virtual void OnCopyKey(ISelection* selection) = 0;
    /*  7 */ virtual void OnCutKey(ISelection* selection) = 0;
    /*  8 */ virtual void OnPasteKey() = 0;
    /*  9 */ virtual void OnMoveForwardKey(ISelection* selection) = 0;
    /* 10 */ virtual void OnMoveBackwardKey(ISelection* selection) = 0;
    /* 11 */ virtual void OnDeleteKey(ISelection* selection) = 0;
    /* 12 */ virtual int OnFileDropped(const wchar_t* path) = 0;
    /* 13 */ virtual int OpenSolutionFile(const wchar_t* path) = 0;

protected:
    ~IExplorerNofity() = default;
};

}  // namespace dunmoray
