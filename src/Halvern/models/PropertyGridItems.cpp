/*
 * Items are found by scanning the groups in order, so with a duplicated id the first match is the
 * one read and changed; the pointer returned points into the group's vector and dangles once that
 * vector reallocates.
 */
#include "Halvern/models/PropertyGridItems.h"

#include <algorithm>

void PropertyGridItem::AddOption(const std::wstring& option)
{
    if (std::find(options.begin(), options.end(), option) == options.end())
        options.push_back(option);
}

PropertyGridItem* PropertyGridItems::Find(int id)
{
    for (PropertyGridGroup& group : m_groups)
        for (PropertyGridItem& item : group.items)
            if (item.id == id)
                return &item;
    return nullptr;
}

const PropertyGridItem* PropertyGridItems::Find(int id) const
{
    return const_cast<PropertyGridItems*>(this)->Find(id);
}

bool PropertyGridItems::SetValue(int id, const std::wstring& value)
{
    PropertyGridItem* item = Find(id);
    if (!item)
        return false;
    item->value = value;
    return true;
}
