/*
 * Turns a type code into a new item, either built from the settings or, inside a load scope,
 * copied from a per-thread set of first items. A depth counter and a pointer, both thread-local,
 * tell Make which way to go. Threads therefore never share first items, and a scope has to be
 * destroyed on the thread that created it.
 */
#include "Dunmoray/model/ItemPropertyFactory.h"

#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "Dunmoray/model/FlashPropertyImpl.h"
#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/MediaPropertyImpl.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Dunmoray/model/VideoInputPropertyImpl.h"

#include <array>

namespace {

constexpr int kFirstItemCode = PROPERTY_TEXT;
// Codes 4 to 12 give nine slots; the slot of a code is the code minus 4, so code 7 uses slot 3.
constexpr int kItemKinds = PROPERTY_CAL_TIME - PROPERTY_TEXT + 1;

// The first item of each kind made in the thread's load scope.
struct FirstItems {
    std::array<std::unique_ptr<IProperty>, kItemKinds> items;
};

thread_local int t_depth = 0;
thread_local FirstItems* t_first = nullptr;

// Each type code must always come with the same Item, since the slot is cast back without a check.
// The arguments count only when the slot is first filled.
template <typename Item, typename... Args>
std::unique_ptr<IProperty> Make(int typeCode, Args... args)
{
    FirstItems* first = t_first;
    if (first == nullptr)
        return std::make_unique<Item>(args...);
    std::unique_ptr<IProperty>& slot = first->items[static_cast<size_t>(typeCode - kFirstItemCode)];
    if (!slot)
        slot = std::make_unique<Item>(args...);
    // Even the first caller gets a copy. The slot's own item is never handed out, so a record
    // loaded into a returned item cannot alter the defaults of later ones.
    return std::make_unique<Item>(static_cast<const Item&>(*slot));
}

}  // namespace

CItemPropertyFactory::LoadScope::LoadScope()
{
    if (t_depth++ == 0)
        t_first = new FirstItems;
}

CItemPropertyFactory::LoadScope::~LoadScope()
{
    // Only the outermost scope frees the set; items already returned are separate objects and live
    // on.
    if (--t_depth == 0) {
        delete t_first;
        t_first = nullptr;
    }
}

std::unique_ptr<IProperty> CItemPropertyFactory::Create(int typeCode)
{
    static_assert(PROPERTY_CAL_TIME > PROPERTY_TEXT);
    switch (typeCode) {
    case PROPERTY_TEXT:
        return Make<CTextPropertyImpl>(typeCode);
    case PROPERTY_FLASH:
        return Make<CFlashPropertyImpl>(typeCode);
    case PROPERTY_OFFICE:
        return Make<COfficePropertyImpl>(typeCode, OFFICE_POWERPOINT);
    case PROPERTY_MEDIA:
        return Make<CMediaPropertyImpl>(typeCode);
    case PROPERTY_PICTURE:
        return Make<CPicturePropertyImpl>(typeCode);
    case PROPERTY_VIDEO_INPUT:
        return Make<CVideoInputPropertyImpl>(typeCode);
    case PROPERTY_LINE_TEXT:
        return Make<CLineTXTPropertyImpl>(typeCode);
    case PROPERTY_DATE_TIME:
        return Make<CDateTimePropertyImpl>(typeCode);
    case PROPERTY_CAL_TIME:
        return Make<CCalTimePropertyImpl>(typeCode);
    // Also keeps codes outside the range away from Make, whose slot index is not checked.
    default:
        return nullptr;
    }
}
