// The dialog's screen-wide commands and its special-card step, through the dialog
// model on the simulated card.

#include "ControlDialogFixture.h"
#include "Halvern/detect/SpecialCards.h"
#include "platform/LedCardFirmware.h"

namespace {

class ControlDialogCommandsTest : public ControlDialogFixture {
protected:
    // Reads four register bytes of one receiving card. The three colours are at positions 1 to 3,
    // after a leading byte.
    std::vector<uint8_t> Brightness(int port, int index)
    {
        return card->Port(port).Card(index)->Registers(ledcard::kRegisterBrightness, 4);
    }
};

}  // namespace

TEST_F(ControlDialogCommandsTest, DisplayByteOfEveryBoxIsSavedWithTheDeviceData)
{
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 3));
    // Any file left by the driver switch is removed, so the one found at the end can only come
    // from the command.
    std::filesystem::remove(model->DeviceDataPath());
    EXPECT_EQ(model->SetAllBoxesDisplayFlag(7), 1);
    size_t boxes = 0;
    for (const auto& [port, box] : model->BoxesInConnectionOrder()) {
        // The argument 7 is kept as display byte 10; the value passed in is not stored as it is.
        EXPECT_EQ(box->status.displayFlag, 10) << port;
        ++boxes;
    }
    // Guards against a loop over no boxes, which would pass without checking anything.
    EXPECT_EQ(boxes, 3u);
    EXPECT_TRUE(std::filesystem::exists(model->DeviceDataPath()));
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(ControlDialogCommandsTest, AmbientLightOfTheMonitoringCardSetsTheBrightness)
{
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 3));
    std::filesystem::remove(model->DeviceDataPath());
    auto& sensors = card->Port(0).AddEnvironmentCard();
    sensors.SetInfoByte(special_cards::kSensorStatusByte, 0xA1);
    // A reading of 120 lies in the range 100 to 199 of the second row below, so that row's 50 per
    // cent applies.
    sensors.SetInfoByte(special_cards::kAmbientLightByte, 120);
    // The stored row form: value1 the brightness in per cent, value2 the delay,
    // value3 and value4 the light range.
    AutoBrightnessRow dim, medium;
    dim.value1 = 20;
    dim.value3 = 0;
    dim.value4 = 99;
    medium.value1 = 50;
    medium.value3 = 100;
    medium.value4 = 199;
    model->SetAutoBrightnessRows({dim, medium});

    // This first patrol runs with automatic brightness off: it takes over the light reading but
    // sends no brightness to the cards.
    model->Commands().PatrolSpecialCards(true, false, 3, {128, 128, 128});
    EXPECT_EQ(Brightness(1, 1)[1], 0) << "automatic brightness is still off";
    EXPECT_EQ(model->GetEnvironmentStatus().ambientLight, L"120");

    model->SetAutoBrightnessEnabled(1);
    model->Commands().PatrolSpecialCards(true, false, 3, {128, 128, 128});
    // The 50 per cent of the matching row is applied to the 128 passed for each colour, which
    // gives 64.
    const std::vector<uint8_t> expected{0xFF, 64, 64, 64};
    // The sensors hang on port 0 only, yet the brightness has to reach the cards of both ports.
    for (int port = 0; port < 2; ++port)
        EXPECT_EQ(Brightness(port, 1), expected) << port;
    EXPECT_EQ(model->GetEnvironmentStatus().displayBrightness, L"50%,50%,50%");
    EXPECT_TRUE(std::filesystem::exists(model->DeviceDataPath())) << "saved with the device data";
    model->Commands().PatrolSpecialCards(true, false, 3, {128, 128, 128});
    EXPECT_EQ(model->GetEnvironmentStatus().displayBrightness, L"50%,50%,50%")
        << "the same light again: the screen stays at the automatic brightness";
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(ControlDialogCommandsTest, DriverDataPushedThroughTheDialogsPlugin)
{
    // The last line board names the port; the controller model's sockets carry baud rates.
    designfiles::PdtFile file = designfiles::SamplePdt();
    file.model.sockets = {{"GN", 1073741824}, {"GN", 1073741824}};
    const auto path = folder / "push.PDT";
    std::ofstream(path, std::ios::binary) << designfiles::BuildPdt(file).bytes;
    EXPECT_EQ(model->SendDataToCard(path.wstring()), 1);
    // The data must arrive at the port named by the last line board, here port 1.
    EXPECT_EQ(card->Port(1).Card(0)->Sdram().Read(0xF0000, 4), std::vector<uint8_t>(4, 0x12));
    // Only the last line board is changed, which is enough to make the whole send fail with 0.
    file.lineBoards.back().socketIndex = 1001;
    const auto elsewhere = folder / "elsewhere.PDT";
    std::ofstream(elsewhere, std::ios::binary) << designfiles::BuildPdt(file).bytes;
    EXPECT_EQ(model->SendDataToCard(elsewhere.wstring()), 0) << "its last port 1001 is no port of the card";
}

