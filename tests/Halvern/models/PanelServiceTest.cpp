// The panel's operations on a whole controller against the simulated cards:
// brightness and disconnect line for every card with their flash copies, the card
// count with its failure budget, the idle wait, and the system status line.

#include "LinkFixture.h"
#include "MemorySettingsStore.h"

#include "Halvern/carddata/ReceiverValueUpdates.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/models/PanelServiceOperations.h"
#include "Halvern/models/SystemStatus.h"
#include "Halvern/startup/SenderStartup.h"
#include "platform/LedCardFirmware.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

}  // namespace

// Builds the panel operations on the same core, operation state and table sync as the start-up and
// the per-card value updates, so a change made through one object is visible to the others.
class PanelServiceTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        startup = std::make_unique<SenderStartup>(*core, state, settings);
        values = std::make_unique<ReceiverValueUpdates>(*core, state, startup->TableSync());
        panel = std::make_unique<PanelServiceOperations>(*core, state, startup->TableSync(), *values);
    }

    // Lists port 0's cards first, then port 1's. The pointers are not owned, and the list is a
    // snapshot: cards added later are not in it.
    std::vector<sim::SimulatedReceiverCard*> AllCards()
    {
        std::vector<sim::SimulatedReceiverCard*> cards;
        for (int port = 0; port < 2; ++port)
            for (int i = 0; i < card->Port(port).CardCount(); ++i)
                cards.push_back(card->Port(port).Card(i));
        return cards;
    }

    // Declared before the objects built on it, so it is destroyed after them. In the same way the
    // start-up outlives the two objects that use its table sync.
    LinkOperationState state;
    MemorySettings settings;
    std::unique_ptr<SenderStartup> startup;
    std::unique_ptr<ReceiverValueUpdates> values;
    std::unique_ptr<PanelServiceOperations> panel;
};

TEST_F(PanelServiceTest, BrightnessForAllCardsWithFlashAutoSave)
{
    auto& groups = core->LogicScreenGroups();
    // Only port 0 has box records here, yet the cards of both ports are expected to take the
    // brightness.
    groups.resize(1);
    groups[0].screens.push_back(std::make_unique<LogicScreenRecord>());
    groups[0].screens[0]->boxes.resize(2);
    state.runMode = 1;
    state.driverLoaded = true;
    int saved = 0;
    // Counts the saves: one for the whole operation, not one per card or port.
    state.saveDeviceData = [&saved] { ++saved; };
    EXPECT_EQ(panel->SetAllBrightness(100, 110, 120), 1);
    EXPECT_EQ(saved, 1);
    for (const LogicScreenBoxRecord& box : groups[0].screens[0]->boxes)
        EXPECT_EQ(box.storedCardData.brightness, (std::array<uint8_t, 3>{100, 110, 120})) << "kept in the pipe's order";
    EXPECT_FALSE(core->BusyFlag());
    for (sim::SimulatedReceiverCard* c : AllCards()) {
        // The register holds 0xFF and then the codes from first to third: 100, 110, 120 are 0x64,
        // 0x6E, 0x78.
        EXPECT_EQ(c->Register32(ledcard::kRegisterBrightness), 0xFF646E78u);
        // The start-up word in memory runs the other way round: 0x80 comes first, then the codes
        // from third to first.
        EXPECT_EQ(c->Sdram().Read(0x222000, 4), (Bytes{0x80, 120, 110, 100})) << "third, second, first code";
        EXPECT_EQ(c->Flash().Read(0x222000, 4), (Bytes{0x80, 120, 110, 100})) << "mirrored into sector 0x222";
        // The write protection has to be on again once the SDRAM has been written.
        EXPECT_TRUE(c->IsSdramWriteProtected());
    }
    // Port 0's word starts at byte 4 with 0x80 (128), followed by the third code at byte 5. Port
    // 1's word lies 8 bytes further on, so its third code is at byte 13.
    EXPECT_EQ(startup->Tables().screenBlock[4], 128);
    EXPECT_EQ(startup->Tables().screenBlock[5 + 8], 120) << "both ports' brightness words";
}

TEST_F(PanelServiceTest, AllCardsAndOneCardLeaveTheSameStartupBrightnessWord)
{
    // Golden bytes laid out by hand for the codes 0x11, 0x22, 0x33 (first to third).
    const Bytes golden{0x80, 0x33, 0x22, 0x11};
    auto& groups = core->LogicScreenGroups();
    groups.resize(1);
    groups[0].screens.push_back(std::make_unique<LogicScreenRecord>());
    groups[0].screens[0]->boxes.resize(3);
    uint16_t index = 0;
    // Numbers the boxes 0, 1, 2 to match the cards of port 0, so the selection of receiver 1 below
    // has a box record of its own.
    for (LogicScreenBoxRecord& box : groups[0].screens[0]->boxes)
        box.receiverIndex = index++;
    // Gives the cards different codes first, so that a card left out of the next change can be
    // told from one that took it.
    ASSERT_EQ(panel->SetAllBrightness(0x01, 0x02, 0x03), 1);
    BrightnessTask task;
    task.codes = {0x11, 0x22, 0x33};
    // Selects receiver 1 of port 0 only.
    task.selection.indexes[0] = {1};
    state.gridScope = 0;
    ASSERT_TRUE(values->UpdateBrightness(task));
    EXPECT_EQ(card->Port(0).Card(1)->Flash().Read(0x222000, 4), golden) << "one card's change";
    EXPECT_EQ(card->Port(0).Card(0)->Flash().Read(0x222000, 4), (Bytes{0x80, 0x03, 0x02, 0x01})) << "not selected";

    // The same codes now go through the operation for all cards and must leave the same four bytes
    // as the single-card path.
    ASSERT_EQ(panel->SetAllBrightness(0x11, 0x22, 0x33), 1);
    for (sim::SimulatedReceiverCard* c : AllCards()) {
        EXPECT_EQ(c->Sdram().Read(0x222000, 4), golden) << "the change of all cards";
        EXPECT_EQ(c->Flash().Read(0x222000, 4), golden);
    }
}

