#pragma once
// Which font families the rich-text editor offers: outline fonts only. Raster
// (bitmap-only) families are left out, and so are the vertical-writing families whose
// names begin with "@". A family that several foundries provide is offered once, by
// its name alone: the font system tells them apart as "C059 [UKWN]" and "C059 [URW]",
// but a user picks the family, and a stored face name holds no foundry.

#include <QStringList>

#include <functional>

namespace editors {

bool ListsFontFamily(const QString& family, bool smoothlyScalable);
// A family's name without the foundry the font system may add in brackets.
QString FamilyName(const QString& family);
// The names of `families` that ListsFontFamily keeps (`smoothlyScalable` tells of
// each), without foundries, each once, sorted without regard to case.
QStringList FontFamilyList(const QStringList& families, const std::function<bool(const QString&)>& smoothlyScalable);
// FontFamilyList of the system's families.
QStringList EditorFontFamilies();

}  // namespace editors
