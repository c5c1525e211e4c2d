#pragma once
// The few drawing primitives the skin's images are made of: solid rectangles,
// linear gradients over a brush rectangle (repeated beyond it), and regions from
// rounded rectangles, ellipses and polygons. Rectangles of regions are given as
// left, top, right, bottom with right and bottom exclusive. No anti-aliasing: the
// images are pixel art.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <initializer_list>

namespace ostrelle::skin {

enum class Gradient { Horizontal = 0, Vertical = 1, ForwardDiagonal = 2, BackwardDiagonal = 3 };

struct Colours {
    QColor first;
    QColor second;
};

inline QColor Rgb(int r, int g, int b, int a = 255) { return QColor(r, g, b, a); }

// A painter on an image with the skin's settings (no anti-aliasing, source-over).
class SkinPainter : public QPainter {
public:
    explicit SkinPainter(QPaintDevice* device) : QPainter(device) { setRenderHint(QPainter::Antialiasing, false); }
};

QImage NewImage(int width, int height);

// Copies the source's pixels from `from` into the whole target (a band copy).
void CopyFrom(QImage& target, const QImage& source, QPoint from, QPoint to = QPoint(0, 0));

void FillSolid(QPainter& painter, const QRect& rect, const QColor& colour);
void FillRegion(QPainter& painter, const QRegion& region, const QColor& colour);
// Fills `region` (or a rectangle) with a gradient laid over `brush`.
void FillGradient(QPainter& painter, const QRegion& region, const QRect& brush, Colours colours,
                  Gradient mode = Gradient::Vertical);
inline void FillGradient(QPainter& painter, const QRect& rect, Colours colours, Gradient mode = Gradient::Vertical)
{
    FillGradient(painter, QRegion(rect), rect, colours, mode);
}
QBrush GradientBrush(const QRect& brush, Colours colours, Gradient mode = Gradient::Vertical);

QRegion RectRegion(int left, int top, int right, int bottom);
QRegion RoundRectRegion(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
QRegion EllipseRegion(int left, int top, int right, int bottom);
QRegion PolygonRegion(std::initializer_list<QPoint> points);

}  // namespace ostrelle::skin
