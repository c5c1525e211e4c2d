#pragma once
// The box grid of the controller management dialog: its two column sets (with and
// without a driver file; the texts are language keys of module "Halvern") and the
// columns the context menu works on. Column 0 is the fixed row-number column, row 0
// the header row.

#include "Halvern/grid/BoxGridValues.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace boxgrid {

constexpr int kColumnBoxName = 1;
constexpr int kColumnBpv = 6;         // by-pixel correction
constexpr int kColumnBoxNumber = 8;
constexpr int kColumnGamma = 13;
constexpr int kColumnBrightness = 14;
constexpr int kColumnBreakLine = 15;  // broken display
constexpr int kNoDriverColumnGamma = 1;
constexpr int kNoDriverColumnBrightness = 2;
constexpr int kNoDriverHeaderHeight = 30;

// Header keys of columns 1, 2, ...
const std::vector<const wchar_t*>& DriverColumnKeys();
const std::vector<const wchar_t*>& NoDriverColumnKeys();

// The text key of a disconnect-line display mode (0, 16, 32, 48) as the broken
// display column shows it; null for another value.
const wchar_t* BreakLineModeKey(uint8_t mode);

// The texts the cells show in the module's language, `text` giving the language
// text of a key: the by-pixel correction switch, the unknown type and the names of
// the disconnect-line display modes.
BoxGridTexts CellTexts(const std::function<std::wstring(const wchar_t* key)>& text);

}  // namespace boxgrid
