/*
 * Draws a large-screen model through QPainter, into the caller's painter or into a new image.
 * Model coordinates are multiplied by the zoom, then the scroll offset is taken off, in a
 * coordinate system that starts just inside the rulers. Paint works from back to front:
 * background, boxes, lines, selection and, after the painter state is restored, the rulers.
 * PaintDragged places a single box by the same arithmetic, so it lands where Paint would put it.
 */
#include "Vesperon/ui/CanvasPainter.h"

#include "common/gui/ColorRef.h"
#include "common/gui/RulerPaintInfo.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>


namespace vesperon {
namespace {

// Goes through fromRgba because the QColor constructor that takes a QRgb ignores the alpha byte.
QColor Argb(uint32_t argb) { return QColor::fromRgba(argb); }

QPoint ConnectorAt(const LargeScreenBoxItem& box, uint16_t connector, int zoom, const CanvasView& view)
{
    // Any connector number other than 1 means connector 2. With box.x 100, c.x 10, zoom 2 and
    // scrollX 50 the result is 200 + 20 - 50 = 170.
    const ConnectorPoint c = connector == 1 ? box.connector1 : box.connector2;
    return {box.x * zoom + c.x * zoom - view.scrollX, box.y * zoom + c.y * zoom - view.scrollY};
}

// The drawn path of a line: its two connectors with its inner points between them.
std::vector<QPoint> LinePath(const LargeScreenModel& model, const LargeScreenLine& line, const CanvasView& view)
{
    std::vector<QPoint> path;
    // A line that names a box beyond the list gives an empty path, which DrawPath then skips.
    if (line.fromBox >= model.boxItems.size() || line.toBox >= model.boxItems.size())
        return path;
    path.push_back(ConnectorAt(model.boxItems[line.fromBox], line.fromConnector, model.zoom, view));
    // The stored first and last points are left out, since both ends are worked out from the
    // connectors: of four points, 1 and 2 are used. These points are already in zoomed pixels, so
    // only the scroll comes off. Writing i + 1 < size keeps an empty list from wrapping below
    // zero.
    for (size_t i = 1; i + 1 < line.screenPoints.size(); ++i)
        path.emplace_back(line.screenPoints[i].x - view.scrollX, line.screenPoints[i].y - view.scrollY);
    path.push_back(ConnectorAt(model.boxItems[line.toBox], line.toConnector, model.zoom, view));
    return path;
}

void DrawPath(QPainter& painter, const std::vector<QPoint>& path, const QColor& colour)
{
    if (path.size() < 2)
        return;
    painter.setPen(QPen(colour, 2));
    painter.drawPolyline(path.data(), static_cast<int>(path.size()));
}

// A box as the canvas shows it, or `dragged`: a gold outline with the label in red on
// white, over the picture it is dragged across.
void DrawBox(QPainter& painter, const LargeScreenBoxItem& box, const QRect& r, int zoom, bool labels,
             bool dragged = false)
{
    if (dragged) {
        painter.setPen(QPen(Argb(0xFFFFD700), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    } else {
        // The body and its frame inside the box's rectangle.
        painter.fillRect(r, box.highlighted ? ColorRefToQColor(box.highlightColour) : QColor(0, 0, 0));
        // The pen is centred on the path it strokes, so the rectangle is pulled in by half the
        // frame. A frame of 4 on a box 100 wide starts at 2 and is 96 wide, and its stroke covers
        // exactly 0 to 100.
        const int frame = box.frameWidth;
        painter.setPen(QPen(ColorRefToQColor(box.frameColour), frame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(r.left() + frame / 2.0, r.top() + frame / 2.0, r.width() - frame, r.height() - frame));
    }
    if (labels) {
        const QString text = QString::fromStdWString(box.name) + QStringLiteral("[%1,%2]").arg(box.x).arg(box.y);
        // Measured with the font that is set for drawing below; a different one would make the
        // plate misfit the text. The plate is not limited to the box, so a long name runs past the
        // right edge of a small one.
        const QFontMetrics metrics(CanvasPainter::LabelFont());
        const QSize size(metrics.horizontalAdvance(text) + 10, metrics.height() + 1);
        QPainterPath region;
        region.addRoundedRect(QRectF(r.topLeft(), size), 2, 2);
        painter.fillPath(region, Argb(dragged ? 0xFFFFFFFF : 0xFFCCCCCC));
        painter.setFont(CanvasPainter::LabelFont());
        painter.setPen(Argb(dragged ? 0xFFFF0000 : 0xFF105133));
        painter.drawText(QRect(r.topLeft(), size), Qt::AlignLeft | Qt::AlignTop, text);
    }
    for (const uint16_t c : {uint16_t{1}, uint16_t{2}}) {
        const ConnectorPoint p = c == 1 ? box.connector1 : box.connector2;
        // The position scales with the zoom, but the arms of the cross stay 4 pixels long at any
        // zoom.
        const QPoint at(r.left() + p.x * zoom, r.top() + p.y * zoom);
        painter.setPen(QPen(c == 1 ? Argb(0xFFFF0000) : Argb(0xFF008000), 2));
        painter.drawLine(at.x() - 4, at.y(), at.x() + 4, at.y());
        painter.drawLine(at.x(), at.y() - 4, at.x(), at.y() + 4);
    }
    // The module outlines stay unfilled because both branches at the top leave the painter with no
    // brush.
    painter.setPen(QPen(Argb(0xFF808080), 1, Qt::DotLine));
    for (const ModuleRect& m : box.modules)
        painter.drawRect(QRect(r.left() + m.x * zoom, r.top() + m.y * zoom, m.width * zoom, m.height * zoom));
}

}  // namespace

QFont CanvasPainter::LabelFont()
{
    QFont font;
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

QFont CanvasPainter::RulerFont() { return commongui::RulerPaintInfo::LabelFont(commongui::RulerPaintInfo::Variant::Screen); }

void CanvasPainter::PaintDragged(QPainter& painter, const LargeScreenModel& model, const CanvasView& view)
{
    // The position counts only for a box selection; for a line it would index another list.
    if (view.selectionKind != CanvasView::Selected::Box || view.selected >= model.boxItems.size())
        return;
    const int zoom = model.zoom;
    // Takes 16 pixels off for the ruler and 16 more at the far edge: a window of 800 x 600 leaves
    // 768 x 568. Windows smaller than 32 are held at 0 instead of giving a negative size.
    const QSize area(std::max(view.client.width() - 2 * kRuler, 0), std::max(view.client.height() - 2 * kRuler, 0));
    const LargeScreenBoxItem& box = model.boxItems[view.selected];
    painter.save();
    // Moved before the clip is set, because the clip rectangle is read in the moved coordinates.
    painter.translate(kRuler, kRuler);
    painter.setClipRect(QRect(QPoint(0, 0), area));
    DrawBox(painter, box,
            QRect(box.x * zoom - view.scrollX, box.y * zoom - view.scrollY, box.width * zoom, box.height * zoom), zoom,
            view.labelsShown, true);
    painter.restore();
}

std::vector<size_t> CanvasPainter::Paint(QPainter& painter, const LargeScreenModel& model, const CanvasView& view)
{
    std::vector<size_t> visible;
    const int zoom = model.zoom;
    const QSize area(std::max(view.client.width() - 2 * kRuler, 0), std::max(view.client.height() - 2 * kRuler, 0));
    painter.save();
    painter.translate(kRuler, kRuler);
    painter.setClipRect(QRect(QPoint(0, 0), area));
    painter.fillRect(QRect(QPoint(0, 0), area), ColorRefToQColor(view.busy ? kBusyBackground : kBackground));
    const QRect visibleArea(QPoint(0, 0), area);
    for (size_t i = 0; i < model.boxItems.size(); ++i) {
        const LargeScreenBoxItem& box = model.boxItems[i];
        const QRect r(box.x * zoom - view.scrollX, box.y * zoom - view.scrollY, box.width * zoom, box.height * zoom);
        // Boxes wholly outside are neither drawn nor reported. In an area 768 wide, a box whose
        // left edge is at 768 is already out, as the last visible column is 767.
        if (!r.intersects(visibleArea))
            continue;
        visible.push_back(i);
        DrawBox(painter, box, r, zoom, view.labelsShown);
    }
    // Lines come after the whole box loop, so no box hides them. They are not tested for
    // visibility; the clip cuts them.
    for (const LargeScreenLine& line : model.connectionLines)
        DrawPath(painter, LinePath(model, line, view),
                 line.ownColour ? ColorRefToQColor(line.lineColour) : Argb(0xFFCCCCCC));
    // `selected` indexes the boxes or the lines, depending on the kind. Drawn last, the mark
    // covers what it marks: a selected line is traced again along the same path at the same width.
    if (view.selectionKind == CanvasView::Selected::Box && view.selected < model.boxItems.size()) {
        const LargeScreenBoxItem& box = model.boxItems[view.selected];
        painter.setPen(QPen(Argb(0xFFFF0000), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.x * zoom - view.scrollX, box.y * zoom - view.scrollY, box.width * zoom, box.height * zoom);
    } else if (view.selectionKind == CanvasView::Selected::Line && view.selected < model.connectionLines.size()) {
        DrawPath(painter, LinePath(model, model.connectionLines[view.selected], view), Argb(0xFFFFD700));
    }
    // Must precede the rulers: they lie outside the clip and are drawn in window coordinates.
    painter.restore();

    // The corner and the rulers, each scrolled with the canvas.
    commongui::RulerPaintInfo::DrawScreenCanvasRulers(painter, view.client.width(), view.client.height(),
                                                      static_cast<float>(zoom), view.scrollX, view.scrollY);
    return visible;
}

QImage CanvasPainter::Render(const LargeScreenModel& model, const CanvasView& view)
{
    QImage image(view.client, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter, model, view);
    // Painting is ended before the image is returned, so no painter is still active on it.
    painter.end();
    return image;
}

}  // namespace vesperon
