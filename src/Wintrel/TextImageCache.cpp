/*
 * Draws clock texts through a list of ready images. BeginFrame must come once before the texts of
 * each frame, since its counter dates the entries and drops old ones. Draw splits the baseline
 * position into whole pixels and a fraction; Find returns the image for that text, font, colour
 * and fraction, rendering it on a miss.
 */
#include "Wintrel/TextImageCache.h"

#include "Wintrel/ClockTextMeasure.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wintrel {

void TextImageCache::BeginFrame()
{
    ++m_frame;
    // When frame 8 begins, entries last used in frame 7 stay and those from frame 6 go.
    std::erase_if(m_entries, [this](const Entry& entry) { return entry.used + 1 < m_frame; });
}

void TextImageCache::Draw(QPainter& p, const PlacedText& t)
{
    if (t.text.empty() || t.font.emPixels <= 0)
        return;
    const QFont font = ToQFont(t.font);
    const double ascent = QFontMetricsF(font).ascent();
    const double x = t.x, y = t.y + ascent;  // the baseline origin
    // Rounding down keeps the fraction from 0 up to 1 for negative positions too: -0.25 becomes -1
    // and 0.75.
    const double wholeX = std::floor(x), wholeY = std::floor(y);
    const Entry& entry = Find(t, font, x - wholeX, y - wholeY, ascent);
    if (!entry.image.isNull())
        p.drawImage(QPoint(int(wholeX) + entry.offset.x(), int(wholeY) + entry.offset.y()), entry.image);
}

const TextImageCache::Entry& TextImageCache::Find(const PlacedText& t, const QFont& font, double fractionX,
                                                   double fractionY, double ascent)
{
    for (Entry& entry : m_entries) {
        if (entry.argb == t.argb && entry.fractionX == fractionX && entry.fractionY == fractionY &&
            entry.text == t.text && entry.font == font) {
            entry.used = m_frame;
            return entry;
        }
    }
    // A full list gives up its longest unused entry. Erasing and adding can move entries, so a
    // returned reference holds only until the next Find.
    if (m_entries.size() >= kCapacity)
        m_entries.erase(std::min_element(m_entries.begin(), m_entries.end(),
                                         [](const Entry& a, const Entry& b) { return a.used < b.used; }));
    Entry& entry = m_entries.emplace_back();
    entry.text = t.text;
    entry.font = font;
    entry.argb = t.argb;
    entry.fractionX = fractionX;
    entry.fractionY = fractionY;
    entry.used = m_frame;

    // The ink may reach beyond the text's box (slanted and overhanging glyphs): a
    // margin of half a line's height all round.
    const QString text = QString::fromStdWString(t.text);
    const QFontMetricsF metrics(font);
    const QRectF box = metrics.boundingRect(text);
    const int margin = int(std::ceil(std::max(metrics.height(), ascent) / 2)) + 2;
    const int left = int(std::floor(box.left())) - margin, top = int(std::floor(box.top())) - margin;
    // The extra 2 pixels cover the fraction and the rounding down of the corner.
    const int width = int(std::ceil(box.width())) + 2 * margin + 2, height = int(std::ceil(box.height())) + 2 * margin + 2;
    if (width <= 0 || height <= 0)
        return entry;
    entry.offset = QPoint(left, top);
    entry.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    entry.image.fill(Qt::transparent);
    QPainter painter(&entry.image);
    painter.setFont(font);
    // fromRgba keeps the alpha, which the QColor constructor for a QRgb ignores.
    painter.setPen(QColor::fromRgba(t.argb));
    painter.drawText(QPointF(fractionX - left, fractionY - top), text);
    return entry;
}

}  // namespace wintrel
