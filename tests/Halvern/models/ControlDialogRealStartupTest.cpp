// The controller management dialog with the sending card's real start-up on the
// simulated card: the driver switch and the Run button leave the card holding
// the start-up image and tables of the loaded driver, and the box grid's model
// lists the loaded boxes with the card behind each row.

#include "ControlDialogFixture.h"
#include "MemorySettingsStore.h"

#include "Halvern/link/LinkOperationState.h"
#include "Halvern/models/BoxGridLayout.h"
#include "Halvern/startup/SenderStartup.h"
#include "Halvern/startup/SenderStartupLink.h"
#include "Halvern/ui/BoxGridSeamModel.h"
#include "platform/LedCardFirmware.h"
#include "common/usb/sim/SenderCardReadout.h"

#include <algorithm>

namespace {

using Bytes = std::vector<uint8_t>;

class RealStartupDialogTest : public ControlDialogFixture {
protected:
    void StartWithRealStartup(int deviceType)
    {
        Start(deviceType, false);
        realStartup = std::make_unique<SenderStartup>(*core, state, settings);
        link = std::make_unique<SenderStartupLink>(*core, state, *realStartup);
        ControlDialogServices services = Services();
        services.startup = link.get();
        ownedModel = std::make_unique<ControlDialogModel>(*core, services);
        model = ownedModel.get();
        Attach(deviceType);
    }

    void TearDown() override
    {
        ownedModel.reset();
        link.reset();
        realStartup.reset();
        ControlDialogFixture::TearDown();
    }

    // What a type-1 card holds after its start-up: the image at 0xA70000 and
    // valid tables in its flash, as its firmware reads them.
    void ExpectType1CardStarted()
    {
        const Bytes held = card->Memory().Read(SenderStartup::kStartupAddress, SenderStartup::kType1Written);
        ASSERT_EQ(held.size(), SenderStartup::kType1Written);
        for (size_t i = 0; i < held.size(); ++i)
            ASSERT_EQ(held[i], state.startupImage[i]) << "byte " << i;
        EXPECT_NE(held, Bytes(held.size(), 0)) << "an image was composed";
        EXPECT_TRUE(sim::ReadReceiverTable(*card, 0x110000).valid);
        EXPECT_TRUE(sim::ReadReceiverTable(*card, 0x111000).valid);
        EXPECT_TRUE(sim::ReadScreenBlock(*card, 0x112000).valid);
    }

    LinkOperationState state;
    MemorySettings settings;
    std::unique_ptr<SenderStartup> realStartup;
    std::unique_ptr<SenderStartupLink> link;
};

}  // namespace

TEST_F(RealStartupDialogTest, DriverSwitchStartsTheCard)
{
    StartWithRealStartup(1);
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0)) << realStartup->LastErrorCode();
    EXPECT_TRUE(model->BoardReady());
    EXPECT_TRUE(state.boardReady);
    EXPECT_EQ(state.runMode, 1);
    EXPECT_FALSE(core->BusyFlag().load());
    EXPECT_EQ(card->DisplaySwitches().back(), 0x55u) << "the configuration ends with the display on";
    ExpectType1CardStarted();
    EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::ShowDriverGrid, 1));
}

TEST_F(RealStartupDialogTest, RunModeStartsTheCardAgain)
{
    StartWithRealStartup(1);
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    // The card lost its memory (a power cycle): the Run button writes it again.
    const Bytes zeros(SenderStartup::kType1Written, 0);
    card->Memory().Write(SenderStartup::kStartupAddress, zeros.data(), zeros.size());
    ASSERT_TRUE(model->StartRunMode()) << realStartup->LastErrorCode();
    EXPECT_TRUE(model->BoardReady());
    ExpectType1CardStarted();
}

TEST_F(RealStartupDialogTest, AStartTheCardRefusesIsReported)
{
    StartWithRealStartup(1);
    // The card refuses the erase of the second start-up sector.
    faults->FailHeaders(ledcard::kServiceControlCode, ledcard::kDirectionWrite, 1, 1);
    EXPECT_FALSE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    EXPECT_FALSE(model->BoardReady());
    EXPECT_FALSE(state.boardReady);
    EXPECT_EQ(realStartup->LastErrorCode(), 2001);
    EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::Status, static_cast<int>(DialogStatusCode::BoardInitFailed)));
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(RealStartupDialogTest, AStartUpOfAnotherCoreRefuses)
{
    StartWithRealStartup(1);
    LinkCoreSettings otherSettings;
    MCBLinkCore other(*clock, otherSettings, serials);
    card->ClearLog();
    EXPECT_EQ(link->InitMCB(other), 0);
    EXPECT_TRUE(card->Log().empty()) << "nothing reached the card";
    EXPECT_FALSE(state.boardReady);
}

TEST_F(RealStartupDialogTest, TheGridListsTheLoadedBoxesWithTheirCards)
{
    StartWithRealStartup(1);
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    BoxGridSeamModel grid;
    grid.SetColumns(boxgrid::DriverColumnKeys());
    grid.ShowBoxes(*model);
    const auto boxes = model->BoxesInConnectionOrder();
    ASSERT_FALSE(boxes.empty());
    ASSERT_EQ(grid.ItemModel()->rowCount(), static_cast<int>(boxes.size()));
    // Every listed card appears once, with its port in the upper half of the cell data.
    std::vector<uint32_t> expected, listed;
    for (const auto& [port, box] : boxes)
        expected.push_back((static_cast<uint32_t>(port) << 16) | box->receiverIndex);
    for (int row = 0; row < grid.ItemModel()->rowCount(); ++row) {
        listed.push_back(grid.CellData(row, 0));
        EXPECT_EQ(grid.CellData(row, 0), grid.CellData(row, 13)) << "every cell of a row is the same card";
    }
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(grid.CellData(-1, 0), 0u);
    EXPECT_EQ(grid.CellData(0, 99), 0u);
}
