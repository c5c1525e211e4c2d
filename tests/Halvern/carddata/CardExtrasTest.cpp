// Box numbers, user gamma, the power and environment cards and the sending card's
// flash parameters, on the simulated card.

#include "Halvern/carddata/BoxNumberBlock.h"
#include "Halvern/carddata/BoxNumberWriter.h"
#include "Halvern/carddata/NoSignalLogo.h"
#include "Halvern/detect/EnvironmentMonitor.h"
#include "Halvern/detect/PowerCardControl.h"
#include "Halvern/detect/SpecialCards.h"
#include "Halvern/models/ScreenWideCommands.h"
#include "Halvern/startup/SenderFlashStatus.h"
#include "Halvern/startup/SenderParameterWriter.h"
#include "LinkFixture.h"
#include "MemorySettingsStore.h"

#include <QColor>
#include <QImage>

#include <filesystem>
#include <functional>
#include <fstream>

namespace {

std::vector<uint8_t> Vec(const auto& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

class BoxNumberTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        auto& groups = core->LogicScreenGroups();
        groups.resize(2);
        for (int port = 0; port < 2; ++port) {
            auto screen = std::make_unique<LogicScreenRecord>();
            for (uint16_t i = 0; i < (port == 0 ? 3 : 2); ++i) {
                LogicScreenBoxRecord box;
                box.receiverIndex = i;
                box.status.linkState = 1;
                box.storedCardData.boxNumberText = L"00000000000" + std::to_wstring(port * 10 + i);
                screen->boxes.push_back(box);
            }
            groups[static_cast<size_t>(port)].screens.push_back(std::move(screen));
        }
    }
    LogicScreenBoxRecord& Box(int port, int index)
    {
        auto it = core->LogicScreenGroups()[static_cast<size_t>(port)].screens[0]->boxes.begin();
        std::advance(it, index);
        return *it;
    }
    static BoxNumberSelection Cell(int port, int index)
    {
        return {true, BoxNumberWriter::kBoxNumberColumn, 1, (static_cast<uint32_t>(port) << 16) | static_cast<uint32_t>(index)};
    }
    std::vector<uint8_t> CardFlash(int port, int index, uint32_t address, size_t length)
    {
        return card->Port(port).Card(index)->Flash().Read(address, length);
    }
};

}  // namespace

TEST_F(BoxNumberTest, WrittenIntoSdramAndStoredInFlash)
{
    BoxNumberWriter writer(*core);
    int forgotten = -1;
    writer.SetVerifyImageForget([&](LogicScreenBoxRecord& box) { forgotten = box.receiverIndex; });
    std::filesystem::create_directories(dumpFolder);
    const auto image = dumpFolder / "box.img";
    std::ofstream(image) << "image";
    Box(1, 1).verifyImageFile = image;
    Box(1, 1).verifyImageCrcs = {7};
    EXPECT_EQ(writer.WriteBoxNumber(L"123456789012", Cell(1, 1), 1), 0);
    EXPECT_FALSE(std::filesystem::exists(image)) << "the composed verify image is stale now";
    EXPECT_TRUE(Box(1, 1).verifyImageFile.empty());
    EXPECT_TRUE(Box(1, 1).verifyImageCrcs.empty());
    const auto block = Vec(BoxNumberBlock::Build(L"123456789012"));
    auto* target = card->Port(1).Card(1);
    EXPECT_EQ(target->Sdram().Read(0x1FF000, 512), block);
    EXPECT_EQ(CardFlash(1, 1, 0x1FF000, 512), block) << "sector 511 stored";
    EXPECT_TRUE(target->IsSdramWriteProtected());
    EXPECT_EQ(Box(1, 1).storedCardData.boxNumberText, L"123456789012");
    EXPECT_EQ(forgotten, 1);
    EXPECT_EQ(card->Port(1).Card(0)->SdramWrites(), 0) << "only the selected card";
    EXPECT_EQ(card->Port(0).Card(1)->SdramWrites(), 0);
    EXPECT_FALSE(core->BusyFlag().load());
}

// A card that takes box numbers takes one after another: the store of the first
// (a mirror-information write into the card's registers) does not make it read as a
// card that refuses them.
TEST_F(BoxNumberTest, AWritableCardTakesOneNumberAfterAnother)
{
    BoxNumberWriter writer(*core);
    for (const wchar_t* number : {L"123456789012", L"210987654321", L"555555555555"}) {
        SCOPED_TRACE(testing::Message() << std::filesystem::path(number).string());
        EXPECT_EQ(writer.WriteBoxNumber(number, Cell(1, 1), 1), 0);
        EXPECT_EQ(CardFlash(1, 1, 0x1FF000, 512), Vec(BoxNumberBlock::Build(number))) << "stored";
        EXPECT_EQ(Box(1, 1).storedCardData.boxNumberText, number);
    }
}

