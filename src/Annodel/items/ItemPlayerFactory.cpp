/*
 * Maps an item's type code to its player, handed back as a plain CProgram pointer that the
 * receiver has to delete. An object of another type and a null item both give null, and so does a
 * failed allocation of the player object because of the nothrow new, so a caller has one failure
 * value to test. An exception thrown by a player's constructor still passes through.
 */
#include "Annodel/items/ItemPlayerFactory.h"

#include "Annodel/items/FlashProgram.h"
#include "Annodel/items/LineTXTProgram.h"
#include "Annodel/items/OfficeProgram.h"
#include "Annodel/items/PictureProgram.h"
#include "Annodel/items/ServiceProgram.h"
#include "Annodel/items/VideoInputProgram.h"
#include "Annodel/items/VideoProgram.h"

#include <new>

CProgram* CreateItemPlayer(HWND target, IProperty* item)
{
    if (!item)
        return nullptr;
    switch (item->GetType()) {
    case PROPERTY_TEXT: return new (std::nothrow) CTextProgram(target, item);
    case PROPERTY_FLASH: return new (std::nothrow) CFlashProgram(target, item);
    case PROPERTY_OFFICE: return new (std::nothrow) COfficeProgram(target, item);
    case PROPERTY_MEDIA: return new (std::nothrow) CVideoProgram(target, item);
    case PROPERTY_PICTURE: return new (std::nothrow) CPictureProgram(target, item);
    case PROPERTY_VIDEO_INPUT: return new (std::nothrow) CVideoInputProgram(target, item);
    case PROPERTY_LINE_TEXT: return new (std::nothrow) CLineTXTProgram(target, item);
    case PROPERTY_DATE_TIME: return new (std::nothrow) CDateTimeProgram(target, item);
    case PROPERTY_CAL_TIME: return new (std::nothrow) CCalTimeProgram(target, item);
    default: return nullptr;
    }
}
