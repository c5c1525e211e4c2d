#pragma once
// Draws the frames of the full-screen patterns and of the preview windows into an
// image that the window keeps and reuses: each pattern is written straight into the
// image's lines (opaque, one pixel wide lines, no smoothing), and only the
// information texts go through a painter.

#include "tools/Tolvik/PatternMaths.h"

#include <QImage>
#include <QPoint>
#include <QSize>

namespace tolvik {

// What a frame of the full-screen window shows.
struct PatternScene {
    int pattern = kGreyField;
    uint32_t colour = 0;   // the shown colour (grey patterns) or the line and cross colour
    int spacing = 5;
    bool option = false;   // second diagonal direction (64), horizontal ramp (128)
    int lineOffset = 0;
    QPoint cross;          // the position cross's point
    bool infoHidden = false;
    int fontSize = 10;     // pixel height of the information texts
};

// Makes `frame` an opaque image of `size` (reallocated only when the size changes)
// and draws the scene into it.
void DrawPatternFrame(QImage& frame, QSize size, const PatternScene& scene);

// The preview windows: bars (kind 1) or gradient bands (kind 2).
struct PreviewScene {
    int kind = 0;
    int width = 1;
    bool horizontal = false;
    uint32_t colour = 0xffffff;
};
void DrawPreviewFrame(QImage& frame, QSize size, const PreviewScene& scene);

// The texts as the window shows them.
QString SolidFieldText(uint32_t colour);
QString CrossText(QPoint cross);

}  // namespace tolvik
