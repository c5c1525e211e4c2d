#pragma once
// The file an item plays, for the item kinds that play one (text, Flash, Office
// document, media, picture, single-line text), picked by the item's type code as
// every kind interface is.

#include "common/property/IFlashProperty.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IMediaProperty.h"
#include "common/property/IOfficeProperty.h"
#include "common/property/IPictureProperty.h"
#include "common/property/IProperty.h"
#include "common/property/ITextProperty.h"

#include <utility>

// Calls `use` with the item's kind interface when its kind, `type` (the item's type
// code, as a reader that made the item holds it), plays a file; false (and no call)
// for the other kinds and a null item.
template <typename Use>
bool WithFileItem(IProperty* item, int type, Use&& use)
{
    switch (item ? type : -1) {
    case PROPERTY_TEXT: use(*static_cast<ITextProperty*>(item)); return true;
    case PROPERTY_FLASH: use(*static_cast<IFlashProperty*>(item)); return true;
    case PROPERTY_OFFICE: use(*static_cast<IOfficeProperty*>(item)); return true;
    case PROPERTY_MEDIA: use(*static_cast<IMediaProperty*>(item)); return true;
    case PROPERTY_PICTURE: use(*static_cast<IPictureProperty*>(item)); return true;
    case PROPERTY_LINE_TEXT: use(*static_cast<ILineTXTProperty*>(item)); return true;
    default: return false;
    }
}

// The same, the type code asked of the item.
template <typename Use>
bool WithFileItem(IProperty* item, Use&& use)
{
    return WithFileItem(item, item ? item->GetType() : -1, std::forward<Use>(use));
}

// The item's file path; null for an item of a kind without a file.
inline const wchar_t* ItemFilePath(IProperty* item)
{
    const wchar_t* path = nullptr;
    WithFileItem(item, [&](auto& kind) { path = kind.GetFilePath(); });
    return path;
}

// Sets the item's file path; false for an item of a kind without a file.
inline bool SetItemFilePath(IProperty* item, const wchar_t* path)
{
    return WithFileItem(item, [&](auto& kind) { kind.SetFilePath(path); });
}
