#include "Dunmoray/views/OperatorClass.h"

#include "Dunmoray/editor/EditorEntries.h"
#include "Dunmoray/editor/ObjectCopier.h"

namespace dunmoray {

namespace {

// The kind a copied object must have under a parent of `parentType`; -1 for an item
// (any item kind), 0 when nothing may be taken there.
int ChildKindOf(int parentType)
{
    switch (parentType) {
    case PROPERTY_SOLUTION:
        return PROPERTY_SCREEN;
    case PROPERTY_SCREEN:
        return PROPERTY_PROGRAM;
    case PROPERTY_PROGRAM:
        return PROPERTY_PROGRAM_WINDOW;
    case PROPERTY_PROGRAM_WINDOW:
        return -1;
    default:
        return 0;
    }
}

// The children of an object, through its editor entry.
std::vector<const IProperty*> ChildrenOf(const IProperty* object)
{
    std::vector<const IProperty*> children;
    if (const ScreenEntry* screen = ScreenEntryOf(object))
        for (const auto& program : screen->programs)
            children.push_back(program->object.get());
    else if (const ProgramEntry* program = ProgramEntryOf(object))
        for (const auto& window : program->windows)
            children.push_back(window->object.get());
    else if (const WindowEntry* window = WindowEntryOf(object))
        for (const auto& item : window->items)
            children.push_back(item->object.get());
    return children;
}

}  // namespace

COperatorClass& COperatorClass::Instance()
{
    static COperatorClass clipboard;
    return clipboard;
}

void COperatorClass::Clear()
{
    // Each copy goes before the copies below it.
    while (!m_copies.empty())
        m_copies.pop_back();
    m_cutSources.clear();
    sourceParentType = -1;
    mode = kEmpty;
}

bool COperatorClass::CopyWithChildren(const IProperty* object, CopyNode& node)
{
    node.object = ObjectCopier::Copy(object);
    if (!node.object)
        return false;
    for (const IProperty* child : ChildrenOf(object)) {
        CopyNode childNode;
        // A child that cannot be copied keeps its place with no copy.
        CopyWithChildren(child, childNode);
        node.children.push_back(std::move(childNode));
    }
    return true;
}

bool COperatorClass::AddObject(IProperty* parent, IProperty* object)
{
    if (!parent || !object)
        return false;
    const int kind = ChildKindOf(parent->GetType());
    if (kind == 0)
        return false;
    if (kind > 0 && object->GetType() != kind)
        return false;
    if (kind < 0 && !IsItemPropertyType(object->GetType()))
        return false;
    CopyNode node;
    if (!CopyWithChildren(object, node))
        return false;
    m_copies.push_back(std::move(node));
    if (mode == kCut)
        m_cutSources.push_back(object);
    sourceParentType = parent->GetType();
    sourceParent = parent;
    return true;
}

bool COperatorClass::GetCopies(std::vector<IProperty*>& list) const
{
    if (m_copies.empty())
        return false;
    for (const CopyNode& node : m_copies)
        list.push_back(node.object.get());
    return true;
}

const COperatorClass::CopyNode* COperatorClass::Find(const std::vector<CopyNode>& nodes, const IProperty* copy,
                                                      int depth)
{
    for (const CopyNode& node : nodes) {
        if (node.object.get() == copy)
            return &node;
        // Only levels of another kind than the copy's can hold it.
        if (depth < 3 && node.object && copy && node.object->GetType() != copy->GetType())
            if (const CopyNode* found = Find(node.children, copy, depth + 1))
                return found;
    }
    return nullptr;
}

bool COperatorClass::GetCopiedChildren(const IProperty* copy, std::vector<IProperty*>& list) const
{
    if (m_copies.empty())
        return false;
    if (const CopyNode* node = Find(m_copies, copy, 0))
        for (const CopyNode& child : node->children)
            list.push_back(child.object.get());
    return true;
}

bool COperatorClass::GetCutSources(std::vector<IProperty*>& list) const
{
    if (m_cutSources.empty())
        return false;
    list.insert(list.end(), m_cutSources.begin(), m_cutSources.end());
    return true;
}

}  // namespace dunmoray
