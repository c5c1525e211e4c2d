#include "Tesmara/cell/CellLayoutAdaptor.h"

#include <algorithm>

namespace tesmara {

CellLed CellLayoutAdaptor::ToLayoutLed(const CellLedRecord& led)
{
    CellLed out;
    out.lampWidth = led.width;
    out.lampHeight = led.height;
    out.width = static_cast<uint16_t>(std::max(1, led.pixelWidth / kScale));
    out.height = static_cast<uint16_t>(std::max(1, led.pixelHeight / kScale));
    out.indexInCell = led.index;
    out.colour = led.colourType;
    out.x = static_cast<uint16_t>(led.x / kScale);
    out.y = static_cast<uint16_t>(led.y / kScale);
    out.parallelGroup = led.group;
    out.lampId = led.cacheIndex;
    return out;
}

void CellLayoutAdaptor::Apply(const CellModel& cell, ModuleLayoutData& layout, uint16_t columns, uint16_t rows)
{
    std::vector<CellLed> leds;
    leds.reserve(cell.Leds().size());
    for (const CellLedRecord& led : cell.Leds())
        leds.push_back(ToLayoutLed(led));
    for (auto& variant : layout.variants)
        variant = leds;
    layout.lamps.clear();
    for (const LampCacheEntry& entry : cell.Cache())
        layout.lamps.push_back(LampImage{entry.kind, entry.index, entry.fileName, entry.bytes});
    const CellBackgroundRecord& background = cell.Background();
    layout.cellPicture = LampImage{background.kind, background.id, background.fileName, background.bytes};
    // The walk was made for the LEDs the cells had: it is walked again.
    layout.groups.clear();
    layout.walkFinished = false;
    layout.BuildCells(columns, rows);
    // A cell's own LEDs are dimmed until walked: a cell walked by clicks shows them so,
    // unlike the cells drawn from their variant's tile.
    for (LayoutCell& cell : layout.cells)
        for (CellLed& led : cell.leds)
            led.dim = 1;
}

}  // namespace tesmara
