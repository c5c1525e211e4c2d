#pragma once
// A see-through window's frame over its background colour in one pass: where the
// frame is opaque its pixels are copied, where it is clear the background is put,
// elsewhere the frame is blended over the background exactly as a fill of the
// background and a painter's source-over drawing of the frame would leave them, but
// without writing the background first under every pixel the frame covers.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>

namespace content {

// Paints `frame` (Format_ARGB32_Premultiplied, its top left at the painter's origin)
// over the opaque `background` where `area` (in the painter's coordinates) meets the
// frame, straight into the image the painter draws on. False, with nothing painted,
// when that cannot be done in place: the painter draws into something other than an
// image of 32-bit pixels at its own scale, moves by more than whole pixels, or the
// background or the frame is of another kind; the caller then fills and blends
// through the painter.
bool PaintFrameOverBackground(QPainter& painter, const QImage& frame, QColor background, const QRegion& area);

}  // namespace content
