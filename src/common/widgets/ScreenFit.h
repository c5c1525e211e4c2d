#pragma once
// Windows that fit the screen they are shown on. A dialog is laid out for its content
// and can be taller than the screen (a page with many rows on a 720-line screen), so
// that its buttons end up below the screen's edge where nobody can reach them.
//
// FitToScreen makes a window fit the available part of its screen, less the room its
// frame and title take: when its layout cannot shrink that far, the layout's contents
// move into a scroll area that fills the window; the window is then made no larger
// than that part and moved into it. FitDialogsToScreen has every dialog of the
// application fitted when it is shown (frameless windows, such as the screen
// windows the player places over the LED screen, are left alone).

#include <QMargins>
#include <QRect>
#include <QSize>

class QObject;
class QWidget;

namespace widgets {

// The room a window manager's frame and title bar take around a window, reserved
// while the window is not shown yet (its frame is not known before).
inline constexpr QMargins kFrameReserve{4, 32, 4, 4};

// The part of the screen a window may use for its client area: the available
// geometry of its screen (the screen of its parent, or the primary one, while it has
// none of its own), less the frame reserve.
QRect UsableArea(const QWidget& window);
// `wanted` made no larger than `area`.
QSize FittedSize(const QSize& wanted, const QRect& area);

// Fits the top-level `window` into UsableArea. True when its contents were moved into
// a scroll area (once: later calls only size and move it).
bool FitToScreen(QWidget& window);

// Fits a shown top-level window with its frame, as far as the window system has
// reported the frame, into the available part of the screen it is on: made no larger
// (never larger than it was) and moved so that the frame lies inside. Called again
// once the window manager has framed the window, it counts the real frame.
void FitFrameIntoScreen(QWidget& window);

// Fits every top-level dialog with a frame of the application when it is shown, for
// as long as `owner` lives (the player's main window has it for its whole run).
void FitDialogsToScreen(QObject& owner);

}  // namespace widgets
