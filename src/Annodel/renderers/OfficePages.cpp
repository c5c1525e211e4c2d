/*
 * Turns an office document into a package of frame-size page images on disk. PrepareOfficePages
 * drives the rest: it names the conversion after the document and its settings, calls the service
 * only when no file of that name exists, reads the pages back, cuts a spreadsheet into slices,
 * fits the pages to the frame and writes them under a further name. The functions share no
 * variables; the results pass from one to the next as image lists and as files in the temp folder.
 * The hold that comes back keeps the fitted file in place.
 */
#include "Annodel/renderers/OfficePages.h"

#include "Annodel/AnnodelSupport.h"
#include "Annodel/renderers/TempImageNames.h"
#include "common/content/IOfficeToImageInterface.h"
#include "common/content/ImagePackage.h"
#include "common/property/IOfficeProperty.h"
#include "platform/Checksums.h"
#include "platform/CodePage.h"

#include <QBuffer>
#include <QPainter>

#include <cstdio>
#include <filesystem>

namespace {

bool FileExists(const std::wstring& path)
{
    // The error_code overload turns a path that cannot be examined into false instead of an
    // exception.
    std::error_code error;
    return std::filesystem::is_regular_file(platform::WideToUtf8(path), error);
}

QImage Blank(QSize size)
{
    // New image memory is not initialised, so the pixels a page does not cover need the
    // transparent fill. An empty size or a failed allocation gives a null image, which the callers
    // test for.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull())
        image.fill(Qt::transparent);
    return image;
}

}  // namespace

std::wstring OfficeConvertedName(const IOfficeProperty& item, const temp_names::NameInputs& inputs)
{
    switch (item.GetDocumentType()) {
    case OFFICE_WORD:
        return temp_names::TextTempImageName(inputs, item.GetUseFontColor(), item.GetFontColor());
    case OFFICE_EXCEL: {
        // The sheet's rendering settings enter the name as the check value of their
        // 92-byte font record, in its file layout, beside the sheet values.
        const LOGFONTW* font = item.GetSheetFont();
        const uint16_t crc = font ? platform::Crc16Xmodem(reinterpret_cast<const uint8_t*>(font), sizeof(LOGFONTW)) : 0;
        return temp_names::EffectTempImageName(inputs, item.GetUseFontColor(), item.GetFontColor(),
                                               item.GetSheetFlag1(), crc, item.GetSheetValue2(), item.GetSheetFlag2(),
                                               item.GetSheetValue3(), item.GetSheetValue4());
    }
    default:
        return {};
    }
}

// Example: mode 3 with a 1920 x 1080 frame (0x780 x 0x438) gives the key 0x3000780000438 and the
// suffix "office3000780000438".
std::wstring OfficeFittedName(const std::wstring& pagesName, QSize frame, int displayMode)
{
    // What sets the fitted pages apart beyond their source pages: the frame and the
    // display mode, packed without overlap for frames below 16M pixels a side.
    const uint64_t key = (uint64_t(uint8_t(displayMode)) << 48) | (uint64_t(frame.width() & 0xffffff) << 24) |
                         uint64_t(frame.height() & 0xffffff);
    // The key has at most 56 bits, so "office", 14 hex digits and the terminator need 21 of the 32
    // places.
    wchar_t suffix[32];
    std::swprintf(suffix, 32, L"office%llx", static_cast<unsigned long long>(key));
    return pagesName + suffix;
}

// Example: pages of 700 and 500 rows with a frame height of 500 give three slices: 500 rows of the
// first page; its last 200 rows and 300 of the second page; then the remaining 200 rows above 300
// transparent ones.
std::vector<QImage> SliceSheetPages(const std::vector<QImage>& pages, int frameHeight)
{
    std::vector<QImage> slices;
    if (pages.empty() || frameHeight <= 0)
        return slices;
    // The first page sets the width: a wider later page is cut at the right, a narrower one leaves
    // transparent columns.
    const int width = pages.front().width();
    QImage slice;
    int filled = 0;
    for (const QImage& page : pages) {
        for (int row = 0; row < page.height();) {
            if (slice.isNull()) {
                slice = Blank(QSize(width, frameHeight));
                if (slice.isNull())
                    return slices;
                filled = 0;
            }
            const int rows = std::min(page.height() - row, frameHeight - filled);
            QPainter painter(&slice);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint(0, filled), page, QRect(0, row, page.width(), rows));
            // The painter must let go of the slice before it is moved into the list below.
            painter.end();
            row += rows;
            filled += rows;
            if (filled >= frameHeight) {
                slices.push_back(std::move(slice));
                slice = QImage();
            }
        }
    }
    if (!slice.isNull())
        slices.push_back(std::move(slice));
    return slices;
}

