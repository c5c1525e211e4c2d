// A driver's receiver data pushed into the SDRAM of one port's receiving cards, and
// the dump of the control parameter, on the simulated card.

#include "Halvern/carddata/DriverSdramTransfer.h"
#include "Halvern/detect/PowerCardControl.h"
#include "Halvern/models/ControlDialogSeams.h"
#include "Halvern/models/ScreenWideCommands.h"
#include "LinkFixture.h"
#include "MemorySettingsStore.h"
#include "Morvessa/CParsePhysicsScreenData.h"
#include "support/DesignFiles/PdtBuilder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Stands in for the source of parsers and counts the calls, so a test can tell how far a refused
// transfer got before it gave up.
class MorvessaSource final : public IScreenDataSource {
public:
    IPhysicsScreenDataInterface* CreateScreenData() override
    {
        ++created;
        // Hands out a new object and keeps no pointer to it, so its release is up to the caller.
        // The callback given to the parser ignores its text.
        return new morvessa::CParsePhysicsScreenData([](const std::string&) {});
    }
    int created = 0;
};

class DriverSdramTransferTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        // The folder has to exist before Driver() runs: an ofstream creates no folders, and its
        // failed open would pass without a word.
        std::filesystem::create_directories(dumpFolder);
    }

    // A driver whose first box design carries a template of `templateBytes` bytes and
    // whose last line board is port `lastPort`; its controller model has the two
    // gigabit sockets of the shipped model list, whose baud rates name no port.
    std::wstring Driver(size_t templateBytes, uint16_t lastPort)
    {
        designfiles::PdtFile file = designfiles::SamplePdt();
        file.boxDesigns.front() = designfiles::SampleBoxDesign(1, templateBytes);
        file.model.sockets = {{"GN", 1073741824}, {"GN", 1073741824}};
        // Both sockets carry the same name and baud rate, so the index of the last line board is
        // the one value here that tells the ports apart.
        file.lineBoards.back().socketIndex = lastPort;
        const auto path = dumpFolder / "driver.PDT";
        // The unnamed stream is closed at the end of this statement, so the file is complete when
        // its path is returned. The name is fixed: a second call in the same test overwrites the
        // first driver.
        std::ofstream(path, std::ios::binary) << designfiles::BuildPdt(file).bytes;
        return path.wstring();
    }
    // Dereferences the card pointer at once, so the port must have a card at `index`.
    sim::SimulatedReceiverCard& Rqx(int port, int index) { return *card->Port(port).Card(index); }
    std::vector<uint8_t> DisplayMode(int port) { return Rqx(port, 0).Registers(0xCA000014, 4); }

    MorvessaSource source;
};

}  // namespace

TEST_F(DriverSdramTransferTest, TemplateTablesAndModuleTableReachTheDriversPort)
{
    struct Case {
        size_t templateBytes;
        size_t sent;
    };
    // 700 bytes go out as 1024, the last 324 of them zero; 1024 bytes go out as they are.
    for (const Case c : {Case{700, 1024}, Case{1024, 1024}}) {
        SCOPED_TRACE(c.templateBytes);
        // The 0xEE fill reaches 512 bytes past the 1024 that are sent, so a transfer that pads too
        // far overwrites some of it and shows up in the comparison.
        for (int i = 0; i < 2; ++i)
            Rqx(1, i).WriteSdramDirect(0, std::vector<uint8_t>(1536, 0xEE));
        DriverSdramTransfer transfer(*core, source, *clock);
        EXPECT_EQ(transfer.SendDataToCard(Driver(c.templateBytes, 1)), 1);
        for (int i = 0; i < 2; ++i) {
            const auto& sdram = Rqx(1, i).Sdram();
            // Each resize fills just the bytes it adds. For 700 this gives 700 x 0x5A, 324 zeros
            // and 512 x 0xEE.
            std::vector<uint8_t> expected(c.templateBytes, 0x5A);
            expected.resize(c.sent, 0);
            expected.resize(1536, 0xEE);  // nothing beyond the padded template
            EXPECT_EQ(sdram.Read(0, 1536), expected) << i;
            // 4096 bytes are 1024 entries of four bytes, entry i holding 1000 + i: entry 0 is
            // 0x3E8 and entry 1023 is 2023 = 0x7E7. The table ends at 0xF0000, where the module
            // table starts.
            const auto table = sdram.Read(0xEF000, 4096);
            EXPECT_EQ(std::vector<uint8_t>(table.begin(), table.begin() + 8), (std::vector<uint8_t>{0xE8, 3, 0, 0, 0xE9, 3, 0, 0}))
                << "register table entries 1000, 1001 low byte first";
            EXPECT_EQ(std::vector<uint8_t>(table.end() - 4, table.end()), (std::vector<uint8_t>{0xE7, 0x07, 0, 0})) << "entry 1023";
            EXPECT_EQ(sdram.Read(0xF0000, 8192), std::vector<uint8_t>(8192, 0x12));
            // The transfer has to lift the write protection for its own writes, so this checks
            // that it is put back.
            EXPECT_TRUE(Rqx(1, i).IsSdramWriteProtected());
        }
        EXPECT_EQ(DisplayMode(1)[3], 0x0A) << "the display is on again";
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Rqx(0, i).SdramWrites(), 0) << "the other port is left alone";
        EXPECT_FALSE(core->BusyFlag().load());
    }
}

