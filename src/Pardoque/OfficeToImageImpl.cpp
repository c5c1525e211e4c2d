/*
 * Turns a Word or Excel document into one package of encoded images. Convert checks the format,
 * kind and paths, then takes a Word document through a PDF whose pages are drawn; a sheet goes to
 * the table renderer first and falls back to the PDF way. The helpers answer false, some leaving a
 * reason in m_lastError, and Convert turns that into a status through Fail. The package is written
 * last, from images already encoded in memory. OpenForEditing stands apart and only hands the
 * document's path to the opener.
 */
#include "Pardoque/OfficeToImageImpl.h"

#include "Pardoque/SheetBlocks.h"
#include "common/ILayoutControlInterface.h"
#include "common/INotifyService.h"
#include "common/PardoqueIds.h"
#include "common/SupportHelpers.h"
#include "common/content/ImagePackage.h"
#include "common/gui/ColorRef.h"
#include "common/office/PdfPages.h"
#include "common/property/IOfficeProperty.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

namespace pardoque {

namespace {

QString ToQString(const wchar_t* text) { return text ? QString::fromWCharArray(text) : QString(); }

// Null marks an unknown format number, which Convert answers with the bad-format status before it
// touches any file.
const char* FormatName(int format)
{
    switch (format) {
    case 0: return "png";
    case 1: return "jpg";
    case 2: return "bmp";
    default: return nullptr;
    }
}

bool Encode(const QImage& image, const char* format, QByteArray& out)
{
    QBuffer buffer(&out);
    if (!buffer.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&buffer, format);
    // JPEG and BMP have no alpha: the pages stand on white there.
    if (QByteArray(format) != "png") {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        // The unnamed painter is destroyed at the end of this statement, so its drawing on flat is
        // finished before the writer reads the image.
        QPainter(&flat).drawImage(0, 0, image);
        return writer.write(flat) && !out.isEmpty();
    }
    return writer.write(image) && !out.isEmpty();
}

// Each encoded image becomes one record, in the order of the pages or row blocks.
bool WritePackage(const QString& path, const std::vector<QByteArray>& encoded)
{
    std::vector<std::vector<uint8_t>> records;
    for (const QByteArray& bytes : encoded)
        records.emplace_back(bytes.begin(), bytes.end());
    return image_package::WritePackage(path.toStdWString(), records);
}

}  // namespace

COfficeToImageImpl::COfficeToImageImpl() : COfficeToImageImpl(Options{}) {}

// The converter reads its options from m_options, not from the parameter, which has been moved
// from by then. This needs m_options to be declared before m_converter in the class.
COfficeToImageImpl::COfficeToImageImpl(Options options)
    : m_options(std::move(options)), m_converter(m_options.converter)
{
    if (!m_options.opener)
        m_options.opener = office::DesktopOpener();
}

int COfficeToImageImpl::OnNotify(int, WPARAM, LPARAM)
{
    // Each conversion runs LibreOffice to its end: nothing stays open at closing.
    return 0;
}

// A service given in the options wins; the host's is asked for only when useHostNotify is set.
// Null means no table renderer, and sheets then go through the PDF.
INotifyService* COfficeToImageImpl::Notify() const
{
    if (m_options.notify || !m_options.useHostNotify)
        return m_options.notify;
    return GetNotifyService();
}

// Gives every failure of Convert the same form: status and reason kept for the caller, one trace,
// and -1 to return.
int COfficeToImageImpl::Fail(int status, const QString& reason)
{
    m_status = status;
    m_lastError = reason;
    WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, "office to image: %s",
                reason.toUtf8().constData());
    return -1;
}

bool COfficeToImageImpl::PdfPages(const QString& source, int width, int height, std::vector<QImage>& pages)
{
    // The PDF is written into this folder, so its pages are drawn before the function returns and
    // the folder object goes.
    office::ScratchFolder out;
    if (!out.IsValid()) {
        m_lastError = QStringLiteral("no private temporary folder");
        return false;
    }
    const office::ConversionResult pdf = m_converter.Convert(source, QStringLiteral("pdf"), out.Path());
    if (!pdf.ok) {
        m_lastError = pdf.error;
        return false;
    }
    pages = office::RenderPdfPages(pdf.outputPath, width, height);
    // A PDF that converts but yields no image counts as a failure, so a true answer means at least
    // one page.
    if (pages.empty())
        m_lastError = QStringLiteral("the document has no page that could be drawn");
    return !pages.empty();
}

bool COfficeToImageImpl::ConvertWord(const QString& source, int width, int height, bool recolor, int color,
                                     std::vector<QImage>& pages)
{
    if (!PdfPages(source, width, height, pages))
        return false;
    if (recolor)
        for (QImage& page : pages)
            office::RecolorDrawnPixels(page, ColorRefToQRgb(color));
    return true;
}

