#include "common/editors/FontListRules.h"

#include <QFontDatabase>

#include <algorithm>

namespace editors {

bool ListsFontFamily(const QString& family, bool smoothlyScalable)
{
    return smoothlyScalable && !family.trimmed().isEmpty() && !family.startsWith(QLatin1Char('@'));
}

QStringList EditorFontFamilies()
{
    QStringList kept;
    for (const QString& family : QFontDatabase::families())
        if (ListsFontFamily(family, QFontDatabase::isSmoothlyScalable(family)))
            kept.push_back(family);
    std::sort(kept.begin(), kept.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    kept.removeDuplicates();
    return kept;
}

}  // namespace editors
