#pragma once
// The corner of the rubber band while a connection line is drawn: from the anchor
// A to the mouse M in two legs, one straight (horizontal or vertical) and one at
// 45 degrees. With `straightFirst` the straight leg leaves A; otherwise the
// diagonal does. The 45-degree factor is a float just below 1, so a diagonal over n
// pixels moves n - 1 the other way.

namespace renquist {

struct CanvasPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

class LineElbow {
public:
    static CanvasPoint Elbow(CanvasPoint anchor, CanvasPoint mouse, bool straightFirst);
};

}  // namespace renquist