// Asks for a layout of the whole table first, then for one image per block of rows. A false answer
// leaves m_lastError alone, because the caller still has the PDF way to try.
bool COfficeToImageImpl::SheetThroughRenderer(const QString& source, bool recolor, int color,
                                              std::vector<QByteArray>& encoded)
{
    INotifyService* notify = Notify();
    if (!notify)
        return false;
    office::ScratchFolder out;
    if (!out.IsValid())
        return false;
    // UTF-8, comma-separated, quoted text: the active sheet's used cells.
    const office::ConversionResult csv =
        m_converter.Convert(source, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), out.Path());
    if (!csv.ok)
        return false;
    QFile file(csv.outputPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const SheetCells cells = ParseCsv(file.readAll());
    // The column count of a request comes from the first row, so a sheet without one cannot be
    // sent.
    if (cells.empty() || cells.front().empty())
        return false;
    TableBlockRequest all = MakeBlockRequest(cells, RowBlock{0, int(cells.size())}, recolor, color);
    if (notify->Send(CLSID_LAYOUT_CONTROL, NOTIFY_TABLE_LAYOUT, 0, reinterpret_cast<LPARAM>(&all)) == -1)
        return false;  // no editor to draw the table
    for (const RowBlock& block : SplitRows(int(cells.size()), OFFICE_TABLE_BLOCK_ROWS)) {
        TableBlockRequest request = MakeBlockRequest(cells, block, recolor, color);
        const int answer = notify->Send(CLSID_LAYOUT_CONTROL, NOTIFY_TABLE_RENDER, 0, reinterpret_cast<LPARAM>(&request));
        // One block without an image gives up the whole sheet: skipping it would leave a gap in
        // the rows.
        if (answer == 0 || answer == -1 || request.imageBytes.empty())
            return false;
        // The bytes are copied, since the request that holds them ends with this turn of the loop.
        encoded.emplace_back(reinterpret_cast<const char*>(request.imageBytes.data()),
                             qsizetype(request.imageBytes.size()));
    }
    return !encoded.empty();
}

bool COfficeToImageImpl::ConvertSheet(const QString& source, int width, int height, bool recolor, int color,
                                      std::vector<QByteArray>& encoded, const char* format)
{
    m_sheetByRenderer = false;
    // The renderer may fail after some blocks are done. Collecting them here keeps those out of
    // encoded, so the PDF pages never follow half a table.
    std::vector<QByteArray> blocks;
    if (SheetThroughRenderer(source, recolor, color, blocks)) {
        m_sheetByRenderer = true;
        encoded = std::move(blocks);
        return true;
    }
    // Without the editor's renderer the sheet is drawn as LibreOffice prints it.
    std::vector<QImage> pages;
    if (!PdfPages(source, width, height, pages))
        return false;
    for (const QImage& page : pages) {
        QByteArray bytes;
        if (!Encode(page, format, bytes)) {
            m_lastError = QStringLiteral("a page could not be encoded");
            return false;
        }
        encoded.push_back(std::move(bytes));
    }
    return true;
}

int COfficeToImageImpl::Convert(const wchar_t* sourcePath, const wchar_t* packagePath, int kind, int format,
                                int width, int height, int, bool recolor, int color)
{
    m_status = OFFICE_STATUS_OK;
    m_lastError.clear();
    const char* formatName = FormatName(format);
    // Qt's writable formats depend on the image plug-ins present at run time, so a known name can
    // still be refused.
    if (!formatName || !QImageWriter::supportedImageFormats().contains(formatName))
        return Fail(OFFICE_STATUS_BAD_FORMAT, QStringLiteral("image format %1 is not available").arg(format));
    if (kind != OFFICE_WORD && kind != OFFICE_EXCEL)
        return Fail(OFFICE_STATUS_BAD_KIND, QStringLiteral("document kind %1 is not converted").arg(kind));
    // From here on each failure carries the status of the document's kind, be it a missing source,
    // the conversion or the writing of the package.
    const int failed = kind == OFFICE_WORD ? OFFICE_STATUS_WORD_FAILED : OFFICE_STATUS_EXCEL_FAILED;
    const QString source = ToQString(sourcePath);
    const QString package = ToQString(packagePath);
    if (source.isEmpty() || package.isEmpty() || !QFileInfo(source).isFile())
        return Fail(failed, QStringLiteral("no document at %1").arg(source));

    std::vector<QByteArray> encoded;
    bool converted = false;
    if (kind == OFFICE_WORD) {
        std::vector<QImage> pages;
        converted = ConvertWord(source, width, height, recolor, color, pages);
        // After a failed conversion pages is empty, so the loop does nothing and converted stays
        // false.
        for (const QImage& page : pages) {
            QByteArray bytes;
            if (!Encode(page, formatName, bytes)) {
                m_lastError = QStringLiteral("a page could not be encoded");
                converted = false;
                break;
            }
            encoded.push_back(std::move(bytes));
        }
    } else {
        converted = ConvertSheet(source, width, height, recolor, color, encoded, formatName);
    }
    // Only a package of every page is written; an old one would be taken for it.
    if (!converted || encoded.empty()) {
        if (QFileInfo(package).isFile())
            QFile::remove(package);
        return Fail(failed, m_lastError.isEmpty() ? QStringLiteral("conversion failed") : m_lastError);
    }
    if (!WritePackage(package, encoded))
        return Fail(failed, QStringLiteral("cannot write the package %1").arg(package));
    return 0;
}

int COfficeToImageImpl::OpenForEditing(IProperty* officeItem, bool)
{
    // The cast gives null both for a null item and for one that is no office property.
    auto* office = dynamic_cast<IOfficeProperty*>(officeItem);
    if (!office)
        return -1;
    const int kind = office->GetDocumentType();
    if (kind != OFFICE_WORD && kind != OFFICE_EXCEL)
        return kind - 1;
    // The page of a Word document is not fitted to the window here: the user's
    // office program opens the document as it is.
    const QString path = ToQString(office->GetFilePath());
    if (!office::OpenDocumentForEditing(path, m_options.opener)) {
        // Only the reason is kept here: m_status still tells of the last Convert.
        m_lastError = QStringLiteral("%1 is not a document that can be opened").arg(path);
        return -1;
    }
    return 0;
}

}  // namespace pardoque
