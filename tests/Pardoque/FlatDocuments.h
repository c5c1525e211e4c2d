#pragma once
// Small office documents for the conversion tests: flat XML documents written here
// and turned into .docx, .xlsx and .pptx by LibreOffice itself.

#include "common/office/OfficeConverter.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace flatdocs {

inline const char* kHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" office:version=\"1.2\" ";

// A text of `pages` pages, one page break before every page but the first.
inline QByteArray TextDocument(int pages)
{
    QByteArray body;
    for (int i = 0; i < pages; ++i)
        body += "<text:p text:style-name=\"" + QByteArray(i ? "Break" : "Standard") + "\">Page " +
                QByteArray::number(i + 1) + " of the test document</text:p>";
    return QByteArray(kHead) +
           "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:automatic-styles>"
           "<style:style style:name=\"Break\" style:family=\"paragraph\"><style:paragraph-properties "
           "fo:break-before=\"page\"/></style:style></office:automatic-styles><office:body><office:text>" +
           body + "</office:text></office:body></office:document>\n";
}

// A sheet of `rows` rows of three cells.
inline QByteArray Spreadsheet(int rows)
{
    QByteArray body;
    for (int r = 0; r < rows; ++r) {
        body += "<table:table-row>";
        for (int c = 0; c < 3; ++c)
            body += "<table:table-cell office:value-type=\"string\"><text:p>R" + QByteArray::number(r + 1) + "C" +
                    QByteArray::number(c + 1) + "</text:p></table:table-cell>";
        body += "</table:table-row>";
    }
    return QByteArray(kHead) +
           "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\"><office:body><office:spreadsheet>"
           "<table:table table:name=\"Sheet1\">" +
           body + "</table:table></office:spreadsheet></office:body></office:document>\n";
}

// A presentation of `slides` slides, each with a title text.
inline QByteArray Presentation(int slides)
{
    QByteArray body;
    for (int s = 0; s < slides; ++s)
        body += "<draw:page draw:name=\"page" + QByteArray::number(s + 1) +
                "\"><draw:frame svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"20cm\" svg:height=\"4cm\"><draw:text-box>"
                "<text:p>Slide " +
                QByteArray::number(s + 1) + "</text:p></draw:text-box></draw:frame></draw:page>";
    return QByteArray(kHead) +
           "office:mimetype=\"application/vnd.oasis.opendocument.presentation\"><office:body><office:presentation>" +
           body + "</office:presentation></office:body></office:document>\n";
}

// Writes the flat document as <folder>/<name>.<flatSuffix> and has LibreOffice make
// <folder>/<name>.<target> of it; the path of the result, or empty.
inline QString MakeDocument(const QString& folder, const QString& name, const QString& flatSuffix,
                            const QByteArray& flat, const QString& target, const QString& filter)
{
    const QString flatPath = QDir(folder).filePath(name + QLatin1Char('.') + flatSuffix);
    QFile file(flatPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(flat) != flat.size())
        return {};
    file.close();
    const office::ConversionResult made = office::OfficeConverter().Convert(flatPath, target + QLatin1Char(':') + filter, folder);
    return made.ok ? made.outputPath : QString();
}

}  // namespace flatdocs
