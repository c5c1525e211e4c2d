#pragma once
// Takes a name the operator typed for an object in the explorer view or the tree:
// the object gets the name, the tree refreshes its label (solution, screen,
// programme, programme window) and the property panel shows the object. An empty
// name is ignored, so the object keeps the name the view still shows.

#include "Dunmoray/editor/EditorContext.h"

class ObjectRenamer {
public:
    explicit ObjectRenamer(EditorContext& context) : m_context(context) {}

    // True when the object took the name.
    bool OnObjectNameEdited(IProperty* object, const wchar_t* name);

private:
    EditorContext& m_context;
};
