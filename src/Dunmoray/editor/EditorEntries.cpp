/*
 * Two routes lead from an object to the entries: the lookups check the object's kind and read its
 * owner pointer, while ScreensHold walks the nested lists comparing addresses. The lookups call
 * into the object, so they need a live one; the walk also suits a pointer that may have outlived
 * its object.
 */
#include "Dunmoray/editor/EditorEntries.h"

namespace {

template <typename Entry>
Entry* OwnerOf(const IProperty* object, bool kindMatches)
{
    if (!object || !kindMatches)
        return nullptr;
    // The cast is unchecked: the kind test alone ties the object to Entry, relying on EntryBuilder
    // having set the matching owner.
    return static_cast<Entry*>(object->GetOwner());
}

}  // namespace

ScreenEntry* ScreenEntryOf(const IProperty* object)
{
    // Null is tested here too, since this argument is evaluated before OwnerOf runs.
    return OwnerOf<ScreenEntry>(object, object && object->GetType() == PROPERTY_SCREEN);
}

ProgramEntry* ProgramEntryOf(const IProperty* object)
{
    return OwnerOf<ProgramEntry>(object, object && object->GetType() == PROPERTY_PROGRAM);
}

WindowEntry* WindowEntryOf(const IProperty* object)
{
    return OwnerOf<WindowEntry>(object, object && object->GetType() == PROPERTY_PROGRAM_WINDOW);
}

ItemEntry* ItemEntryOf(const IProperty* object)
{
    return OwnerOf<ItemEntry>(object, object && IsItemPropertyType(object->GetType()));
}

bool ScreensHold(const ScreenList& screens, const IProperty* object)
{
    for (const auto& screen : screens) {
        if (screen->object.get() == object)
            return true;
        for (const auto& program : screen->programs) {
            if (program->object.get() == object)
                return true;
            for (const auto& window : program->windows) {
                if (window->object.get() == object)
                    return true;
                for (const auto& item : window->items)
                    if (item->object.get() == object)
                        return true;
            }
        }
    }
    return false;
}
