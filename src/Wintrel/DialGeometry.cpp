/*
 * Computes the marks, hour numbers and hands of an analog dial from its settings, the area's size
 * and the time. ComputeMarks sends circles and ellipses to RoundMarks, which places marks by sine
 * and cosine, and squares and rectangles to FramedMarks, which projects each position onto an
 * inset frame. ComputeHands works independently of both. Values are cut to integers at particular
 * steps, so moving a Trunc or regrouping a sum can shift a result by a pixel.
 */
#include "Wintrel/DialGeometry.h"

#include <algorithm>
#include <cmath>

namespace wintrel {

namespace {

// The shortened values affect the pixels: sin(6.28) is about -0.0032 rather than 0, which Trunc
// removes on a track of radius 96. The derived steps must change together with the turn.
constexpr double kTurn = 6.28;
constexpr double kHalf = 3.14;
constexpr double kQuarter = 1.57;
constexpr double kHourStep = 0.5233333333333333;    // 6.28 / 12
constexpr double kMinuteStep = 0.10466666666666667;  // 6.28 / 60

// Cuts toward zero, so 2.7 gives 2 and -2.7 gives -2, and offsets on opposite sides of the centre
// stay symmetric.
int Trunc(double v) { return static_cast<int>(v); }

double Angle(int position) { return position * kTurn / 60; }

int MinuteCornerWidth(const AnalogSettings& s) { return s.hourWidth <= 2 ? 1 : 2; }
int MinuteCornerHeight(const AnalogSettings& s) { return s.hourHeight <= 2 ? 1 : 2; }

// Returns false for kMarkNumber and unknown styles, leaving shape untouched; callers then skip the
// mark.
bool MarkShapeOf(int style, MarkShape& shape)
{
    switch (style) {
    case kMarkCircle: shape = MarkShape::Ellipse; return true;
    case kMarkFillet: shape = MarkShape::RoundRect; return true;
    case kMarkSquare: shape = MarkShape::Rect; return true;
    default: return false;
    }
}

// Circle and ellipse: the marks sit on the track of radii (radiusX - w/2) across and
// (radiusY - h/2) up and down; the circle has radiusX = radiusY = r.
void RoundMarks(const AnalogSettings& s, int cx, int cy, int radiusX, int radiusY, DialMarks& out)
{
    const int hw = s.hourWidth, hh = s.hourHeight, mw = s.minuteWidth, mh = s.minuteHeight;
    for (int i = 1; i <= 60; ++i) {
        const double a = Angle(i);
        if (i % 5 != 0) {
            Mark m;
            if (!MarkShapeOf(s.minuteStyle, m.shape))
                continue;
            m.position = i;
            const int x = Trunc(std::sin(a) * (radiusX - hw / 2)) + cx - mw / 2;
            const int y = cy - mh / 2 - Trunc(std::cos(a) * (radiusY - hh / 2));
            m.box = {x, y, x + mw, y + mh};
            m.cornerWidth = MinuteCornerWidth(s);
            m.cornerHeight = MinuteCornerHeight(s);
            out.marks.push_back(m);
            continue;
        }
        const int n = i / 5;
        const bool quarter = n % 3 == 0;
        // On a 200 x 200 circle with 8 x 8 hour marks, position 60 gives 0 - 4 + 100 = 96 across
        // and 100 - 4 - 95 = 1 down, so the box is 96, 1, 104, 9. The 95 is 95.9995 cut.
        const int fullX = Trunc(std::sin(a) * (radiusX - hw / 2)) - hw / 2 + cx;
        const int fullY = cy - hh / 2 - Trunc(std::cos(a) * (radiusY - hh / 2));
        if (s.hourStyle == kMarkNumber) {
            // The number's box is the full-size mark box for every hour.
            out.numbers.push_back({n, fullX + hw * 0.5, fullY + hh * 0.5});
            continue;
        }
        Mark m;
        if (!MarkShapeOf(s.hourStyle, m.shape))
            continue;
        m.hour = true;
        m.position = i;
        m.cornerWidth = m.cornerHeight = 2;
        if (quarter) {
            m.box = {fullX, fullY, fullX + hw, fullY + hh};
        } else {
            // Hours between the quarters are drawn at three quarters of the size, and 0.375 is
            // half of that. With the same dial, position 5 has sx = 3, x = 48 + 97 = 145 and y =
            // 97 - 84 = 13, a box 6 wide and 6 high.
            const double sx = 0.375 * hw, ty = 0.375 * hh;
            const int x = Trunc(Trunc(std::sin(a) * (radiusX - sx)) + (cx - sx));
            const int y = Trunc((cy - ty) - Trunc(std::cos(a) * (radiusY - ty)));
            m.box = {x, y, Trunc(x + 0.75 * hw), Trunc(y + 0.75 * hh)};
        }
        out.marks.push_back(m);
    }
}

// The inset frame of the square and rectangle dials.
struct Frame {
    int cx, cy, rx, ry;
    // Mark centres lie on the lines. The limits are the dial's outer edges, past which a projected
    // point moves to the adjoining side; no top limit is needed because upper positions start on
    // the top line.
    int leftLine, rightLine, topLine, bottomLine;
    int rightLimit, bottomLimit, leftLimit;
};

Frame FrameOf(const AnalogSettings& s, int width, int height)
{
    Frame f{};
    f.cx = width / 2;
    f.cy = height / 2;
    // Hour marks of 8 and minute marks of 2 give an inset of 5: a 200 x 100 rectangle has its
    // lines at x 5 and 195 and y 5 and 95.
    const int dx = (s.minuteWidth + s.hourWidth) / 2;
    const int dy = (s.minuteHeight + s.hourHeight) / 2;
    if (s.shape == kSquare) {
        // The square is centred in the area: 200 x 100 gives r = 50 and a dial from x 50 to 150.
        const int r = std::min(f.cx, f.cy);
        f.rx = r - s.hourWidth / 2;
        f.ry = r - s.hourHeight / 2;
        f.leftLine = f.cx - r + dx;
        f.rightLine = f.cx + r - dx;
        f.topLine = f.cy - r + dy;
        f.bottomLine = f.cy + r - dy;
        f.rightLimit = f.cx + r;
        f.bottomLimit = f.cy + r;
        f.leftLimit = f.cx - r;
    } else {
        f.rx = f.cx - s.hourWidth / 2;
        f.ry = f.cy - s.hourHeight / 2;
        f.leftLine = dx;
        f.rightLine = width - dx;
        f.topLine = dy;
        f.bottomLine = height - dy;
        f.rightLimit = width;
        f.bottomLimit = height;
        f.leftLimit = 0;
    }
    return f;
}

// Takes a point on the inner ellipse and extends the ray from the centre through it to a frame
// line. Each quadrant tries one side first and, if the result passes the dial's edge, takes the
// adjoining side on the same ray.
IntPoint ProjectOntoFrame(const Frame& f, int position)
{
    const double a = Angle(position);
    const int px = f.cx + Trunc(std::sin(a) * f.rx);
    const int py = f.cy - Trunc(std::cos(a) * f.ry);
    // An equal x would make the slope infinite, and an equal y would make it 0, by which xAt
    // divides. Such points are returned unprojected; on very small dials truncation can bring
    // further positions here.
    if (px == f.cx || py == f.cy)
        return {px, py};
    const double slope = static_cast<double>(py - f.cy) / (px - f.cx);
    auto xAt = [&](int y) { return Trunc((y - f.cy) / slope + f.cx); };
    auto yAt = [&](int x) { return Trunc(slope * (x - f.cx) + f.cy); };
    IntPoint p;
    // In a 200 x 100 rectangle with 8 and 2 pixel marks, position 5 meets the top line at (154,
    // 5). Position 10 would meet it at x = 262, past 200, so it goes to the right line at (195,
    // 23).
    if (px > f.cx && py < f.cy) {  // upper right
        p.y = f.topLine;
        p.x = xAt(p.y);
        if (p.x > f.rightLimit) {
            p.x = f.rightLine;
            p.y = yAt(p.x);
        }
    } else if (px > f.cx) {  // lower right
        p.x = f.rightLine;
        p.y = yAt(p.x);
        if (p.y > f.bottomLimit) {
            p.y = f.bottomLine;
            p.x = xAt(p.y);
        }
    } else if (py > f.cy) {  // lower left
        p.x = f.leftLine;
        p.y = yAt(p.x);
        if (p.y > f.bottomLimit) {
            p.y = f.bottomLine;
            p.x = xAt(p.y);
        }
    } else {  // upper left
        p.y = f.topLine;
        p.x = xAt(p.y);
        if (p.x < f.leftLimit) {
            p.x = f.leftLine;
            p.y = yAt(p.x);
        }
    }
    return p;
}

// The quarter positions lie on the axes, where ProjectOntoFrame does not project, so they take the
// middle of their side directly.
IntPoint FrameCentre(const Frame& f, int position)
{
    switch (position) {
    case 15: return {f.rightLine, f.cy};
    case 30: return {f.cx, f.bottomLine};
    case 45: return {f.leftLine, f.cy};
    case 60: return {f.cx, f.topLine};
    default: return ProjectOntoFrame(f, position);
    }
}

void FramedMarks(const AnalogSettings& s, int width, int height, DialMarks& out)
{
    const Frame f = FrameOf(s, width, height);
    const int hw = s.hourWidth, hh = s.hourHeight, mw = s.minuteWidth, mh = s.minuteHeight;
    for (int i = 1; i <= 60; ++i) {
        const IntPoint c = FrameCentre(f, i);
        if (i % 5 != 0) {
            Mark m;
            if (!MarkShapeOf(s.minuteStyle, m.shape))
                continue;
            m.position = i;
            m.box = {c.x - mw / 2, c.y - mh / 2, c.x + mw / 2, c.y + mh / 2};
            m.cornerWidth = MinuteCornerWidth(s);
            m.cornerHeight = MinuteCornerHeight(s);
            out.marks.push_back(m);
            continue;
        }
        const int n = i / 5;
        if (s.hourStyle == kMarkNumber) {
            // The point is already a centre, so no half mark is added as in RoundMarks, which
            // starts from a box corner.
            out.numbers.push_back({n, static_cast<double>(c.x), static_cast<double>(c.y)});
            continue;
        }
        Mark m;
        if (!MarkShapeOf(s.hourStyle, m.shape))
            continue;
        m.hour = true;
        m.position = i;
        m.cornerWidth = m.cornerHeight = 2;
        // Quarter hours keep the full size, the others three quarters: a width of 8 at c.x = 154
        // runs from 151 to 157.
        if (n % 3 == 0)
            m.box = {c.x - hw / 2, c.y - hh / 2, c.x + hw / 2, c.y + hh / 2};
        else
            m.box = {Trunc(c.x - 0.375 * hw), Trunc(c.y - 0.375 * hh), Trunc(c.x + 0.375 * hw),
                     Trunc(c.y + 0.375 * hh)};
        out.marks.push_back(m);
    }
}

// A hand's quadrilateral: tip at tipLength in direction theta, tail at r / 12 in the
// opposite direction, sides at halfWidthShare x |tip - tail| across.
std::array<IntPoint, 4> HandQuad(int cx, int cy, double theta, double tipLength, double tailLength,
                                 double halfWidthShare, bool sideTwoFirst)
{
    // cos and sin start at three o'clock with y growing downward, so a quarter turn less puts
    // theta 0 at twelve, and a quarter more points the tail the opposite way.
    const double tx = cx + std::cos(theta - kQuarter) * tipLength;
    const double ty = cy + std::sin(theta - kQuarter) * tipLength;
    const double bx = cx + std::cos(theta + kQuarter) * tailLength;
    const double by = cy + std::sin(theta + kQuarter) * tailLength;
    const double d = std::hypot(tx - bx, ty - by);
    // The narrowing to float takes part in the truncation below; a double could move a corner by a
    // pixel.
    const float w = static_cast<float>(halfWidthShare * d);
    const IntPoint s1{Trunc(cx + std::cos(theta - kHalf) * w), Trunc(cy + std::sin(theta - kHalf) * w)};
    const IntPoint s2{Trunc(cx + std::cos(theta) * w), Trunc(cy + std::sin(theta) * w)};
    const IntPoint tip{Trunc(tx), Trunc(ty)};
    const IntPoint tail{Trunc(bx), Trunc(by)};
    // Both orders walk the same outline, in opposite directions. Tip and tail must stay between
    // the two sides, or the edges would cross.
    if (sideTwoFirst)
        return {s2, tip, s1, tail};
    return {s1, tip, s2, tail};
}

}  // namespace

IntPoint FramedMarkCentre(const AnalogSettings& s, int width, int height, int position)
{
    return FrameCentre(FrameOf(s, width, height), position);
}

DialMarks ComputeMarks(const AnalogSettings& s, int width, int height)
{
    DialMarks out;
    const int cx = width / 2, cy = height / 2;
    switch (s.shape) {
    case kCircle: {
        const int r = std::min(cx, cy);
        RoundMarks(s, cx, cy, r, r, out);
        break;
    }
    case kEllipse: RoundMarks(s, cx, cy, cx, cy, out); break;
    case kSquare:
    case kRectangle: FramedMarks(s, width, height, out); break;
    default: break;
    }
    return out;
}

Hands ComputeHands(const AnalogSettings& s, int width, int height, int hour, int minute, int second)
{
    const int cx = width / 2, cy = height / 2;
    const int r = std::min(cx, cy);
    Hands h;
    // Minutes and seconds carry the hand onward: 3:30:00 gives 3.5 x 0.5233 = 1.83, midway between
    // 3 and 4. Hour 15 needs no reduction, as it only adds one turn.
    const double hourTheta = (hour + minute / 60.0 + second / 3600.0) * kHourStep;
    // With r = 100 the tip is 60 out and the tail 8.33 back, so each side lies 0.08 x 68.33 =
    // 5.47, cut to at most 5 pixels, from the centre.
    h.hour = HandQuad(cx, cy, hourTheta, (3 * r) / 5.0, r / 12.0, 0.08, false);
    const double minuteTheta = (minute + second / 60.0) * kMinuteStep;
    h.minute = HandQuad(cx, cy, minuteTheta, (8 * r) / 10.0, r / 12.0, 0.05, true);

    const double theta = second * kMinuteStep;
    // Both mark sizes are taken off the radius, and 0.95 leaves a further gap: r = 100 with marks
    // of 8 and 2 gives a reach of 85.5.
    const int m = std::max(s.hourWidth + s.minuteWidth, s.hourHeight + s.minuteHeight);
    double reachX = (r - m) * 0.95, reachY = reachX;
    // On these dials the reach differs by direction, so the line's end follows an ellipse: 200 x
    // 100 with m = 10 gives 85.5 across and 38 up and down.
    if (s.shape == kEllipse || s.shape == kRectangle) {
        reachX = (cx - m) * 0.95;
        reachY = (cy - m) * 0.95;
    }
    h.secondFrom = {cx, cy};
    h.secondTo = {cx + Trunc(std::sin(theta) * reachX), cy - Trunc(std::cos(theta) * reachY)};
    return h;
}

}  // namespace wintrel