QImage FitOfficePage(const QImage& page, QSize frame, int mode)
{
    QImage fitted = Blank(frame);
    if (fitted.isNull() || page.isNull())
        return fitted;
    QPainter painter(&fitted);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int fw = frame.width(), fh = frame.height(), pw = page.width(), ph = page.height();
    switch (mode) {
    case OFFICE_TILED:
        painter.fillRect(fitted.rect(), QBrush(page));
        break;
    case OFFICE_STRETCHED:
        painter.drawImage(fitted.rect(), page);
        break;
    case OFFICE_KEEP_RATIO: {
        // Example: a 500 x 1000 page has the ratio 0.5, below the 1.78 of a 1920 x 1080 frame, so
        // it is drawn 540 wide and 1080 high with its left edge at 690.
        const double pageRatio = double(pw) / ph, frameRatio = double(fw) / fh;
        int width = fw, height = fh;
        if (frameRatio > pageRatio)
            width = int(pageRatio * fh);
        else if (frameRatio < pageRatio)
            height = int(fw / pageRatio);
        painter.drawImage(QRect((fw - width) / 2, (fh - height) / 2, width, height), page);
        break;
    }
    default:
        // The page keeps its own size; a larger one gets negative offsets and loses its borders
        // evenly, so a 2000-wide page in a 1920-wide frame starts at -40.
        painter.drawImage(QPoint((fw - pw) / 2, (fh - ph) / 2), page);
        break;
    }
    return fitted;
}

std::vector<QImage> ReadPackagePages(const std::wstring& path)
{
    std::vector<QImage> pages;
    CParseFile package;
    if (!package.Open(path) || !package.MoveFirst())
        return pages;
    do {
        auto bytes = package.GetImageStream();
        // In a do-while, continue still evaluates MoveNext, so a record without bytes is passed
        // over and the loop goes on.
        if (!bytes)
            continue;
        QImage page = QImage::fromData(bytes->data(), int(bytes->size()));
        if (!page.isNull())
            pages.push_back(page.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    } while (package.MoveNext());
    return pages;
}

bool WritePackagePages(const std::wstring& path, const std::vector<QImage>& pages)
{
    // A page that cannot be encoded fails the whole package rather than leaving one
    // whose count does not match its records.
    std::vector<std::vector<uint8_t>> images;
    // The pages are all encoded in memory first, so a failed encoding returns before the file at
    // the path is touched.
    for (const QImage& page : pages) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !page.save(&buffer, "PNG"))
            return false;
        images.emplace_back(bytes.begin(), bytes.end());
    }
    return image_package::WritePackage(path, images);
}

OfficePackageLease PrepareOfficePages(const IOfficeProperty& item, QSize frame, const std::wstring& tempFolder)
{
    const std::wstring source = item.GetFilePath() ? item.GetFilePath() : L"";
    const std::wstring name = OfficeConvertedName(item, temp_names::ReadInputs(source));
    if (name.empty() || frame.isEmpty())
        return {};
    std::wstring converted = tempFolder + name;
    if (!FileExists(converted)) {
        IOfficeToImageInterface* service = GetOfficeToImageInterface();
        if (!service)
            return {};
        const int result = service->Convert(source.c_str(), converted.c_str(), item.GetDocumentType(), 0,
                                            frame.width(), frame.height(), item.GetBkColor(), item.GetUseFontColor(),
                                            item.GetFontColor());
        // Released before the result is looked at, so that success and failure both give the
        // service up.
        SafeReleaseInterface(service);
        if (result != 0)
            return {};
    }
    std::vector<QImage> pages = ReadPackagePages(converted);
    if (item.GetDocumentType() == OFFICE_EXCEL) {
        pages = SliceSheetPages(pages, frame.height());
        // The slices get a name of their own; written over the conversion, they would be cut again
        // as pages by the next preparation.
        converted += L"Excel";
        if (!WritePackagePages(converted, pages))
            return {};
    }
    std::vector<QImage> fitted;
    for (const QImage& page : pages) {
        QImage image = FitOfficePage(page, frame, item.GetDisplayMode());
        if (!image.isNull())
            fitted.push_back(std::move(image));
    }
    // The hold is taken before the file is written, so that an item letting go of
    // the same package meanwhile cannot remove the new one.
    OfficePackageLease lease(OfficeFittedName(converted, frame, item.GetDisplayMode()));
    // On failure the lease goes out of scope here and drops its hold, which removes the file if no
    // other hold is left.
    if (!WritePackagePages(lease.Path(), fitted))
        return {};
    return lease;
}
