/*
 * Prepares CSV text for the table renderer: ParseCsv makes a grid, SplitRows cuts its rows into
 * blocks, and MakeBlockRequest flattens one block into a list of cells. The list has no row
 * breaks, so it relies on the equal row widths that ParseCsv gives.
 */
#include "Pardoque/SheetBlocks.h"

#include <algorithm>

namespace pardoque {

std::vector<RowBlock> SplitRows(int rows, int blockRows)
{
    std::vector<RowBlock> blocks;
    if (rows <= 0 || blockRows <= 0)
        return blocks;
    // The last block takes what is left: 25 rows in blocks of 10 give {0, 10}, {10, 10} and {20,
    // 5}.
    for (int done = 0; done < rows; done += blockRows)
        blocks.push_back({done, std::min(blockRows, rows - done)});
    return blocks;
}

SheetCells ParseCsv(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    SheetCells rows;
    std::vector<QString> row;
    QString field;
    bool quoted = false;
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote stands for one, so "a""b" reads as a"b; a single
                // one ends the quoted part.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c == QLatin1Char(',')) {
            row.push_back(field);
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            row.push_back(field);
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // Takes in a last line without a line end. The flag any keeps its empty fields: "a," gives two
    // cells, while a closing line break adds no row.
    if (any || !field.isEmpty()) {
        row.push_back(field);
        rows.push_back(std::move(row));
    }
    size_t width = 0;
    for (const auto& r : rows)
        width = std::max(width, r.size());
    // Short rows are filled with empty cells up to the widest one.
    for (auto& r : rows)
        r.resize(width);
    return rows;
}

TableBlockRequest MakeBlockRequest(const SheetCells& cells, RowBlock block, bool recolor, int color)
{
    TableBlockRequest request;
    request.rows = block.count;
    request.columns = cells.empty() ? 0 : int32_t(cells.front().size());
    request.grid = 1;
    request.color1 = request.color2 = recolor ? color : 0xFFFFFF;
    for (int r = block.first; r < block.first + block.count && r < int(cells.size()); ++r)
        for (const QString& cell : cells[size_t(r)])
            request.cells.push_back(cell.toStdWString());
    return request;
}

}  // namespace pardoque
