#pragma once
// Passes the objects of a solution file between the file's content (SolutionContent)
// and the editor's entries: a solution that was read enters the editor with a
// player for every object and a node for every screen, programme and programme
// window, and the entries can be copied out as content for saving.

#include "Dunmoray/editor/EditorContext.h"
#include "Dunmoray/model/SolutionContent.h"

class SolutionContentBridge {
public:
    explicit SolutionContentBridge(EditorContext& context) : m_context(context) {}

    // Appends the content's objects to the open solution, in file order. The screen
    // name counter becomes the number of screens, each programme counter the number
    // of programmes of its screen and each window counter the number of windows of
    // its programme. False at the first object whose player cannot be made (the
    // objects entered before stay, the rest are deleted).
    bool Enter(SolutionContent&& content);

    // Copies of every object of the entries, in tree order, as the file stores them
    // (a copied screen has an identity of its own).
    SolutionContent Copy() const;
    // The entries' own objects in tree order: what a save writes.
    SolutionContentView View() const;

private:
    EditorContext& m_context;
};
