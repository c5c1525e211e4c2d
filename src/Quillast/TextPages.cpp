#include "Quillast/TextPages.h"

#include "common/gui/ColorRef.h"
#include "common/rtf/RtfCodec.h"
#include "platform/CodePage.h"
#include "platform/Types.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QStringDecoder>
#include <QTextFrame>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace quillast {

namespace {

constexpr qint64 kLargestTextFile = 64 * 1024 * 1024;

QString DecodePlain(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromStdWString(platform::AnsiToWideString(std::string_view(bytes.constData(), size_t(bytes.size()))));
}

}  // namespace

std::unique_ptr<QTextDocument> LoadTextFile(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        if (error)
            *error = QStringLiteral("no text file at %1").arg(path);
        return nullptr;
    }
    QFile file(path);
    if (info.size() > kLargestTextFile || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("cannot read %1").arg(path);
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    auto document = std::make_unique<QTextDocument>();
    if (rtf::LooksLikeRtf(bytes)) {
        QString reason;
        // A damaged file still shows what could be read of it.
        if (!rtf::ReadRtf(bytes, *document, &reason) && error)
            *error = reason;
    } else {
        document->setPlainText(DecodePlain(bytes));
    }
    return document;
}

namespace {

// Every pixel of exactly the background colour becomes transparent white; the rest
// (the text, and colours next to the background's) stay as drawn.
void MakeBackgroundTransparent(QImage& image, QRgb opaque)
{
    constexpr QRgb kClear = 0x00FFFFFFu;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        int x = 0;
#ifdef __SSE2__
        // Four pixels at a time: where they equal the background, the clear colour.
        const __m128i background = _mm_set1_epi32(int(opaque)), clear = _mm_set1_epi32(int(kClear));
        for (; x + 4 <= image.width(); x += 4) {
            auto* at = reinterpret_cast<__m128i*>(line + x);
            const __m128i pixels = _mm_loadu_si128(at);
            const __m128i same = _mm_cmpeq_epi32(pixels, background);
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(same, clear), _mm_andnot_si128(same, pixels)));
        }
#endif
        for (; x < image.width(); ++x)
            if (line[x] == opaque)
                line[x] = kClear;
    }
}

}  // namespace

std::vector<QImage> RenderPageImages(QTextDocument& document, int width, int height, int background)
{
    std::vector<QImage> pages;
    if (width <= 0 || height <= 0)
        return pages;
    document.setDocumentMargin(0);
    document.setPageSize(QSizeF(width, height));
    const int count = document.pageCount();
    const QRgb opaque = ColorRefToQRgb(background);
    for (int page = 0; page < count; ++page) {
        QImage image(width, height, QImage::Format_ARGB32);
        if (image.isNull())
            return {};
        image.fill(opaque);
        {
            QPainter painter(&image);
            painter.translate(0, -qreal(page) * height);
            const QRectF clip(0, qreal(page) * height, width, height);
            painter.setClipRect(clip);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = clip;
            context.palette.setColor(QPalette::Text, Qt::black);
            document.documentLayout()->draw(&painter, context);
        }
        MakeBackgroundTransparent(image, opaque);
        pages.push_back(std::move(image));
    }
    return pages;
}

std::optional<QByteArray> EncodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return std::nullopt;
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

std::vector<QString> SplitIntoChunks(const QString& text)
{
    std::vector<QString> pieces;
    for (qsizetype at = 0; at < text.size(); at += 150)
        pieces.push_back(text.mid(at, 150));
    return pieces;
}

}  // namespace quillast
