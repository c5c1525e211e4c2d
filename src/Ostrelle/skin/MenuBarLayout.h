#pragma once
// The titles of the menu bar drawn in the caption: one per drop-down of the main
// menu, from x 108 at y 6, each as wide as its text in the frame font
// ("Microsoft Sans Serif", 14 pixels) without its mnemonic marker, with the id
// 20481 + its position. The titles share the caption with the caption buttons at
// its right end: at each width only the titles that end before the first caption
// button are drawn and hit (the others come back as the window widens).

#include "Ostrelle/commands/MainMenuModel.h"
#include "Ostrelle/skin/SkinModel.h"
#include "common/gui/ITextMeasurer.h"

#include <vector>

namespace ostrelle {

std::vector<MenuBarItem> LayoutMenuBar(const CMainMenuModel& menuModel, const ITextMeasurer& measurer);

// The gap kept between the last title shown and the first caption button.
inline constexpr int kMenuBarButtonGap = 4;

// How many titles, from the first, fit in the caption of a client area `width` by
// `height`: each ends at least kMenuBarButtonGap before the left edge of the
// leftmost caption button that was built.
size_t FittingMenuTitles(const FrameSkin& skin, int width, int height);

}  // namespace ostrelle
