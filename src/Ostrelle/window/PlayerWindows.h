#pragma once
// The screen player windows of this process: the top-level windows that carry the
// player-window mark (kPlayerWindowMark), shown or hidden together from the main
// window's system menu.

namespace ostrelle {

// Shows every marked window (raised to the top, not moved) or hides them all.
// False, with nothing changed, when there is no player window.
bool ShowPlayerWindows(bool show);

}  // namespace ostrelle
