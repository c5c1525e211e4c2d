// Spreadsheet blocks and the comma-separated cells they are made of.
#include "Pardoque/SheetBlocks.h"

#include <gtest/gtest.h>

using namespace pardoque;

namespace {

TEST(SheetBlocks, RowsInBlocksOfTen)
{
    struct Case {
        int rows;
        std::vector<int> counts;
    };
    // Covers a short last block, exact multiples, which must not add an empty block, and no rows,
    // which give no blocks.
    const Case cases[] = {{25, {10, 10, 5}}, {30, {10, 10, 10}}, {1, {1}}, {10, {10}}, {0, {}}};
    for (const auto& c : cases) {
        const auto blocks = SplitRows(c.rows, 10);
        std::vector<int> counts;
        // The row at which the next block must start. For 25 rows it goes 0, 10, 20, so a gap or
        // an overlap fails at once.
        int next = 0;
        for (const auto& b : blocks) {
            EXPECT_EQ(b.first, next) << c.rows;
            next += b.count;
            counts.push_back(b.count);
        }
        EXPECT_EQ(counts, c.counts) << c.rows;
    }
}

TEST(SheetBlocks, CsvFieldsQuotesAndRaggedRows)
{
    // Four records: a quoted comma and doubled quotes, a line break inside quotes, a blank line,
    // and text outside ASCII. Both \r\n and \n end a record, and the final \n starts no fifth one.
    const SheetCells cells = ParseCsv("a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"two\nlines\",x\n\n中文\n");
    ASSERT_EQ(cells.size(), 4u);
    ASSERT_EQ(cells[0].size(), 3u);
    EXPECT_EQ(cells[0][1], QStringLiteral("b,c"));
    EXPECT_EQ(cells[0][2], QStringLiteral("say \"hi\""));
    EXPECT_EQ(cells[1][0], QStringLiteral("two\nlines"));
    // This record has two fields and is filled up to the three of the widest.
    EXPECT_EQ(cells[1][2], QString()) << "short rows are padded";
    EXPECT_EQ(cells[2][0], QString());
    EXPECT_EQ(cells[3][0], QStringLiteral("中文"));
}

TEST(SheetBlocks, RequestsCarryTheirCellsAllColumnsAndTheColours)
{
    SheetCells cells;
    for (int r = 0; r < 25; ++r) {
        std::vector<QString> row;
        for (int c = 0; c < 30; ++c)
            row.push_back(QStringLiteral("%1:%2").arg(r).arg(c));
        cells.push_back(row);
    }
    // Rows 20 to 24 of 30 columns give 5 * 30 = 150 cells. With the flag false the colour passed
    // in is ignored and both colours are white.
    const TableBlockRequest last = MakeBlockRequest(cells, RowBlock{20, 5}, false, 0x123456);
    EXPECT_EQ(last.rows, 5);
    EXPECT_EQ(last.columns, 30) << "columns past Z are kept";
    ASSERT_EQ(last.cells.size(), 150u);
    EXPECT_EQ(last.cells.front(), L"20:0");
    EXPECT_EQ(last.cells.back(), L"24:29");
    EXPECT_EQ(last.color1, 0xFFFFFF);
    EXPECT_EQ(last.color2, 0xFFFFFF);
    EXPECT_EQ(last.grid, 1);
    const TableBlockRequest colored = MakeBlockRequest(cells, RowBlock{0, 10}, true, 0x123456);
    EXPECT_EQ(colored.color1, 0x123456);
    EXPECT_EQ(colored.color2, 0x123456);
}

}  // namespace
