#pragma once
// The module state of the box canvas: placed modules, HUB plugs with their chains,
// connection lines, the module type and the selection. The editing rules live
// here, in plain numbers, so the canvas widget only turns mouse events into calls.

#include "Caltrin/model/BoxRecords.h"

#include <utility>
#include <vector>

namespace caltrin {

struct PixelPoint {
    int x = 0, y = 0;
    bool operator==(const PixelPoint&) const = default;
};

class BoxLayout {
public:
    enum class Selection { None, Module, Line };
    enum class AssignResult { Refused, Done, KindMismatch };

    std::vector<PlacedModuleRecord>& Modules() { return m_modules; }
    const std::vector<PlacedModuleRecord>& Modules() const { return m_modules; }
    std::vector<HubPlugEntry>& HubPlugs() { return m_hubs; }
    const std::vector<HubPlugEntry>& HubPlugs() const { return m_hubs; }
    std::vector<ConnectionLineRecord>& Lines() { return m_lines; }
    const std::vector<ConnectionLineRecord>& Lines() const { return m_lines; }
    std::vector<ModuleTypeRecord>& ModuleTypes() { return m_types; }
    const std::vector<ModuleTypeRecord>& ModuleTypes() const { return m_types; }
    int32_t& NextLineNumber() { return m_nextLine; }
    int32_t& NextModuleNumber() { return m_nextModule; }
    int32_t NextLineNumber() const { return m_nextLine; }
    int32_t NextModuleNumber() const { return m_nextModule; }

    // Everything removed, counters back to 1; the HUB plugs stay when asked.
    void Clear(bool keepHubPlugs = false);

    PlacedModuleRecord* FindModule(int32_t number);
    const PlacedModuleRecord* FindModule(int32_t number) const;
    ConnectionLineRecord* FindLine(int32_t number);

    // Appends a copy of `module` at (x, y) with the next module number; the module
    // type is added when none with its identity is there yet. The new number.
    int32_t AddModule(PlacedModuleRecord module, const ModuleTypeRecord& type, int x, int y);
    // The first column from `x` on, in row `y`, where a module of this size covers no
    // placed module: modules added at one place line up beside each other instead of
    // hiding one another.
    int FreeColumn(int x, int y, int width, int height) const;

    // Replaces the whole state by chains of `module` behind the given HUB plugs,
    // each chain linked by connection lines (numbers restart at 1).
    void PlaceModules(const PlacedModuleRecord& module, const ModuleTypeRecord& type,
                      const std::vector<std::pair<size_t, std::vector<PixelPoint>>>& placements, int zoom,
                      float quarterZoom);

    // The six corner points (screen pixels) of a line from `start`'s output plug to
    // `end`'s input plug; none unless the output plug lies right of the input plug.
    // `alternate` chooses the bend and is inverted for each line that gets points.
    static std::vector<PixelPoint> LinePoints(const PlacedModuleRecord& start, const PlacedModuleRecord& end,
                                              int zoom, float quarterZoom, bool& alternate);
    // Is `p` on the segment a-b (canvas pixels)?
    static bool OnSegment(PixelPoint a, PixelPoint b, PixelPoint p);

    // Selection by a click at canvas pixel `p`: a line of a module first, then the
    // module's rectangle. False when nothing was hit (the selection is cleared).
    bool SelectAt(PixelPoint p, int zoom, float quarterZoom);
    Selection SelectionKind() const { return m_selection; }
    int32_t SelectedNumber() const { return m_selected; }
    PlacedModuleRecord* SelectedModule();
    void SelectModule(int32_t number);
    void ClearSelection();
    // The first module in list order whose rectangle holds canvas pixel `p`.
    const PlacedModuleRecord* ModuleAt(PixelPoint p, int zoom) const;
    // Module whose input (plug 1) or output (plug 2) cross lies under `p`.
    const PlacedModuleRecord* ModulePlugAt(PixelPoint p, int zoom, float quarterZoom, int* plug = nullptr) const;

    // Moves the selected module by whole LEDs; a coordinate below 0 stays 0. True
    // when the module moved.
    bool MoveSelected(int dxLeds, int dyLeds);
    // Deletes the selected module (with its lines, freeing its HUB plug) or line.
    bool DeleteSelection();
    // Assigns the selected module to the plug of that number; 255 releases it. A plug
    // whose kind (its plug value) differs from the module's socket checksum is
    // refused with KindMismatch.
    AssignResult AssignHubPlug(int plugNumber);

    // A connection line from `startModule` to `endModule` through points in LEDs.
    // Refused (0) for a self-link, a start that already has an outgoing line or a
    // plug, an end that already has an incoming line, or a link that closes a loop;
    // otherwise the new line's number.
    int32_t Connect(int32_t startModule, int32_t endModule, std::vector<LinePoint> points);

    // Rebuilds every HUB plug's chain by following the lines from its first module;
    // every module put on a chain loses its check error mark. True when the chains
    // cover every placed module (and there is at least one) and no walk came back
    // to a module already on a chain.
    bool RebuildChains();
    // Did the last RebuildChains meet a module twice (a loop, or two chains that join)?
    bool ChainsLoop() const { return m_chainsLoop; }
    // The numbers of the placed modules that the last RebuildChains put on no chain.
    std::vector<int32_t> UnchainedModules() const;
    // The scan rows of the box, set by the chain check (0 until then).
    uint16_t ScanValue() const { return m_scanValue; }
    void SetScanValue(uint16_t value) { m_scanValue = value; }

private:
    void RemoveLine(int32_t number);

    std::vector<PlacedModuleRecord> m_modules;
    std::vector<HubPlugEntry> m_hubs;
    std::vector<ConnectionLineRecord> m_lines;
    std::vector<ModuleTypeRecord> m_types;
    int32_t m_nextLine = 1;
    int32_t m_nextModule = 1;
    Selection m_selection = Selection::None;
    int32_t m_selected = 0;
    bool m_chainsLoop = false;
    uint16_t m_scanValue = 0;
};

}  // namespace caltrin
