/*
 * Holds the arithmetic of a frame drag as two functions without state: one names the zone under a
 * client point, the other gives the window rectangle for a zone and a pointer position. A resize
 * moves only the dragged sides; the opposite sides stay where they are, even when the minimum size
 * takes over.
 */
#include "Ostrelle/input/FrameDragGeometry.h"

#include "Ostrelle/skin/SkinModel.h"

#include <algorithm>

namespace ostrelle {

// In a window of 490 by 95 the point (1, 50) is in the left zone, (1, 1) in the top left corner
// and (489, 94) in the bottom right one.
int EdgeZone(QPoint point, int width, int height)
{
    const int W = width, H = height, e = kEdgeThickness;
    // (left, top, right, bottom), right and bottom exclusive, in the order tested.
    const struct {
        int zone, left, top, right, bottom;
    } edges[] = {
        {ZONE_LEFT, 0, e, e, H - e},          {ZONE_TOP, e, 0, W - e, e},
        {ZONE_RIGHT, W - e, e, W, H - e},     {ZONE_BOTTOM, e, H - e, W - e, H},
        {ZONE_TOP_LEFT, 0, 0, e, e},          {ZONE_TOP_RIGHT, W - e, 0, W, e},
        {ZONE_BOTTOM_LEFT, 0, H - e, e, H},   {ZONE_BOTTOM_RIGHT, W - e, H - e, W, H},
    };
    for (const auto& edge : edges) {
        if (point.x() >= edge.left && point.x() < edge.right && point.y() >= edge.top && point.y() < edge.bottom)
            return edge.zone;
    }
    return ZONE_INSIDE;
}

std::optional<QRect> FrameDragRect(int zone, const QRect& window, QPoint pointer, QPoint offset)
{
    const int l = window.left(), t = window.top();
    // Not QRect::right() and bottom(), which are one less than left + width and top + height; each
    // drag step would then lose a pixel.
    const int r = l + window.width(), b = t + window.height();
    if (zone == ZONE_INSIDE)
        return QRect(QPoint(l + offset.x(), t + offset.y()), window.size());

    int left = l, top = t, w = window.width(), h = window.height();
    // With the window from 100 to 700 and the pointer at 300 the width would be 400; it becomes
    // 490 and the left side 210, so the right side stays at 700.
    const auto fromLeft = [&] {
        left = pointer.x();
        w = r - pointer.x();
        if (w < kCompactWidth) {
            w = kCompactWidth;
            left = r - kCompactWidth;
        }
    };
    const auto fromTop = [&] {
        top = pointer.y();
        h = b - pointer.y();
        if (h < kCompactHeight) {
            h = kCompactHeight;
            top = b - kCompactHeight;
        }
    };
    const auto toRight = [&] { w = std::max(pointer.x() - l, kCompactWidth); };
    const auto toBottom = [&] { h = std::max(pointer.y() - t, kCompactHeight); };
    switch (zone) {
    case ZONE_LEFT: fromLeft(); break;
    case ZONE_TOP: fromTop(); break;
    case ZONE_RIGHT: toRight(); break;
    case ZONE_BOTTOM: toBottom(); break;
    case ZONE_TOP_LEFT: fromLeft(); fromTop(); break;
    case ZONE_TOP_RIGHT: toRight(); fromTop(); break;
    case ZONE_BOTTOM_LEFT: fromLeft(); toBottom(); break;
    case ZONE_BOTTOM_RIGHT: toRight(); toBottom(); break;
    default: return std::nullopt;
    }
    // The side zones keep the present height, so the refused range does not concern them. In a
    // corner zone a refused height drops the whole step, its change of width included.
    const bool changesHeight = zone != ZONE_LEFT && zone != ZONE_RIGHT;
    if (changesHeight && h > kCompactHeight && h < kExpandedMinHeight)
        return std::nullopt;
    return QRect(left, top, w, h);
}

}  // namespace ostrelle
