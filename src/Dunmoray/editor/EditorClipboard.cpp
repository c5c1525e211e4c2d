/*
 * Keeps deep copies, made by a recursive walk through the editor entries, beside the bare
 * addresses of the objects they came from. Add extends both lists together, while the two Forget
 * methods shorten only the address list, so the copies can still be pasted after their originals
 * are gone.
 */
#include "Dunmoray/editor/EditorClipboard.h"

#include "Dunmoray/editor/EditorEntries.h"
#include "Dunmoray/editor/ObjectCopier.h"

#include <algorithm>
#include <optional>

namespace {

// The object's copy with copies of everything below it, or nothing when one of them
// cannot be copied.
std::optional<ClipboardNode> CopyTree(const IProperty* object)
{
    ClipboardNode node;
    node.copy = ObjectCopier::Copy(object);
    if (!node.copy)
        return std::nullopt;
    auto addChild = [&node](const IProperty* child) {
        auto copied = CopyTree(child);
        if (!copied)
            return false;
        node.children.push_back(std::move(*copied));
        return true;
    };
    // Children come from the object's editor entry. An object without an entry, or of a type not
    // listed here, is copied alone.
    switch (object->GetType()) {
    case PROPERTY_SCREEN:
        if (const ScreenEntry* entry = ScreenEntryOf(object))
            for (const auto& program : entry->programs)
                if (!addChild(program->object.get()))
                    return std::nullopt;
        break;
    case PROPERTY_PROGRAM:
        if (const ProgramEntry* entry = ProgramEntryOf(object))
            for (const auto& window : entry->windows)
                if (!addChild(window->object.get()))
                    return std::nullopt;
        break;
    case PROPERTY_PROGRAM_WINDOW:
        if (const WindowEntry* entry = WindowEntryOf(object))
            for (const auto& item : entry->items)
                if (!addChild(item->object.get()))
                    return std::nullopt;
        break;
    default:
        break;
    }
    return node;
}

}  // namespace

void EditorClipboard::Clear()
{
    m_nodes.clear();
    m_sources.clear();
    m_sourceParent = nullptr;
    m_parentType = -1;
    m_mode = kEmpty;
}

bool EditorClipboard::Add(IProperty* parent, IProperty* object)
{
    if (!object)
        return false;
    auto copied = CopyTree(object);
    if (!copied)
        return false;
    m_nodes.push_back(std::move(*copied));
    m_sources.push_back(object);
    // Each Add overwrites the parent, so everything added between two Clear calls has to come from
    // the same one.
    m_sourceParent = parent;
    m_parentType = parent ? parent->GetType() : -1;
    return true;
}

void EditorClipboard::ForgetObject(const IProperty* object)
{
    if (!object)
        return;
    std::erase(m_sources, object);
    // Without its parent no source can be looked up again. The parent's type stays, so the copies
    // can still go below another object of that type.
    if (object == m_sourceParent) {
        m_sourceParent = nullptr;
        m_sources.clear();
    }
}

void EditorClipboard::ForgetSources()
{
    m_sources.clear();
    m_sourceParent = nullptr;
    if (m_mode == kCut)
        m_mode = kCopy;
}
