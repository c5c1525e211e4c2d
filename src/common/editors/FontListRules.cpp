/*
 * Turns the system's font families into the editor's pick list: filter, strip foundries, sort,
 * remove duplicates.
 */
#include "common/editors/FontListRules.h"

#include <QFontDatabase>

#include <algorithm>

namespace editors {

bool ListsFontFamily(const QString& family, bool smoothlyScalable)
{
    return smoothlyScalable && !family.trimmed().isEmpty() && !family.startsWith(QLatin1Char('@'));
}

QString FamilyName(const QString& family)
{
    const QString trimmed = family.trimmed();
    if (!trimmed.endsWith(QLatin1Char(']')))
        return trimmed;
    // In "C059 [URW]" the match is at 4, so the first four characters remain; without a match the
    // index is -1 and the whole name stays.
    const qsizetype open = trimmed.lastIndexOf(QLatin1String(" ["));
    return open > 0 ? trimmed.left(open).trimmed() : trimmed;
}

QStringList FontFamilyList(const QStringList& families, const std::function<bool(const QString&)>& smoothlyScalable)
{
    QStringList kept;
    // Scalability is asked with the full name, foundry included, before FamilyName shortens it.
    for (const QString& family : families)
        if (ListsFontFamily(family, smoothlyScalable(family)))
            kept.push_back(FamilyName(family));
    std::sort(kept.begin(), kept.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Compares case-sensitively, unlike the sort, so names differing only in case both stay.
    kept.removeDuplicates();
    return kept;
}

QStringList EditorFontFamilies()
{
    return FontFamilyList(QFontDatabase::families(),
                          [](const QString& family) { return QFontDatabase::isSmoothlyScalable(family); });
}

}  // namespace editors
