#pragma once
// The titles of the menu bar drawn in the caption: one per drop-down of the main
// menu, from x 108 at y 6, each as wide as its text in the frame font
// ("Microsoft Sans Serif", 14 pixels) without its mnemonic marker, with the id
// 20481 + its position. The titles share the caption with the caption buttons at
// its right end: at each width only the titles that end before the first caption
// button are drawn and hit. When some have no room, a button "»" after the last one
// shown lists them, so that every menu stays reachable at any width (the titles
// come back as the window widens).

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
// leftmost caption button that was built, and, when not all of them do, leaves
// room for the overflow button after it.
size_t FittingMenuTitles(const FrameSkin& skin, int width, int height);

struct MenuBarFit {
    size_t shown = 0;         // the titles drawn, from the first
    bool overflow = false;    // the others are listed by the overflow button
    QRect overflowRect;       // where that button lies
};
MenuBarFit FitMenuBar(const FrameSkin& skin, int width, int height);

// The overflow button's text and size in the frame font.
MenuBarItem LayoutMenuOverflow(const ITextMeasurer& measurer);

// The letter of the title's mnemonic ("文件(&F)": 'F'), upper case; 0 for none.
QChar MenuTitleMnemonic(const std::wstring& text);

}  // namespace ostrelle
