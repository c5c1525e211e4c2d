/*
 * Chooses the player class for an item by its property type and hands the target window and the
 * item to the new object. The caller gets a raw pointer and must check it: a null item, a type
 * without a case and a failed allocation all give null.
 */
#include "Annodel/ItemPlayerFactory.h"

#include "Annodel/FlashProgram.h"
#include "Annodel/LineTXTProgram.h"
#include "Annodel/OfficeProgram.h"
#include "Annodel/PictureProgram.h"
#include "Annodel/ServiceProgram.h"
#include "Annodel/VideoInputProgram.h"
#include "Annodel/VideoProgram.h"

#include <new>

CProgram* CreateItemPlayer(HWND target, IProperty* item)
{
    if (!item)
        return nullptr;
    switch (item->GetType()) {
    // With nothrow, running out of memory for the object gives null rather than std::bad_alloc.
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
