#pragma once
// The titles of the menu bar drawn in the caption: one per drop-down of the main
// menu, from x 108 at y 6, each as wide as its text in the frame font
// ("Microsoft Sans Serif", 14 pixels) without its mnemonic marker, with the id
// 20481 + its position.

#include "Ostrelle/ITextMeasurer.h"
#include "Ostrelle/MainMenuModel.h"
#include "Ostrelle/SkinModel.h"

#include <vector>

namespace ostrelle {

std::vector<MenuBarItem> LayoutMenuBar(const CMainMenuModel& menuModel, const ITextMeasurer& measurer);

}  // namespace ostrelle
