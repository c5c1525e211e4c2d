#pragma once
// The two scroll bars of a design canvas framed by rulers: 16 pixels wide, the
// vertical one along the right edge below the top ruler, the horizontal one along
// the bottom edge right of the left ruler. They range over the part of the canvas
// that the visible area (the window less 16 pixels on every side) does not show; a
// bar whose direction fits is hidden and its offset is 0.
//
//   +--+------------------------+--+
//   |  | horizontal ruler       |  |
//   +--+------------------------+--+
//   |v |                        |s |
//   |r |   visible canvas       |b |
//   +--+------------------------+--+
//   |  | scroll bar             |  |
//   +--+------------------------+--+

#include <functional>

class QScrollBar;
class QWidget;

class CanvasScrollBars {
public:
    static constexpr int kEdge = 16;
    // A click on a bar's arrow moves the view this many canvas pixels.
    static constexpr int kLineStep = 10;

    // `scrolled` is called with the new offsets when the user moves a bar.
    CanvasScrollBars(QWidget* canvas, std::function<void(int scrollX, int scrollY)> scrolled);

    // Places the bars for the canvas window's size and ranges them for a canvas of
    // `extentX` x `extentY` pixels; the offsets are kept inside the ranges.
    void Update(int extentX, int extentY, int& scrollX, int& scrollY);
    // The largest vertical offset of the last update.
    int MaxY() const;
    QScrollBar* Horizontal() const { return m_horizontal; }
    QScrollBar* Vertical() const { return m_vertical; }

private:
    QWidget* m_canvas;
    QScrollBar* m_horizontal;
    QScrollBar* m_vertical;
};
