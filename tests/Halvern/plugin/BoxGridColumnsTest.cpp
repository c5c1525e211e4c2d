// The box grid of the controller manager's window as a user reads it, while the
// detection cycle reads the simulated cards: the type, by-pixel correction and
// disconnect-line columns show their texts in the program's language, the type and
// environment columns what the cards report, and a cell's text stays whole on its
// line.

#include "ControllerProgram.h"

#include "platform/LedCardFirmware.h"

#include <QAbstractItemView>
#include <QTableView>

#include <gtest/gtest.h>

#include <fstream>

namespace {

QString CellText(QAbstractItemView& grid, int row, int column)
{
    return grid.model()->index(row, column - 1).data().toString();
}

}  // namespace

TEST(BoxGridColumnsTest, ColumnsShowWhatTheCardsReport)
{
    // The receiving-card types the program folder lists: the simulated cards' code (0).
    ControllerProgram program("en-us", 1, [](const std::filesystem::path& folder) {
        std::ofstream(folder / "ReceiverConf.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<doc>\n  <item type=\"5\" name=\"RQX-5 card\" beta=\"false\" "
               "v1=\"0\" v2=\"0\" v3=\"0\" v4=\"0\" v5=\"0\" v6=\"0\" v7=\"0\" v8=\"0\"/>\n</doc>\n";
    });
    ASSERT_TRUE(program.Ready());
    auto* grid = program.Screen().findChild<QTableView*>(QStringLiteral("MCBViewGridCtrl"));
    ASSERT_NE(grid, nullptr);

    // Correction off and the box's own disconnect-line mode (16, the standby picture).
    EXPECT_EQ(CellText(*grid, 0, 6), QStringLiteral("Disable"));
    EXPECT_EQ(CellText(*grid, 0, 15), QStringLiteral("Standby picture"));

    // The first box's card reads a dew forecast of 7 and 41 on its first temperature
    // sensor; the card behind port 1 reports a type code the folder does not list.
    program.Card().Locked([](sim::SimulatedSendingCard& card) {
        sim::SimulatedReceiverCard& first = *card.Port(0).Card(0);
        first.SetInfoByte(ledcard::kInfoEnvironment, 7);
        first.SetInfoByte(ledcard::kInfoEnvironment + 7, 41);
        card.Port(1).Card(0)->SetInfoByte(ledcard::kInfoCardCode + 3, 7);
    });
    EXPECT_TRUE(EventuallyTrue([&] {
        return CellText(*grid, 0, 22) == QStringLiteral("7") && CellText(*grid, 2, 2) == QStringLiteral("Unknown");
    })) << "dew forecast: " << CellText(*grid, 0, 22).toStdString() << ", type: " << CellText(*grid, 2, 2).toStdString();
    EXPECT_EQ(CellText(*grid, 0, 29), QStringLiteral("41")) << "temperature sensor 0";
    EXPECT_EQ(CellText(*grid, 1, 22), QStringLiteral("0")) << "the second box's card reads none";
    EXPECT_EQ(CellText(*grid, 0, 2), QStringLiteral("RQX-5 card")) << "the type the card reports";
    EXPECT_EQ(CellText(*grid, 1, 2), QStringLiteral("RQX-5 card"));

    // Every text column is wide enough for its texts on one line.
    EXPECT_FALSE(grid->wordWrap());
    for (const int column : {2, 13, 14, 15}) {
        int widest = 0;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            widest = std::max(widest, grid->fontMetrics().horizontalAdvance(CellText(*grid, row, column)));
        EXPECT_GE(grid->columnWidth(column - 1), widest) << "column " << column;
    }
}
