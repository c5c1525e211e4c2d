// The box grid's table model: cell texts and pictures, and updates that touch
// exactly the cells whose shown value changed, counted on a grid of 508 rows.

#include "Halvern/grid/BoxGridModel.h"
#include "Halvern/grid/BoxGridRows.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// A row as the grid would show it with 254 cards to a port: row 300 is card 46 on port 1, and its
// access point label is the one for a row that is not on the first port.
BoxGridValues Box(int row)
{
    BoxGridValues v;
    v.boxName = L"Box " + std::to_wstring(row);
    v.receiverIndex = static_cast<uint16_t>(row % 254);
    v.dataHigh = static_cast<uint16_t>(row / 254);
    v.accessPoint = BoxGridFormat::AccessPointLabel(row / 254, row < 254);
    v.effectiveRate = 80;
    // Nine different values, shown in columns 22 to 30, so that a cell text tells which of them it
    // came from.
    v.environment = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    return v;
}

// Records what the model signals rather than what it returns, so that the tests can compare the
// two.
struct ChangeCounter {
    explicit ChangeCounter(BoxGridModel& model)
    {
        // The callbacks hold the address of this object. It must not be copied or moved while
        // connected, and the model must not signal after it is gone; the tests declare it after
        // the model, so it is destroyed first.
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [this](const QModelIndex& from, const QModelIndex& to) {
            // A signal may cover a block of cells, so each cell in it is entered. Qt counts
            // columns from 0 and the grid from 1, hence the added 1.
            for (int r = from.row(); r <= to.row(); ++r)
                for (int c = from.column(); c <= to.column(); ++c)
                    cells.insert({r, c + 1});
            ++emitted;
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { ++resets; });
    }
    // A set holds a cell once even if it is signalled twice; emitted shows such repeats.
    std::set<std::pair<int, int>> cells;  // row, grid column (1-30)
    int emitted = 0;
    int resets = 0;
};

}  // namespace

TEST(BoxGridModelTest, UpdatesOf508RowsTouchOnlyTheChangedCells)
{
    BoxGridModel model;
    std::vector<BoxGridValues> rows;
    for (int r = 0; r < 508; ++r)
        rows.push_back(Box(r));
    model.ShowRows(rows);
    ASSERT_EQ(model.rowCount(), 508);
    // Connected after ShowRows, so that the reset made by filling the grid is not counted.
    ChangeCounter counter(model);

    // Sets all 21 update flags, so every flagged value is compared with the one shown.
    const uint32_t all = 0x1FFFFF;
    for (int r = 0; r < 508; ++r)
        EXPECT_EQ(model.UpdateRow(r, rows[static_cast<size_t>(r)], all), 0);
    EXPECT_EQ(counter.emitted, 0) << "a cycle without changes redraws nothing";

    // A detection cycle: 17 boxes change brightness, 5 lose their connection, one
    // of them both; one box's fan sensor moves (bit 13: column 28) but is updated
    // without its flag.
    std::set<std::pair<int, int>> expected;
    // Rows 0, 30 and so on up to 480: 17 rows.
    for (int r = 0; r < 508; r += 30) {
        rows[static_cast<size_t>(r)].brightness = {64, 64, 64};
        expected.insert({r, 14});
    }
    // Row 30 is also among the rows above, so it must give two separate cells: 17 + 5 = 22.
    for (int r : {30, 101, 202, 303, 404}) {
        rows[static_cast<size_t>(r)].connected = 1;
        expected.insert({r, 3});
    }
    rows[7].environment[6] = 99;
    int reported = 0;
    // Row 7 is updated with bit 13 cleared. Its changed value must then neither be signalled nor
    // shown.
    for (int r = 0; r < 508; ++r)
        reported += model.UpdateRow(r, rows[static_cast<size_t>(r)], r == 7 ? (all & ~(1u << 13)) : all);
    EXPECT_EQ(counter.cells, expected);
    ASSERT_EQ(expected.size(), 22u);
    EXPECT_EQ(counter.emitted, 22) << "one signal per changed cell";
    // The return values add up to the number of signals, so a caller can rely on them to know
    // whether anything was redrawn.
    EXPECT_EQ(reported, 22);
    EXPECT_EQ(counter.resets, 0) << "no rebuild";
    // Model indexes start at 0, so 13 is grid column 14. A brightness of 64 out of 128 is 50%.
    EXPECT_EQ(model.data(model.index(30, 13)).toString(), QStringLiteral("50%,50%,50%"));
    EXPECT_EQ(model.data(model.index(30, 2), BoxGridModel::kImageRole).toInt(), 1);
    EXPECT_EQ(model.data(model.index(7, 27)).toString(), QStringLiteral("7")) << "its flag was clear";
}

