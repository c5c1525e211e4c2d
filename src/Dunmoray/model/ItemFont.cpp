/*
 * Builds the starting font, taking only the face name from the settings and fixing the size and
 * matching values here.
 */
#include "Dunmoray/model/ItemFont.h"

#include "Dunmoray/model/PropertyDefaults.h"

LOGFONTW MakeDefaultItemFont()
{
    LOGFONTW font;
    if (auto face = CPropertyDefaults(L"font").Text(L"name"))
        SetFaceName(font, *face);
    font.lfHeight = -13;
    font.lfOutPrecision = 3;
    font.lfClipPrecision = 2;
    font.lfQuality = 1;
    font.lfPitchAndFamily = 2;
    return font;
}
