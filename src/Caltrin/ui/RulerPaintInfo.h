#pragma once
// One ruler of a design canvas, painted from a small record: grey background,
// ticks one step apart from tick 0 at `origin` both ways, a long tick with its
// number every M ticks. The box canvas's variant draws a border on the inner edge
// and thins out its ticks when the numbers grow wider than a step; the module
// canvas's variant labels minor ticks while they fit.
//
//   horizontal:  |    |    |    |    |    ||   (ticks at the bottom edge)
//               0                   5

class QPainter;

namespace caltrin {

struct RulerPaintInfo {
    enum class Variant { Module, Box };

    float step = 1.0f;  // pixels between two ticks, > 0
    int largest = 0;    // the largest number shown (module variant: sizes the labels)
    int orientation = 0;  // 0 horizontal, 1 vertical; anything else: background only
    int width = 0, height = 0;
    int origin = 0;  // position of tick 0 in pixels

    void Draw(QPainter& painter, Variant variant) const;
};

}  // namespace caltrin
