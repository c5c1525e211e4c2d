#include "Dunmoray/ItemPropertyFactory.h"

#include "Dunmoray/CalTimePropertyImpl.h"
#include "Dunmoray/DateTimePropertyImpl.h"
#include "Dunmoray/FlashPropertyImpl.h"
#include "Dunmoray/LineTXTPropertyImpl.h"
#include "Dunmoray/MediaPropertyImpl.h"
#include "Dunmoray/OfficePropertyImpl.h"
#include "Dunmoray/PicturePropertyImpl.h"
#include "Dunmoray/TextPropertyImpl.h"
#include "Dunmoray/VideoInputPropertyImpl.h"

std::unique_ptr<IProperty> CItemPropertyFactory::Create(int typeCode)
{
    switch (typeCode) {
    case PROPERTY_TEXT:
        return std::make_unique<CTextPropertyImpl>();
    case PROPERTY_FLASH:
        return std::make_unique<CFlashPropertyImpl>();
    case PROPERTY_OFFICE:
        return std::make_unique<COfficePropertyImpl>(OFFICE_POWERPOINT);
    case PROPERTY_MEDIA:
        return std::make_unique<CMediaPropertyImpl>();
    case PROPERTY_PICTURE:
        return std::make_unique<CPicturePropertyImpl>();
    case PROPERTY_VIDEO_INPUT:
        return std::make_unique<CVideoInputPropertyImpl>();
    case PROPERTY_LINE_TEXT:
        return std::make_unique<CLineTXTPropertyImpl>();
    case PROPERTY_DATE_TIME:
        return std::make_unique<CDateTimePropertyImpl>();
    case PROPERTY_CAL_TIME:
        return std::make_unique<CCalTimePropertyImpl>();
    default:
        return nullptr;
    }
}