TEST_F(BoxNumberTest, SelectionAndSearchResultsTouchNoCard)
{
    struct Case {
        const char* name;
        BoxNumberSelection selection;
        int linkState;
        std::wstring number;
        uint16_t code;
    };
    const Case cases[] = {
        {"no single cell", {false, 8, 1, 1}, 1, L"999999999999", 1},
        {"another column", {true, 7, 1, 1}, 1, L"999999999999", 1},
        {"header row", {true, 8, 0, 1}, 1, L"999999999999", 1},
        {"link down", Cell(0, 1), 0, L"999999999999", 1},
        {"no such box", Cell(0, 9), 1, L"999999999999", 2},
        {"number of an earlier box", Cell(1, 1), 1, L"000000000001", 255},
        {"number of the target itself", Cell(0, 2), 1, L"000000000002", 255},
    };
    BoxNumberWriter writer(*core);
    for (const Case& c : cases) {
        const int before = PassedPackets();
        EXPECT_EQ(writer.WriteBoxNumber(c.number, c.selection, c.linkState), c.code) << c.name;
        EXPECT_EQ(PassedPackets(), before) << c.name;
    }
}

TEST_F(BoxNumberTest, RefusingCardAndFailedWriteKeepTheOldNumber)
{
    BoxNumberWriter writer(*core);
    card->Port(0).Card(1)->SetInfoByte(4, 0x40);
    EXPECT_EQ(writer.WriteBoxNumber(L"123456789012", Cell(0, 1), 1), 4);
    EXPECT_EQ(card->Port(0).Card(1)->SdramWrites(), 0);
    EXPECT_EQ(Box(0, 1).storedCardData.boxNumberText, L"000000000001");

    // The SDRAM write (the third packet after the information read) does not go out.
    faults->FailHeaders(ledcard::kServicePassPacket, ledcard::kDirectionWrite, 1, 2);
    EXPECT_EQ(writer.WriteBoxNumber(L"123456789012", Cell(0, 2), 1), 3);
    EXPECT_EQ(card->Port(0).Card(2)->SdramWrites(), 0);
    EXPECT_TRUE(card->Port(0).Card(2)->IsSdramWriteProtected()) << "protection set again";
    EXPECT_EQ(Box(0, 2).storedCardData.boxNumberText, L"000000000002") << "the old number stays";
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(BoxNumberTest, UserGammaGoesToThePortsThatCarryScreens)
{
    std::array<uint8_t, 2048> table{};
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<uint8_t>(i * 3);
    BoxNumberWriter writer(*core);
    EXPECT_EQ(writer.WriteUserGammaTable(table, 0), 1);
    for (int port = 0; port < 2; ++port)
        for (int i = 0; i < card->Port(port).CardCount(); ++i)
            EXPECT_EQ(CardFlash(port, i, 0x23F000, 2048), Vec(table)) << "port " << port << " card " << i;

    table.fill(7);
    core->LogicScreenGroups()[1].screens.clear();
    EXPECT_EQ(writer.WriteUserGammaTable(table, 1), 1);
    EXPECT_EQ(CardFlash(0, 0, 0x23F000, 2048), Vec(table));
    EXPECT_NE(CardFlash(1, 0, 0x23F000, 2048), Vec(table)) << "the empty second group is passed over";
}

namespace {

class SpecialCardTest : public LinkFixture {
protected:
    uint16_t currentPort = 0;
};

}  // namespace

TEST_F(SpecialCardTest, PowerSwitchFoundOnTheOtherPortAndKeptInFlash)
{
    auto& power = card->Port(1).AddPowerCard();
    PowerCardControl control(*core, currentPort);
    card->ClearLog();
    ASSERT_TRUE(control.SetPowerCardSwitch(special_cards::kPowerOn));
    EXPECT_EQ(currentPort, 1) << "the port where the card answered becomes current";
    EXPECT_EQ(power.Registers(0xCA00001C, 4), (std::vector<uint8_t>{0x80, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(power.Sdram().Read(0x227000, 4), (std::vector<uint8_t>{0x80, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(power.Flash().Read(0x227000, 4), (std::vector<uint8_t>{0x80, 0xFF, 0xFF, 0xFF})) << "sector 551";
    EXPECT_TRUE(power.IsSdramWriteProtected());
    // The register write is one 24-byte packet: sync, header, record, CRC.
    bool sawSwitchPacket = false;
    for (const sim::TransferRecord& r : card->Log())
        if (r.out && r.pipe == ledcard::kPipeDataOut && r.bytes.size() == 24 && r.bytes[21] == 0xFF && r.bytes[18] == 0x80)
            sawSwitchPacket = true;
    EXPECT_TRUE(sawSwitchPacket);

    ASSERT_TRUE(control.SetPowerCardSwitch(special_cards::kPowerOff));
    EXPECT_EQ(power.Flash().Read(0x227000, 4), (std::vector<uint8_t>{0x80, 0x00, 0xFF, 0xFF}));
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(SpecialCardTest, PowerSwitchWithoutAPowerCardWritesNothing)
{
    PowerCardControl control(*core, currentPort);
    uint16_t port = 0;
    PowerCardControl power(*core, port);
    ScreenWideCommands commands(*core, port, power);
    const struct {
        const char* name;
        std::function<bool()> run;
    } rows[] = {
        {"switch", [&] { return control.SetPowerCardSwitch(special_cards::kPowerOn); }},
        {"automatic power off", [&] { return commands.ApplyAutoPowerCommand(2) == 1; }},
        {"automatic power on", [&] { return commands.ApplyAutoPowerCommand(3) == 1; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int before = PassedPackets();
        EXPECT_FALSE(row.run());
        EXPECT_EQ(PassedPackets() - before, 4) << "only the information reads on both ports";
        EXPECT_FALSE(core->BusyFlag().load());
    }
}

// The power card takes bit 15 of its target by the port's target flag, as every
// receiving card of the port does, whether or not the port has boxes: the cases
// where the flag and the box list disagree are the ones that tell.
TEST_F(SpecialCardTest, PowerSwitchTargetFollowsThePortTargetFlag)
{
    const struct {
        int port;
        int flag;
        bool boxes;
    } rows[] = {{0, 1, true}, {0, 0, true}, {0, 1, false}, {1, 0, false}, {1, 1, false}, {1, 0, true}};
    sim::SimulatedReceiverCard* powerCards[2] = {&card->Port(0).AddPowerCard(), &card->Port(1).AddPowerCard()};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "port " << row.port << " flag " << row.flag << " boxes " << row.boxes);
        card->SetPortTargetFlag(row.port, row.flag);
        core->SetPortTargetFlag(row.port, row.flag);
        auto& groups = core->LogicScreenGroups();
        groups.clear();
        groups.resize(2);
        if (row.boxes) {
            auto screen = std::make_unique<LogicScreenRecord>();
            screen->boxes.push_back(LogicScreenBoxRecord{});
            groups[static_cast<size_t>(row.port)].screens.push_back(std::move(screen));
        }
        sim::SimulatedReceiverCard& power = *powerCards[row.port];
        currentPort = static_cast<uint16_t>(row.port);
        PowerCardControl control(*core, currentPort);
        card->ClearLog();
        const uint8_t value = row.flag != 0 ? special_cards::kPowerOn : special_cards::kPowerOff;
        ASSERT_TRUE(control.SetPowerCardSwitch(value));
        EXPECT_EQ(power.Registers(0xCA00001C, 2), (std::vector<uint8_t>{0x80, value}));
        // The register packet: sync bytes, then the inner header with the target at 2-3.
        bool seen = false;
        for (const sim::TransferRecord& r : card->Log())
            if (r.out && r.pipe == ledcard::kPipeDataOut && r.bytes.size() == 24 && r.bytes[18] == 0x80) {
                seen = true;
                const uint16_t target = static_cast<uint16_t>((r.bytes[4] << 8) | r.bytes[5]);
                EXPECT_EQ((target & 0x8000) != 0, row.flag == 0) << std::hex << target;
                EXPECT_EQ(target & 0xFF, 240);
            }
        EXPECT_TRUE(seen);
    }
}

TEST_F(SpecialCardTest, PatrolSwitchesOnlyWhenTheStateDiffers)
{
    auto& power = card->Port(0).AddPowerCard();
    PowerCardControl control(*core, currentPort);
    ASSERT_TRUE(control.SetPowerCardSwitch(special_cards::kPowerOn));
    const int stores = power.MirrorCopies();

    control.PatrolPowerCard(true, true, PowerCardControl::kScreenOn);
    EXPECT_TRUE(control.Answered());
    EXPECT_EQ(control.PowerState(), 255);
    EXPECT_EQ(power.MirrorCopies(), stores) << "on and screen on: nothing switched";

    control.PatrolPowerCard(true, false, PowerCardControl::kScreenOff);
    EXPECT_EQ(power.MirrorCopies(), stores) << "patrol disabled";

    control.PatrolPowerCard(true, true, PowerCardControl::kScreenOff);
    EXPECT_EQ(power.MirrorCopies(), stores + 1);
    EXPECT_EQ(power.Registers(0xCA00001D, 1)[0], 0);
    control.PatrolPowerCard(true, true, PowerCardControl::kScreenOff);
    EXPECT_EQ(power.MirrorCopies(), stores + 1) << "already off";

    const int before = PassedPackets();
    control.PatrolPowerCard(false, true, PowerCardControl::kScreenOn);
    core->BusyFlag() = true;
    control.PatrolPowerCard(true, true, PowerCardControl::kScreenOn);
    core->BusyFlag() = false;
    EXPECT_EQ(PassedPackets(), before) << "monitoring off or busy: the card is not read";
}

TEST_F(SpecialCardTest, SelectedOutputsSwitchedOthersKept)
{
    auto& power = card->Port(0).AddPowerCard();
    PowerCardControl control(*core, currentPort);
    ASSERT_TRUE(control.SetPowerCardSwitch(0xF0));
    const struct {
        uint8_t selected;
        bool on;
        uint8_t expected;
    } steps[] = {{0x01, true, 0xF1}, {0x10, false, 0xE1}, {0xFF, true, 0xFF}, {0x04, false, 0xFB}, {0x00, true, 0xFB}};
    for (const auto& step : steps) {
        ASSERT_TRUE(control.SwitchPowerOutputs(step.selected, step.on));
        EXPECT_EQ(power.Flash().Read(0x227001, 1)[0], step.expected) << int(step.selected) << " " << step.on;
        EXPECT_EQ(control.PowerState(), step.expected);
    }
    power.SetPresent(false);
    const int before = PassedPackets();
    EXPECT_FALSE(control.SwitchPowerOutputs(0x01, false));
    EXPECT_EQ(PassedPackets() - before, 4) << "nothing but the information reads on both ports";
}

TEST_F(SpecialCardTest, FailedPowerStepLeavesTheCardAsItWas)
{
    auto& power = card->Port(0).AddPowerCard();
    PowerCardControl control(*core, currentPort);
    ASSERT_TRUE(control.SetPowerCardSwitch(special_cards::kPowerOff));
    // The SDRAM write (after the information read, the register write and the lift) fails.
    faults->FailHeaders(ledcard::kServicePassPacket, ledcard::kDirectionWrite, 1, 3);
    EXPECT_FALSE(control.SetPowerCardSwitch(special_cards::kPowerOn));
    EXPECT_EQ(power.Flash().Read(0x227000, 4), (std::vector<uint8_t>{0x80, 0x00, 0xFF, 0xFF}));
    EXPECT_TRUE(power.IsSdramWriteProtected());
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(SpecialCardTest, EnvironmentReadingsAndAutomaticBrightness)
{
    auto& sensors = card->Port(1).AddEnvironmentCard();
    std::vector<uint8_t> applied;
    EnvironmentMonitor monitor(*core, currentPort, L"Unknown", [&](uint8_t code) { applied.push_back(code); });

    EnvironmentStatus unknown{L"Unknown", L"Unknown", L"Unknown", L"Unknown", L"Unknown", false};
    EXPECT_EQ(monitor.GetEnvironmentStatus(), unknown);
    monitor.ReadEnvironmentMonitor(true, {128, 64, 32});
    EXPECT_FALSE(monitor.AutoBrightnessInForce());
    EXPECT_EQ(monitor.GetEnvironmentStatus(), (EnvironmentStatus{L"100%,50%,25%", L"Unknown", L"Unknown", L"Unknown",
                                                                 L"Unknown", false}))
        << "a card without a sensor reading";
    EXPECT_EQ(currentPort, 1);

    sensors.SetInfoByte(special_cards::kSensorStatusByte, 0xA1);
    sensors.SetInfoByte(special_cards::kTemperature1Byte, 31);
    sensors.SetInfoByte(special_cards::kTemperature2Byte, 29);
    sensors.SetInfoByte(special_cards::kHumidityByte, 65);
    sensors.SetInfoByte(special_cards::kAmbientLightByte, 120);
    monitor.SetAutoBrightness(true, {{0, 99, 20}, {100, 199, 50}, {200, 255, 100}});
    monitor.ReadEnvironmentMonitor(true, {128, 128, 128});
    EXPECT_EQ(monitor.GetEnvironmentStatus(), (EnvironmentStatus{L"50%,50%,50%", L"31", L"29", L"65", L"120", true}));
    EXPECT_EQ(applied, std::vector<uint8_t>{64}) << "50 % x 1.28";
    EXPECT_EQ(monitor.AutoBrightnessInForce(), std::optional<uint8_t>{64});

    core->BusyFlag() = true;
    monitor.ReadEnvironmentMonitor(true, {128, 128, 128});
    core->BusyFlag() = false;
    EXPECT_EQ(applied.size(), 1u) << "no automatic brightness while busy";

    sensors.SetInfoByte(special_cards::kSensorStatusByte, 0xA0);
    monitor.ReadEnvironmentMonitor(true, {128, 128, 128});
    EXPECT_EQ(monitor.GetEnvironmentStatus().temperature1, L"Unknown") << "status without bit 0";

    sensors.SetPresent(false);
    monitor.ReadEnvironmentMonitor(true, {128, 128, 128});
    EXPECT_EQ(monitor.GetEnvironmentStatus(), unknown) << "no monitoring card: all five Unknown";
    EXPECT_EQ(monitor.AutoBrightnessInForce(), std::optional<uint8_t>{64}) << "the screen keeps the last one";
    monitor.SetAutoBrightness(false, {});
    EXPECT_FALSE(monitor.AutoBrightnessInForce());
}

namespace {

class FlashParameterTest : public LinkFixture {
protected:
    SenderParameterWriter Writer() { return SenderParameterWriter(*core, settings, L"TQX_X_Parameter"); }
    std::vector<uint8_t> SenderFlash(uint32_t address, size_t length) { return card->Flash().Read(address, length); }
    MemorySettings settings;
};

}  // namespace

TEST_F(FlashParameterTest, MissingKeysGiveTheDefaultBlock)
{
    SenderParameterWriter writer = Writer();
    writer.LoadDetectParameters();
    const auto& block = core->MemoryData().blocks[1];
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 3, block.begin() + 8), (std::vector<uint8_t>{5, 0xAA, 0x0A, 0xAA, 0xAA}));
    DetectConfig config;
    config.mode = 7;
    ASSERT_EQ(writer.GetDetectConfig(config), 1);
    EXPECT_EQ(config, (DetectConfig{1, 1, 1, 1, 1, 0, 1, 1, 1}));

    settings.values[L"TQX_X_Parameter/mcu_detect_flag"] = L"10";
    settings.values[L"TQX_X_Parameter/mcu_gma"] = L"0";
    settings.values[L"TQX_X_Parameter/mcu_ep"] = L"160";
    writer.LoadDetectParameters();
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 3, block.begin() + 8), (std::vector<uint8_t>{10, 0xAA, 0xAA, 0xAA, 0xA0}));
}

TEST_F(FlashParameterTest, DetectModeTable)
{
    SenderParameterWriter writer = Writer();
    const struct {
        uint8_t byte;
        uint16_t mode;
    } rows[] = {{0, 2}, {5, 1}, {10, 0}, {3, 9}};
    for (const auto& row : rows) {
        core->MemoryData().blocks[1][3] = row.byte;
        DetectConfig config;
        config.mode = 9;
        writer.GetDetectConfig(config);
        EXPECT_EQ(config.mode, row.mode) << int(row.byte);
    }
}

TEST_F(FlashParameterTest, DetectBlockWrittenOnceWhileUnchanged)
{
    SenderParameterWriter writer = Writer();
    writer.LoadDetectParameters();
    card->Flash().ResetCounters();
    const DetectConfig config{1, 0, 1, 0, 1, 0, 1, 1, 2};
    ASSERT_EQ(writer.WriteSenderParameters(config), 1);
    EXPECT_EQ(card->Flash().EraseCount(0x90), 1);
    const auto& block = core->MemoryData().blocks[1];
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 3, block.begin() + 8), (std::vector<uint8_t>{0, 0xAA, 0x0A, 0x0A, 0x0A}));
    std::vector<uint8_t> piece(block.begin(), block.end());
    piece.resize(256, 0);
    EXPECT_EQ(SenderFlash(0x90000, 256), piece);
    EXPECT_EQ(settings.values.at(L"TQX_X_Parameter/mcu_detect_flag"), L"0");
    EXPECT_EQ(settings.values.at(L"TQX_X_Parameter/mcu_bpv_enable"), L"160");
    EXPECT_EQ(settings.values.at(L"TQX_X_Parameter/mcu_lum"), L"0");
    EXPECT_EQ(settings.values.at(L"TQX_X_Parameter/mcu_gma"), L"10");

    const int programs = card->Flash().ProgramCount();
    ASSERT_EQ(writer.WriteSenderParameters(config), 1);
    EXPECT_EQ(card->Flash().EraseCount(0x90), 1) << "unchanged: nothing rewritten";
    EXPECT_EQ(card->Flash().ProgramCount(), programs);

    DetectConfig changed = config;
    changed.lum = 1;
    ASSERT_EQ(writer.WriteSenderParameters(changed), 1);
    EXPECT_EQ(card->Flash().EraseCount(0x90), 2);
    EXPECT_EQ(SenderFlash(0x90007, 1)[0], 0xAA);
}

TEST_F(FlashParameterTest, FailedDetectWriteIsRetriedAndStoresNoSettings)
{
    SenderParameterWriter writer = Writer();
    faults->FailHeaders(ledcard::kServiceSenderData, ledcard::kDirectionWrite, 1);
    const DetectConfig config{1, 1, 1, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(writer.WriteSenderParameters(config), 0);
    EXPECT_TRUE(settings.values.empty());
    EXPECT_LT(core->MemoryData().usFlashStatus[1], kFlashEqual);
    ASSERT_EQ(writer.WriteSenderParameters(config), 1);
    EXPECT_EQ(SenderFlash(0x90003, 5), (std::vector<uint8_t>{10, 0xAA, 0xAA, 0xAA, 0xAA}));
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(FlashParameterTest, AvFlagRewritesTheParameterSector)
{
    SenderParameterWriter writer = Writer();
    card->Flash().ResetCounters();
    ASSERT_TRUE(writer.WriteAvFlag(true));
    EXPECT_EQ(card->Flash().EraseCount(0x81), 1);
    EXPECT_EQ(SenderFlash(0x81000, 4096), core->MemoryData().blocks[0]);
    EXPECT_EQ(SenderFlash(0x81824, 1)[0], 0xA0);
    EXPECT_EQ(card->Memory().Read(0xA70824, 1)[0], 0xA0) << "the video block on its own";
    EXPECT_EQ(settings.values.at(L"TQX_X_Parameter/AVFlag"), L"160");
    const int programs = card->Flash().ProgramCount();
    ASSERT_TRUE(writer.WriteAvFlag(true));
    EXPECT_EQ(card->Flash().EraseCount(0x81), 1) << "unchanged: the sector is not rewritten";
    EXPECT_EQ(card->Flash().ProgramCount(), programs);
    ASSERT_TRUE(writer.WriteAvFlag(false));
    EXPECT_EQ(card->Flash().EraseCount(0x81), 2);
    EXPECT_EQ(SenderFlash(0x81824, 1)[0], 0x00);
    EXPECT_EQ(settings.values.at(L"TQX_X_Parameter/AVFlag"), L"0");
}

TEST_F(FlashParameterTest, FrameModeWithItsVideoValues)
{
    SenderParameterWriter writer = Writer();
    core->DialogState().avFlag = 0;
    card->Flash().ResetCounters();
    ASSERT_TRUE(writer.WriteFMode(32));
    EXPECT_EQ(core->DialogState().frameMode, 32);
    const std::vector<uint8_t> mode{0x00, 0x20};
    EXPECT_EQ(card->Memory().Read(0xA70800, 2), mode);
    EXPECT_EQ(card->Memory().Read(0xA70820, 8), (std::vector<uint8_t>{0x04, 0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0xB6}))
        << "yn, xn and hid of the defaults, the AV byte off";
    EXPECT_EQ(SenderFlash(0x81800, 2), mode);
    EXPECT_EQ(card->Flash().EraseCount(0x81), 1);
    EXPECT_EQ(settings.values.at(L"TQX_X_Parameter/FMode"), L"32");

    faults->FailHeaders(ledcard::kServiceWriteMemory, ledcard::kDirectionWrite, 1);
    EXPECT_FALSE(writer.WriteFMode(64)) << "the video block did not go out";
    EXPECT_EQ(card->Flash().EraseCount(0x81), 1) << "the sector is not touched then";
    EXPECT_EQ(core->DialogState().frameMode, 32) << "the refused mode is not reported as the card's";
    EXPECT_EQ(core->MemoryData().blocks[0][0x801], 0x20);
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(FlashParameterTest, FlashStatusFollowsTheWrites)
{
    SenderParameterWriter writer = Writer();
    SenderFlashStatusRecord record;
    ASSERT_EQ(SenderFlashStatus::GetSenderFlashStatus(*core, record), 1);
    EXPECT_EQ(record.states[1], kFlashNotCompared);
    ASSERT_EQ(writer.WriteSenderParameters(DetectConfig{}), 1);
    core->MemoryData().changed = {};
    core->MemoryData().changed[4] = 1;
    core->MemoryData().changed[2] = 1;  // a block without a changed mark
    core->MemoryData().usFlashStatus[16] = 9;
    ASSERT_EQ(SenderFlashStatus::GetSenderFlashStatus(*core, record), 1);
    EXPECT_EQ(record.states[1], kFlashEqual) << "the detection block was written";
    EXPECT_EQ(record.states[4], 5) << "rebuilt, waiting to be written again";
    EXPECT_EQ(record.states[2], core->MemoryData().usFlashStatus[2]);
    EXPECT_EQ(record.states[16], 9);
}

TEST_F(FlashParameterTest, OtherDeviceTypesKeepNoParameters)
{
    Start(false, 1);
    SenderParameterWriter writer = Writer();
    card->Flash().ResetCounters();
    EXPECT_TRUE(writer.WriteAvFlag(true));
    EXPECT_TRUE(writer.WriteFMode(32));
    EXPECT_EQ(writer.WriteSenderParameters(DetectConfig{}), 0);
    DetectConfig config;
    EXPECT_EQ(writer.GetDetectConfig(config), 0);
    SenderFlashStatusRecord record;
    record.states[0] = 77;
    EXPECT_EQ(SenderFlashStatus::GetSenderFlashStatus(*core, record), 0);
    EXPECT_EQ(record.states[0], 77);
    EXPECT_EQ(card->Flash().EraseCount(), 0);
    EXPECT_TRUE(settings.values.empty());
}

TEST_F(FlashParameterTest, LogoPackedAndWritten)
{
    const std::string folder = dumpFolder.string() + "/prog/";
    std::filesystem::create_directories(folder + "userdata");
    std::array<uint8_t, 8> key{0, 0x05, 0x1A, 0, 0xFF, 0x02, 0x30, 0};
    SenderParameterWriter writer = Writer();
    EXPECT_FALSE(writer.WriteAvLogoFile(folder, key)) << "no logo file";
    const std::string file = NoSignalLogo::ControllerLogoFile(folder, key);
    EXPECT_EQ(file, (user.DataOf(folder) / "userdata/051A00FF0230_av_logo.avf").string()) << "the user's, not the program's";
    for (int side : {31, 64}) {
        QImage wrong(side, 32, QImage::Format_RGB32);
        wrong.fill(Qt::white);
        ASSERT_TRUE(wrong.save(QString::fromStdString(file), "PNG"));
        EXPECT_FALSE(writer.WriteAvLogoFile(folder, key)) << side;
    }
    EXPECT_EQ(card->Flash().EraseCount(0x81), 0) << "nothing written for a wrong size";

    QImage logo(32, 32, QImage::Format_RGB32);
    logo.fill(Qt::black);
    logo.setPixelColor(0, 0, QColor(255, 0, 0));
    logo.setPixelColor(1, 0, QColor(0, 255, 0));
    logo.setPixelColor(2, 0, QColor(0, 0, 255));
    logo.setPixelColor(3, 0, QColor(255, 255, 255));
    logo.setPixelColor(4, 0, QColor(0x40, 0x80, 0xC0));
    ASSERT_TRUE(logo.save(QString::fromStdString(file), "PNG"));
    ASSERT_TRUE(writer.WriteAvLogoFile(folder, key));
    const std::vector<uint8_t> head{0x3F, 0x30, 0x0C, 0x03, 0, 0, 0, 0x39};
    EXPECT_EQ(card->Memory().Read(0xA70C00, 8), head) << "group reversed, colour byte B<<4 | G<<2 | R";
    EXPECT_EQ(SenderFlash(0x81C00, 8), head);
    EXPECT_EQ(card->Flash().EraseCount(0x81), 1);
}

namespace {

class ScreenWideTest : public LinkFixture {
protected:
    uint16_t currentPort = 0;
    std::vector<uint8_t> DisplayMode(int port, int index) { return card->Port(port).Card(index)->Registers(0xCA000014, 4); }
};

}  // namespace

TEST_F(ScreenWideTest, AutoPowerPictureOutputOnlyWhenItChanges)
{
    PowerCardControl power(*core, currentPort);
    ScreenWideCommands commands(*core, currentPort, power);
    EXPECT_EQ(commands.ApplyAutoPowerCommand(0), 1);
    EXPECT_FALSE(commands.ImageEnabled());
    for (int port = 0; port < 2; ++port)
        EXPECT_EQ(DisplayMode(port, 0)[3], 0x00) << port;
    EXPECT_EQ(commands.ApplyAutoPowerCommand(1), 1);
    EXPECT_EQ(DisplayMode(1, 1)[3], 0x0A);
    const int packets = PassedPackets();
    EXPECT_EQ(commands.ApplyAutoPowerCommand(1), 1);
    EXPECT_EQ(commands.ApplyAutoPowerCommand(4), 1);
    EXPECT_EQ(PassedPackets(), packets) << "the same state twice, and value 4, send nothing";
    EXPECT_EQ(commands.LastAutoPowerValue(), 4);

    auto& powerCard = card->Port(0).AddPowerCard();
    EXPECT_EQ(commands.ApplyAutoPowerCommand(3), 1);
    EXPECT_EQ(powerCard.Flash().Read(0x227000, 2), (std::vector<uint8_t>{0x80, 0xFF}));
    EXPECT_EQ(commands.ApplyAutoPowerCommand(2), 1);
    EXPECT_EQ(powerCard.Flash().Read(0x227000, 2), (std::vector<uint8_t>{0x80, 0x00}));
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(ScreenWideTest, DisplaySwitchOnThePortWhereCardZeroAnswers)
{
    PowerCardControl power(*core, currentPort);
    ScreenWideCommands commands(*core, currentPort, power);
    card->Port(0).Card(0)->SetPresent(false);
    EXPECT_EQ(commands.SwitchDisplayOnAnsweringPort(1), 1);
    EXPECT_EQ(currentPort, 1);
    EXPECT_EQ(DisplayMode(1, 0)[3], 0xA0);
    ASSERT_FALSE(card->DisplaySwitches().empty());
    EXPECT_EQ(card->DisplaySwitches().back(), 0u);
    EXPECT_TRUE(core->BusyFlag().load()) << "the detection cycle waits for the end";

    EXPECT_EQ(commands.SwitchDisplayOnAnsweringPort(0), 0);
    EXPECT_EQ(DisplayMode(1, 0)[3], 0x0A);
    EXPECT_EQ(card->DisplaySwitches().back(), 0x55u);
    EXPECT_FALSE(core->BusyFlag().load());

    card->Port(1).Card(0)->SetPresent(false);
    const size_t switches = card->DisplaySwitches().size();
    EXPECT_EQ(commands.SwitchDisplayOnAnsweringPort(1), 0);
    EXPECT_EQ(card->DisplaySwitches().size(), switches) << "no port answers: nothing written";
    EXPECT_FALSE(core->BusyFlag().load()) << "a failed start lets the detection cycle go on";
}

TEST_F(ScreenWideTest, ControlParameterAndDisplayBytes)
{
    PowerCardControl power(*core, currentPort);
    ScreenWideCommands commands(*core, currentPort, power);
    const uint8_t parameter[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    currentPort = 1;
    EXPECT_EQ(commands.ApplyControlParameter(parameter), 1);
    EXPECT_EQ(card->Port(1).Card(1)->Registers(0xCA00002C, 8), std::vector<uint8_t>(parameter, parameter + 8));
    EXPECT_NE(card->Port(0).Card(1)->Registers(0xCA00002C, 8), std::vector<uint8_t>(parameter, parameter + 8));

    auto& groups = core->LogicScreenGroups();
    groups.resize(1);
    groups[0].screens.push_back(std::make_unique<LogicScreenRecord>());
    groups[0].screens[0]->boxes.resize(3);
    int saves = 0;
    EXPECT_EQ(commands.SetAllBoxesDisplayFlag(7, [&] { ++saves; }), 1);
    for (const auto& box : groups[0].screens[0]->boxes)
        EXPECT_EQ(box.status.displayFlag, 10);
    EXPECT_EQ(commands.SetAllBoxesDisplayFlag(0, [&] { ++saves; }), 1);
    EXPECT_EQ(groups[0].screens[0]->boxes.front().status.displayFlag, 0);
    EXPECT_EQ(saves, 2);
}
