/*
 * Offers the name to the object first and touches the document state, tree and panel only when
 * SetName answers 0, so a refused name has no effect on them.
 */
#include "Dunmoray/editor/ObjectRenamer.h"

bool ObjectRenamer::OnObjectNameEdited(IProperty* object, const wchar_t* name)
{
    if (!object || !name || name[0] == L'\0')
        return false;
    if (object->SetName(name) != 0)
        return false;
    m_context.MarkModified();
    if (object->GetType() <= PROPERTY_PROGRAM_WINDOW && m_context.tree)
        m_context.tree->UpdateItemText(object);
    if (m_context.services)
        m_context.services->ShowProperty(object);
    return true;
}
