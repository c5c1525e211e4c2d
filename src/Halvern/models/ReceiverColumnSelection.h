#pragma once
// The receiving cards a grid selection names, for the parameter changes: the
// selection must lie in one column, start at row 1 or later and be the column the
// change belongs to (the gamma column 13 in run mode, column 1 in scan mode, for
// gamma and brightness; column 15 for the point-correction switch). Each selected
// cell carries its card as item data: the receiver index in the low 16 bits, the
// port in the high 16 bits.

#include "Halvern/models/ParameterTasks.h"

#include <cstdint>
#include <optional>
#include <vector>

struct GridCellRef {
    int row = 0;     // 0 is the header row
    int column = 0;  // grid column, 0 the row heading
    uint32_t itemData = 0;
};

namespace ReceiverColumnSelection {

constexpr int kRunModeColumn = 13;
constexpr int kScanModeColumn = 1;
constexpr int kPointVerifyColumn = 15;

// Nothing when the selection is not a valid selection of that column.
std::optional<ReceiverSelection> Select(const std::vector<GridCellRef>& cells, int column);
// The column of gamma and brightness changes for the run mode.
inline int ValueColumn(int runMode) { return runMode == 1 ? kRunModeColumn : kScanModeColumn; }

}  // namespace ReceiverColumnSelection
