/*
 * Turns '|'-separated pairs of description and patterns into one Qt filter string, in the same
 * order.
 */
#include "Dunmoray/views/FileFilter.h"

#include <QStringList>

namespace dunmoray {

QString QtFileFilter(const std::wstring& filter)
{
    const QStringList parts = QString::fromStdWString(filter).split(QLatin1Char('|'));
    QStringList entries;
    // "A|*.a|" splits into three parts; the empty last one has no partner and is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        entries << QStringLiteral("%1 (%2)").arg(description, patterns.join(QLatin1Char(' ')));
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace dunmoray
