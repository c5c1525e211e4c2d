// The offset, power and brightness dialogs against the staged controller manager
// itself (build/stage/controller/Dravenholt with the simulated card, offscreen, in a
// private runtime folder and a copy of its program folder): each change is confirmed
// over the real command socket and the brightness comes back in the device status
// record; once the controller manager has ended, every dialog shows the failure
// after its pauses and shows its rows as before.

#include "ScreenControlSupport.h"

#include "Ostrelle/controller_manager/ControllerPipeRecords.h"
#include "Ostrelle/controller_manager/ControllerPipes.h"
#include "Ostrelle/screen_control/GlobalACScreenDlg.h"
#include "Ostrelle/screen_control/GlobalScreenOffsetDlg.h"
#include "Ostrelle/screen_control/LUMAddjustCtrl.h"
#include "common/HalvernIds.h"
#include "support/StagedControllerRun.h"

#include <QSlider>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <poll.h>
#include <unistd.h>

using namespace screentest;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

class StagedScreenDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.emplace("ssd");  // short: socket paths
        ASSERT_TRUE(run->Ready());
        folder = run->Folder();
    }
    void TearDown() override { run.reset(); }

    // A copy of the staged controller manager's folder, started with the simulated card.
    void Start() { ASSERT_TRUE(run->Start()); }
    void Stop() { run->Stop(); }

    // The status record once `done` holds for it, asked about four times a second
    // within the start limit.
    std::optional<DeviceStatusRecord> WaitForRecord(const std::function<bool(const DeviceStatusRecord&)>& done)
    {
        const auto end = Clock::now() + std::chrono::seconds(40);
        while (Clock::now() < end) {
            if (std::unique_ptr<IPipeConnection> connection = pipes.OpenStatus(1000)) {
                std::vector<uint8_t> bytes;
                if (connection->Write(EncodeStatusQuery()) && connection->Read(kDeviceStatusRecordSize, bytes))
                    if (const std::optional<DeviceStatusRecord> record = DecodeDeviceStatusRecord(bytes); record && done(*record))
                        return record;
            }
            ::poll(nullptr, 0, 250);  // the controller manager's detection runs twice a second
        }
        return std::nullopt;
    }

    fs::path folder;
    std::optional<testsupport::StagedControllerRun> run;
    CLocalControllerPipes pipes;
    Recorder recorder;
};

}  // namespace

TEST_F(StagedScreenDialogs, ChangesAreConfirmedByTheControllerManagerAndFailOnceItHasEnded)
{
    Start();
    const std::optional<DeviceStatusRecord> first =
        WaitForRecord([](const DeviceStatusRecord& r) { return r.connected && r.deviceCount == 1; });
    ASSERT_TRUE(first.has_value()) << "the simulated card is listed";
    const DeviceStatusEntry entry = first->devices[0];
    ASSERT_NE(entry.brightness, (std::array<uint16_t, 3>{100, 100, 100})) << "the card starts with another brightness";

    CGlobalScreenOffsetDlg offsets(recorder.Services(pipes), {entry});
    offsets.Grid().Row(0, CGlobalScreenOffsetDlg::P0X)->setText(1, QStringLiteral("64"));
    EXPECT_EQ(recorder.prompt.lines,
              (std::vector<std::wstring>{L"IDS_OSTREL_DLG_OFFSET_STARTADJUST", L"IDS_OSTREL_DLG_OFFSET_ADJUSTSUCCESS"}));
    EXPECT_EQ(offsets.Offsets(0).p0x, 64);

    CGlobalACScreenDlg power(recorder.Services(pipes), {entry}, folder / "ACScreen.xml");
    recorder.prompt.lines.clear();
    power.Grid().Row(0, 1)->setCheckState(1, Qt::Unchecked);
    EXPECT_EQ(recorder.prompt.lines.back(), L"IDS_OSTREL_DLG_SCREEN_ADJUSTSUCCESS");
    power.Grid().Row(0, 1)->setCheckState(1, Qt::Checked);
    EXPECT_EQ(recorder.prompt.lines.back(), L"IDS_OSTREL_DLG_SCREEN_ADJUSTSUCCESS");

    CLUMAddjustCtrl adjust(recorder.Services(pipes));
    adjust.SetParameters({}, {128, 128, 128}, entry.id);
    adjust.Sliders().Slider(0).setValue(100);  // synced: all three
    recorder.prompt.lines.clear();
    ASSERT_TRUE(adjust.Apply());
    EXPECT_EQ(recorder.prompt.lines.back(), L"IDS_OSTREL_DLG_COLOR_SUCCESS");
    EXPECT_TRUE(WaitForRecord([](const DeviceStatusRecord& r) {
        return r.deviceCount == 1 && r.devices[0].brightness == std::array<uint16_t, 3>{100, 100, 100};
    }).has_value()) << "the card's brightness comes back in the status record";

    // The controller manager ended: the failure after 100 + 100 + 200 ms, rows as before.
    Stop();
    recorder.prompt.lines.clear();
    recorder.pauses.clear();
    offsets.Grid().Row(0, CGlobalScreenOffsetDlg::P0X)->setText(1, QStringLiteral("128"));
    EXPECT_EQ(recorder.prompt.lines.back(), L"IDS_OSTREL_DLG_OFFSET_ADJUSTFAILTURE");
    EXPECT_EQ(recorder.PausedMs(), 400);
    EXPECT_EQ(offsets.Grid().Row(0, CGlobalScreenOffsetDlg::P0X)->text(1), QStringLiteral("64"));

    recorder.pauses.clear();
    power.Grid().Row(0, 1)->setCheckState(1, Qt::Unchecked);
    EXPECT_EQ(recorder.prompt.lines.back(), L"IDS_OSTREL_DLG_SCREEN_ADJUSTFAILURE");
    EXPECT_EQ(recorder.PausedMs(), 400);
    EXPECT_EQ(power.Grid().Row(0, 1)->checkState(1), Qt::Checked);

    recorder.pauses.clear();
    EXPECT_FALSE(adjust.Apply());
    EXPECT_EQ(recorder.prompt.lines.back(), L"IDS_OSTREL_DLG_COLOR_FAILTURE");
    EXPECT_EQ(recorder.PausedMs(), 400);
}
