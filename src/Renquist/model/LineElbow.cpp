/*
 * Finds the single corner that joins two canvas points by one straight and one 45-degree leg. The
 * distance between the points, scaled by the sine or cosine of 45 degrees, decides which axis
 * dominates, and the shorter axis sets the diagonal's length.
 */
#include "Renquist/model/LineElbow.h"

#include <cmath>

namespace renquist {

CanvasPoint LineElbow::Elbow(CanvasPoint a, CanvasPoint m, bool straightFirst)
{
    const int dx = m.x - a.x;
    const int dy = m.y - a.y;
    // Already a straight line: the corner falls on the mouse and the second leg has no length.
    if (dx == 0 || dy == 0)
        return m;
    const double theta = 0.78539815;
    const double s = std::sin(theta), c = std::cos(theta), k = std::tan(theta);
    const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    const auto t = [](double v) { return static_cast<int>(std::trunc(v)); };
    const int kdx = t(std::abs(k * dx));
    const int kdy = t(std::abs(k * dy));
    const bool right = dx > 0;
    const bool up = dy < 0;
    if (straightFirst) {
        // True when the vertical distance is the smaller. From (0,0) to (100,30), d is 104.4 and
        // t(s * d) is 73; 30 < 73, so the corner is (100 - 29, 0) = (71,0).
        const bool flat = up ? a.y - t(s * d) < m.y : m.y < a.y + t(s * d);
        if (flat)
            return {right ? m.x - kdy : m.x + kdy, a.y};
        return {a.x, up ? m.y + kdx : m.y - kdx};
    }
    // The meaning flips with the side: to the right it is true for a mostly horizontal line, to
    // the left for a mostly vertical one. That is why the two returns below are mirrored. From
    // (0,0) to (100,30), 73 < 100 gives the corner (29,30).
    const bool steep = right ? t(a.x + c * d) < m.x : t(a.x - c * d) < m.x;
    const int diagX = right ? t(a.x + std::abs(k * dy)) : t(a.x - std::abs(k * dy));
    const int diagY = up ? t(a.y - std::abs(k * dx)) : t(a.y + std::abs(k * dx));
    if (right)
        return steep ? CanvasPoint{diagX, m.y} : CanvasPoint{m.x, diagY};
    return steep ? CanvasPoint{m.x, diagY} : CanvasPoint{diagX, m.y};
}

}  // namespace renquist
