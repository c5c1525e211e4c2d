/*
 * Picks the corner between an axis-parallel and a diagonal segment by comparing the two distances;
 * points already in line with an axis need no corner and get P itself.
 */
#include "Vesperon/model/LineElbow.h"

#include <cmath>
#include <cstdlib>

namespace vesperon {

CanvasPoint LineElbow(CanvasPoint s, CanvasPoint p, bool straightFirst)
{
    const int dx = p.x - s.x;
    const int dy = p.y - s.y;
    if (dx == 0 || dy == 0)
        return p;
    constexpr double kAngle = 0.78539815;
    constexpr double kTan = 0.99999997;
    const double dist = std::sqrt(double(dx) * dx + double(dy) * dy);
    // The factor just below 1 truncates whole numbers one lower: S (0,0) and P (10,4) give 3, so
    // the bend is (7,0) straight first, otherwise (3,4).
    const int oy = static_cast<int>(std::abs(dy) * kTan);
    const int ox = static_cast<int>(std::abs(dx) * kTan);
    const int sx = dx > 0 ? 1 : -1;
    const int sy = dy > 0 ? 1 : -1;
    if (straightFirst) {
        if (std::abs(dy) < static_cast<int>(dist * std::sin(kAngle)))
            return {p.x - oy * sx, s.y};
        return {s.x, p.y - ox * sy};
    }
    if (std::abs(dx) > static_cast<int>(dist * std::cos(kAngle)))
        return {s.x + oy * sx, p.y};
    return {p.x, s.y + ox * sy};
}

}  // namespace vesperon
