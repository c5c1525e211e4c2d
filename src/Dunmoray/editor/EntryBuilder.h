#pragma once
// Enters a new object in the open solution: has the player engine make its player,
// links object and entry (the object's owner is the entry), appends the entry at the
// end of its parent's list and the object's node at the end of its parent's node in
// the tree (items have no node). Used when the operator creates objects, when the
// clipboard is pasted and when a solution is read.
//
// Each call either enters the object and answers its entry, or answers null with the
// object deleted and nothing changed. Traces are the caller's.

#include "Dunmoray/editor/EditorContext.h"

class EntryBuilder {
public:
    explicit EntryBuilder(EditorContext& context) : m_context(context) {}

    // The screen player comes from the player service and is shown at level 0.
    ScreenEntry* AddScreen(std::unique_ptr<CScreenPropertyImpl> screen);
    ProgramEntry* AddProgram(ScreenEntry& screen, std::unique_ptr<CProgramPropertyImpl> program);
    // The window player creates its window hidden.
    WindowEntry* AddWindow(ProgramEntry& program, std::unique_ptr<CProgramWndPropertyImpl> window);
    ItemEntry* AddItem(WindowEntry& window, std::unique_ptr<IProperty> item);

private:
    EditorContext& m_context;
};
