#include "common/gui/FrameOverBackground.h"

#include <QPaintEngine>

#include <array>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace content {
namespace {

// Every channel of a premultiplied pixel times a / 255, rounded as the painter does.
uint32_t ByteMul(uint32_t pixel, uint32_t a)
{
    uint64_t t = ((uint64_t(pixel) | (uint64_t(pixel) << 24)) & 0x00ff00ff00ff00ffULL) * a;
    t = ((t + ((t >> 8) & 0x00ff00ff00ff00ffULL) + 0x0080008000800080ULL) >> 8) & 0x00ff00ff00ff00ffULL;
    return uint32_t(t) | uint32_t(t >> 24);
}

// One row: out = in + what shows of the background under in's alpha. That is the
// painter's source-over on an opaque ground for every pixel (an opaque one adds
// nothing, a clear one adds the whole background), so a run of opaque or of clear
// pixels is a copy or a fill.
void ComposeRow(uint32_t* out, const uint32_t* in, int width, const std::array<uint32_t, 256>& under)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
    const __m128i zero = _mm_setzero_si128();
    const __m128i ground = _mm_set1_epi32(int(under[0]));
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, alpha), alpha)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), pixels);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi32(pixels, zero)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), ground);
        } else {
            for (int k = x; k < x + 4; ++k)
                out[k] = in[k] + under[in[k] >> 24];
        }
    }
#endif
    for (; x < width; ++x)
        out[x] = in[x] + under[in[x] >> 24];
}

}  // namespace

bool PaintFrameOverBackground(QPainter& painter, const QImage& frame, QColor background, const QRegion& area)
{
    QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || background.alpha() != 255 ||
        frame.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    auto* target = static_cast<QImage*>(device);
    if ((target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied) ||
        target->devicePixelRatio() != 1.0)
        return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != std::round(transform.dx()) ||
        transform.dy() != std::round(transform.dy()))
        return false;
    const QPoint offset(int(transform.dx()), int(transform.dy()));
    std::array<uint32_t, 256> under{};
    const uint32_t ground = background.rgba();
    for (uint32_t a = 0; a < 256; ++a)
        under[a] = ByteMul(ground, 255 - a);
    const qsizetype toStride = target->bytesPerLine(), fromStride = frame.bytesPerLine();
    uchar* const to = target->bits();
    const uchar* const from = frame.constBits();
    for (const QRect& asked : area & QRegion(frame.rect())) {
        const QRect onTarget = asked.translated(offset) & target->rect();
        if (onTarget.isEmpty())
            continue;
        const QRect part = onTarget.translated(-offset);
        for (int y = 0; y < part.height(); ++y) {
            auto* out = reinterpret_cast<uint32_t*>(to + (onTarget.top() + y) * toStride) + onTarget.left();
            const auto* in = reinterpret_cast<const uint32_t*>(from + (part.top() + y) * fromStride) + part.left();
            ComposeRow(out, in, part.width(), under);
        }
    }
    return true;
}

}  // namespace content
