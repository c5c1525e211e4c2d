/*
 * Sorts the selected cells' cards into one index list per port, all or nothing: a single cell
 * outside the column or in the header row rejects the selection.
 */
#include "Halvern/models/ReceiverColumnSelection.h"

namespace ReceiverColumnSelection {

std::optional<ReceiverSelection> Select(const std::vector<GridCellRef>& cells, int column)
{
    if (cells.empty())
        return std::nullopt;
    ReceiverSelection selection;
    for (const GridCellRef& cell : cells) {
        if (cell.column != column || cell.row < 1)
            return std::nullopt;
        // Item data 0x10002 gives port 1, index 2.
        const int port = cell.itemData < 0x10000 ? 0 : 1;
        selection.indexes[static_cast<size_t>(port)].push_back(static_cast<uint16_t>(cell.itemData & 0xFFFF));
    }
    return selection;
}

}  // namespace ReceiverColumnSelection
