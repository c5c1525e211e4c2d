#include "tools/Tolvik/PatternFrame.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace tolvik {
namespace {

QRgb Rgb(uint32_t colour) { return qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)); }

void Prepare(QImage& frame, QSize size)
{
    if (frame.size() != size || frame.format() != QImage::Format_RGB32)
        frame = QImage(size, QImage::Format_RGB32);
}

QRgb* Line(QImage& frame, int y) { return reinterpret_cast<QRgb*>(frame.scanLine(y)); }

void FillRect(QImage& frame, int left, int top, int right, int bottom, QRgb rgb)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, frame.width());
    bottom = std::min(bottom, frame.height());
    for (int y = top; y < bottom; ++y)
        std::fill(Line(frame, y) + left, Line(frame, y) + std::max(left, right), rgb);
}

void Fill(QImage& frame, QRgb rgb) { FillRect(frame, 0, 0, frame.width(), frame.height(), rgb); }

void HorizontalLine(QImage& frame, int y, QRgb rgb) { FillRect(frame, 0, y, frame.width(), y + 1, rgb); }

void VerticalLine(QImage& frame, int x, QRgb rgb)
{
    if (x < 0 || x >= frame.width())
        return;
    for (int y = 0; y < frame.height(); ++y)
        Line(frame, y)[x] = rgb;
}

QFont InfoFont(int pixelSize)
{
    QFont font(QStringLiteral("MS Shell Dlg"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(pixelSize, 1));
    return font;
}

void DrawSolidField(QImage& frame, const PatternScene& scene)
{
    Fill(frame, Rgb(scene.colour));
    if (scene.infoHidden)
        return;
    QPainter painter(&frame);
    painter.setFont(InfoFont(scene.fontSize));
    painter.setPen(QColor(255 - RedOf(scene.colour), 255 - GreenOf(scene.colour), 255 - BlueOf(scene.colour)));
    painter.drawText(frame.rect(), Qt::AlignCenter, SolidFieldText(scene.colour));
}

void DrawCross(QImage& frame, const PatternScene& scene)
{
    Fill(frame, qRgb(0, 0, 0));
    const QRgb rgb = Rgb(scene.colour);
    HorizontalLine(frame, scene.cross.y(), rgb);
    VerticalLine(frame, scene.cross.x(), rgb);
    if (scene.infoHidden)
        return;
    QPainter painter(&frame);
    const QFont font = InfoFont(scene.fontSize);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString text = CrossText(scene.cross);
    const QSize textSize = QFontMetrics(font).size(Qt::TextSingleLine, text);
    const TextOrigin origin = CrossTextOrigin(scene.cross.x(), scene.cross.y(), frame.width(), frame.height(),
                                              textSize.width(), textSize.height());
    painter.drawText(QRect(QPoint(origin.x, origin.y), textSize), Qt::AlignLeft | Qt::AlignTop, text);
}

// Lines over a black background, built row by row so that each row is written once
// and in order: the rows of horizontal lines are filled, every other row is a copy of
// one row that holds the vertical lines.
void DrawLines(QImage& frame, const PatternScene& scene, bool vertical, bool horizontal)
{
    const QRgb rgb = Rgb(scene.colour);
    const QRgb black = qRgb(0, 0, 0);
    const int w = frame.width();
    const int h = frame.height();
    std::vector<char> lineRow(size_t(h), 0);
    if (horizontal)
        for (int y : LinePositions(h, scene.spacing, scene.lineOffset))
            if (y >= 0 && y < h)
                lineRow[size_t(y)] = 1;
    QRgb* pattern = Line(frame, 0);
    std::fill(pattern, pattern + w, black);
    if (vertical)
        for (int x : LinePositions(w, scene.spacing, scene.lineOffset))
            if (x >= 0 && x < w)
                pattern[x] = rgb;
    // Row 0 keeps the vertical pattern until the last row has copied it.
    for (int y = h - 1; y >= 0; --y) {
        QRgb* row = Line(frame, y);
        if (lineRow[size_t(y)])
            std::fill(row, row + w, rgb);
        else if (y != 0)
            std::copy(pattern, pattern + w, row);
    }
}

// One direction of diagonals on one row: the pixels x = m - shift of every start m
// (m = offset + i * period up to `last`), where `shift` is the row's part of m: y for
// the lines from (0, m) to (m, 0), H - y for those from (m, H) to (0, H - m).
void DiagonalRow(QRgb* row, int w, int shift, int offset, int period, int last, QRgb rgb)
{
    // x + shift = m, m = offset (mod period), offset <= m <= last, 0 <= x < w.
    int x = ((offset - shift) % period + period) % period;
    while (x < offset - shift)
        x += period;
    const int end = std::min(w - 1, last - shift);
    for (; x <= end; x += period)
        row[x] = rgb;
}

void DrawDiagonals(QImage& frame, const PatternScene& scene)
{
    const QRgb rgb = Rgb(scene.colour);
    const int w = frame.width();
    const int h = frame.height();
    const int period = LinePeriod(scene.spacing);
    const int count = period > 0 ? (w + h) / period : 0;
    for (int y = 0; y < h; ++y) {
        QRgb* row = Line(frame, y);
        std::fill(row, row + w, qRgb(0, 0, 0));
        if (count == 0)
            continue;
        const int last = (count - 1) * period + scene.lineOffset;
        // From (0, m) to (m, 0): x + y = m.
        DiagonalRow(row, w, y, scene.lineOffset, period, last, rgb);
        // From (m, H) to (0, H - m): y - x = H - m, so x + (H - y) = m.
        if (scene.option)
            DiagonalRow(row, w, h - y, scene.lineOffset, period, last, rgb);
    }
}

void DrawRamp(QImage& frame, const PatternScene& scene)
{
    const int w = frame.width();
    const int h = frame.height();
    if (scene.option) {
        for (int y = 0; y < h; ++y) {
            const int level = RampLevel(y, scene.lineOffset);
            std::fill(Line(frame, y), Line(frame, y) + w, qRgb(level, level, level));
        }
        return;
    }
    // One line of the strip's tiles, copied to every row.
    QRgb* first = Line(frame, 0);
    for (int x = 0; x < w; ++x) {
        const int level = RampLevel(x, scene.lineOffset);
        first[x] = qRgb(level, level, level);
    }
    for (int y = 1; y < h; ++y)
        std::copy(first, first + w, Line(frame, y));
}

}  // namespace

