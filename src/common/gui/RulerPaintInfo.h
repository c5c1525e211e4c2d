#pragma once
// One ruler of a design canvas, painted from a small record: grey background,
// ticks one step apart from tick 0 at `origin` both ways, a long tick with its
// number every M ticks. The box canvas's variant draws a border on the inner edge
// and thins out its ticks when the numbers grow wider than a step; the module
// canvas's variant labels the short ticks too while the numbers fit in a step, and
// draws only every second tick with a number every 20 when they are wider than four
// steps. The screen canvases' variant (large and physical screens) draws a tick
// every n steps, n being the width of one wide digit in steps rounded up, and a
// long tick with its number every 5 n.
//
//   horizontal:  |    |    |    |    |    ||   (ticks at the bottom edge)
//               0                   5

#include <vector>

class QFont;
class QPainter;

namespace commongui {

struct RulerTick {
    int value = 0;
    int position = 0;  // pixels along the ruler
    bool major = false;     // the long tick, with its number
    bool labelled = false;  // a number is drawn at the tick
    bool operator==(const RulerTick&) const = default;
};

struct RulerPaintInfo {
    enum class Variant { Module, Box, Screen };
    static constexpr int kLongTick = 16;
    static constexpr int kShortTick = 4;
    static constexpr int kMeasureFontPixels = 8;

    float step = 1.0f;  // pixels between two ticks, > 0
    int largest = 0;    // the largest number shown (module variant: sizes the labels)
    int orientation = 0;  // 0 horizontal, 1 vertical; anything else: background only
    int width = 0, height = 0;
    int origin = 0;  // position of tick 0 in pixels

    // The ticks that lie on the ruler (0 to its length; tick 0 always), in the order
    // they are painted: forward from tick 0, then backward from tick -1. `labelWidth`
    // is the width of the measured text in the 8-pixel font.
    std::vector<RulerTick> Ticks(Variant variant, int labelWidth) const;
    // The measured text's width: the largest number (module), "d" (box) or the
    // wide digit U+03E8 in the numbers' font (screen).
    int LabelWidth(Variant variant) const;
    // The font of the numbers.
    static QFont LabelFont(Variant variant);
    void Draw(QPainter& painter, Variant variant) const;

    // The frame of a screen canvas of `width` x `height` window pixels: the 16 x 16
    // corner and the two 16-pixel rulers along the top and the left, counting design
    // pixels of `step` canvas pixels from the canvas origin, scrolled by the offsets.
    static void DrawScreenCanvasRulers(QPainter& painter, int width, int height, float step, int scrollX,
                                       int scrollY);
};

}  // namespace commongui
