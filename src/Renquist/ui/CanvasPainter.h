#pragma once
// Draws a physical-screen design: every large screen with its boxes, inner lines
// (grey), connection points (red cross at point 1, green at point 2), name and
// socket labels ("P%d Mas" / "P%d Ass"), its frame, then the connection lines
// between screens (gold) and the selection: a red frame round a screen, a line drawn
// again in white. A line the connection check has marked is drawn in its own mark
// colour (red unless set) instead, selected or not.

#include "Renquist/model/PhysicsScreenDocument.h"

#include <QColor>
#include <QPainter>

namespace renquist {

struct CanvasView {
    int zoom = 1;
    int scrollX = 0;
    int scrollY = 0;
    bool showNames = true;
    bool checkRunning = false;
    int32_t selectedScreen = 0;  // id; 0 none
    int32_t selectedLine = 0;    // id of a connection line; 0 none
    int width = 0;   // the visible area; boxes outside it are not drawn
    int height = 0;
};

class CanvasPainter {
public:
    static constexpr QRgb kBackground = 0xFF333333;
    static constexpr QRgb kCheckBackground = 0xFF999999;

    static void Paint(QPainter& painter, const PhysicsScreenDocument& doc, const CanvasView& view);
    // The selected screen while it is dragged, to be drawn over the picture as it was
    // when the drag began: its boxes (filled only where marked or coloured), gold
    // crosses at their connectors, its inner lines, name and socket labels, and a
    // gold frame.
    static void PaintDragged(QPainter& painter, const PhysicsScreenDocument& doc, const CanvasView& view);
    // Where a screen's origin lies on the canvas.
    static QPoint Origin(const design::LogicScreenRecord& s, const CanvasView& view);
    // A connection line on the canvas: from its start screen's point through its
    // corners to its end screen's point; empty when a screen at an end is gone.
    static QPolygon LinePath(const PhysicsScreenDocument& doc, const design::LogicScreenLineRecord& line,
                             const CanvasView& view);
};

}  // namespace renquist
