// The receiving-card scan without a driver file on the simulated cards: the cards
// each port holds, values of cards found again, cards that go, a port that stops
// answering, and when the grid's rows are rebuilt.

#include "LinkFixture.h"

#include "Halvern/detect/ReceiverCardScan.h"
#include "platform/LedCardFirmware.h"

#include <gtest/gtest.h>

// Runs the scan over two port entries and records its three callbacks, so a test can compare what
// the scan asks of the grid (row refreshes, box totals, rebuilds) with the card lists it leaves in
// the entries. The recorders add up over a whole test; expectations after a second scan include
// what the first one caused.
class ReceiverCardScanTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        entries.resize(2);
        entries[0].port = 0;
        entries[1].port = 1;
        scan = std::make_unique<ReceiverCardScan>(*core, entries);
        scan->updateCardRow = [this](int port, int position) { rows.emplace_back(port, position); };
        scan->setBoxCount = [this](int total) { boxCounts.push_back(total); };
        scan->restartRowsTimer = [this] { ++rebuilds; };
    }

    // The indexes come in the order the entry stores its cards, so comparing with this list checks
    // the order as well as the set.
    std::vector<uint16_t> Indexes(int entry) const
    {
        std::vector<uint16_t> indexes;
        for (const ScannedCardRecord& c : entries[static_cast<size_t>(entry)].cards)
            indexes.push_back(c.receiverIndex);
        return indexes;
    }

    // The scan works on this vector itself: tests change it after construction and read the
    // results from it. Declared above scan, it is destroyed after it.
    std::vector<ScanPortEntry> entries;
    std::unique_ptr<ReceiverCardScan> scan;
    std::vector<std::pair<int, int>> rows;
    std::vector<int> boxCounts;
    int rebuilds = 0;
};

TEST_F(ReceiverCardScanTest, FindsTheCardsOfBothPortsAndRebuildsTheRowsOnce)
{
    card->Port(0).Card(2)->SetInfoByte(ledcard::kInfoEnvironment, 21);
    ASSERT_TRUE(core->Writer().WriteRQXResigerLUMVal(0, 1, 10, 20, 30));
    EXPECT_EQ(scan->ScanReceiverCards(), 1);
    EXPECT_EQ(Indexes(0), (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(Indexes(1), (std::vector<uint16_t>{0, 1}));
    EXPECT_EQ(entries[0].cards[1].brightness, (std::array<uint16_t, 3>{10, 20, 30}));
    EXPECT_EQ(entries[0].cards[2].environment[0], 21) << "the dew forecast";
    EXPECT_EQ(scan->ScannedCardTotal(), 5);
    EXPECT_EQ(boxCounts, (std::vector<int>{5}));
    EXPECT_EQ(rebuilds, 1);
    // New cards reach the grid through the rebuild, not through row refreshes.
    EXPECT_TRUE(rows.empty());

    // The return value is no sign of a change: it is 1 again although nothing differs.
    EXPECT_EQ(scan->ScanReceiverCards(), 1);
    EXPECT_EQ(rebuilds, 1) << "nothing changed";
    EXPECT_EQ(boxCounts.size(), 1u);
    EXPECT_TRUE(rows.empty());
}

TEST_F(ReceiverCardScanTest, ChangedValuesRefreshOnlyThatShownRow)
{
    scan->ScanReceiverCards();
    ASSERT_TRUE(core->Writer().WriteRQXResigerLUMVal(0, 1, 64, 64, 64));
    ASSERT_TRUE(core->Writer().WriteRQXResigerLUMVal(1, 0, 1, 2, 3));
    entries[1].shown = 0;
    scan->ScanReceiverCards();
    EXPECT_EQ(rows, (std::vector<std::pair<int, int>>{{0, 1}})) << "port 1 is not shown";
    EXPECT_EQ(entries[0].cards[1].brightness, (std::array<uint16_t, 3>{64, 64, 64}));
    EXPECT_EQ(entries[1].cards[0].brightness, (std::array<uint16_t, 3>{1, 2, 3})) << "kept up to date all the same";
    EXPECT_EQ(rebuilds, 1);
    // A total is reported when it changes. Hiding port 1 leaves the three cards of port 0, so 5
    // becomes 3 without a rebuild.
    EXPECT_EQ(boxCounts, (std::vector<int>{5, 3}));
}

TEST_F(ReceiverCardScanTest, CardsThatGoAndPortsThatStopAnswering)
{
    scan->ScanReceiverCards();
    scan->SetGridPortFilter(0);
    card->Port(1).Card(1)->SetPresent(false);
    scan->ScanReceiverCards();
    EXPECT_EQ(Indexes(1), (std::vector<uint16_t>{0}));
    EXPECT_EQ(rebuilds, 1) << "the grid shows port 0 only";
    // The total still covers both ports, 3 + 1, whatever the grid filter is.
    EXPECT_EQ(scan->ScannedCardTotal(), 4);

    for (int i = 0; i < card->Port(0).CardCount(); ++i)
        card->Port(0).Card(i)->SetPresent(false);
    scan->ScanReceiverCards();
    EXPECT_TRUE(entries[0].cards.empty());
    EXPECT_EQ(rebuilds, 2);
    // The port filter does not narrow the box count: the card left on port 1 is counted although
    // the grid shows port 0.
    EXPECT_EQ(boxCounts.back(), 1);
}
