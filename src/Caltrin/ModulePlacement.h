#pragma once
// Placement of a whole box from one module driver file: chains of modules behind
// the HUB plugs, from a list of positions or as a grid.

#include "Caltrin/BoxLayout.h"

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
    static int InGrid(BoxLayout& layout, IPluginHost* host, int columns, int rows, const std::wstring& path, int mode,
                      int zoom, float quarterZoom, std::wstring* message = nullptr);
};

}  // namespace caltrin
