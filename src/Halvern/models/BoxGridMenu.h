#pragma once
// The context menu of the box grid: which entries it shows and which of them are
// enabled for a grid selection, and the Ctrl shortcuts that issue the same
// commands. Rows and columns are grid positions (row 0 the header row).

#include <cstdint>
#include <optional>
#include <vector>

namespace boxgrid {

enum Command : uint32_t {
    kExpandAll = 0x10000,
    kAdjustGamma = 0x10001,
    kAdjustBrightness = 0x10002,
    kPropertyWindow = 0x10003,
    kRefresh = 0x10004,
    kTabStrip = 0x10005,
    kPointVerifyOn = 0x10007,
    kPointVerifyOff = 0x10008,
    kBoxNumber = 0x10009,
    kUpdateVerifyData = 0x10010,
    kColourCorrect = 0x10011,
    kReceiverSdramData = 0x10012,
    kBreakLineMode0 = 0x10013,
    kBreakLineMode1 = 0x10014,
    kBreakLineMode2 = 0x10015,
    kBreakLineMode3 = 0x10016,
    // The user gamma table editor: the main panel's notification 4105.
    kUserGammaTable = 0x10017,
};

struct GridSelection {
    bool empty = true;
    int minRow = -1, maxRow = -1, minColumn = -1, maxColumn = -1;
    int cells = 0;  // number of selected cells

    bool OneColumn(int column) const { return !empty && minColumn == column && maxColumn == column && minRow >= 1; }
};

struct MenuEntry {
    uint32_t id = 0;            // 0 for a submenu
    const wchar_t* key = nullptr;  // language key of the text
    bool enabled = true;
    std::vector<MenuEntry> children;
};

// The entries shown, in menu order. `linkState` 1: a driver file is in use.
// `selectedBoxFound`: the single selected cell's box is present (status 1).
std::vector<MenuEntry> BuildMenu(const GridSelection& selection, int linkState, bool selectedBoxFound);

// The command of Ctrl + `key` (upper-case letter), if any.
std::optional<uint32_t> ShortcutCommand(char key);

// The disconnect-line display mode of commands 0x10013 to 0x10016 (0, 16, 32, 48).
uint8_t BreakLineMode(uint32_t command);

}  // namespace boxgrid
