#pragma once
// Draws the large-screen canvas: the dark background (light grey while the
// connection check runs), every box that meets the visible area with its frame, its
// label, its connector crosses (connector 1 red, 2 green) and its dotted module
// rectangles, the connection lines (light grey, or their own colour), the selection
// (a red frame round the box, the line again in gold), and the two rulers that count
// screen pixels. The canvas area starts at (16, 16) of the window, right of the
// vertical ruler and below the horizontal one.

#include "Vesperon/model/LargeScreenModel.h"

#include <QFont>
#include <QImage>
#include <QSize>

#include <vector>

class QPainter;

namespace vesperon {

struct CanvasView {
    QSize client;  // the window, rulers and scroll bars included
    int scrollX = 0;
    int scrollY = 0;
    bool busy = false;
    bool labelsShown = true;
    enum class Selected { None, Box, Line } selectionKind = Selected::None;
    size_t selected = kNoPosition;
};

class CanvasPainter {
public:
    static constexpr int kRuler = 16;
    static constexpr uint32_t kBackground = 0x333333;
    static constexpr uint32_t kBusyBackground = 0x999999;

    // The whole window. Returns the boxes drawn (positions in the model).
    static std::vector<size_t> Paint(QPainter& painter, const LargeScreenModel& model, const CanvasView& view);
    static QImage Render(const LargeScreenModel& model, const CanvasView& view);
    // The selected box while it is dragged, to be drawn over the picture as it was
    // when the drag began: its outline in gold, its label (red on white), its
    // connector crosses and its module rectangles at its current place.
    static void PaintDragged(QPainter& painter, const LargeScreenModel& model, const CanvasView& view);
    // The font of the labels and of the ruler numbers.
    static QFont LabelFont();
    static QFont RulerFont();
};

}  // namespace vesperon