QString SolidFieldText(uint32_t colour)
{
    return QStringLiteral("Blue = %1, Green = %2, Red = %3").arg(BlueOf(colour)).arg(GreenOf(colour)).arg(RedOf(colour));
}

QString CrossText(QPoint cross) { return QStringLiteral("(X = %1, Y = %2)").arg(cross.x()).arg(cross.y()); }

void DrawPatternFrame(QImage& frame, QSize size, const PatternScene& scene)
{
    Prepare(frame, size);
    if (frame.isNull())
        return;
    switch (scene.pattern) {
    case kGreyField:
    case kGreySweep: DrawSolidField(frame, scene); break;
    case kPositionCross: DrawCross(frame, scene); break;
    case kScrollingRamp: DrawRamp(frame, scene); break;
    case kMovingGrid: DrawLines(frame, scene, true, true); break;
    case kHorizontalLines: DrawLines(frame, scene, false, true); break;
    case kVerticalLines: DrawLines(frame, scene, true, false); break;
    case kDiagonalLines: DrawDiagonals(frame, scene); break;
    default: Fill(frame, qRgb(0, 0, 0)); break;
    }
}

void DrawPreviewFrame(QImage& frame, QSize size, const PreviewScene& scene)
{
    Prepare(frame, size);
    if (frame.isNull())
        return;
    Fill(frame, qRgb(0, 0, 0));
    const int w = frame.width();
    const int h = frame.height();
    const int band = std::max(scene.width, 1);
    if (scene.kind == 1) {
        const int bars = BarCount(scene.horizontal ? h : w, band);
        for (int i = 0; i < bars; ++i) {
            const int start = 6 * band * i;
            if (scene.horizontal)
                FillRect(frame, 0, start, w, start + 3 * band, qRgb(255, 255, 255));
            else
                FillRect(frame, start, 3, start + 3 * band, 3 + h, qRgb(255, 255, 255));
        }
    } else if (scene.kind == 2) {
        uint32_t colour = scene.colour;
        for (int x = 0; x < w; x += band) {
            FillRect(frame, x, 0, x + band, h, Rgb(colour));
            colour = NextGradientColour(colour, scene.colour);
        }
    }
}

}  // namespace tolvik
