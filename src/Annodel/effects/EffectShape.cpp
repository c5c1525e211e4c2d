/*
 * Builds an outline once and then answers, row by row, which pixels lie inside it. Polygons turns
 * its rings into a list of edges that Row intersects with the line through the row's pixel
 * centres, while an ellipse is solved by its equation. Row is const but reuses m_crossings as
 * scratch space, so two threads must not call it on one shape at once.
 */
#include "Annodel/effects/EffectShape.h"

#include <algorithm>
#include <cmath>

namespace {

// The first pixel whose centre lies at or right of x.
int FirstCentreFrom(double x, int width)
{
    // Pixel i has its centre at i + 0.5, so x = 2.5 gives 2 and x = 2.6 gives 3. Used for both
    // ends of a run, this makes runs that share an edge meet without overlapping.
    return int(std::clamp(std::ceil(x - 0.5), 0.0, double(width)));
}

}  // namespace

EffectShape EffectShape::Ellipse(const QRectF& box)
{
    EffectShape shape;
    shape.m_ellipse = true;
    shape.m_box = box.normalized();  // a box of negative size outlines the same ellipse
    return shape;
}

EffectShape EffectShape::Polygons(std::vector<QPolygonF> rings)
{
    EffectShape shape;
    shape.m_rings = std::move(rings);
    shape.m_rings.erase(std::remove_if(shape.m_rings.begin(), shape.m_rings.end(),
                                       [](const QPolygonF& ring) { return ring.size() < 3; }),
                        shape.m_rings.end());
    QRectF box;
    for (const QPolygonF& ring : shape.m_rings) {
        box = box.united(ring.boundingRect());
        const qsizetype n = ring.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF a = ring[i], b = ring[i + 1 < n ? i + 1 : 0];
            // A level edge has no single crossing with a centre line, and its zero dy would be a
            // divisor in Row.
            if (a.y() == b.y())
                continue;
            const bool down = b.y() > a.y();
            shape.m_edges.push_back({a.x(), a.y(), b.x() - a.x(), b.y() - a.y(), down ? a.y() : b.y(),
                                     down ? b.y() : a.y(), down ? 1 : -1});
        }
    }
    shape.m_box = box;
    return shape;
}

QPainterPath EffectShape::Path() const
{
    QPainterPath path;
    if (m_ellipse) {
        path.addEllipse(m_box);
        return path;
    }
    path.setFillRule(Qt::WindingFill);
    for (const QPolygonF& ring : m_rings) {
        path.addPolygon(ring);
        path.closeSubpath();
    }
    return path;
}

void EffectShape::Rows(int height, int& top, int& bottom) const
{
    if (m_box.isEmpty() && !m_ellipse && m_rings.empty()) {
        top = bottom = 0;
        return;
    }
    top = FirstCentreFrom(m_box.top(), height);
    // The extra row is slack: a box from 10 to 20 gives rows 10 to 20, and row 20, centred at
    // 20.5, yields no run.
    bottom = std::max(top, FirstCentreFrom(m_box.bottom(), height) + 1);
    bottom = std::min(bottom, height);
}

void EffectShape::Row(int y, int width, std::vector<Run>& runs) const
{
    runs.clear();
    const double centre = y + 0.5;
    if (m_ellipse) {
        const double rx = m_box.width() / 2, ry = m_box.height() / 2;
        if (rx <= 0 || ry <= 0)
            return;
        const double t = (centre - m_box.center().y()) / ry;
        if (t <= -1 || t >= 1)
            return;
        // With rx 10 and t 0.6 the half width is 8.
        const double half = rx * std::sqrt(1 - t * t);
        const int left = FirstCentreFrom(m_box.center().x() - half, width);
        const int right = FirstCentreFrom(m_box.center().x() + half, width);
        if (left < right)
            runs.push_back({left, right});
        return;
    }
    // Where the row's centre line crosses the edges, each with its direction.
    m_crossings.clear();
    for (const Edge& edge : m_edges) {
        // The range is half-open, so a corner where two edges continue in the same direction
        // counts once.
        if (centre < edge.low || centre >= edge.high)
            continue;
        m_crossings.push_back({edge.ax + (centre - edge.ay) * edge.dx / edge.dy, edge.winding});
    }
    std::sort(m_crossings.begin(), m_crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    int winding = 0;
    double start = 0;
    for (const Crossing& crossing : m_crossings) {
        const bool inside = winding != 0;
        winding += crossing.winding;
        if (!inside && winding != 0) {
            start = crossing.x;
        } else if (inside && winding == 0) {
            const int left = FirstCentreFrom(start, width), right = FirstCentreFrom(crossing.x, width);
            if (left >= right)
                continue;
            // Runs that meet after rounding are joined, so a gap separates any two entries.
            if (!runs.empty() && runs.back().right >= left)
                runs.back().right = std::max(runs.back().right, right);
            else
                runs.push_back({left, right});
        }
    }
}
