#pragma once
// Deletes entries of the open solution with everything below them, keeping the
// players, the tree, the selection histories, the clipboard's record of cut sources,
// the item preview and the current object in step: bottom-up, each object's player
// is destroyed by its parent's player, its node leaves the tree, and the object and
// its entry are freed.

#include "Dunmoray/editor/EditorContext.h"

class EntryRemover {
public:
    explicit EntryRemover(EditorContext& context) : m_context(context) {}

    void DeleteItem(ItemEntry& item);
    void DeleteWindow(WindowEntry& window);
    void DeleteProgram(ProgramEntry& program);
    void DeleteScreen(ScreenEntry& screen);

private:
    // What every deleted object leaves behind in the editor's state.
    void Forget(const IProperty* object);

    EditorContext& m_context;
};
