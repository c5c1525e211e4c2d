#pragma once
// Draws the cells of a grid model with a QPainter: the one drawing used by the grid's
// view on screen and by a picture of the whole grid (every cell, not only what a view
// shows). Each cell is filled with its background, framed on its right and bottom edge
// by a grid line and carries its text in its text colour, placed by its text format
// within a margin of 2 pixels, in a smaller font when its lines would not fit. Selected normal cells are drawn in the highlight colour
// with white text and the focus cell gets a dark frame, unless the options say not to.

#include "common/widgets/GridModel.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

class QPainter;

namespace gridkit {

struct PaintOptions {
    bool showSelection = true;
    QColor highlight = QColor(0, 120, 215);
    QColor highlightText = Qt::white;
};

class GridPainter {
public:
    static constexpr int kTextMargin = 2;

    // Draws the cells that meet `area` (grid pixels) with the painter's origin at the
    // grid's (0, 0); the rest of `area` gets the grid's background.
    static void Paint(QPainter& painter, const GridModel& model, const QRect& area, const QFont& font,
                      const PaintOptions& options = {});
    // A picture of the whole grid, TotalWidth x TotalHeight pixels; a null image when
    // the grid has no pixels.
    static QImage RenderImage(const GridModel& model, const QFont& font, const PaintOptions& options = {});
    // The pixels a cell's text takes with the margins, for GridModel::AutoSize.
    static std::pair<int, int> Measure(const Cell& cell, const QFont& font);
    // The Qt alignment and text flags of a text format.
    static int QtFlags(uint32_t textFormat);
    // The font a cell's text is drawn in within `area` (its rectangle inside the
    // margins): `font`, or, for a text of several lines that `font` lays out taller than
    // the area, the largest smaller pixel size whose lines fit (down to kSmallestPixels),
    // so that no line is cut at the cell's edge.
    static QFont TextFont(const Cell& cell, QSize area, const QFont& font);
    static constexpr int kSmallestPixels = 6;
};

}  // namespace gridkit
