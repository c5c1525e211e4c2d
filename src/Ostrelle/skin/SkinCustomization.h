#pragma once
// Reads "skin.xml" of the program folder: the two text lines and the background
// colour of the client placeholder. Children are found only in the order they are
// asked for (each search looks at the siblings after the last one found), so an
// element that stands too early is skipped; whatever is missing keeps its value.

#include "Ostrelle/skin/SkinModel.h"

#include <string>

namespace ostrelle {

struct SkinCustomization {
    SkinLabel label1, label2;
    SkinBackground background;
};

// Leading white space, an optional sign, then the digits up to the first other
// character; no digits read as 0.
long ReadSkinDecimal(const std::wstring& text);

// Fills `skin` from the file; an unreadable or malformed file, a wrong root or a
// missing client element leaves it as it was.
void LoadSkinCustomization(const std::wstring& path, SkinCustomization& skin);

}  // namespace ostrelle
