/*
 * Makes the images, brushes and regions that the skin is drawn from. Shapes become pixel regions
 * first and are then filled rectangle by rectangle, which keeps their edges hard. Empty or
 * inverted sizes give null images or empty regions, which the copy and fill functions here pass
 * over.
 */
#include "Ostrelle/skin/SkinDraw.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygon>

namespace ostrelle::skin {

QImage NewImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return {};
    // The format has no alpha channel, and a new QImage holds undefined pixels until it is filled.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

void CopyFrom(QImage& target, const QImage& source, QPoint from, QPoint to)
{
    if (target.isNull() || source.isNull())
        return;
    QPainter painter(&target);
    // Replaces the target's pixels instead of blending over them. Where the source ends early, the
    // target keeps what it had.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(to, source, QRect(from, target.size()));
}

void FillSolid(QPainter& painter, const QRect& rect, const QColor& colour) { painter.fillRect(rect, colour); }

void FillRegion(QPainter& painter, const QRegion& region, const QColor& colour)
{
    // The rectangles of a region do not overlap, so a translucent colour is laid on each pixel
    // once.
    for (const QRect& rect : region)
        painter.fillRect(rect, colour);
}

QBrush GradientBrush(const QRect& brush, Colours colours, Gradient mode)
{
    QPointF start(brush.left(), brush.top());
    // The end is the exclusive edge, top + height, so the repeat has the brush's exact size: with
    // top 0 and height 26, row 26 looks like row 0 again.
    QPointF stop(brush.left(), brush.top() + brush.height());
    switch (mode) {
    case Gradient::Horizontal:
        stop = QPointF(brush.left() + brush.width(), brush.top());
        break;
    case Gradient::Vertical:
        break;
    case Gradient::ForwardDiagonal:
        stop = QPointF(brush.left() + brush.width(), brush.top() + brush.height());
        break;
    case Gradient::BackwardDiagonal:
        // Runs from the top right corner to the bottom left one.
        start = QPointF(brush.left() + brush.width(), brush.top());
        stop = QPointF(brush.left(), brush.top() + brush.height());
        break;
    }
    QLinearGradient gradient(start, stop);
    gradient.setColorAt(0, colours.first);
    gradient.setColorAt(1, colours.second);
    // The gradient starts again beyond its rectangle, as a tiled gradient brush does.
    gradient.setSpread(QGradient::RepeatSpread);
    return QBrush(gradient);
}

void FillGradient(QPainter& painter, const QRegion& region, const QRect& brush, Colours colours, Gradient mode)
{
    if (region.isEmpty())
        return;
    // One brush serves the whole region, so the gradient runs on across its rectangles and does
    // not start again in each.
    const QBrush fill = GradientBrush(brush, colours, mode);
    for (const QRect& rect : region)
        painter.fillRect(rect, fill);
}

QRegion RectRegion(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return {};
    return QRegion(left, top, right - left, bottom - top);
}

// Corner ellipses under 2 pixels leave a plain rectangle.
QRegion RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    QRegion region = RectRegion(left, top, right, bottom);
    if (region.isEmpty() || ellipseWidth < 2 || ellipseHeight < 2)
        return region;
    if (ellipseWidth <= 3 && ellipseHeight <= 3) {
        // A corner ellipse this small takes away the corner pixel only.
        for (const QPoint corner : {QPoint(left, top), QPoint(right - 1, top), QPoint(left, bottom - 1),
                                    QPoint(right - 1, bottom - 1)})
            region -= QRegion(corner.x(), corner.y(), 1, 1);
        return region;
    }
    QPainterPath path;
    path.addRoundedRect(QRectF(left, top, right - left, bottom - top), ellipseWidth / 2.0, ellipseHeight / 2.0);
    // The path takes radii, half of the ellipse's size. Its points are rounded to whole pixels,
    // and the intersection keeps the result inside the rectangle.
    return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill) & region;
}

QRegion EllipseRegion(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return {};
    return QRegion(left, top, right - left, bottom - top, QRegion::Ellipse);
}

// By the odd-even rule, parts that the outline encloses twice stay out of the region.
QRegion PolygonRegion(std::initializer_list<QPoint> points)
{
    return QRegion(QPolygon(QList<QPoint>(points.begin(), points.end())), Qt::OddEvenFill);
}

}  // namespace ostrelle::skin