TEST_F(ControlDialogCommandsTest, PowerPatrolKeepsThePowerCardAtTheLastAutomaticPowerCommand)
{
    sim::SimulatedReceiverCard& power = card->Port(0).AddPowerCard();
    // Reads the register anew at each call, so every check sees what the card holds at that
    // moment.
    auto record = [&power] { return power.Register32(special_cards::kPowerSwitchRegister); };
    // An ASSERT leaves only the function it stands in, so a failed switch ends this lambda and the
    // test goes on to its later checks.
    auto byHand = [&](uint8_t selected, bool on) { ASSERT_TRUE(model->Commands().PowerCard().SwitchPowerOutputs(selected, on)); };
    EXPECT_TRUE(model->Commands().PowerPatrolEnabled()) << "the patrol is on from the start";

    // Before any automatic power command the patrol only reads: a switch by hand stays.
    byHand(0x06, true);
    model->Commands().PatrolPowerCard();
    // The selected outputs appear in bits 16 to 23: 0x06 switched on gives 0x8006FFFF, and the
    // power state read back is the same 0x06.
    EXPECT_EQ(record(), 0x8006FFFFu);
    EXPECT_EQ(model->Commands().PowerCard().PowerState(), 0x06);

    // After "on" (3) or "off" (2) the patrol undoes a differing switch by hand.
    struct Case {
        int command;
        uint8_t selected;
        bool on;
        uint32_t patrolled;
    };
    // Command 3 sets all eight output bits (0xFF) and command 2 clears them (0x00). The switch by
    // hand then goes the other way for one output: 0x01 off after "on", 0x10 on after "off".
    for (const Case& step : {Case{3, 0x01, false, 0x80FFFFFFu}, Case{2, 0x10, true, 0x8000FFFFu}}) {
        SCOPED_TRACE("automatic power " + std::to_string(step.command));
        ASSERT_EQ(model->Commands().ScreenWide().ApplyAutoPowerCommand(step.command), 1);
        EXPECT_EQ(record(), step.patrolled) << "the command itself";
        byHand(step.selected, step.on);
        EXPECT_NE(record(), step.patrolled) << "switched by hand";
        // Taken after the switch by hand, so that its own writes are not mistaken for those of the
        // patrol.
        const int writes = power.WritesReceived();
        model->Commands().PatrolPowerCard();
        EXPECT_EQ(record(), step.patrolled) << "the patrol";
        const int patrolWrites = power.WritesReceived();
        EXPECT_GT(patrolWrites, writes);
        // The second patrol finds the commanded state already in place and must leave the write
        // count unchanged, or the power card would be written on every round.
        model->Commands().PatrolPowerCard();
        EXPECT_EQ(power.WritesReceived(), patrolWrites) << "a matching state is not switched again";
    }
}
