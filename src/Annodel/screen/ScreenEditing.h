#pragma once
// The geometry rules of editing on a screen window: the position and size presets
// of a programme window, the zones of the screen's edges that resize it, and the
// one-pixel steps of the arrow keys. Plain rectangle maths.

#include <QPoint>
#include <QRect>
#include <QSize>

// The preset command (0x10010-0x10016, 0x10018-0x10020) of an editor notification
// (8193-8201, 8208-8214); 0 for any other number.
int PresetCommandOfNotification(int msg);

// Applies the preset to the window rectangle inside a client area of `client`:
// the change detail (1 X, 2 Y, 4 width, 8 height), 0 for an unknown command.
int ApplyPresetRule(int command, QSize client, QRect& window);

// Screen zones under the pointer: 0 body, 3 right edge, 4 bottom edge, 8 the
// bottom-right corner (3-pixel bands); a point outside keeps `previous`.
enum ScreenZone : int { ZONE_BODY = 0, ZONE_RIGHT = 3, ZONE_BOTTOM = 4, ZONE_CORNER = 8 };
int ScreenHitZone(QPoint point, int width, int height, int previous);

// The smallest width and height the mouse and the keys leave a screen or window.
constexpr int kMinEditSize = 10;

// One arrow-key step of a rectangle inside `limit` (the desktop for a screen, the
// screen for a programme window): direction 0 left, 1 up, 2 right, 3 down. A nudge
// moves, a resize changes the width (left, right) or the height (up, down). False
// and nothing changed when the step would leave the limit or go below the minimum;
// otherwise `detail` is the changed field.
bool NudgeRect(QRect& rect, QSize limit, int direction, int& detail);
bool ResizeRect(QRect& rect, QSize limit, int direction, int& detail);
