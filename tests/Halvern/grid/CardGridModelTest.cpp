// The grid's card rows without a driver file: which cards are listed, the cell
// texts, and updates that touch only the cells whose shown value changed.

#include "Halvern/grid/CardGridModel.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// Element i of environment is shown in column 4 + i: the 20 in column 4, the first 38 in column 9
// and the last 3 in column 12.
ScannedCardRecord Card(uint16_t index)
{
    ScannedCardRecord card;
    card.receiverIndex = index;
    card.brightness = {128, 64, 0};
    card.environment = {20, 1, 1, 1, 1, 38, 38, 3, 3};
    return card;
}

// Three cards on port 0 and two on port 1. Both ports have a card 0 and a card 1, so the index
// alone does not identify a row.
std::vector<ScanPortEntry> Entries()
{
    std::vector<ScanPortEntry> entries(2);
    entries[0].port = 0;
    entries[0].cards = {Card(0), Card(1), Card(2)};
    entries[1].port = 1;
    entries[1].cards = {Card(0), Card(1)};
    return entries;
}

}  // namespace

TEST(CardGridModelTest, ListsTheShownPortsCardsWithTheirTexts)
{
    std::vector<ScanPortEntry> entries = Entries();
    // Hides port 0, so its three cards get no rows and the grid starts with port 1.
    entries[0].shown = 0;
    CardGridModel model;
    model.ShowCards(entries, 1);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 12);
    EXPECT_EQ(model.CellAt(0, 2).text, L"100%,50%,0%");
    EXPECT_EQ(model.CellAt(1, 2).itemData, (1u << 16) + 1u) << "port in the high word, index in the low word";
    EXPECT_EQ(model.CellAt(1, 3).text, L"P1");
    EXPECT_EQ(model.CellAt(0, 4).text, L"20") << "dew forecast";
    EXPECT_EQ(model.CellAt(0, 9).text, L"38") << "fan sensor 1";
    EXPECT_EQ(model.CellAt(0, 12).text, L"3") << "temperature sensor 1";
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), QStringLiteral("2"));
    // The model index counts from 0, so this is the same column as CellAt(0, 3).
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("P1"));
}

TEST(CardGridModelTest, UpdateTouchesOnlyChangedCells)
{
    std::vector<ScanPortEntry> entries = Entries();
    CardGridModel model;
    model.ShowCards(entries, 1);
    // Cells are collected as row and grid column, with 1 added to Qt's column.
    std::set<std::pair<int, int>> cells;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&cells](const QModelIndex& from, const QModelIndex& to) {
        for (int r = from.row(); r <= to.row(); ++r)
            for (int c = from.column(); c <= to.column(); ++c)
                cells.insert({r, c + 1});
    });
    ScannedCardRecord card = entries[1].cards[1];
    EXPECT_EQ(model.UpdateCard(1, card), 0) << "nothing changed";
    card.brightness = {128, 128, 128};
    // Element 7 belongs to column 4 + 7 = 11.
    card.environment[7] = 40;
    EXPECT_EQ(model.UpdateCard(1, card), 2);
    // The three rows of port 0 come first, so the card is in row 3 + 1 = 4.
    EXPECT_EQ(cells, (std::set<std::pair<int, int>>{{4, 2}, {4, 11}})) << "row of port 1, index 1";
    EXPECT_EQ(model.CellAt(4, 2).text, L"100%,100%,100%");
    EXPECT_EQ(model.UpdateCard(1, card), 0) << "the cache holds the new values";
    card.receiverIndex = 9;
    // No card of port 1 has the index 9. The update is dropped without adding a row.
    EXPECT_EQ(model.UpdateCard(1, card), 0) << "a card without a row";
}
