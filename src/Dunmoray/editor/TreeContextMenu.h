#pragma once
// The context menu of an object of the solution tree: the creation entries of the
// object's kind, then lock, move, clipboard, delete and rename, the position and
// size presets of a programme window, and the property and quick-setting entries;
// each enabled as the editor's queries say.

#include "Dunmoray/editor/EditorContext.h"

#include <vector>

class TreeContextMenu {
public:
    explicit TreeContextMenu(EditorContext& context) : m_context(context) {}

    // Empty for a null object.
    std::vector<EditorMenuItem> Build(IProperty* object);
    // Builds the menu and tracks it; 0. A null object is traced and shows nothing.
    int Show(IProperty* object, int x, int y);

    // The add-file sub-menu of a programme window (eleven entries).
    std::vector<EditorMenuItem> AddFileEntries();

private:
    EditorMenuItem Command(int id, const wchar_t* key, bool enabled = true);
    EditorMenuItem Submenu(const wchar_t* key, std::vector<EditorMenuItem> entries);
    std::vector<EditorMenuItem> Range(int firstId, const wchar_t* keyFormat, int count);

    EditorContext& m_context;
};
