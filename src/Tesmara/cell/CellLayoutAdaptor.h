#pragma once
// Hands a cell design to the module's LED layout: every cell variant gets the cell's
// LEDs, the layout's lamp pictures become the cell's lamp image cache and its cell
// picture the cell's background, and every cell of the module is given its variant's
// LEDs again, dimmed until walked (the walk, made for the old LEDs, is dropped). The cell designer works on 256 design pixels per cell; the layout
// canvas draws a cell on a 64-pixel tile, so places and sizes are divided by four
// (an LED stays at least one pixel wide and high).

#include "Tesmara/cell/CellModel.h"
#include "Tesmara/document/ModuleLayoutData.h"

namespace tesmara {

class CellLayoutAdaptor {
public:
    static constexpr int kScale = CellModel::kDesignPixels / 64;

    // The layout LED of one cell LED.
    static CellLed ToLayoutLed(const CellLedRecord& led);
    // Puts the design into the layout of a module of `columns` x `rows` points.
    static void Apply(const CellModel& cell, ModuleLayoutData& layout, uint16_t columns, uint16_t rows);
};

}  // namespace tesmara
