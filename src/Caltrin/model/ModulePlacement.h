#pragma once
// Placement of a whole box from one module driver file: chains of modules behind
// the HUB plugs, from a list of positions or as a grid.

#include "Caltrin/model/BoxLayout.h"

#include <string>
#include <utility>
#include <vector>

class IPluginHost;

namespace caltrin {

class ModulePlacement {
public:
    enum Result { Done = 0, BadGrid = 3, NoLayout = 5, NotLoaded = 6, NoPlugin = 128 };

    // Each item: a HUB plug index and the chain's module positions in LEDs. The new
    // chains replace everything placed before; when the module cannot be read or
    // the grid cannot be made, what was placed stays and `message` says why.
    static int FromList(BoxLayout& layout, IPluginHost* host, const std::wstring& path,
                        const std::vector<std::pair<size_t, std::vector<PixelPoint>>>& placements, int zoom,
                        float quarterZoom, std::wstring* message = nullptr);
    // Modes 0 and 1: one chain per row, linked from its rightmost module leftwards;
    // modes 2 and 3: one chain per column, top down. 3 when there are no rows (or
    // columns) or more chains than HUB plugs.
    // The numbers of an automatic box: rows 1 .. `maxRows` (one per HUB plug) and
    // 1 .. 64 modules per row. The message for the user, "" when they are right.
    static std::wstring CheckGrid(int rows, int perRow, size_t maxRows);
    // Automatic box creation: `rows` rows of `perRow` modules of the file, numbered
    // row by row from the left. With `autoConnect` row r is a chain behind the r-th
    // HUB plug, bound by its rightmost module and linked right to left; without it
    // no module gets a plug and no line is made. Bad numbers or a module that cannot
    // be read leave the box as it was and say why.
    static int AutoCreate(BoxLayout& layout, IPluginHost* host, const std::wstring& path, int rows, int perRow,
                          bool autoConnect, int zoom, float quarterZoom, std::wstring* message = nullptr);
    // The grid itself, from records already read; replaces everything placed.
    static void BuildGrid(BoxLayout& layout, const PlacedModuleRecord& module, const ModuleTypeRecord& type, int rows,
                          int perRow, bool autoConnect, int zoom, float quarterZoom);
    static int InGrid(BoxLayout& layout, IPluginHost* host, int columns, int rows, const std::wstring& path, int mode,
                      int zoom, float quarterZoom, std::wstring* message = nullptr);
};

}  // namespace caltrin
