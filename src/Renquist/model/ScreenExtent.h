#pragma once
// The numbers the sending card needs per output socket: the extent of the whole
// physical screen with the origin of each socket's chain, and the rectangles the
// boxes of each socket's chain cover (its valid-pixel areas).

#include "Renquist/model/PhysicsScreenDocument.h"

namespace renquist {

class ScreenExtent {
public:
    // Total width and height (largest X + Width, Y + Height) and every line board's
    // origin (smallest X and Y of its chain; 0 for an empty chain).
    static void ComputeExtent(PhysicsScreenDocument& doc);
    // Every line board's valid-pixel areas, stored as left, top, width + 1 and
    // height + 1. The area of the boxes is split into rectangles from the top: the
    // first covered row's first run, stretched down over the following rows that
    // start and end where it does. Rows without boxes end a rectangle, so an area
    // never covers a gap between two blocks of boxes.
    static void BuildValidPixels(PhysicsScreenDocument& doc);
};

}  // namespace renquist
