#pragma once
// Draws a physical-screen design: every large screen with its boxes, inner lines,
// connection points (red cross at point 1, green at point 2), name and socket
// labels ("P%d Mas" / "P%d Ass"), its frame, then the connection lines between
// screens (gold) and the selection (red frame).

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
    int width = 0;   // the visible area; boxes outside it are not drawn
    int height = 0;
};

class CanvasPainter {
public:
    static constexpr QRgb kBackground = 0xFF333333;
    static constexpr QRgb kCheckBackground = 0xFF999999;

    static void Paint(QPainter& painter, const PhysicsScreenDocument& doc, const CanvasView& view);
    // Where a screen's origin lies on the canvas.
    static QPoint Origin(const design::LogicScreenRecord& s, const CanvasView& view);
};

}  // namespace renquist
