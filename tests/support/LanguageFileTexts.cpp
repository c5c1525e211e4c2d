#include "support/LanguageFileTexts.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace testsupport {

std::map<std::wstring, std::wstring> ReadLanguageFileTexts(const std::string& path)
{
    std::map<std::wstring, std::wstring> read;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return read;
    const QString content = QString::fromUtf8(file.readAll());
    static const QRegularExpression item(QStringLiteral("<item name=\"([^\"]+)\">([^<]*)</item>"));
    for (auto it = item.globalMatch(content); it.hasNext();) {
        const auto match = it.next();
        QString text = match.captured(2);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        read[match.captured(1).toStdWString()] = text.toStdWString();
    }
    return read;
}

}  // namespace testsupport
