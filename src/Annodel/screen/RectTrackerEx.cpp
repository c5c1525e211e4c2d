/*
 * Draws a rectangle with up to eight grab handles and lets the pointer move or resize it within a
 * client area. BeginTrack records the handle hit, the starting rectangle and the limits; TrackTo
 * works out each new rectangle from that start, so rounding or clamping does not add up; EndTrack
 * or CancelTrack finishes. Drawing and hit testing share the same handle mask and rectangles, so
 * what is drawn is what can be grabbed. Right and bottom edges are computed as left + width and
 * top + height, because QRect::right() and bottom() lie one pixel further in.
 */
#include "Annodel/screen/RectTrackerEx.h"

#include "common/gui/ColorRef.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// Diagonal lines: rows 0x11, 0x22, 0x44, 0x88 repeated, one bit a pixel.
QBrush HatchBrush()
{
    static const QBrush brush = [] {
        QImage pattern(8, 8, QImage::Format_ARGB32);
        pattern.fill(Qt::transparent);
        // The highest bit is the leftmost pixel: 0x11 sets x 3 and 7, 0x22 below it x 2 and 6, so
        // the lines run down to the left. Other pixels stay transparent.
        const unsigned char rows[4] = {0x11, 0x22, 0x44, 0x88};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (rows[y % 4] & (0x80 >> x))
                    pattern.setPixelColor(x, y, Qt::black);
        return QBrush(pattern);
    }();
    return brush;
}

// Which sides a handle moves: left, top, right, bottom.
struct Sides {
    bool left, top, right, bottom;
};
// Indexed by the hit value, so the order must match it: four corners, then top, right, bottom,
// left, and last the middle.
constexpr Sides kSides[9] = {
    {true, true, false, false},  {false, true, true, false}, {false, false, true, true},
    {true, false, false, true},  {false, true, false, false}, {false, false, true, false},
    {false, false, false, true}, {true, false, false, false}, {true, true, true, true},
};

}  // namespace

CRectTrackerEx::CRectTrackerEx() = default;

CRectTrackerEx::CRectTrackerEx(QRect rect, unsigned style) : m_rect(rect), m_nStyle(style) {}

int CRectTrackerEx::GetHandleSize() const
{
    int size = m_nHandleSize;
    // Handles that are not outside shrink until two fit along the shorter side: size 8 on a 100 x
    // 10 rectangle becomes 5. The result is at least 1, and abs covers rectangles with negative
    // sides.
    if (!(m_nStyle & resizeOutside)) {
        const int smaller = std::min(std::abs(m_rect.width()), std::abs(m_rect.height()));
        if (smaller < size * 2)
            size = smaller / 2;
    }
    return std::max(size, 1);
}

unsigned CRectTrackerEx::GetHandleMask() const
{
    unsigned mask = 0xFF;
    // The corner handles stay at any size. With handle size 8, a rectangle narrower than 24 loses
    // its top and bottom middle handles, which would crowd the corners.
    const int size = m_nHandleSize * 3;
    if (std::abs(m_rect.width()) < size)
        mask &= ~((1u << hitTop) | (1u << hitBottom));
    if (std::abs(m_rect.height()) < size)
        mask &= ~((1u << hitLeft) | (1u << hitRight));
    return mask;
}

QRect CRectTrackerEx::GetHandleRect(int handle) const
{
    const int s = GetHandleSize();
    const int l = m_rect.left(), t = m_rect.top();
    const int r = l + m_rect.width(), b = t + m_rect.height();
    const int out = (m_nStyle & resizeOutside) ? s : 0;  // handles outside the frame
    const int midX = (l + r) / 2 - s / 2, midY = (t + b) / 2 - s / 2;
    // For a left edge of 10, width 100 and size 8, the right handle starts at 102 inside the
    // frame, or at 110 outside it.
    const int left = l - out, top = t - out, right = r - s + out, bottom = b - s + out;
    switch (handle) {
    case hitTopLeft: return QRect(left, top, s, s);
    case hitTopRight: return QRect(right, top, s, s);
    case hitBottomRight: return QRect(right, bottom, s, s);
    case hitBottomLeft: return QRect(left, bottom, s, s);
    case hitTop: return QRect(midX, top, s, s);
    case hitRight: return QRect(right, midY, s, s);
    case hitBottom: return QRect(midX, bottom, s, s);
    case hitLeft: return QRect(left, midY, s, s);
    default: return QRect();
    }
}

int CRectTrackerEx::HitTest(QPoint point) const
{
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const unsigned mask = GetHandleMask();
        // Handles are tested before the middle, because inside handles overlap the rectangle
        // itself; among overlapping handles the lowest number wins.
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle)
            if ((mask & (1u << handle)) && GetHandleRect(handle).contains(point))
                return handle;
    }
    return m_rect.contains(point) ? hitMiddle : hitNothing;
}

bool CRectTrackerEx::CursorShapeAt(QPoint point, Qt::CursorShape& shape) const
{
    static const Qt::CursorShape shapes[9] = {Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
                                              Qt::SizeBDiagCursor, Qt::SizeVerCursor,   Qt::SizeHorCursor,
                                              Qt::SizeVerCursor,   Qt::SizeHorCursor,   Qt::SizeAllCursor};
    const int hit = HitTest(point);
    if (hit == hitNothing)
        return false;
    shape = shapes[hit];
    return true;
}