TEST(BoxGridModelTest, CellTexts)
{
    BoxGridTexts texts;
    // Only entry 16 gets a name, so "Off" in column 15 shows that the untouched line mode picks
    // that entry.
    texts.breakLineModeNames = std::vector<std::wstring>(17, L"");
    texts.breakLineModeNames[16] = L"Off";
    BoxGridValues v = Box(3);
    v.brightness = {128, 64, 0};
    // Overrides the port of row 3, so that the item data below has something in its high word.
    v.dataHigh = 1;
    struct Case {
        uint16_t switchWord;
        const wchar_t* text;
    } const cases[] = {{10, L"Enable"}, {0, L"Disable"}, {9, L"Disable"}};
    // Only the switch word 10 counts as enabled; 9 shows that other non-zero values do not.
    for (const Case& c : cases) {
        v.correctionSwitch = c.switchWord;
        EXPECT_EQ(BoxGridFormat::Cell(v, 6, texts).text, c.text) << c.switchWord;
    }
    const BoxGridCell brightness = BoxGridFormat::Cell(v, 14, texts);
    EXPECT_EQ(brightness.text, L"100%,50%,0%");
    // The port stands in the high word and the card index in the low one: 65536 + 3 = 65539.
    EXPECT_EQ(brightness.itemData, (1u << 16) + 3);
    EXPECT_EQ(BoxGridFormat::Cell(v, 15, texts).text, L"Off");
    EXPECT_EQ(BoxGridFormat::Cell(v, 18, texts).text, L"80%");
    // Box() sets no type name, and an empty one is shown as this text.
    EXPECT_EQ(BoxGridFormat::Cell(v, 2, texts).text, L"Unknown");
    EXPECT_EQ(BoxGridFormat::Cell(v, 30, texts).text, L"9");
    EXPECT_EQ(BoxGridFormat::AccessPointLabel(1, false), L"P1 S");

    BoxGridModel model(texts);
    v.connected = 1;
    v.boxDataSendStatus = 1;
    // With the second argument set, the grid starts from default states instead of the given ones:
    // the connection shows as 0 and the brightness as 100% throughout, although v says 1 and 128,
    // 64, 0.
    model.ShowRows({v}, true);
    EXPECT_EQ(model.Cell(0, 3).image, 0) << "reset: not connected";
    EXPECT_EQ(model.Cell(0, 4).image, 2);
    EXPECT_EQ(model.Cell(0, 5).image, 5);
    EXPECT_EQ(model.Cell(0, 7).text, L"3");
    EXPECT_EQ(model.Cell(0, 14).text, L"100%,100%,100%");
    EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
}

// The type name and the line mode have no flag of their own, so they are compared even with a mask
// of 0.
TEST(BoxGridModelTest, TypeAndLineModeAlwaysRefreshAndPauseStopsUpdates)
{
    BoxGridTexts texts;
    texts.breakLineModeNames = {L"A", L"B"};
    BoxGridModel model(texts);
    BoxGridValues v = Box(0);
    v.disconnectLineMode = 0;
    model.ShowRows({v});
    ChangeCounter counter(model);
    v.typeName = L"R5";
    v.disconnectLineMode = 1;
    v.brightness = {1, 1, 1};  // its flag is clear
    model.SetUpdatesPaused(true);
    // A paused update must not store the values either. Otherwise the same call after the pause
    // would find no difference, and the two cells would keep their old look.
    EXPECT_EQ(model.UpdateRow(0, v, 0), 0);
    EXPECT_EQ(counter.emitted, 0);
    model.SetUpdatesPaused(false);
    EXPECT_EQ(model.UpdateRow(0, v, 0), 2);
    // The changed brightness in column 14 is missing here because its flag was clear.
    EXPECT_EQ(counter.cells, (std::set<std::pair<int, int>>{{0, 2}, {0, 15}}));
    EXPECT_EQ(model.Cell(0, 2).text, L"R5");
    EXPECT_EQ(model.Cell(0, 15).text, L"B");
}

TEST(BoxGridRowsTest, ReversedScreensListTheirLastBoxFirstAndTheViewFilters)
{
    std::vector<LogicScreenGroup> groups(2);
    for (size_t g = 0; g < 2; ++g) {
        for (int s = 0; s < 2; ++s) {
            auto screen = std::make_unique<LogicScreenRecord>();
            // The first screen of each group lists its boxes forwards, the second one backwards.
            screen->boxOrder = s == 0 ? 1 : 0;
            screen->name = L"S" + std::to_wstring(g) + std::to_wstring(s);
            for (int b = 0; b < 3; ++b) {
                LogicScreenBoxRecord box;
                box.name = screen->name + L"-" + std::to_wstring(b);
                // The index runs on through both screens of a group: 0 to 2, then 3 to 5.
                box.receiverIndex = static_cast<uint16_t>(3 * s + b);
                screen->boxes.push_back(box);
            }
            groups[g].screens.push_back(std::move(screen));
        }
    }
    // -1 for group and screen means no filter. The two flags choose the label of each port, "M"
    // for true and "S" for false.
    const std::vector<BoxGridRow> all = BoxGridRows::Select(groups, {true, false}, -1, -1);
    ASSERT_EQ(all.size(), 12u);
    EXPECT_EQ(all[0].values.boxName, L"S00-0");
    // The screens take rows 0 to 2 and 3 to 5, so row 3 is the first row of a reversed screen and
    // row 6 the first of the second group.
    EXPECT_EQ(all[3].values.boxName, L"S01-2") << "box order 0: the screen's last box gets the lowest row number";
    EXPECT_EQ(all[5].values.boxName, L"S01-0");
    EXPECT_EQ(all[0].values.accessPoint, L"P0 M");
    EXPECT_EQ(all[6].values.accessPoint, L"P1 S");
    EXPECT_EQ(all[6].values.dataHigh, 1);

    const std::vector<BoxGridRow> second = BoxGridRows::Select(groups, {true, false}, 1, 1);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].values.screenName, L"S11");
    // The filtered screen is still listed backwards, so its first row is box 2 with index 3 + 2 =
    // 5.
    EXPECT_EQ(second[0].values.receiverIndex, 5);
}
