#pragma once
// A selection frame with eight resize handles: picking, moving and resizing a
// rectangle with the mouse. The geometry (handle places, hit test, minimum size,
// confinement of the pointer to the window's client area) is plain rectangle
// maths; tracking is driven by the window's mouse events (Begin, Move, End or
// Cancel), so that it needs no modal loop.
//
//   0 ---- 4 ---- 1
//   |             |      handles 0-7 around the frame, 8 the whole rectangle
//   7      8      5
//   |             |
//   3 ---- 6 ---- 2

#include "platform/Types.h"

#include <QPoint>
#include <QRect>
#include <QRegion>

class QPainter;

class CRectTrackerEx {
public:
    enum Style : unsigned {
        solidLine = 1,
        dottedLine = 2,
        hatchedBorder = 4,
        resizeInside = 8,
        resizeOutside = 16,
        hatchInside = 32,
    };
    enum Hit : int {
        hitNothing = -1,
        hitTopLeft = 0,
        hitTopRight = 1,
        hitBottomRight = 2,
        hitBottomLeft = 3,
        hitTop = 4,
        hitRight = 5,
        hitBottom = 6,
        hitLeft = 7,
        hitMiddle = 8,
    };

    CRectTrackerEx();
    explicit CRectTrackerEx(QRect rect, unsigned style = resizeInside);

    // The handle size of every tracker: 8 pixels.
    static int DefaultHandleSize() { return 8; }

    QRect m_rect;
    unsigned m_nStyle = 0;
    int m_nHandleSize = DefaultHandleSize();
    QSize m_sizeMin{2 * DefaultHandleSize(), 2 * DefaultHandleSize()};
    COLORREF m_handleColor = 0x00FFFFFF;

    // The handle size, or half the smaller side when that side is shorter than two
    // handles (unless the handles sit outside).
    int GetHandleSize() const;
    // Bits 0-7 of the handles shown: the middle handles go when a side is too short.
    unsigned GetHandleMask() const;
    QRect GetHandleRect(int handle) const;
    // Handles first (with a resize style), then the inside of the rectangle.
    int HitTest(QPoint point) const;
    void Draw(QPainter& painter) const;
    // Removes the handle rectangles from the region (resize styles only).
    void ExcludeHandles(QRegion& region) const;
    // The cursor shape over the point; false when the point is on no handle.
    bool CursorShapeAt(QPoint point, Qt::CursorShape& shape) const;

    // The rectangle the pointer is held in while the handle is tracked (client: the
    // window's client rectangle, rect: the tracked rectangle, both in the same
    // coordinates; point: the pointer when the tracking began).
    static QRect Confinement(int handle, QRect client, QRect rect, int handleSize, QPoint point);

    // Starts tracking at the point inside `client`; false when no handle is hit.
    bool BeginTrack(QPoint point, QRect client);
    void TrackTo(QPoint point);
    // Ends the tracking: true when the rectangle changed.
    bool EndTrack();
    // Escape or the right button: the rectangle at the start comes back.
    void CancelTrack();
    bool IsTracking() const { return m_handle != hitNothing; }
    int TrackedHandle() const { return m_handle; }

private:
    int m_handle = hitNothing;
    QRect m_start;
    QRect m_client;
    QPoint m_origin;  // the pointer at the start
    QRect m_confine;
};
