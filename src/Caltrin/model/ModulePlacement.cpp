/*
 * Fills a box layout with copies of one module, read from a driver file through ModuleImport.
 * FromList and InGrid pass chains of positions to BoxLayout::PlaceModules, while AutoCreate uses
 * BuildGrid, which writes modules, chains and connection lines into the layout itself. The grid
 * numbers are checked first and the file is read next, so the layout is changed after both have
 * succeeded.
 */
#include "Caltrin/model/ModulePlacement.h"

#include "Caltrin/model/ModuleImport.h"

namespace caltrin {

int ModulePlacement::FromList(BoxLayout& layout, IPluginHost* host, const std::wstring& path,
                              const std::vector<std::pair<size_t, std::vector<PixelPoint>>>& placements, int zoom,
                              float quarterZoom, std::wstring* message)
{
    ImportedModule imported;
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
    // Mode 0 with 4 columns and 2 rows gives 2 chains of 4 modules; mode 2 with the same grid
    // gives 4 chains of 2. Each chain takes one HUB plug, hence the limit below.
    const int chains = byColumn ? columns : rows;
    const int length = byColumn ? rows : columns;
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
        // Positions are listed from the chain's head. With w = 32 and length 3 a row yields x =
        // 64, 32, 0, so its head is the rightmost module; a column starts at y = 0 and goes down.
        for (int i = 0; i < length; ++i)
            positions.push_back(byColumn ? PixelPoint{c * w, i * h} : PixelPoint{(length - 1 - i) * w, c * h});
        placements.push_back({static_cast<size_t>(c), std::move(positions)});
    }
    layout.PlaceModules(imported.module, imported.type, placements, zoom, quarterZoom);
    return Done;
}

std::wstring ModulePlacement::CheckGrid(int rows, int perRow, size_t maxRows)
{
    // The test for rows below 1 comes first because a negative number cast to size_t would become
    // huge. With maxRows = 0 every row count is refused.
    if (rows < 1 || static_cast<size_t>(rows) > maxRows)
        return L"模块行数量参数错误.";
    if (perRow < 1 || perRow > 64)
        return L"模块行模块数量参数错误.";
    return {};
}

int ModulePlacement::AutoCreate(BoxLayout& layout, IPluginHost* host, const std::wstring& path, int rows, int perRow,
                                bool autoConnect, int zoom, float quarterZoom, std::wstring* message)
{
    const std::wstring refused = CheckGrid(rows, perRow, layout.HubPlugs().size());
    if (!refused.empty()) {
        if (message)
            *message = refused;
        return BadGrid;
    }
    ImportedModule imported;
    const int result = ModuleImport::Load(host, path, imported, message);
    if (result != ModuleImport::Done)
        return result;
    BuildGrid(layout, imported.module, imported.type, rows, perRow, autoConnect, zoom, quarterZoom);
    return Done;
}

void ModulePlacement::BuildGrid(BoxLayout& layout, const PlacedModuleRecord& module, const ModuleTypeRecord& type,
                                int rows, int perRow, bool autoConnect, int zoom, float quarterZoom)
{
    layout.Clear(true);
    layout.ModuleTypes().push_back(type);
    const int w = module.width, h = module.height;
    // The second condition keeps the HubPlugs index below in range when BuildGrid is called
    // directly, without CheckGrid; rows beyond the last plug are not made.
    for (int r = 0; r < rows && static_cast<size_t>(r) < layout.HubPlugs().size(); ++r) {
        std::vector<int32_t> row;
        for (int c = 0; c < perRow; ++c) {
            PlacedModuleRecord m = module;
            m.x = static_cast<int16_t>(c * w);
            m.y = static_cast<int16_t>(r * h);
            m.number = layout.NextModuleNumber()++;
            // 255 stands for no plug. With autoConnect the head of the row gets its plug number
            // further down, and the others keep 255.
            m.hubPlug = 255;
            m.lineEnding = m.lineStarting = 0;
            m.lineIn = m.lineOut = 0;
            m.checkError = 0;
            row.push_back(m.number);
            layout.Modules().push_back(std::move(m));
        }
        if (!autoConnect || row.empty())
            continue;
        // The signal runs from the rightmost module leftwards.
        HubPlugEntry& hub = layout.HubPlugs()[static_cast<size_t>(r)];
        // Numbers 1 2 3 from left to right become the chain 3 2 1. The row's modules are all
        // stored by now and the linking adds lines only, so the pointers from FindModule are not
        // upset by a growing module list.
        hub.chain.assign(row.rbegin(), row.rend());
        PlacedModuleRecord* current = layout.FindModule(hub.chain.front());
        current->hubPlug = hub.plugNumber;
        current->lineEnding = 0;
        hub.firstModule = current->number;
        bool alternate = false;
        for (size_t k = 1; k < hub.chain.size(); ++k) {
            PlacedModuleRecord* next = layout.FindModule(hub.chain[k]);
            ConnectionLineRecord line;
            line.number = layout.NextLineNumber()++;
            line.kind = 4;
            line.endModule = next->number;
            line.startModule = current->number;
            for (const PixelPoint& p : BoxLayout::LinePoints(*current, *next, zoom, quarterZoom, alternate))
                line.points.push_back({static_cast<double>(p.x) / zoom, static_cast<double>(p.y) / zoom});
            next->lineIn = 1;
            next->lineEnding = line.number;
            current->lineOut = 0;
            current->lineStarting = line.number;
            layout.Lines().push_back(std::move(line));
            current = next;
        }
    }
}

}  // namespace caltrin
