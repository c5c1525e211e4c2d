#pragma once
// Spreadsheet cells in blocks of rows for the editor's table renderer.

#include "common/content/TableBlockRequest.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace pardoque {

using SheetCells = std::vector<std::vector<QString>>;

struct RowBlock {
    int first = 0;  // 0-based row
    int count = 0;
};

// Blocks of `blockRows` rows; the last holds the rest (25 rows -> 10, 10, 5).
std::vector<RowBlock> SplitRows(int rows, int blockRows);

// Comma-separated values (quoted fields with doubled quotes, line breaks inside
// quotes) of UTF-8 text; rows padded to the widest row.
SheetCells ParseCsv(const QByteArray& bytes);

// The request of rows [first, first + count) with every column; the colours are
// 0xFFFFFF, or `color` for both when recolor is set.
TableBlockRequest MakeBlockRequest(const SheetCells& cells, RowBlock block, bool recolor, int color);

}  // namespace pardoque
