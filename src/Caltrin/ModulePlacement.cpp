/*
 * Loads a module driver file and hands the layout a full set of chains in one PlaceModules call.
 * FromList passes on positions it was given, while InGrid works them out from the module's size.
 * The layout is changed only after the load has succeeded.
 */
#include "Caltrin/ModulePlacement.h"

#include "Caltrin/ModuleImport.h"

namespace caltrin {

int ModulePlacement::FromList(BoxLayout& layout, IPluginHost* host, const std::wstring& path,
                              const std::vector<std::pair<size_t, std::vector<PixelPoint>>>& placements, int zoom,
                              float quarterZoom, std::wstring* message)
{
    ImportedModule imported;
    // ModuleImport's codes are returned unchanged, so they must agree with the values of Result.
    const int result = ModuleImport::Load(host, path, imported, message);
    if (result != ModuleImport::Done)
        return result;
    layout.PlaceModules(imported.module, imported.type, placements, zoom, quarterZoom);
    return Done;
}

int ModulePlacement::InGrid(BoxLayout& layout, IPluginHost* host, int columns, int rows, const std::wstring& path,
                            int mode, int zoom, float quarterZoom, std::wstring* message)
{
    const bool byColumn = mode == 2 || mode == 3;
    const int chains = byColumn ? columns : rows;
    const int length = byColumn ? rows : columns;
    // Each chain needs a HUB plug of its own. The tests for less than 1 come first, since a
    // negative count would turn huge in the cast.
    if (chains < 1 || length < 1 || static_cast<size_t>(chains) > layout.HubPlugs().size()) {
        if (message)
            *message = L"模块行数量参数错误.";
        return BadGrid;
    }
    ImportedModule imported;
    const int result = ModuleImport::Load(host, path, imported, message);
    if (result != ModuleImport::Done)
        return result;
    const int w = imported.module.width, h = imported.module.height;
    std::vector<std::pair<size_t, std::vector<PixelPoint>>> placements;
    for (int c = 0; c < chains; ++c) {
        std::vector<PixelPoint> positions;
        for (int i = 0; i < length; ++i)
            positions.push_back(byColumn ? PixelPoint{c * w, i * h} : PixelPoint{(length - 1 - i) * w, c * h});
        placements.push_back({static_cast<size_t>(c), std::move(positions)});
    }
    layout.PlaceModules(imported.module, imported.type, placements, zoom, quarterZoom);
    return Done;
}

}  // namespace caltrin
