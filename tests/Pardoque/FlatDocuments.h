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

// A text of `pages` pages of one line of black 28-point text, one page break before
// every page but the first.
inline QByteArray TextDocument(int pages)
{
    QByteArray body;
    for (int i = 0; i < pages; ++i)
        body += "<text:p text:style-name=\"" + QByteArray(i ? "Break" : "Standard") + "\">Page " +
                QByteArray::number(i + 1) + " of the test document</text:p>";
    return QByteArray(kHead) +
           "office:mimetype=\"application/vnd.oasis.opendocument.text\"><office:automatic-styles>"
           "<style:style style:name=\"Standard\" style:family=\"paragraph\"><style:text-properties "
           "fo:font-size=\"28pt\"/></style:style>"
           "<style:style style:name=\"Break\" style:family=\"paragraph\"><style:paragraph-properties "
           "fo:break-before=\"page\"/><style:text-properties fo:font-size=\"28pt\"/></style:style>"
           "</office:automatic-styles><office:body><office:text>" +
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

// A presentation of `slides` slides, each with a title text; with a colour ("#rrggbb")
// the first slide has that solid background, the others none.
inline QByteArray Presentation(int slides, const QByteArray& firstBackground = {})
{
    // The title frame has no fill or line of its own: only its black 40-point text is drawn.
    QByteArray styles =
        "<office:automatic-styles><style:style style:name=\"gr1\" style:family=\"graphic\">"
        "<style:graphic-properties draw:fill=\"none\" draw:stroke=\"none\"/></style:style>"
        "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties fo:font-size=\"40pt\" "
        "fo:color=\"#000000\"/></style:style>";
    if (!firstBackground.isEmpty())
        styles += "<style:style style:name=\"dp1\" style:family=\"drawing-page\">"
                  "<style:drawing-page-properties draw:fill=\"solid\" draw:fill-color=\"" +
                  firstBackground + "\"/></style:style>";
    styles += "</office:automatic-styles>";
    QByteArray body;
    for (int s = 0; s < slides; ++s)
        body += "<draw:page draw:name=\"page" + QByteArray::number(s + 1) + "\"" +
                QByteArray(s == 0 && !firstBackground.isEmpty() ? " draw:style-name=\"dp1\"" : "") +
                "><draw:frame draw:style-name=\"gr1\" svg:x=\"2cm\" svg:y=\"2cm\" svg:width=\"20cm\" svg:height=\"4cm\"><draw:text-box>"
                "<text:p><text:span text:style-name=\"T1\">Slide " +
                QByteArray::number(s + 1) + "</text:span></text:p></draw:text-box></draw:frame></draw:page>";
    return QByteArray(kHead) +
           "office:mimetype=\"application/vnd.oasis.opendocument.presentation\">" + styles +
           "<office:body><office:presentation>" + body + "</office:presentation></office:body></office:document>\n";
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
