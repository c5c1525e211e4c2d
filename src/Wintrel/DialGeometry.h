#pragma once
// The geometry of the analog dials: where the 60 marks, the hour numbers and the
// three hands go, for the circle, ellipse, square and rectangle dials. Pure
// integer and floating-point arithmetic; the painter only draws what it gets here.
//
// Angles are those of the faces: a full turn is 6.28, half 3.14, a quarter 1.57;
// position i of 60 sits at i x 6.28 / 60 clockwise from twelve o'clock, so i = 60
// is twelve o'clock.

#include "Wintrel/ClockSettings.h"

#include <array>
#include <vector>

namespace wintrel {

// A box as the faces' regions take it: right and bottom are outside.
struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

enum class MarkShape { Ellipse, RoundRect, Rect };

struct Mark {
    bool hour = false;  // an hour mark (else a minute mark)
    int position = 0;   // 1 to 60
    MarkShape shape = MarkShape::Rect;
    Box box;
    int cornerWidth = 0, cornerHeight = 0;  // corner ellipse of a round rectangle
};

// An hour number: the text's measured box is centred on this point.
struct HourNumber {
    int hour = 0;
    double centreX = 0, centreY = 0;
};

struct IntPoint {
    int x = 0, y = 0;
    friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

struct Hands {
    std::array<IntPoint, 4> hour;    // filled quadrilateral
    std::array<IntPoint, 4> minute;  // filled quadrilateral
    IntPoint secondFrom, secondTo;   // 1-pixel line
};

struct DialMarks {
    std::vector<Mark> marks;  // in drawing order
    std::vector<HourNumber> numbers;
};

// Marks of a dial of shape 0 to 3 in a W x H area; nothing for another shape.
DialMarks ComputeMarks(const AnalogSettings& s, int width, int height);
// The three hands of a dial of shape 0 to 3 at the given time of day.
Hands ComputeHands(const AnalogSettings& s, int width, int height, int hour, int minute, int second);

// Square and rectangle dials: the centre of the mark at position i (1 to 60).
IntPoint FramedMarkCentre(const AnalogSettings& s, int width, int height, int position);

}  // namespace wintrel
