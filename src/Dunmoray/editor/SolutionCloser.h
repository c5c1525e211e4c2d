#pragma once
// Takes the open solution's objects out of the editor when the solution is closed
// or replaced. First everything that points at them lets go -- the explorer view
// (its rows and the object it shows), the tree's nodes, the selection histories,
// the clipboard, the item preview, the current object and the player service's
// selected player -- and then the entries go with their players and the
// presentations are closed, so that nothing keeps a pointer into a closed solution.

#include "Dunmoray/editor/EditorContext.h"

class SolutionCloser {
public:
    explicit SolutionCloser(EditorContext& context) : m_context(context) {}

    // Everything below the solution; the solution object itself stays (a file
    // that is read takes it over).
    void DropContent();
    // DropContent, and the solution object goes too.
    void Close();

private:
    EditorContext& m_context;
};
