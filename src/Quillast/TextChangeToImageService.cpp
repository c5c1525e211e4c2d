/*
 * Turns a text file into a package of PNG images, either pages of a fixed size or strips one line
 * high. Both render methods build all encoded records in memory and write the package last, so a
 * page or strip that fails leaves no half-written one. Failures go through Fail, which records the
 * reason, may remove an outdated package and returns false; each render call clears the last
 * reason first.
 */
#include "Quillast/TextChangeToImageService.h"
#include "common/gui/LogFontToQFont.h"

#include "Quillast/TextPages.h"
#include "common/SupportHelpers.h"
#include "common/content/ImagePackage.h"
#include "common/gui/ColorRef.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>

namespace quillast {

namespace {

// The largest image side in pixels: RenderPages refuses a larger page, while RenderTextLines cuts
// a strip's width to it.
constexpr int kLargestSide = 16384;

// A null pointer becomes an empty string, so callers need only test isEmpty.
QString ToQString(const wchar_t* text) { return text ? QString::fromWCharArray(text) : QString(); }

// True when the package exists, can be opened and is at least as new as the text; equal times
// count as current.
bool PackageIsCurrent(const QString& packagePath, const QString& textPath)
{
    const QFileInfo package(packagePath);
    if (!package.isFile())
        return false;
    CParseFile reader;
    if (!reader.Open(packagePath.toStdWString()))
        return false;
    return package.lastModified() >= QFileInfo(textPath).lastModified();
}

bool WriteRecords(const QString& packagePath, const std::vector<std::vector<uint8_t>>& records, QString* error)
{
    if (!image_package::WritePackage(packagePath.toStdWString(), records)) {
        *error = QStringLiteral("cannot write the package %1").arg(packagePath);
        return false;
    }
    return true;
}

// Appends the image as PNG to `records`; false (and `error`) when it cannot be encoded.
bool AppendEncoded(const QImage& image, std::vector<std::vector<uint8_t>>& records, QString* error)
{
    const std::optional<QByteArray> png = EncodePng(image);
    if (!png) {
        *error = QStringLiteral("a page could not be encoded");
        return false;
    }
    records.emplace_back(png->begin(), png->end());
    return true;
}

// Encodes all images before anything is written; the first failure ends the call with the file
// untouched.
bool WriteImages(const QString& packagePath, const std::vector<QImage>& images, QString* error)
{
    std::vector<std::vector<uint8_t>> records;
    records.reserve(images.size());
    for (const QImage& image : images) {
        if (!AppendEncoded(image, records, error))
            return false;
    }
    return WriteRecords(packagePath, records, error);
}

}  // namespace

// Returns false in all cases, so that callers can return its result directly. An empty
// `packagePath` means that no file is to be removed.
bool CTextChangeToImageService::Fail(const QString& reason, const QString& packagePath)
{
    m_lastError = reason;
    // A package left from an earlier text would be taken for this one.
    if (!packagePath.isEmpty() && QFileInfo(packagePath).isFile())
        QFile::remove(packagePath);
    WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, "text to image: %s",
                reason.toUtf8().constData());
    return false;
}

bool CTextChangeToImageService::RenderPages(const wchar_t* packagePath, const wchar_t* textPath, int width,
                                            int height, int background)
{
    m_lastError.clear();
    const QString package = ToQString(packagePath);
    const QString text = ToQString(textPath);
    if (package.isEmpty())
        return Fail(QStringLiteral("no package path"), QString());
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return Fail(QStringLiteral("page size %1 x %2 out of range").arg(width).arg(height), QString());
    // Checked before the text is loaded, so a repeated call does no layout or drawing.
    if (PackageIsCurrent(package, text))
        return true;
    QString error;
    std::unique_ptr<QTextDocument> document = LoadTextFile(text, &error);
    // The pointer decides, not `error`: a damaged RTF file can fill `error` and still give a
    // document to draw.
    if (!document)
        return Fail(error, package);
    if (document->isEmpty())
        return Fail(QStringLiteral("the text %1 is empty").arg(text), package);
    // Each page is encoded as soon as it is drawn: only one page image is held.
    std::vector<std::vector<uint8_t>> records;
    bool encoded = true;
    // Returning false from the callback stops the drawing, but the page that failed is still
    // counted. If page 2 cannot be encoded, `drawn` is 2, which is why `encoded` is tested
    // separately below.
    const int drawn = DrawPageImages(*document, width, height, background, [&](const QImage& page) {
        encoded = AppendEncoded(page, records, &error);
        return encoded;
    });
    if (drawn == 0)
        return Fail(QStringLiteral("no page could be drawn"), package);
    if (!encoded || !WriteRecords(package, records, &error))
        return Fail(error, package);
    return true;
}

bool CTextChangeToImageService::RenderTextLines(const wchar_t* packagePath, const wchar_t* textPath,
                                                const LOGFONTW* font, int textColor, int maxWidth,
                                                bool splitByWidth)
{
    m_lastError.clear();
    const QString package = ToQString(packagePath);
    const QString path = ToQString(textPath);
    QFile file(path);
    if (package.isEmpty() || path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("cannot read %1").arg(path), QString());
    const QByteArray bytes = file.readAll();
    QString text =
        QString::fromStdWString(platform::AnsiToWideString(std::string_view(bytes.constData(), size_t(bytes.size()))));
    // Joins the lines without a space: "ab\r\ncd" becomes "abcd". A lone "\n" stays.
    text.remove(QStringLiteral("\r\n"));
    // The added spaces also keep the text from being empty, so an empty file still yields a piece
    // in the chunk split.
    text += QStringLiteral("    ");
    const QFont qfont = LogFontToQFont(font);
    const QFontMetrics metrics(qfont);
    const int stripHeight = std::max(1, metrics.height());
    // Without splitByWidth the pieces are 150 characters long whatever their width: 310 characters
    // plus the 4 spaces give 150, 150 and 14.
    const std::vector<QString> pieces =
        splitByWidth ? SplitByWidth(text, maxWidth, [&](const QString& s) { return metrics.horizontalAdvance(s); })
                     : SplitIntoChunks(text);
    const QColor color = ColorRefToQColor(COLORREF(textColor));
    std::vector<QImage> strips;
    for (const QString& piece : pieces) {
        // At least 1, because an image of width 0 is null; text beyond the upper limit is cut off.
        const int width = std::clamp(metrics.horizontalAdvance(piece), 1, kLargestSide);
        QImage strip(width, stripHeight, QImage::Format_ARGB32);
        if (strip.isNull())
            return Fail(QStringLiteral("a strip could not be made"), package);
        strip.fill(Qt::transparent);
        QPainter painter(&strip);
        painter.setFont(qfont);
        painter.setPen(color);
        // drawText takes the baseline, so the ascent moves the text down into the strip.
        painter.drawText(QPoint(0, metrics.ascent()), piece);
        // The painter must let go of the strip before it is moved into the list.
        painter.end();
        strips.push_back(std::move(strip));
    }
    QString error;
    // `error` is still empty when there were no strips, which selects the "nothing to write"
    // reason.
    if (strips.empty() || !WriteImages(package, strips, &error))
        return Fail(error.isEmpty() ? QStringLiteral("nothing to write") : error, package);
    return true;
}

}  // namespace quillast
