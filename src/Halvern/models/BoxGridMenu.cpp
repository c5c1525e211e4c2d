/*
 * Builds the grid's context menu from the selection and the link state, and translates shortcut
 * letters and display mode commands. BuildMenu only describes entries; it runs no command. Entries
 * tied to a column test the selection with OneColumn, and the driver-only entries are left out
 * altogether when no driver file is in use.
 */
#include "Halvern/models/BoxGridMenu.h"

#include "Halvern/models/BoxGridLayout.h"

namespace boxgrid {

std::vector<MenuEntry> BuildMenu(const GridSelection& s, int linkState, bool selectedBoxFound)
{
    const bool withDriver = linkState == 1;
    // Every column-bound entry but the gamma one also needs a mode other than 0 and a
    // selection.
    const bool usable = linkState != 0 && !s.empty;
    std::vector<MenuEntry> menu;
    menu.push_back({kExpandAll, L"IDS_MCBMAN_SYSTEM_MENU_EXTENDALL", true, {}});
    menu.push_back({kRefresh, L"IDS_MCBMAN_SYSTEM_MENU_REFLUSH", true, {}});
    // The gamma column moves with the column set: 13 with a driver, 1 without. OneColumn also
    // wants the selection to start at row 1 or below, so one that includes the header row disables
    // the entry.
    menu.push_back({kAdjustGamma, L"IDS_MCBMAN_SYSTEM_MENU_ADDJUST_GMA",
                    s.OneColumn(withDriver ? kColumnGamma : kNoDriverColumnGamma), {}});
    menu.push_back({kAdjustBrightness, L"IDS_MCBMAN_SYSTEM_MENU_ADDJUST_LUM", true, {}});
    // The pixel colour correction (command 0x10011) and the user gamma table
    // (notification 4105) have no entry of their own elsewhere in the window.
    menu.push_back({kColourCorrect, L"IDS_MCBMAN_SYSTEM_MENU_COLORCORRECT", linkState != 0, {}});
    menu.push_back({kUserGammaTable, L"IDS_MCBMAN_SYSTEM_USERGMA_TITLE", true, {}});
    if (withDriver) {
        // The submenu and its children share one flag, so a child cannot be enabled under a
        // disabled parent.
        const bool breakLine = usable && s.OneColumn(kColumnBreakLine);
        menu.push_back({0, L"IDS_MCBMAN_BREAKELINE_SHOW", breakLine,
                        {{kBreakLineMode0, L"IDS_MCBMAN_BREAKELINE_MODE0", breakLine, {}},
                         {kBreakLineMode1, L"IDS_MCBMAN_BREAKELINE_MODE1", breakLine, {}},
                         {kBreakLineMode2, L"IDS_MCBMAN_BREAKELINE_MODE2", breakLine, {}},
                         {kBreakLineMode3, L"IDS_MCBMAN_BREAKELINE_MODE3", breakLine, {}}}});
        const bool bpv = usable && s.OneColumn(kColumnBpv);
        menu.push_back({0, L"IDS_MCBMAN_SYSTEM_MENU_BPVENABLE", bpv,
                        {{kPointVerifyOn, L"IDS_MCBMAN_SYSTEM_MENU_POINTVERIFYENABLE_ON", bpv, {}},
                         {kPointVerifyOff, L"IDS_MCBMAN_SYSTEM_MENU_POINTVERIFYENABLE_OFF", bpv, {}}}});
        // A box number belongs to a single box, so exactly one cell must be selected; the count
        // and the bounds have to agree on that.
        const bool oneCell = s.cells == 1 && s.minRow == s.maxRow && s.minColumn == s.maxColumn;
        menu.push_back({kBoxNumber, L"IDS_MCBMAN_SYSTEM_MENU_SETBOXSERIALNUMBER",
                        usable && oneCell && s.OneColumn(kColumnBoxNumber) && selectedBoxFound, {}});
        menu.push_back({kUpdateVerifyData, L"IDS_MCBMAN_SYSTEM_MENU_UPDATEVERIFYDATA",
                        usable && s.OneColumn(kColumnBoxNumber), {}});
    }
    menu.push_back({kPropertyWindow, L"IDS_MCBMAN_SYSTEM_MENU_SHOW_PROPERTYWINDOW", true, {}});
    menu.push_back({kTabStrip, L"IDS_MCBMAN_SYSTEM_MENU_SHOWTABWINDOW", true, {}});
    return menu;
}

// Matches upper-case letters only; a lower-case 'e' gives no command, so the caller has to convert
// it first.
std::optional<uint32_t> ShortcutCommand(char key)
{
    switch (key) {
    case 'E': return kExpandAll;
    case 'G': return kAdjustGamma;
    case 'L': return kAdjustBrightness;
    case 'O': return kTabStrip;
    case 'P': return kPropertyWindow;
    case 'R': return kRefresh;
    default: return std::nullopt;
    }
}

// Expects one of the four mode commands, as the result comes from the distance to the first:
// 0x10015 is 2 past 0x10013 and gives 32.
uint8_t BreakLineMode(uint32_t command)
{
    return static_cast<uint8_t>((command - kBreakLineMode0) * 16);
}

}  // namespace boxgrid
