/*
 * Maps an object's type number to two things: the page that edits it and the language key of its
 * title. Both switches work on GetType() alone, except that an office object also needs its
 * document type for the title. The two functions share no state, so a new type has to be added to
 * both, or it gets a page without a title or a title without a page.
 */
#include "Ebbrel/QuickPages.h"

#include "common/property/IOfficeProperty.h"

namespace ebbrel {

// Null comes back for no object and for a type without a case. An object that lacks the interface
// its type number promises is left to the maker: ProgramPage then gives a disabled page, not null.
std::unique_ptr<QuickPage> MakeQuickPage(IProperty* object, const QuickContext& context)
{
    if (!object)
        return nullptr;
    switch (object->GetType()) {
    case PROPERTY_SCREEN:
        return MakeScreenPage(object, context);
    case PROPERTY_PROGRAM:
        return MakeProgramPage(object, context);
    case PROPERTY_PROGRAM_WINDOW:
        return MakeProgramWndPage(object, context);
    case PROPERTY_TEXT:
        return MakeTextPage(object, context);
    case PROPERTY_FLASH:
        return MakeFlashPage(object, context);
    case PROPERTY_OFFICE:
        return MakeOfficePage(object, context);
    case PROPERTY_MEDIA:
        return MakeMediaPage(object, context);
    case PROPERTY_PICTURE:
        return MakePicturePage(object, context);
    case PROPERTY_VIDEO_INPUT:
        return MakeVideoInputPage(object, context);
    case PROPERTY_LINE_TEXT:
        return MakeLineTextPage(object, context);
    case PROPERTY_DATE_TIME:
        return MakeClockPage(object, context);
    case PROPERTY_CAL_TIME:
        return MakeCountdownPage(object, context);
    default:
        return nullptr;
    }
}

const wchar_t* QuickTitleKey(const IProperty* object)
{
    if (!object)
        return nullptr;
    switch (object->GetType()) {
    case PROPERTY_SCREEN:
        return L"IDS_PROPERTY_QUICKSCREEN";
    case PROPERTY_PROGRAM:
        return L"IDS_PROPERTY_QUICKPROGRAM";
    case PROPERTY_PROGRAM_WINDOW:
        return L"IDS_PROPERTY_QUICKPROGRAMWND";
    case PROPERTY_TEXT:
        return L"IDS_PROPERTY_QUICKTXT";
    case PROPERTY_FLASH:
        return L"IDS_PROPERTY_QUICKFLASH";
    case PROPERTY_OFFICE: {
        const auto* office = dynamic_cast<const IOfficeProperty*>(object);
        // An office object that fails the cast counts as document type -1 and, like any number but
        // 0, 1 and 2, gets no title, although MakeQuickPage still calls MakeOfficePage for it.
        switch (office ? office->GetDocumentType() : -1) {
        case 0:
            return L"IDS_PROPERTY_QUICKWORD";
        case 1:
            return L"IDS_PROPERTY_QUICKEXCEL";
        case 2:
            return L"IDS_PROPERTY_QUICKPPT";
        default:
            return nullptr;
        }
    }
    case PROPERTY_MEDIA:
        return L"IDS_PROPERTY_QUICKMEDIA";
    case PROPERTY_PICTURE:
        return L"IDS_PROPERTY_QUICKPIC";
    case PROPERTY_VIDEO_INPUT:
        return L"IDS_PROPERTY_QUICKVIDEOINPUT";
    case PROPERTY_LINE_TEXT:
        return L"IDS_PROPERTY_QUICKLINETXT";
    case PROPERTY_DATE_TIME:
        return L"IDS_PROPERTY_QUICKDATETIME";
    case PROPERTY_CAL_TIME:
        return L"IDS_PROPERTY_QUICKCALTIME";
    default:
        return nullptr;
    }
}

}  // namespace ebbrel
