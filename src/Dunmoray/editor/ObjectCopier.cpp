/*
 * Picks the concrete class from the object's type number and lets that class's copy constructor do
 * the work. The caller owns the copy and has to be ready for null.
 */
#include "Dunmoray/editor/ObjectCopier.h"

#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "Dunmoray/model/FlashPropertyImpl.h"
#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/MediaPropertyImpl.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Dunmoray/model/VideoInputPropertyImpl.h"

namespace {

// The cast checks that the object really is of the class its type number promises; if not, the
// result is null instead of a copy read from the wrong class. An object of a class derived from
// Kind would come out as a plain Kind.
template <typename Kind>
std::unique_ptr<IProperty> CopyAs(const IProperty* object)
{
    const auto* kind = dynamic_cast<const Kind*>(object);
    return kind ? std::make_unique<Kind>(*kind) : nullptr;
}

}  // namespace

std::unique_ptr<IProperty> ObjectCopier::Copy(const IProperty* object)
{
    if (!object)
        return nullptr;
    switch (object->GetType()) {
    case PROPERTY_SCREEN:
        return CopyAs<CScreenPropertyImpl>(object);
    case PROPERTY_PROGRAM:
        return CopyAs<CProgramPropertyImpl>(object);
    case PROPERTY_PROGRAM_WINDOW:
        return CopyAs<CProgramWndPropertyImpl>(object);
    case PROPERTY_TEXT:
        return CopyAs<CTextPropertyImpl>(object);
    case PROPERTY_FLASH:
        return CopyAs<CFlashPropertyImpl>(object);
    case PROPERTY_OFFICE:
        return CopyAs<COfficePropertyImpl>(object);
    case PROPERTY_MEDIA:
        return CopyAs<CMediaPropertyImpl>(object);
    case PROPERTY_PICTURE:
        return CopyAs<CPicturePropertyImpl>(object);
    case PROPERTY_VIDEO_INPUT:
        return CopyAs<CVideoInputPropertyImpl>(object);
    case PROPERTY_LINE_TEXT:
        return CopyAs<CLineTXTPropertyImpl>(object);
    case PROPERTY_DATE_TIME:
        return CopyAs<CDateTimePropertyImpl>(object);
    case PROPERTY_CAL_TIME:
        return CopyAs<CCalTimePropertyImpl>(object);
    // The solution ends here, as does a type number without a case, so a new kind of object cannot
    // be copied until it gets its own case above.
    default:
        return nullptr;
    }
}
