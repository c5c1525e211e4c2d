#include "Tesmara/layout/LayoutPainter.h"

#include <QPainter>

#include <algorithm>

namespace tesmara {
namespace {

// Half intensity in red, green and blue; alpha kept.
QImage Dimmed(const QImage& picture)
{
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            line[x] = qRgba(qRed(line[x]) / 2, qGreen(line[x]) / 2, qBlue(line[x]) / 2, qAlpha(line[x]));
    }
    return out;
}

}  // namespace

QColor LayoutPainter::LedColour(uint16_t colour, bool dim)
{
    const int on = dim ? 0x7F : 0xFF;
    switch (colour) {
    case 0: return QColor(on, 0, 0);
    case 1: return QColor(0, on, 0);
    case 2: return QColor(0, 0, on);
    default: return QColor(on, on, on);
    }
}

void LayoutPainter::RebuildTiles()
{
    m_cellPicture = QImage();
    if (!m_data.cellPicture.bytes.empty())
        m_cellPicture.loadFromData(reinterpret_cast<const uchar*>(m_data.cellPicture.bytes.data()),
                                   static_cast<int>(m_data.cellPicture.bytes.size()));
    m_lampPictures.clear();
    for (const LampImage& lamp : m_data.lamps) {
        if (m_lampPictures.count(lamp.id))
            continue;  // the first lamp of an id is the one the LEDs mean
        QImage picture;
        if (picture.loadFromData(reinterpret_cast<const uchar*>(lamp.bytes.data()), static_cast<int>(lamp.bytes.size())))
            m_lampPictures.emplace(lamp.id, picture);
    }
    for (int v = 0; v < 4; ++v) {
        QImage tile(LayoutViewport::kTile, LayoutViewport::kTile, QImage::Format_RGB32);
        tile.fill(kBackground);
        QPainter painter(&tile);
        if (!m_cellPicture.isNull())
            painter.drawImage(QRect(0, 0, tile.width(), tile.height()), m_cellPicture);
        if (m_singleColour) {
            std::vector<CellLed> leds;
            for (const CellLed& led : m_data.variants[size_t(v)])
                if (led.colour == *m_singleColour)
                    leds.push_back(led);
            DrawLeds(painter, leds);
        } else {
            DrawLeds(painter, m_data.variants[size_t(v)]);
        }
        painter.end();
        m_tiles[size_t(v)] = tile;
    }
    m_scaledPitch = -1;
}

void LayoutPainter::SetSingleColour(std::optional<int> colour, uint32_t choice)
{
    m_singleColour = colour;
    m_choice = choice;
    RebuildTiles();
}

std::vector<QLine> LayoutPainter::DecompositionSegments(const ModuleLayoutData& data, const LayoutViewport& view,
                                                        const LayoutCell& cell, int colour, uint32_t choice)
{
    std::vector<QLine> segments;
    const uint16_t v = cell.variant >= 1 && cell.variant <= 4 ? cell.variant : 1;
    const bool diagonalPair = v == 1 || v == 4;
    bool drawn = false, square = false, horizontal = false;
    switch (choice) {
    case 1: drawn = diagonalPair, horizontal = true; break;
    case 2: drawn = !diagonalPair, horizontal = true; break;
    case 3: drawn = diagonalPair; break;
    case 4: drawn = !diagonalPair; break;
    case 5: case 6: case 7: case 8: drawn = v == choice - 4, square = true; break;
    default: break;
    }
    if (!drawn)
        return segments;
    const QRect box = view.CellRect(cell.column, cell.row);
    const double divisor = view.ZoomDivisor();
    for (const CellLed& led : data.variants[size_t(v - 1)]) {
        if (!led.visible || led.colour != colour)
            continue;
        // The centre of an LED of odd size lies half a pixel in: it is kept until the zoom
        // divides it, so the line starts where the LED is drawn.
        const QPoint a = box.topLeft() + QPoint(int((led.x + led.width / 2.0) / divisor),
                                                int((led.y + led.height / 2.0) / divisor));
        const QPoint r = a + QPoint(box.width(), 0), b = a + QPoint(0, box.height()),
                     d = a + QPoint(box.width(), box.height());
        if (square) {
            segments.insert(segments.end(), {QLine(a, r), QLine(a, b), QLine(r, d), QLine(b, d)});
        } else {
            segments.push_back(horizontal ? QLine(a, r) : QLine(a, b));
        }
    }
    return segments;
}

