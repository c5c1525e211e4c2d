/*
 * Turns a PDF into a list of equally sized ARGB images and offers two pixel passes over such
 * images, one to recolour and one to detect content. Rendering is all or nothing: a page that
 * fails empties the whole result, so index i is page i of the file.
 */
#include "common/office/PdfPages.h"

#include <poppler-qt6.h>

#include <QPainter>

#include <algorithm>
#include <memory>

namespace office {

namespace {

constexpr int kLargestSide = 16384;
constexpr int kMostPages = 100000;

}  // namespace

std::vector<QImage> RenderPdfPages(const QString& pdfPath, int width, int height, PaperGround paper)
{
    std::vector<QImage> pages;
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide)
        return pages;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdfPath);
    if (!document || document->isLocked())
        return pages;
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    // A transparent paper colour alone is not enough: poppler composes the page onto
    // it unless told to leave the paper out, and the page comes back opaque black.
    if (paper == PaperGround::Transparent)
        document->setRenderHint(Poppler::Document::IgnorePaperColor, true);
    else
        document->setPaperColor(Qt::white);
    // A longer document is cut off at the limit, not refused.
    const int count = std::min(document->numPages(), kMostPages);
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Poppler::Page> page = document->page(i);
        if (!page)
            return {};
        const QSizeF points = page->pageSizeF();
        if (points.width() <= 0 || points.height() <= 0)
            return {};
        // Page sizes are in points, 72 to the inch. A 600 x 800 page for a 1200 x 1200 image gets
        // the scale min(2, 1.5) = 1.5, hence 108 dpi and 900 x 1200 pixels, drawn 150 pixels from
        // the left.
        const double scale = std::min(width / points.width(), height / points.height());
        const double dpi = 72.0 * scale;
        const QImage drawn = page->renderToImage(dpi, dpi);
        if (drawn.isNull())
            return {};
        QImage out(width, height, QImage::Format_ARGB32);
        out.fill(Qt::transparent);
        QPainter painter(&out);
        // Rounding can make the drawn page slightly larger than the image; the bound crops it and
        // keeps the offsets from going negative.
        const QSize size = drawn.size().boundedTo(out.size());
        painter.drawImage(QPoint((width - size.width()) / 2, (height - size.height()) / 2), drawn,
                          QRect(QPoint(0, 0), size));
        // The painter has to let go of the image before it is moved into the list.
        painter.end();
        pages.push_back(std::move(out));
    }
    return pages;
}

void RecolorDrawnPixels(QImage& image, QRgb rgb)
{
    // The loop reads each line as QRgb, which needs 32-bit pixels. In this format colour is not
    // multiplied by alpha, so rgb can be written unscaled.
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(line[x]) > 0)
                line[x] = qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), qAlpha(line[x]));
    }
}

bool HasVisibleContent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // One channel below 200 is enough: yellow (255, 255, 0) counts through its blue, while
            // a grey of 210 does not.
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) > 0 && (qRed(p) < 200 || qGreen(p) < 200 || qBlue(p) < 200))
                return true;
        }
    return false;
}

}  // namespace office
