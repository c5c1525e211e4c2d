#pragma once
// Deletes objects of the open solution: the tree's selection with everything below
// it or, while the explorer view has the focus, the objects of its selected rows
// (children of the given object). The solution itself is never deleted. Afterwards
// the solution's screen count, the explorer view and the main frame are brought up
// to date and the document is marked modified.

#include "Dunmoray/editor/EditorContext.h"

class ObjectDeleter {
public:
    explicit ObjectDeleter(EditorContext& context) : m_context(context) {}

    void DeleteObject(IProperty* object);
    // DeleteObject on the tree's selection; -1 without a solution, tree or selection.
    int DeleteSelection();

private:
    void DeleteSelectedChildren(IProperty* container);
    void DeleteFromTree(IProperty* object);
    void Finish();

    EditorContext& m_context;
};
