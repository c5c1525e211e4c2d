#pragma once
// A shape a step draws through: an axis-parallel ellipse, or polygons filled by the
// winding rule (rhombus, triangles, the clock hands' sectors). The step needs only
// each row's inside, which follows from the outline directly: a pixel is inside when
// its centre is. That matches the clip path of the same outline (Path()) except
// where the edge passes within a hair of a pixel centre (the rasterizer rounds its
// edges and flattens the ellipse's curves): there a run's end may lie one pixel
// further in or out.

#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>

#include <vector>

class EffectShape {
public:
    // The pixels [left, right) of one row.
    struct Run {
        int left, right;
    };

    static EffectShape Ellipse(const QRectF& box);
    // The rings filled together by the winding rule; rings of fewer than three points
    // add nothing.
    static EffectShape Polygons(std::vector<QPolygonF> rings);

    // The same outline as a path (for drawing through it).
    QPainterPath Path() const;
    // The inside of row y within [0, width), left to right, into `runs` (cleared first).
    void Row(int y, int width, std::vector<Run>& runs) const;
    // The rows [top, bottom) that can hold any inside (within [0, height)).
    void Rows(int height, int& top, int& bottom) const;

private:
    struct Crossing {
        double x;
        int winding;
    };
    // One edge of the rings that is not level, from a to b, made once per shape: a row
    // then only checks that its centre line lies in [low, high).
    struct Edge {
        double ax, ay, dx, dy;  // a, and b - a
        double low, high;
        int winding;            // 1 down, -1 up
    };

    bool m_ellipse = false;
    QRectF m_box;
    std::vector<QPolygonF> m_rings;
    std::vector<Edge> m_edges;
    mutable std::vector<Crossing> m_crossings;  // reused from row to row
};
