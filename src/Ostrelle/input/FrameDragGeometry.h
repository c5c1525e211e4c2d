#pragma once
// Where a mouse drag puts the frameless window: zone 0 moves it with the pointer,
// the eight edge and corner zones resize it. The window is never narrower than 490
// or lower than 95, and a height strictly between 95 and 131 is refused, so the
// window is either the compact bar or tall enough for the tool band.

#include <QPoint>
#include <QRect>

#include <optional>

namespace ostrelle {

enum FrameZone : int {
    ZONE_INSIDE = 0,
    ZONE_LEFT = 1,
    ZONE_TOP = 2,
    ZONE_RIGHT = 3,
    ZONE_BOTTOM = 4,
    ZONE_TOP_LEFT = 5,
    ZONE_TOP_RIGHT = 6,
    ZONE_BOTTOM_LEFT = 7,
    ZONE_BOTTOM_RIGHT = 8,
};
inline constexpr int kEdgeThickness = 3;

// The edge or corner zone of a client point of a window of the client size; 0 when
// it lies inside (3, 3, W - 3, H - 3) or outside the window.
int EdgeZone(QPoint point, int width, int height);

// The new window rectangle (screen coordinates) for a drag in `zone`: `window` is
// the window now, `pointer` the pointer on the screen, `offset` the pointer's
// offset from where the button went down (zone 0 only). No value when the drag must
// leave the window as it is.
std::optional<QRect> FrameDragRect(int zone, const QRect& window, QPoint pointer, QPoint offset);

}  // namespace ostrelle
