#pragma once
// Zoom and scroll state of the LED layout canvas. The canvas is a picture of the
// module's cells with a margin of 1000 pixels on every side; a cell is 64 / zoom
// divisor pixels square (the divisor 1.0 to 9.0 in steps of 0.5). The window shows
// the part of it that starts at the two scroll offsets, right of and below 16-pixel
// rulers. Only that part is ever drawn (see LayoutPainter), so no surface of the
// whole canvas exists.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tesmara {

class LayoutViewport {
public:
    static constexpr int kMargin = 1000;
    static constexpr int kRuler = 16;
    static constexpr int kTile = 64;

    LayoutViewport(int columns = 0, int rows = 0) : m_columns(columns), m_rows(rows) {}

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    double ZoomDivisor() const { return m_divisor; }
    int PitchX() const { return m_pitchX; }
    int PitchY() const { return m_pitchY; }
    int HorizontalOffset() const { return m_h; }
    int VerticalOffset() const { return m_v; }
    QSize Window() const { return m_window; }

    // The canvas picture's size and what the scroll bars span (with the ruler).
    int CanvasWidth() const { return m_columns * m_pitchX + 2 * kMargin; }
    int CanvasHeight() const { return m_rows * m_pitchY + 2 * kMargin; }
    int ContentWidth() const { return CanvasWidth() + kRuler; }
    int ContentHeight() const { return CanvasHeight() + kRuler; }

    // A new window size: both offsets centre the module, or, along a side where the
    // module is larger than the view, show its first column or row.
    void Resize(QSize window);
    // Larger cells (false at divisor 1.0) and smaller ones (false at 9.0); the
    // visible part of the module stays centred.
    bool ZoomIn();
    bool ZoomOut();
    // The offsets a user scrolls to, kept where the window shows some of the canvas:
    // 0 to the canvas size less the view; a canvas smaller than the view stays centred.
    void SetHorizontalOffset(int offset);
    void SetVerticalOffset(int offset);
    int MaxHorizontalOffset() const;
    int MaxVerticalOffset() const;

    // The canvas rectangle of a cell, and the window point of a canvas point.
    QRect CellRect(int column, int row) const;
    QPoint ToWindow(QPoint canvas) const { return canvas - QPoint(m_h, m_v) + QPoint(kRuler, kRuler); }
    // The cell a window point hits, or (-1, -1) (the rulers and the margin hit none).
    QPoint CellAtWindow(QPoint window) const;
    // The canvas rectangle the window shows right of and below the rulers.
    QRect VisibleCanvas() const;

private:
    bool Zoom(double step);
    static int Clamp(int offset, int canvas, int view);

    int m_columns;
    int m_rows;
    double m_divisor = 1.0;
    int m_pitchX = kTile;
    int m_pitchY = kTile;
    int m_h = 0;
    int m_v = 0;
    QSize m_window{0, 0};
};

}  // namespace tesmara