void CRectTrackerEx::Draw(QPainter& painter) const
{
    painter.save();
    const QRect frame = m_rect.normalized();
    if (m_nStyle & (solidLine | dottedLine)) {
        QPen pen(Qt::black, 1, (m_nStyle & dottedLine) ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A one pixel pen draws drawRect one pixel beyond the given size, so the rectangle is
        // reduced to keep the line inside the frame.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
    if (m_nStyle & hatchInside)
        painter.fillRect(frame, HatchBrush());
    if (m_nStyle & hatchedBorder) {
        const int s = GetHandleSize();
        QRegion border(frame.adjusted(-s, -s, s, s));
        // Leaves a ring around the frame, as wide as a handle. The handles are painted later and
        // so lie over it.
        border -= QRegion(frame);
        for (const QRect& part : border)
            painter.fillRect(part, HatchBrush());
    }
    if (m_nStyle & (resizeInside | resizeOutside)) {
        const unsigned mask = GetHandleMask();
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle)
            if (mask & (1u << handle))
                painter.fillRect(GetHandleRect(handle), ColorRefToQColor(m_handleColor));
    }
    painter.restore();
}

void CRectTrackerEx::ExcludeHandles(QRegion& region) const
{
    // Takes out the same handles that Draw paints, so filling the region afterwards leaves them
    // visible.
    if (!(m_nStyle & (resizeInside | resizeOutside)))
        return;
    const unsigned mask = GetHandleMask();
    for (int handle = hitTopLeft; handle <= hitLeft; ++handle)
        if (mask & (1u << handle))
            region -= QRegion(GetHandleRect(handle));
}

// Gives the limits of a drag for client area c, rectangle r, handle size h and pointer p. For a
// handle they bound the moving edge and leave at least 2 * h of size: with the right edge at 300
// and h 8, the left edge may go up to 284.
QRect CRectTrackerEx::Confinement(int handle, QRect c, QRect r, int h, QPoint p)
{
    const int cl = c.left(), ct = c.top(), cr = c.left() + c.width(), cb = c.top() + c.height();
    const int rl = r.left(), rt = r.top(), rr = r.left() + r.width(), rb = r.top() + r.height();
    int left = 0, top = 0, right = 0, bottom = 0;
    switch (handle) {
    case hitTopLeft: left = cl, top = ct, right = rr - 2 * h, bottom = rb - 2 * h; break;
    case hitTopRight: left = rl + 2 * h, top = ct, right = cr, bottom = rb - 2 * h; break;
    case hitBottomRight: left = rl + 2 * h, top = rt + 2 * h, right = cr, bottom = cb; break;
    case hitBottomLeft: left = cl, top = rt + 2 * h, right = rr - 2 * h, bottom = cb; break;
    case hitTop: left = rl, top = ct, right = rr, bottom = rb - 2 * h; break;
    case hitRight: left = rl + 2 * h, top = rt, right = cr, bottom = rb; break;
    case hitBottom: left = rl, top = rt + 2 * h, right = rr, bottom = cb; break;
    case hitLeft: left = cl, top = rt, right = rr - 2 * h, bottom = rb; break;
    case hitMiddle:
        // Here the limits bound the pointer, not an edge. With a client of 0 to 800, a rectangle
        // of 100 to 300 and the pointer at 150, it may go from 50 to 650.
        left = p.x() + cl - rl, top = p.y() + ct - rt, right = p.x() + cr - rr, bottom = p.y() + cb - rb;
        break;
    default: return QRect();
    }
    // Built from two points so that right() and bottom() return these limits exactly, as TrackTo
    // expects.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

bool CRectTrackerEx::BeginTrack(QPoint point, QRect client)
{
    const int hit = HitTest(point);
    if (hit == hitNothing)
        return false;
    m_handle = hit;
    m_start = m_rect;
    m_client = client;
    m_origin = point;
    m_confine = Confinement(hit, client, m_rect, m_nHandleSize, point);
    return true;
}

void CRectTrackerEx::TrackTo(QPoint point)
{
    if (!IsTracking())
        return;
    const int l = m_start.left(), t = m_start.top();
    const int r = l + m_start.width(), b = t + m_start.height();
    const Sides sides = kSides[m_handle];
    if (m_handle == hitMiddle) {
        // Clamping the pointer keeps the size unchanged. std::clamp needs low <= high, which fails
        // for a rectangle larger than the client; std::max then pins it to the low limit.
        const int x = std::clamp(point.x(), m_confine.left(), std::max(m_confine.left(), m_confine.right()));
        const int y = std::clamp(point.y(), m_confine.top(), std::max(m_confine.top(), m_confine.bottom()));
        m_rect = m_start.translated(x - m_origin.x(), y - m_origin.y());
        return;
    }
    // The moving corner or side follows the pointer by the pointer's offset from it
    // at the start, held inside the confinement.
    const int dx = point.x() - m_origin.x(), dy = point.y() - m_origin.y();
    auto hold = [](int value, int low, int high) { return std::clamp(value, low, std::max(low, high)); };
    int left = l, top = t, right = r, bottom = b;
    if (sides.left)
        left = hold(l + dx, m_confine.left(), m_confine.right());
    if (sides.right)
        right = hold(r + dx, m_confine.left(), m_confine.right());
    if (sides.top)
        top = hold(t + dy, m_confine.top(), m_confine.bottom());
    if (sides.bottom)
        bottom = hold(b + dy, m_confine.top(), m_confine.bottom());
    // Sides that the handle does not move keep their starting value. Dragging the right edge of
    // 100 to 300 by 42 gives a width of 242.
    m_rect = QRect(left, top, right - left, bottom - top);
}

bool CRectTrackerEx::EndTrack()
{
    if (!IsTracking())
        return false;
    m_handle = hitNothing;
    // False for a click that left the rectangle as it was.
    return m_rect != m_start;
}

void CRectTrackerEx::CancelTrack()
{
    if (!IsTracking())
        return;
    m_rect = m_start;
    m_handle = hitNothing;
}
