#pragma once
// Which font families the rich-text editor offers: outline fonts only. Raster
// (bitmap-only) families are left out, and so are the vertical-writing families whose
// names begin with "@".

#include <QStringList>

namespace editors {

bool ListsFontFamily(const QString& family, bool smoothlyScalable);
// The system's families that ListsFontFamily keeps, sorted without regard to case.
QStringList EditorFontFamilies();

}  // namespace editors
