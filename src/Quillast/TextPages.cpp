#include "Quillast/TextPages.h"

#include "common/gui/ColorRef.h"
#include "common/rtf/RtfCodec.h"
#include "platform/CodePage.h"
#include "platform/LargeBuffer.h"
#include "platform/Types.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#ifdef __x86_64__
#include <immintrin.h>
#elif defined(__SSE2__)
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

constexpr QRgb kClear = 0x00FFFFFFu;

// One row's part of a pass over the page: `width` pixels at `line`, and the pass's
// colour (the fill's, or the background that turns transparent).
using RowPass = void (*)(QRgb* line, int width, QRgb colour);

void FillRow(QRgb* line, int width, QRgb colour)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(int(colour));
    for (; x + 4 <= width; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line + x), four);
#endif
    std::fill(line + x, line + width, colour);
}

// Where the pixels equal the background, the clear colour; four at a time.
void MakeRowTransparent(QRgb* line, int width, QRgb opaque)
{
    int x = 0;
#ifdef __SSE2__
    const __m128i background = _mm_set1_epi32(int(opaque)), clear = _mm_set1_epi32(int(kClear));
    for (; x + 4 <= width; x += 4) {
        auto* at = reinterpret_cast<__m128i*>(line + x);
        const __m128i pixels = _mm_loadu_si128(at);
        const __m128i same = _mm_cmpeq_epi32(pixels, background);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(same, clear), _mm_andnot_si128(same, pixels)));
    }
#endif
    for (; x < width; ++x)
        if (line[x] == opaque)
            line[x] = kClear;
}

#ifdef __x86_64__
// The same eight pixels at a time in AVX2, where the processor has it. Right after Qt
// has drawn, the vector registers are left in a state in which the older 16-byte
// instructions run several times slower on some processors; the 256-bit forms do
// not, and they leave the registers clean when they are done.
bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2") != 0;
    return has;
}

__attribute__((target("avx2"))) void FillRowAvx2(QRgb* line, int width, QRgb colour)
{
    const __m256i eight = _mm256_set1_epi32(int(colour));
    int x = 0;
    for (; x + 8 <= width; x += 8)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + x), eight);
    for (; x < width; ++x)
        line[x] = colour;
}

__attribute__((target("avx2"))) void MakeRowTransparentAvx2(QRgb* line, int width, QRgb opaque)
{
    const __m256i background = _mm256_set1_epi32(int(opaque)), clear = _mm256_set1_epi32(int(kClear));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        auto* at = reinterpret_cast<__m256i*>(line + x);
        const __m256i pixels = _mm256_loadu_si256(at);
        _mm256_storeu_si256(at, _mm256_blendv_epi8(pixels, clear, _mm256_cmpeq_epi32(pixels, background)));
    }
    for (; x < width; ++x)
        if (line[x] == opaque)
            line[x] = kClear;
}
#endif

// Rows of a page, [first, end), in order and apart.
using RowSpans = std::vector<std::pair<int, int>>;

// `pass` over the rows of `image` in `rows`.
void ForEachRow(QImage& image, const RowSpans& rows, QRgb colour, RowPass pass)
{
    const int width = image.width();
    const qsizetype stride = image.bytesPerLine();
    uchar* const bits = image.bits();  // looked up once, not per row
    for (const auto& [first, end] : rows)
        for (int y = first; y < end; ++y)
            pass(reinterpret_cast<QRgb*>(bits + y * stride), width, colour);
}

// The AVX2 form of a row pass where the processor has it, else the SSE2 one.
RowPass Widest(RowPass sse2, [[maybe_unused]] RowPass avx2)
{
#ifdef __x86_64__
    if (HasAvx2())
        return avx2;
#endif
    return sse2;
}

#ifndef __x86_64__
constexpr RowPass FillRowAvx2 = FillRow;
constexpr RowPass MakeRowTransparentAvx2 = MakeRowTransparent;
#endif

// Every pixel of the rows set to `colour`.
void Fill(QImage& image, const RowSpans& rows, QRgb colour)
{
    ForEachRow(image, rows, colour, Widest(FillRow, FillRowAvx2));
}

// Every pixel of the rows of exactly the background colour becomes transparent white;
// the rest (the text, and colours next to the background's) stay as drawn.
void MakeBackgroundTransparent(QImage& image, const RowSpans& rows, QRgb opaque)
{
    ForEachRow(image, rows, opaque, Widest(MakeRowTransparent, MakeRowTransparentAvx2));
}