TEST_F(PanelServiceTest, BrightnessWithPortZeroUnreachableFailsAndStoresNothingInFlash)
{
    // Pass-packet headers: broadcast port 0, broadcast port 1, then port 0's register write fails.
    faults->FailHeaders(ledcard::kServicePassPacket, ledcard::kDirectionWrite, 1, 2);
    // One port's failure makes the whole call return 0, although the work goes on to port 1.
    EXPECT_EQ(panel->SetAllBrightness(100, 110, 120), 0);
    // This includes port 1's cards, whose register write succeeded: after a failure on one port,
    // no card gets the start-up copy.
    for (sim::SimulatedReceiverCard* c : AllCards()) {
        EXPECT_EQ(c->MirrorCopies(), 0);
        EXPECT_EQ(c->SdramWrites(), 0);
    }
    EXPECT_EQ(card->Port(1).Card(0)->Register32(ledcard::kRegisterBrightness), 0xFF646E78u)
        << "port 1's register is still written";
}

TEST_F(PanelServiceTest, DisconnectLineForAllCards)
{
    state.lineTiming = 0x1234;
    EXPECT_EQ(panel->SetAllDisconnectLineValue(7), 1);
    EXPECT_EQ(state.breakLineMode, 7);
    for (sim::SimulatedReceiverCard* c : AllCards()) {
        // The line timing goes in low byte first: 0x1234 becomes 34 12, then 00 and the value 07.
        EXPECT_EQ(c->Register32(ledcard::kRegisterDisconnectLine), 0x34120007u);
        // The stored copy has the same bytes, except that the top bit of the first is set: 0x34 |
        // 0x80 = 0xB4.
        EXPECT_EQ(c->Flash().Read(0x228000, 4), (Bytes{0xB4, 0x12, 0x00, 0x07}));
    }
}

TEST_F(PanelServiceTest, CountStopsAtTheThirdIndexWithoutAnswer)
{
    // Brings port 0 to ten cards. Indexes 0 to 9 answer and 10, 11 and 12 do not, which makes 13
    // probes. Port 1 has two cards, so it stops after 2 + 3 = 5.
    for (int i = 0; i < 7; ++i)
        card->Port(0).AddCard();
    const std::array<uint16_t, 2> counts = panel->CountReceiverCards();
    EXPECT_EQ(counts[0], 10);
    EXPECT_EQ(panel->ProbedIndexes()[0], 13) << "probed up to index 12";
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(panel->ProbedIndexes()[1], 5);
    EXPECT_FALSE(core->BusyFlag());

    // A port whose broadcast does not go out is skipped.
    faults->FailHeaders(ledcard::kServicePassPacket, ledcard::kDirectionWrite, 1, 0);
    const std::array<uint16_t, 2> again = panel->CountReceiverCards();
    // The skipped port reports 0 cards and 0 probes instead of keeping the numbers of the previous
    // count.
    EXPECT_EQ(again[0], 0);
    EXPECT_EQ(panel->ProbedIndexes()[0], 0);
    EXPECT_EQ(again[1], 2);
}

TEST_F(PanelServiceTest, WaitDeviceIdleLeavesThePauseClear)
{
    EXPECT_TRUE(panel->WaitDeviceIdle());
    // The flag must not stay set after the wait has returned.
    EXPECT_FALSE(state.gridUpdatePaused);
}

TEST(SystemStatusTest, ReturnToInspectionHoldsForFiveRequests)
{
    // The hold counter is static and not part of one object, so requests counted elsewhere in the
    // process would shift the numbers below.
    SystemStatus::ResetHoldCounterForTest();
    std::vector<std::wstring> shown;
    SystemStatus status([&](const std::wstring& text) { shown.push_back(text); });
    status.SetSystemStatus(4);
    ASSERT_EQ(shown, (std::vector<std::wstring>{L"Adjust GMA"}));
    for (int i = 0; i < 5; ++i)
        status.SetSystemStatus(0);
    EXPECT_EQ(status.Current(), 4) << "five requests are held";
    // The sixth request in a row for status 0 is the first to be carried out.
    status.SetSystemStatus(0);
    EXPECT_EQ(status.Current(), 0);
    EXPECT_EQ(shown.back(), L"System inspection...");

    // A request for another status in between starts the count again.
    status.SetSystemStatus(4);
    for (int i = 0; i < 3; ++i)
        status.SetSystemStatus(0);
    // Setting 5 clears the three requests counted so far. If they still counted, the third request
    // of the next loop would be the sixth and would bring status 0 back.
    status.SetSystemStatus(5);
    for (int i = 0; i < 5; ++i)
        status.SetSystemStatus(0);
    EXPECT_EQ(status.Current(), 5);
    const size_t before = shown.size();
    status.SetSystemStatus(5);
    EXPECT_EQ(shown.size(), before) << "the status already set shows nothing";

    status.SetDriverFile(L"C:\\a.PDT");
    // Status 10 puts the path directly after its label with no separator, 11 is the path alone,
    // and 12 has no text.
    EXPECT_EQ(status.Text(10), L"Switch driver fileC:\\a.PDT");
    EXPECT_EQ(status.Text(11), L"C:\\a.PDT");
    EXPECT_EQ(status.Text(12), L"");
}
