/*
 * Walks the stored filter two parts at a time and builds one Qt name filter from each pair.
 */
#include "common/widgets/FileDialogFilter.h"

#include <QStringList>

QString FileDialogFilter(const std::wstring& filter)
{
    const QStringList parts = QString::fromStdWString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // A last caption with no patterns part after it is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << pattern.trimmed();
        QString caption = parts[i];
        // The caption's own pattern list is cut off, since it is written anew below:
        // "Pictures(*.bmp)" becomes "Pictures".
        const int open = caption.indexOf(QLatin1Char('('));
        if (open >= 0)
            caption = caption.left(open).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(caption, patterns.join(QLatin1Char(' ')));
    }
    return filters.join(QStringLiteral(";;"));
}