// The rows of page `page` (of `height` rows) that the document's text lines cover,
// each line widened by half its height above and below for glyphs that reach out of
// it; every row where the document has frames of its own (tables) or a background.
// The rest of the page shows nothing but the background.
// Pages are asked for in order: `from` is where the last page's blocks began, and
// where this page's begin on return.
RowSpans DrawnRows(QTextDocument& document, int page, int height, QTextBlock& from)
{
    const RowSpans all{{0, height}};
    QTextFrame* root = document.rootFrame();
    if (!root->childFrames().isEmpty() || root->frameFormat().background().style() != Qt::NoBrush ||
        root->frameFormat().border() > 0)
        return all;
    const qreal top = qreal(page) * height, bottom = top + height;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    RowSpans rows;
    const auto add = [&](qreal from, qreal to) {
        const int first = std::max(0, int(std::floor(from - top))), end = std::min(height, int(std::ceil(to - top)));
        if (first >= end)
            return;
        if (!rows.empty() && first <= rows.back().second)
            rows.back().second = std::max(rows.back().second, end);
        else
            rows.emplace_back(first, end);
    };
    if (!from.isValid())
        from = document.begin();
    // A block ending more than half its height above the page draws nothing on it.
    while (from.isValid() && layout->blockBoundingRect(from).bottom() + layout->blockBoundingRect(from).height() / 2 < top)
        from = from.next();
    for (QTextBlock block = from; block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (box.top() > bottom + box.height())
            break;
        if (block.blockFormat().background().style() != Qt::NoBrush) {
            add(box.top(), box.bottom());
            continue;
        }
        const QTextLayout* lines = block.layout();
        for (int n = 0; n < lines->lineCount(); ++n) {
            const QTextLine line = lines->lineAt(n);
            const qreal y = box.top() + line.y(), h = line.height();
            add(y - h / 2, y + h * 1.5);
        }
    }
    return rows;
}

// The rows of a page of `height` that are not in `rows`.
RowSpans OtherRows(const RowSpans& rows, int height)
{
    RowSpans other;
    int at = 0;
    for (const auto& [first, end] : rows) {
        if (first > at)
            other.emplace_back(at, first);
        at = end;
    }
    if (at < height)
        other.emplace_back(at, height);
    return other;
}

// A page's image in memory of its own that is mapped in huge pages where the system
// has them: a page of 1920 x 1080 is then a few faults, not two thousand.
QImage NewPageImage(int width, int height)
{
    constexpr size_t kAlign = size_t{2} << 20;
    const qsizetype stride = qsizetype(width) * 4;
    const size_t bytes = size_t(stride) * size_t(height);
    if (width <= 0 || height <= 0 || bytes / size_t(height) != size_t(stride))
        return {};
    void* data = std::aligned_alloc(kAlign, (bytes + kAlign - 1) / kAlign * kAlign);
    if (data == nullptr)
        return {};
    platform::AdviseHugePages(data, bytes);
    return QImage(static_cast<uchar*>(data), width, height, stride, QImage::Format_ARGB32, std::free, data);
}

// The same pixels as `page` seen as opaque (no alpha), for drawing the text: on an
// opaque background the text comes out the same either way, and the raster engine
// blends glyphs straight into such an image instead of converting every pixel it
// touches to premultiplied alpha and back.
QImage OpaqueCanvas(QImage& page)
{
    return QImage(page.bits(), page.width(), page.height(), page.bytesPerLine(), QImage::Format_RGB32);
}

// Every paragraph keeps the glyphs its layout shaped, so that drawing a page draws
// them instead of shaping the page's text again (Qt drops them after the layout). A
// paragraph whose layout is already there is laid out again once, to keep them.
void KeepShapedGlyphs(QTextDocument& document)
{
    bool relayout = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        if (layout == nullptr || layout->cacheEnabled())
            continue;
        layout->setCacheEnabled(true);
        relayout |= layout->lineCount() > 0;
    }
    if (relayout)
        document.markContentsDirty(0, document.characterCount());
}

}  // namespace

int DrawPageImages(QTextDocument& document, int width, int height, int background,
                   const std::function<bool(const QImage& page)>& take)
{
    if (width <= 0 || height <= 0)
        return 0;
    QImage image = NewPageImage(width, height);
    if (image.isNull())
        return 0;
    KeepShapedGlyphs(document);
    document.setDocumentMargin(0);
    if (document.pageSize() != QSizeF(width, height))  // the same size would lay it all out again
        document.setPageSize(QSizeF(width, height));
    const int count = document.pageCount();
    const QRgb opaque = ColorRefToQRgb(background);
    int drawn = 0;
    RowSpans rows;
    QTextBlock first;
    for (int page = 0; page < count; ++page) {
        if (!image.isDetached()) {
            // The last page was kept by `take`: this one gets an image of its own.
            image = NewPageImage(width, height);
            if (image.isNull())
                break;
        }
        {
            rows = DrawnRows(document, page, height, first);
            Fill(image, OtherRows(rows, height), kClear);
            QImage canvas = OpaqueCanvas(image);
            Fill(canvas, rows, opaque);
            QPainter painter(&canvas);
            painter.translate(0, -qreal(page) * height);
            const QRectF clip(0, qreal(page) * height, width, height);
            painter.setClipRect(clip);
            QAbstractTextDocumentLayout::PaintContext context;
            context.clip = clip;
            context.palette.setColor(QPalette::Text, Qt::black);
            document.documentLayout()->draw(&painter, context);
        }
        MakeBackgroundTransparent(image, rows, opaque);
        ++drawn;
        if (!take(image))
            break;
    }
    return drawn;
}

std::vector<QImage> RenderPageImages(QTextDocument& document, int width, int height, int background)
{
    std::vector<QImage> pages;
    bool copied = true;
    DrawPageImages(document, width, height, background, [&](const QImage& page) {
        pages.push_back(page.copy());
        copied = !pages.back().isNull();
        return copied;
    });
    if (!copied)
        pages.clear();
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