TEST_F(DriverSdramTransferTest, TheLastLineBoardNamesThePort)
{
    for (const uint16_t port : {uint16_t{0}, uint16_t{1}}) {
        SCOPED_TRACE(port);
        // Both ports start with the same fill, so data sent to the wrong one changes a card that
        // is expected to stay 0xEE. A template of 512 bytes comes back without padding.
        for (int p = 0; p < 2; ++p)
            for (int i = 0; i < 2; ++i)
                Rqx(p, i).WriteSdramDirect(0, std::vector<uint8_t>(512, 0xEE));
        DriverSdramTransfer transfer(*core, source, *clock);
        EXPECT_EQ(transfer.SendDataToCard(Driver(512, port)), 1);
        EXPECT_EQ(Rqx(port, 0).Sdram().Read(0, 512), std::vector<uint8_t>(512, 0x5A)) << "the driver's port";
        EXPECT_EQ(Rqx(1 - port, 0).Sdram().Read(0, 512), std::vector<uint8_t>(512, 0xEE)) << "the other port";
    }
}

TEST_F(DriverSdramTransferTest, WaitsForTheCardsToReportReady)
{
    DriverSdramTransfer transfer(*core, source, *clock);
    Rqx(1, 0).SetCrcFinishAfterReads(4);
    // The clock counts sleeps from its creation, so the wait is measured as a difference. Ready at
    // the fourth read means three waits between reads; more are allowed, as other steps may sleep
    // too.
    const int sleeps = clock->sleeps;
    EXPECT_EQ(transfer.SendDataToCard(Driver(64, 1)), 1);
    EXPECT_GE(clock->sleeps - sleeps, 3);

    Rqx(1, 0).SetCrcFinishAfterReads(25);
    EXPECT_EQ(transfer.SendDataToCard(Driver(64, 1)), 0) << "not ready within 20 polls";
    // Giving up on a card takes the same way out as success: protection on and the busy flag
    // released.
    EXPECT_TRUE(Rqx(1, 0).IsSdramWriteProtected());
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(DriverSdramTransferTest, RefusedDriversWriteNothing)
{
    DriverSdramTransfer transfer(*core, source, *clock);
    EXPECT_EQ(transfer.SendDataToCard((dumpFolder / "missing.PDT").wstring()), 0);
    EXPECT_EQ(transfer.SendDataToCard(Driver(64, 1001)), 0) << "a port the sending card does not have";
    // The register table starts at 0xEF000, so this template would run over its first 512 bytes.
    EXPECT_EQ(transfer.SendDataToCard(Driver(0xEF000 + 512, 1)), 0) << "a template that would cover the tables";
    for (int port = 0; port < 2; ++port)
        EXPECT_EQ(Rqx(port, 0).SdramWrites(), 0) << port;
    // One parser for each of the three attempts: even the missing file is refused only after the
    // screen data was created.
    EXPECT_EQ(source.created, 3);
    EXPECT_FALSE(core->BusyFlag().load());
}

TEST_F(DriverSdramTransferTest, AFailedWriteStillGivesThePictureAndProtectionBack)
{
    DriverSdramTransfer transfer(*core, source, *clock);
    const std::wstring driver = Driver(64, 1);
    // Lets three matching packets through and fails the one after them, so the transfer breaks off
    // when it has already begun to change the card.
    faults->FailHeaders(ledcard::kServicePassPacket, ledcard::kDirectionWrite, 1, 3);
    EXPECT_EQ(transfer.SendDataToCard(driver), 0);
    EXPECT_EQ(DisplayMode(1)[3], 0x0A);
    EXPECT_TRUE(Rqx(1, 0).IsSdramWriteProtected());
    EXPECT_NE(Rqx(1, 0).Sdram().Read(0xF0000, 8192), std::vector<uint8_t>(8192, 0x12)) << "the writes stopped";
}

namespace {

class ControlParameterDumpTest : public LinkFixture {
protected:
    // A missing file gives an empty vector, because the iterator of a stream that did not open
    // equals the end at once. The caller then sees a failed comparison.
    std::vector<uint8_t> Dumped(const std::filesystem::path& folder)
    {
        std::ifstream in(folder / "SDRAMepcontrolparameter.data", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    uint16_t currentPort = 1;
    MemorySettings settings;
    const uint8_t parameter[8] = {1, 2, 3, 4, 5, 6, 7, 8};
};

}  // namespace

TEST_F(ControlParameterDumpTest, DumpFollowsTheTraceSettings)
{
    PowerCardControl power(*core, currentPort);
    ScreenWideCommands commands(*core, currentPort, power);
    const std::filesystem::path module = dumpFolder / "module";
    const std::filesystem::path chosen = dumpFolder / "chosen";
    std::filesystem::create_directories(chosen);
    // The settings are passed once by pointer and changed between the calls below, so each
    // ApplyControlParameter has to look at their current values. Only `chosen` is created here;
    // the module folder and its Log are left to the dump.
    commands.SetTraceSettings(&settings, module.string() + "/");

    settings.values[L"TRACE/PrintFile"] = L"true";
    EXPECT_EQ(commands.ApplyControlParameter(parameter), 1);
    EXPECT_FALSE(std::filesystem::exists(module / "Log")) << "only \"True\" switches the dump on";

    settings.values[L"TRACE/PrintFile"] = L"True";
    EXPECT_EQ(commands.ApplyControlParameter(parameter), 1);
    EXPECT_EQ(Dumped(module / "Log"), std::vector<uint8_t>(parameter, parameter + 8));

    // A path that exists takes the place of the module's Log folder, and ReadSDRAM puts the block
    // read from the card in the file in place of the eight parameter bytes.
    settings.values[L"TRACE/Path"] = chosen.wstring();
    settings.values[L"TRACE/ReadSDRAM"] = L"True";
    EXPECT_EQ(commands.ApplyControlParameter(parameter), 1);
    const auto block = Dumped(chosen);
    // Stops the test on a short block, since the next line steps eight bytes into it.
    ASSERT_EQ(block.size(), 128u) << "the information block of the current port's card";
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 8), card->Port(1).Card(0)->Registers(0xCA000000, 8));

    // With the card gone there is no block to read, so the content falls back to the parameter;
    // the absent path makes the folder fall back as well.
    card->Port(1).Card(0)->SetPresent(false);
    settings.values[L"TRACE/Path"] = (dumpFolder / "absent").wstring();
    commands.ApplyControlParameter(parameter);
    EXPECT_EQ(Dumped(module / "Log"), std::vector<uint8_t>(parameter, parameter + 8))
        << "no block read and no such folder: the parameter in the module folder";
    EXPECT_FALSE(core->BusyFlag().load());
}
