/*
 * Tests a path against a fixed list of suffixes and passes it on, made absolute, to an opener that
 * the caller supplies.
 */
#include "common/office/DocumentOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace office {

bool IsEditableDocument(const QString& path)
{
    static const QStringList extensions = {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"),
                                           QStringLiteral("xlsx"), QStringLiteral("ppt"), QStringLiteral("pptx")};
    // suffix() is the text after the last dot, so report.v2.DOCX is tested as docx.
    const QFileInfo info(path);
    // isFile follows links: a link counts by what it points at.
    return !path.isEmpty() && info.isFile() && extensions.contains(info.suffix().toLower());
}

UrlOpener DesktopOpener()
{
    return [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
}

bool OpenDocumentForEditing(const QString& path, const UrlOpener& opener)
{
    // Calling an empty std::function throws, so a missing opener is refused here.
    if (!IsEditableDocument(path) || !opener)
        return false;
    return opener(QFileInfo(path).absoluteFilePath());
}

}  // namespace office