void LayoutPainter::DrawLeds(QPainter& painter, const std::vector<CellLed>& leds) const
{
    for (const CellLed& led : leds) {
        if (!led.visible)
            continue;
        const QRect box(led.x, led.y, led.width, led.height);
        const auto picture = m_lampPictures.find(led.lampId);
        if (picture != m_lampPictures.end())
            painter.drawImage(box, led.dim == 1 ? Dimmed(picture->second) : picture->second);
        else
            painter.fillRect(box, LedColour(led.colour, led.dim == 1));
    }
}

const QImage& LayoutPainter::Scaled(int variant, int pitch) const
{
    if (pitch != m_scaledPitch) {
        for (size_t v = 0; v < 4; ++v)
            m_scaled[v] = m_tiles[v].isNull() ? QImage()
                                              : m_tiles[v].scaled(pitch, pitch, Qt::IgnoreAspectRatio,
                                                                  Qt::FastTransformation);
        m_scaledPitch = pitch;
    }
    return m_scaled[size_t(std::clamp(variant, 1, 4) - 1)];
}

void LayoutPainter::DrawCell(QPainter& painter, const LayoutViewport& view, const LayoutCell& cell,
                             bool current) const
{
    const QRect box = view.CellRect(cell.column, cell.row);
    if (cell.inWorkArea) {
        if (cell.ownPicture) {
            QImage own(LayoutViewport::kTile, LayoutViewport::kTile, QImage::Format_RGB32);
            own.fill(kBackground);
            QPainter ownPainter(&own);
            if (!m_cellPicture.isNull())
                ownPainter.drawImage(QRect(0, 0, own.width(), own.height()), m_cellPicture);
            DrawLeds(ownPainter, cell.leds);
            ownPainter.end();
            painter.drawImage(box, own);
        } else {
            const QImage& tile = Scaled(cell.variant, view.PitchX());
            if (view.PitchX() == view.PitchY() && !tile.isNull())
                painter.drawImage(box.topLeft(), tile);
            else
                painter.drawImage(box, Tile(std::clamp<int>(cell.variant, 1, 4)));
        }
    } else if (!current) {
        painter.setPen(QPen(kOutline, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    if (current) {
        painter.setPen(QPen(kSelected, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(2, 2, -2, -2));
    }
}

commongui::RulerPaintInfo LayoutPainter::Ruler(const LayoutViewport& view, int orientation)
{
    commongui::RulerPaintInfo info;
    const int ruler = LayoutViewport::kRuler;
    const QSize window = view.Window();
    if (orientation == 0) {
        info.step = static_cast<float>(view.PitchX());
        info.largest = view.Columns();
        info.width = std::max(0, window.width() - ruler);
        info.height = ruler;
        info.origin = LayoutViewport::kMargin - view.HorizontalOffset();
    } else {
        info.step = static_cast<float>(view.PitchY());
        info.largest = view.Rows();
        info.width = ruler;
        info.height = std::max(0, window.height() - ruler);
        info.origin = LayoutViewport::kMargin - view.VerticalOffset();
    }
    info.orientation = orientation;
    return info;
}

void LayoutPainter::PaintRulers(QPainter& painter, const LayoutViewport& view) const
{
    const QSize window = view.Window();
    const int ruler = LayoutViewport::kRuler;
    painter.fillRect(0, 0, ruler, ruler, kCorner);
    painter.fillRect(ruler, 0, window.width() - ruler, ruler, Qt::white);
    painter.fillRect(0, ruler, ruler, window.height() - ruler, Qt::white);
    // Each ruler is a strip of the whole canvas (margins included) seen through the
    // window: nothing of it beyond the canvas's ends.
    const commongui::RulerPaintInfo top = Ruler(view, 0);
    painter.save();
    painter.translate(ruler, 0);
    painter.setClipRect(QRect(0, 0, top.width, top.height) &
                        QRect(-view.HorizontalOffset(), 0, view.CanvasWidth(), top.height));
    top.Draw(painter, commongui::RulerPaintInfo::Variant::Module);
    painter.restore();
    const commongui::RulerPaintInfo left = Ruler(view, 1);
    painter.save();
    painter.translate(0, ruler);
    painter.setClipRect(QRect(0, 0, left.width, left.height) &
                        QRect(0, -view.VerticalOffset(), left.width, view.CanvasHeight()));
    left.Draw(painter, commongui::RulerPaintInfo::Variant::Module);
    painter.restore();
}

void LayoutPainter::PaintWindow(QPainter& painter, const LayoutViewport& view, std::optional<size_t> current) const
{
    PaintRulers(painter, view);
    const QRect visible = view.VisibleCanvas();
    painter.save();
    painter.setClipRect(QRect(QPoint(LayoutViewport::kRuler, LayoutViewport::kRuler), visible.size()));
    painter.translate(LayoutViewport::kRuler - view.HorizontalOffset(), LayoutViewport::kRuler - view.VerticalOffset());
    painter.fillRect(visible, kBackground);
    std::vector<QLine> segments;
    if (view.PitchX() > 0 && view.PitchY() > 0 && !m_data.cells.empty()) {
        // Only the columns and rows that meet the visible rectangle.
        auto first = [](int from, int pitch) { return std::max(0, (from - LayoutViewport::kMargin) / pitch - 1); };
        const int c0 = first(visible.left(), view.PitchX());
        const int c1 = std::min(view.Columns() - 1, (visible.right() - LayoutViewport::kMargin) / view.PitchX() + 1);
        const int r0 = first(visible.top(), view.PitchY());
        const int r1 = std::min(view.Rows() - 1, (visible.bottom() - LayoutViewport::kMargin) / view.PitchY() + 1);
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) {
                size_t at = size_t(c) * size_t(view.Rows()) + size_t(r);
                if (at >= m_data.cells.size() || m_data.cells[at].column != c || m_data.cells[at].row != r) {
                    // A file may list its cells in another order.
                    const auto found = std::find_if(m_data.cells.begin(), m_data.cells.end(),
                                                    [c, r](const LayoutCell& x) { return x.column == c && x.row == r; });
                    if (found == m_data.cells.end())
                        continue;
                    at = size_t(found - m_data.cells.begin());
                }
                DrawCell(painter, view, m_data.cells[at], current && *current == at);
                if (m_singleColour && m_data.cells[at].inWorkArea) {
                    const auto lines = DecompositionSegments(m_data, view, m_data.cells[at], *m_singleColour, m_choice);
                    segments.insert(segments.end(), lines.begin(), lines.end());
                }
            }
    }
    // Over the neighbouring cells, which were drawn after the cell a line starts in.
    painter.setPen(QPen(kDecompositionLine, 1.0));
    for (const QLine& line : segments)
        painter.drawLine(line);
    painter.restore();
}

void LayoutPainter::PaintCell(QPainter& painter, const LayoutViewport& view, size_t cell, bool current) const
{
    if (cell >= m_data.cells.size())
        return;
    const QRect visible = view.VisibleCanvas();
    painter.save();
    painter.setClipRect(QRect(QPoint(LayoutViewport::kRuler, LayoutViewport::kRuler), visible.size()));
    painter.translate(LayoutViewport::kRuler - view.HorizontalOffset(), LayoutViewport::kRuler - view.VerticalOffset());
    const LayoutCell& c = m_data.cells[cell];
    painter.fillRect(view.CellRect(c.column, c.row).adjusted(0, 0, 1, 1), kBackground);
    DrawCell(painter, view, c, current);
    painter.restore();
}

}  // namespace tesmara
