// The brightness, offset and power dialogs against the controller manager's real
// pipe server over the local sockets, with a controller on the simulated card: an
// edit in a dialog reaches the card's registers and memory; with the server stopped
// each dialog shows the failure after its pauses and changes nothing.

#include "ControlDialogFixture.h"
#include "MemorySettingsStore.h"
#include "ScreenControlSupport.h"

#include "Halvern/carddata/ReceiverValueUpdates.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/pipes/ControllerPipeDevice.h"
#include "Halvern/pipes/HalvernPipeServers.h"
#include "Halvern/startup/SenderOffsetWriter.h"
#include "Halvern/startup/SenderScreenTableSync.h"
#include "Halvern/startup/SenderScreenTables.h"
#include "Halvern/files/DeviceDriverAssociationFile.h"
#include "Ostrelle/screen_control/ColourTemperatureTable.h"
#include "Ostrelle/screen_control/DisconnectDisplaySettingDlg.h"
#include "Ostrelle/screen_control/GlobalACScreenDlg.h"
#include "Ostrelle/screen_control/GlobalBPVSettingDlg.h"
#include "Ostrelle/screen_control/GlobalScreenDriverSettingDlg.h"
#include "Ostrelle/screen_control/GlobalAdjustLUMDlg.h"
#include "Ostrelle/screen_control/GlobalScreenOffsetDlg.h"
#include "Ostrelle/screen_control/LUMAddjustCtrl.h"
#include "common/HalvernIds.h"
#include "platform/AtomicFile.h"
#include "platform/LedCardFirmware.h"
#include "platform/LocalIpc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <cstdlib>
#include <sys/stat.h>

using namespace screentest;
using Bytes = std::vector<uint8_t>;

namespace {

// The list behind the pipe server. Snapshot hands out a copy taken under the mutex, so a caller
// can walk it without holding the lock. The fixture itself changes the list without the lock,
// which holds only because it does so before the servers exist and after they are destroyed.
class Devices final : public IPipeDeviceList {
public:
    std::vector<PipeDevicePtr> Snapshot() override
    {
        std::lock_guard<std::mutex> lock(mutex);
        return list;
    }
    void SetCurrentDevice(const PipeDevicePtr&) override {}
    std::mutex mutex;
    std::vector<PipeDevicePtr> list;
};

// Reports fixed brightness as off and drops what the server sets, so nothing a dialog switches is
// remembered here. What the frame is told is checked through the recorder instead.
class NoPanel final : public IPipePanelSettings {
public:
    bool FixedBrightness() const override { return false; }
    void SetFixedBrightness(bool, const std::array<uint16_t, 3>*) override {}
    void SetTimedBrightness(bool) override {}
    void SetAutoSwitchScreen(bool) override {}
};

}  // namespace

// Builds the controller side by hand on top of the base fixture's core, model and card, and gives
// the tests one status entry to show in the dialogs. Requests travel from a dialog through pipes
// to servers, then to device, and from there to the simulated card.
class ScreenDialogsEndToEnd : public ControlDialogFixture {
protected:
    void SetUp() override
    {
        // The base comes first: core and model are dereferenced below to build the service
        // objects.
        ControlDialogFixture::SetUp();
        // Short: the socket paths must fit a socket address.
        std::string pattern = (std::filesystem::temp_directory_path() / "sde-XXXXXX").string();
        // mkdtemp replaces the six X in place, so pattern holds the real folder name only after
        // this call. If it fails, the test body is skipped, but TearDown still runs and then
        // resets pointers that are still null.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        ipc = pattern;
        platform::SetLocalIpcFolderOverride(ipc.string() + "/");
        // The order follows the constructors: each object is handed references to those made
        // before it, so a new dependency has to be created above its user and released below it in
        // TearDown.
        tables = std::make_unique<SenderScreenTables>();
        tableSync = std::make_unique<SenderScreenTableSync>(*core, state, *tables);
        values = std::make_unique<ReceiverValueUpdates>(*core, state, *tableSync);
        panelOps = std::make_unique<PanelServiceOperations>(*core, state, *tableSync, *values);
        state.runMode = 1;
        state.driverLoaded = state.boardInitOk = true;
        boxCounts = std::make_unique<BoxStateCounts>(state, core->LogicScreenGroups(), scanEntries);
        offsetWriter = std::make_unique<SenderOffsetWriter>(*core, state);
        device = std::make_shared<ControllerPipeDevice>(*model, *panelOps, *boxCounts, linkSettings, *offsetWriter);
        // No lock is taken because the servers that read the list are made on the next line.
        devices.list = {device};
        servers = std::make_unique<HalvernPipeServers>(devices, panel);
        entry.id = kDeviceKey;
        entry.brightness = {128, 128, 128};
        // The order is P0 X, P0 Y, P1 X, P1 Y, row. The offset test relies on all five values
        // being different to tell which one went where.
        entry.offsets = {10, 20, 30, 40, 5};
        entry.display = 1;
    }
    void TearDown() override
    {
        // The servers go first, as they refer to devices and panel and may still be serving a
        // request.
        servers.reset();
        // The list and the member both share ownership of the device. Both have to let go here, or
        // it would outlive the offset writer, box counts and panel operations it refers to.
        devices.list.clear();
        device.reset();
        offsetWriter.reset();
        boxCounts.reset();
        panelOps.reset();
        values.reset();
        tableSync.reset();
        tables.reset();
        platform::SetLocalIpcFolderOverride("");
        std::error_code error;
        // The error_code form does not throw, so a folder that cannot be removed does not fail the
        // test.
        std::filesystem::remove_all(ipc, error);
        // The base goes last, because the objects released above refer to its core and model.
        ControlDialogFixture::TearDown();
    }
    // Collects the cards of both ports, port 0 first, asking each port for the next index until it
    // returns null. The pointers still belong to the simulated card. The order is the same on
    // every call while the chain is unchanged, which lets a test compare values by position.
    std::vector<sim::SimulatedReceiverCard*> Receivers()
    {
        std::vector<sim::SimulatedReceiverCard*> all;
        for (int port = 0; port < 2; ++port)
            for (size_t i = 0; card->Port(port).Card(i); ++i)
                all.push_back(card->Port(port).Card(i));
        return all;
    }
    // Returns a fresh set each time, so a test can replace one function, such as text, before
    // passing it on. All sets write into the same recorder, so results of several dialogs add up
    // until a test clears them.
    ScreenDialogServices Services() { return recorder.Services(pipes); }

    std::filesystem::path ipc;
    LinkOperationState state;
    std::unique_ptr<SenderScreenTables> tables;
    std::unique_ptr<SenderScreenTableSync> tableSync;
    std::unique_ptr<ReceiverValueUpdates> values;
    std::unique_ptr<PanelServiceOperations> panelOps;
    std::vector<ScanPortEntry> scanEntries;
    std::unique_ptr<BoxStateCounts> boxCounts;
    // Holds what the controller side stores, such as the offsets. The settings written by the
    // dialogs themselves land in recorder.settings.
    MemorySettings linkSettings;
    std::unique_ptr<SenderOffsetWriter> offsetWriter;
    std::shared_ptr<ControllerPipeDevice> device;
    Devices devices;
    NoPanel panel;
    // Declared after devices and panel, which it refers to, so it would also be destroyed before
    // them without the reset in TearDown.
    std::unique_ptr<HalvernPipeServers> servers;
    CLocalControllerPipes pipes{kStatusPipeEndpoint, HALVERN_COMMAND_PIPE, 5000};
    Recorder recorder;
    DeviceStatusEntry entry;
};

TEST_F(ScreenDialogsEndToEnd, OffsetEditsReachTheSendingCardAndBadValuesAreNotSent)
{
    // Starting is left to each test, so that one can prepare the controller before any request can
    // arrive.
    ASSERT_TRUE(servers->Start());
    CGlobalScreenOffsetDlg dialog(Services(), {entry});
    // The key's bytes are 0, 1, 2, 3, 10, 11, 12, 0. The row shows the inner six as one hex digit
    // each, without the zeros at the ends.
    ASSERT_EQ(dialog.Grid().Row(0, 0)->text(1), QStringLiteral("123ABC"));

    // Out of range or not a number: put back with the reason, nothing sent.
    for (const char* bad : {"2049", "-1", "abc"}) {
        recorder.messages.clear();
        // Changing the item's text stands for a user's edit, and the dialog has dealt with it by
        // the time setText returns. 2049 is one above the largest value accepted further down.
        dialog.Grid().Row(0, CGlobalScreenOffsetDlg::P1Y)->setText(1, QString::fromLatin1(bad));
        EXPECT_EQ(dialog.Grid().Row(0, CGlobalScreenOffsetDlg::P1Y)->text(1), QStringLiteral("40")) << bad;
        // Exactly one message also shows that putting the old text back is not itself taken for
        // another edit.
        ASSERT_EQ(recorder.messages.size(), 1u) << bad << " is refused with a word";
        EXPECT_EQ(recorder.messages[0],
                  std::make_pair(QStringLiteral("IDS_OSTREL_DLG_OFFSET_RANGE"), QStringLiteral("IDS_OSTREL_PROMPT")));
    }
    // The prompt runs only around a sending, so no run means that none of the three values got as
    // far as the controller.
    EXPECT_EQ(recorder.prompt.runs, 0);
    recorder.messages.clear();

    // P1 Y edited: all five go, the others from the copy.
    dialog.Grid().Row(0, CGlobalScreenOffsetDlg::P1Y)->setText(1, QStringLiteral("2048"));
    // The recorder's text function returns the key it is given, so the prompt lines are compared
    // as keys and need no language file.
    EXPECT_EQ(recorder.prompt.lines,
              (std::vector<std::wstring>{L"IDS_OSTREL_DLG_OFFSET_STARTADJUST", L"IDS_OSTREL_DLG_OFFSET_ADJUSTSUCCESS"}));
    EXPECT_EQ(linkSettings.values[OffsetSettings::Section(kDeviceKey) + L"/P1_Y_Offset"], L"2048");
    EXPECT_EQ(linkSettings.values[OffsetSettings::Section(kDeviceKey) + L"/P0_X_Offset"], L"10");
    // The oldest card keeps row, row, P0 Y, P0 X, P0 Y, P0 X, low byte first.
    EXPECT_EQ(card->Memory().Read(0x80000, 12), (Bytes{5, 0, 5, 0, 20, 0, 10, 0, 20, 0, 10, 0}));
    // The dialog's own copy has to take over the accepted value, because the next edit sends all
    // five offsets from it.
    EXPECT_EQ(dialog.Offsets(0), (ScreenOffsets{10, 20, 30, 2048, 5}));

    // A second edit sends the first one's value along.
    dialog.Grid().Row(0, CGlobalScreenOffsetDlg::P0X)->setText(1, QStringLiteral("0"));
    EXPECT_EQ(linkSettings.values[OffsetSettings::Section(kDeviceKey) + L"/P0_X_Offset"], L"0");
    // If the copy had kept the old value, this edit would have set P1 Y back to 40.
    EXPECT_EQ(linkSettings.values[OffsetSettings::Section(kDeviceKey) + L"/P1_Y_Offset"], L"2048");

    // The controller manager gone: failure text after 100 + 100 + 200 ms, row back.
    servers->Stop();
    // The successful edits above left their lines and pauses in the recorder. They are cleared so
    // that the sums below belong to the failing edit alone.
    recorder.prompt.lines.clear();
    recorder.pauses.clear();
    // Taken after the second edit, so it already holds P0 X as 0 and differs from the bytes
    // checked above.
    const Bytes memory = card->Memory().Read(0x80000, 12);
    dialog.Grid().Row(0, CGlobalScreenOffsetDlg::Row)->setText(1, QStringLiteral("7"));
    EXPECT_EQ(recorder.prompt.lines,
              (std::vector<std::wstring>{L"IDS_OSTREL_DLG_OFFSET_STARTADJUST", L"IDS_OSTREL_DLG_OFFSET_ADJUSTFAILTURE"}));
    // The recorder's sleep only notes the durations, so the 400 ms are added up and not waited
    // for.
    EXPECT_EQ(recorder.PausedMs(), 400);
    EXPECT_EQ(dialog.Grid().Row(0, CGlobalScreenOffsetDlg::Row)->text(1), QStringLiteral("5"));
    EXPECT_EQ(dialog.Offsets(0).row, 5);
    EXPECT_EQ(card->Memory().Read(0x80000, 12), memory);
}

TEST_F(ScreenDialogsEndToEnd, PowerSwitchReachesTheReceivingCardsAndFailuresPutItBack)
{
    ASSERT_TRUE(servers->Start());
    CGlobalACScreenDlg dialog(Services(), {entry}, folder / "ACScreen.xml");
    // The pointer is used through the whole test, so the dialog must change this item in place and
    // not rebuild its rows when it puts a state back.
    QTreeWidgetItem* row = dialog.Grid().Row(0, 1);
    ASSERT_EQ(row->checkState(1), Qt::Checked);

    row->setCheckState(1, Qt::Unchecked);
    // The registers can be read at once because the exchange with the controller is finished when
    // setCheckState returns. The display state is the last of the four bytes: 0x00 for off, 0x0A
    // for on.
    for (sim::SimulatedReceiverCard* receiver : Receivers())
        EXPECT_EQ(receiver->Registers(0xCA000014, 4)[3], 0x00) << "display off";
    EXPECT_EQ(row->checkState(1), Qt::Unchecked);
    row->setCheckState(1, Qt::Checked);
    for (sim::SimulatedReceiverCard* receiver : Receivers())
        EXPECT_EQ(receiver->Registers(0xCA000014, 4)[3], 0x0A) << "display on";

    servers->Stop();
    recorder.prompt.lines.clear();
    recorder.pauses.clear();
    row->setCheckState(1, Qt::Unchecked);
    // Two lines only: setting the check mark back after the failure must not start another
    // attempt.
    EXPECT_EQ(recorder.prompt.lines,
              (std::vector<std::wstring>{L"IDS_OSTREL_DLG_SCREEN_STARTADJUST", L"IDS_OSTREL_DLG_SCREEN_ADJUSTFAILURE"}));
    EXPECT_EQ(recorder.PausedMs(), 400);
    EXPECT_EQ(row->checkState(1), Qt::Checked) << "put back";
    for (sim::SimulatedReceiverCard* receiver : Receivers())
        EXPECT_EQ(receiver->Registers(0xCA000014, 4)[3], 0x0A) << "still on";

    // The automatic switching box: the setting and the frame's notification.
    dialog.AutoSwitch().click();
    // The servers are still stopped here, so this switch does its work without the controller
    // manager.
    EXPECT_EQ(recorder.settings[L"AutoSwitchScreen/val"], L"on");
    // A count of one also shows that the display switches above told the frame nothing.
    ASSERT_EQ(recorder.notifications.size(), 1u);
    EXPECT_EQ(std::get<0>(recorder.notifications[0]), NTF_AUTO_SWITCH_SCREEN);
    EXPECT_EQ(std::get<1>(recorder.notifications[0]), 1u);
}

// A controller whose boxes have no brightness in common is reported with 0xFFFF: the
// dialog shows it as unknown, and the adjust panel sends nothing until a slider is moved.
TEST_F(ScreenDialogsEndToEnd, ABrightnessTheBoxesDoNotShareIsShownAsUnknownAndNeverSent)
{
    ASSERT_TRUE(servers->Start());
    ScreenDialogServices services = Services();
    // The format has to be complete for the check below: the unknown text takes the place of the
    // number together with its percent sign, giving red(unknown) and not red(unknown%).
    services.text = [](const wchar_t* key) {
        const std::wstring name = key;
        if (name == L"IDS_OSTREL_DLG_LIGHTNESS_DJUSTINFO")
            return std::wstring(L"red(%d%%),green(%d%%),blue(%d%%)");
        return name == L"IDS_OSTREL_LUM_UNKNOWN" ? std::wstring(L"unknown") : name;
    };
    entry.brightness = {0xFFFF, 0xFFFF, 0xFFFF};
    CGlobalAdjustLUMDlg dialog(services, {entry}, {folder / "none.ct", folder / "Timerluminance.tl"});
    EXPECT_EQ(dialog.DeviceText(0), QStringLiteral("red(unknown),green(unknown),blue(unknown)"));

    // The cards' present values are read and not assumed, so the comparison below holds whatever
    // the fixture left in them.
    std::vector<uint32_t> before;
    for (sim::SimulatedReceiverCard* receiver : Receivers())
        before.push_back(receiver->Register32(ledcard::kRegisterBrightness));
    CLUMAddjustCtrl adjust(services);
    int told = 0;
    // The callback is how the panel reports a brightness that was applied. Counting its calls
    // shows whether the owner would have changed its displayed value.
    adjust.SetParameters([&](const DeviceId&, const BrightnessCodes&) { ++told; }, entry.brightness, kDeviceKey);
    for (int colour = 0; colour < 3; ++colour)
        EXPECT_EQ(adjust.Sliders().PercentText(colour), QStringLiteral("unknown")) << colour;
    EXPECT_FALSE(adjust.Button().isEnabled()) << "nothing known to send";
    // Called directly, past the disabled button: Apply must refuse unknown codes by itself.
    EXPECT_FALSE(adjust.Apply());
    std::vector<uint32_t> after;
    for (sim::SimulatedReceiverCard* receiver : Receivers())
        after.push_back(receiver->Register32(ledcard::kRegisterBrightness));
    EXPECT_EQ(after, before) << "no card was written";
    EXPECT_EQ(told, 0);

    // Moving the red slider (the three are in step) gives all three a brightness.
    adjust.Sliders().Slider(0).setValue(64);
    // One known slider is enough because the other two follow it. 64 is 0x40, so the register word
    // checked below is 0xFF404040.
    EXPECT_EQ(adjust.Sliders().Codes(), (BrightnessCodes{64, 64, 64}));
    EXPECT_TRUE(adjust.Button().isEnabled());
    ASSERT_TRUE(adjust.Apply());
    for (sim::SimulatedReceiverCard* receiver : Receivers())
        EXPECT_EQ(receiver->Register32(ledcard::kRegisterBrightness), 0xFF404040u);
    EXPECT_EQ(told, 1);
}

TEST_F(ScreenDialogsEndToEnd, BrightnessOfOneControllerAndOfAllReachesTheCards)
{
    ASSERT_TRUE(servers->Start());
    // Builds the register word: 0xFF on top, then red, green and blue. For 100, 64, 32 this gives
    // 0xFF644020.
    const auto brightnessWord = [](const BrightnessCodes& c) { return 0xFF000000u | (c[0] << 16) | (c[1] << 8) | c[2]; };

    // The adjust panel in device mode: apply sends 23 for this controller.
    std::vector<std::pair<DeviceId, BrightnessCodes>> told;
    CLUMAddjustCtrl adjust(Services());
    adjust.SetParameters([&](const DeviceId& id, const BrightnessCodes& c) { told.emplace_back(id, c); }, {102, 102, 102}, kDeviceKey);
    EXPECT_TRUE(adjust.Sliders().Sync().isChecked());
    // The percentage is cut off and not rounded: 102 of 128 is 79.7 percent and shows as 79.
    EXPECT_EQ(adjust.Sliders().PercentText(1), QStringLiteral("79%"));
    // This has to come before the slider moves. With the sliders in step each move would set all
    // three, and the last would leave 32 everywhere.
    adjust.Sliders().Sync().setChecked(false);
    adjust.Sliders().Slider(0).setValue(100);
    adjust.Sliders().Slider(1).setValue(64);
    adjust.Sliders().Slider(2).setValue(32);
    ASSERT_TRUE(adjust.Apply());
    for (sim::SimulatedReceiverCard* receiver : Receivers())
        EXPECT_EQ(receiver->Register32(ledcard::kRegisterBrightness), brightnessWord({100, 64, 32}));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].second, (BrightnessCodes{100, 64, 32}));

    // The dialog: the fixed brightness switch writes its setting, sends 51 and tells the frame.
    ScreenDialogServices services = Services();
    services.text = [](const wchar_t* key) {
        return std::wstring(key) == L"IDS_OSTREL_DLG_LIGHTNESS_DJUSTINFO" ? std::wstring(L"red(%d%%),green(%d%%),blue(%d%%)")
                                                                          : std::wstring(key);
    };
    CGlobalAdjustLUMDlg dialog(services, {entry}, {folder / "none.ct", folder / "Timerluminance.tl"});
    EXPECT_EQ(dialog.DeviceText(0), QStringLiteral("red(100%),green(100%),blue(100%)"));
    // Called by hand as the panel's callback would do it. The steps show the full range of the
    // rounding: 102 gives 79, 64 gives 50, and 1 of 128 is below one percent and gives 0.
    dialog.DeviceAdjusted(kDeviceKey, {102, 64, 1});
    EXPECT_EQ(dialog.DeviceText(0), QStringLiteral("red(79%),green(50%),blue(0%)"));
    dialog.Fixed().click();
    EXPECT_EQ(recorder.settings[L"FixLum/Enable"], L"True");
    ASSERT_FALSE(recorder.notifications.empty());
    // The frame gets the codes through a pointer in lparam. The recorder copies the three values
    // during the call, so they can still be compared here.
    EXPECT_EQ(recorder.notifications.back(), std::make_tuple(NTF_FIXED_BRIGHTNESS, WPARAM(1), std::vector<uint16_t>{128, 128, 128}));

    // While fixed brightness is on a controller cannot be adjusted alone.
    int panels = 0;
    // Replaces the modal dialog, which would wait for a user and hang the test. It counts the
    // openings and returns 0 as the result.
    dialog.runDialog = [&](QDialog&) { return ++panels, 0; };
    dialog.AdjustDevice(0);
    EXPECT_EQ(panels, 0);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].first, QStringLiteral("IDS_OSTREL_LUM_FIXLUMPROMPT"));

    // The controller manager gone: the timed switch is written, the failure shown, the frame not told.
    // (The fixed brightness above sent 51, which has no reply: whether the server applied it before
    // it stopped is a race, so the cards are compared with what they held once it had stopped.)
    servers->Stop();
    std::vector<uint32_t> held;
    for (sim::SimulatedReceiverCard* receiver : Receivers())
        held.push_back(receiver->Register32(ledcard::kRegisterBrightness));
    // The fixed brightness switch has already notified the frame, so only the growth of the list
    // matters from here.
    const size_t before = recorder.notifications.size();
    recorder.pauses.clear();
    recorder.prompt.lines.clear();
    dialog.Timed().click();
    EXPECT_EQ(recorder.settings[L"TimerLum/Enable"], L"True");
    EXPECT_EQ(recorder.notifications.size(), before);
    EXPECT_EQ(recorder.prompt.lines, (std::vector<std::wstring>{L"IDS_OSTREL_DLG_COLOR_START", L"IDS_OSTREL_DLG_COLOR_FAILTURE"}));
    // Checked before the adjust panel below is used again, as that panel shares this recorder.
    EXPECT_EQ(recorder.PausedMs(), 400);
    told.clear();
    // The panel opened at the start of the test uses the same pipes, so it now fails as well and
    // must not report a brightness to its owner.
    EXPECT_FALSE(adjust.Apply());
    EXPECT_TRUE(told.empty());
    size_t i = 0;
    // held was filled by the same walk over the ports, so position i is the same card in both.
    for (sim::SimulatedReceiverCard* receiver : Receivers())
        EXPECT_EQ(receiver->Register32(ledcard::kRegisterBrightness), held[i++]) << "unchanged";
}

TEST_F(ScreenDialogsEndToEnd, BreakLineModeIsChosenFromTheSortedTextsAndPutBackOnFailure)
{
    ASSERT_TRUE(servers->Start());
    ScreenDialogServices services = Services();
    // Gives real texts for the four modes, since sorting by key would leave them in mode order and
    // prove nothing. Other keys come back unchanged, which keeps the prompt lines comparable.
    services.text = [](const wchar_t* key) {
        static const std::map<std::wstring, std::wstring> english = {{L"IDS_OSTREL_BREAKELINE_MODE0", L"Black"},
                                                                     {L"IDS_OSTREL_BREAKELINE_MODE1", L"Standby picture"},
                                                                     {L"IDS_OSTREL_BREAKELINE_MODE2", L"Last image(Marked)"},
                                                                     {L"IDS_OSTREL_BREAKELINE_MODE3", L"Last image(No Mark)"}};
        const auto found = english.find(key);
        return found != english.end() ? found->second : std::wstring(key);
    };
    entry.state = 5;  // a mode without a text
    CDisconnectDisplaySettingDlg dialog(services, {entry});
    QComboBox& mode = dialog.Mode(0);
    ASSERT_EQ(mode.count(), 4);
    // Sorted by text, an index is no longer the mode number: index 1 is mode 2, index 2 is mode 3
    // and index 3 is mode 1. The dialog has to map the chosen line back to its mode before
    // sending.
    EXPECT_EQ(mode.itemText(0), QStringLiteral("Black"));
    EXPECT_EQ(mode.itemText(1), QStringLiteral("Last image(Marked)"));
    EXPECT_EQ(mode.itemText(2), QStringLiteral("Last image(No Mark)"));
    EXPECT_EQ(mode.itemText(3), QStringLiteral("Standby picture"));
    // Mode 5 has no line in the list, and the box then shows the standby picture instead of
    // staying empty.
    EXPECT_EQ(mode.currentText(), QStringLiteral("Standby picture"));

    mode.setCurrentIndex(2);
    // Called by hand because QComboBox does not emit its activated signal when code changes the
    // index.
    dialog.OnModeChosen(0);
    EXPECT_EQ(recorder.prompt.lines.back(), L"IDS_OSTREL_DLG_SCREEN_ADJUSTSUCCESS");
    // This accepted choice is now the one a later failure has to return to, no longer the mode
    // shown at first.
    EXPECT_EQ(mode.currentText(), QStringLiteral("Last image(No Mark)"));

    servers->Stop();
    mode.setCurrentIndex(0);
    dialog.OnModeChosen(0);
    EXPECT_EQ(recorder.prompt.lines.back(), L"IDS_OSTREL_DLG_SCREEN_ADJUSTFAILURE");
    EXPECT_EQ(mode.currentText(), QStringLiteral("Last image(No Mark)")) << "the former mode again";
}

TEST_F(ScreenDialogsEndToEnd, DriverAssociationsAreWrittenWholeAndReachTheController)
{
    ASSERT_TRUE(servers->Start());
    const std::filesystem::path file = folder / "cm" / "userdata" / "DeviceAssDriverSetting.xml";
    std::filesystem::create_directories(file.parent_path());
    // Another controller's entry, and this one's with an empty flag (on).
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>"
                           "<MCBDevice n0=\"10\" n1=\"27\" n2=\"44\" n3=\"61\" n4=\"78\" n5=\"95\" n6=\"96\" n7=\"113\">"
                           "<DirverFile>/elsewhere/other.PDT</DirverFile><DirverMan>0</DirverMan></MCBDevice>"
                           "<MCBDevice n0=\"0\" n1=\"1\" n2=\"2\" n3=\"3\" n4=\"10\" n5=\"11\" n6=\"12\" n7=\"0\">"
                           "<DirverFile>" << driverPath.string() << "</DirverFile><DirverMan></DirverMan></MCBDevice></OrvaneDoc>";
    {
        // The inner block ends the dialog before the file is read back, so the checks see what
        // Store left on disk.
        CGlobalScreenDriverSettingDlg dialog(Services(), {entry}, file);
        EXPECT_EQ(dialog.Loaded(), AssociationLoad::Loaded);
        ASSERT_EQ(dialog.Grid().topLevelItemCount(), 1) << "only the connected controller is shown";
        EXPECT_EQ(dialog.Grid().Row(0, 1)->text(1), QString::fromStdString(driverPath.string()));
        EXPECT_EQ(dialog.Grid().Row(0, 2)->checkState(1), Qt::Checked);
        const CommandRun run = dialog.Store();
        EXPECT_TRUE(run.AllDone());
    }
    // Shows that the command did more than arrive: the controller opened the driver file named in
    // the association.
    EXPECT_EQ(model->LinkState(), 1);
    EXPECT_TRUE(model->DriverLoaded());
    std::vector<DeviceDriverAssociationFile::Association> back;
    ASSERT_TRUE(DeviceDriverAssociationFile(file).ReadAll(back));
    // Both associations must survive although the dialog showed only one. The connected
    // controller's entry now comes first, while the other one, first in the old file, follows with
    // its path and flag unchanged.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].id, (DeviceId{0, 1, 2, 3, 10, 11, 12, 0}));
    EXPECT_EQ(back[0].driverPath, driverPath.wstring());
    EXPECT_TRUE(back[0].load) << "the empty flag written back as 1";
    EXPECT_EQ(back[1].id, (DeviceId{10, 27, 44, 61, 78, 95, 96, 113}));
    EXPECT_EQ(back[1].driverPath, L"/elsewhere/other.PDT");
    EXPECT_FALSE(back[1].load);

    // An unreadable file is kept beside the new one.
    std::ofstream(file, std::ios::trunc) << "<OrvaneDoc><MCBDevice";
    {
        CGlobalScreenDriverSettingDlg dialog(Services(), {entry}, file);
        EXPECT_EQ(dialog.Loaded(), AssociationLoad::Unreadable);
        EXPECT_TRUE(std::filesystem::exists(file)) << "not deleted when opened";
        dialog.Grid().Row(0, 2)->setCheckState(1, Qt::Unchecked);
        // Stopped between opening and storing, so the file is written in the same run in which the
        // command to the controller fails.
        servers->Stop();
        recorder.prompt.lines.clear();
        recorder.pauses.clear();
        EXPECT_FALSE(dialog.Store().AnyDone());
    }
    EXPECT_EQ(recorder.prompt.lines,
              (std::vector<std::wstring>{L"IDS_OSTREL_DLG_DRIVERMANAGER_STARTSET", L"IDS_OSTREL_DLG_DRIVERMANAGER_SETFAILURE"}));
    std::string kept;
    // The kept copy must hold the damaged text byte for byte, as nothing could be read from it
    // into the new file.
    ASSERT_TRUE(platform::ReadWholeFile(file.string() + ".unreadable", kept));
    EXPECT_EQ(kept, "<OrvaneDoc><MCBDevice");
    ASSERT_TRUE(DeviceDriverAssociationFile(file).ReadAll(back));
    // Only the connected controller is left, since the other's entry could not be read. Its path
    // is empty for the same reason, and its flag is off because the box was unchecked above.
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0].driverPath.empty());
    EXPECT_FALSE(back[0].load);
}

// A shipped association names its driver relative to the controller manager's
// folder: the dialog shows it below that folder, and OK has the controller load it.
TEST_F(ScreenDialogsEndToEnd, ARelativeDriverPathLiesBelowTheControllerManagersFolder)
{
    ASSERT_TRUE(servers->Start());
    const std::filesystem::path manager = folder / "cm";
    const std::filesystem::path file = manager / "userdata" / "DeviceAssDriverSetting.xml";
    // The folder has to exist before the relative path is used: a path that climbs out of cm with
    // two dots can be opened only if cm is there.
    std::filesystem::create_directories(file.parent_path());
    const std::string relative = std::filesystem::relative(driverPath, manager).string();
    // Guards the test's own premise. With an absolute path the checks below would pass without the
    // folder being used at all.
    ASSERT_NE(relative.front(), '/');
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>"
                           "<MCBDevice n0=\"0\" n1=\"1\" n2=\"2\" n3=\"3\" n4=\"10\" n5=\"11\" n6=\"12\" n7=\"0\">"
                           "<DirverFile>" << relative << "</DirverFile><DirverMan>1</DirverMan></MCBDevice></OrvaneDoc>";
    CGlobalScreenDriverSettingDlg dialog(Services(), {entry}, file, manager);
    ASSERT_EQ(dialog.Grid().topLevelItemCount(), 1);
    // Both sides are normalised because the joined path may still contain steps upward, while
    // driverPath is written directly.
    EXPECT_EQ(std::filesystem::path(dialog.Grid().Row(0, 1)->text(1).toStdString()).lexically_normal(),
              driverPath.lexically_normal());
    EXPECT_TRUE(dialog.Store().AllDone());
    EXPECT_TRUE(model->DriverLoaded()) << "the controller was handed a path it could open";
}

TEST_F(ScreenDialogsEndToEnd, PointCorrectionSwitchReachesEveryBox)
{
    // Done directly on the device and before the servers start, so no request can meet a
    // controller that is still loading. Without boxes the switch would have nothing to reach.
    ASSERT_TRUE(device->SwitchDriver(driverPath.wstring(), true)) << "the controller runs its driver file: it has boxes";
    ASSERT_TRUE(servers->Start());
    {
        CGlobalBPVSettingDlg none(Services(), {});
        none.Store();
        EXPECT_EQ(recorder.prompt.runs, 0) << "no controller, no connection";
    }
    CGlobalBPVSettingDlg dialog(Services(), {entry});
    // Requests gives the blocks that Store would send, so the encoding can be checked without
    // touching the controller.
    const std::vector<PipeBlock> untouched = dialog.Requests();
    ASSERT_EQ(untouched.size(), 1u);
    EXPECT_EQ(untouched[0], EncodeBoxCorrection(kDeviceKey, false, "", "")) << "switch off, both ports without a list";

    dialog.Grid().Row(0, 1)->setCheckState(1, Qt::Checked);
    dialog.Grid().SetValue(dialog.Grid().Row(0, 2), QString(300, QLatin1Char('x')));
    // The overlong path is left out as a whole and not cut to the field's length, which would name
    // a different file. The switch itself is still sent as on.
    EXPECT_EQ(dialog.Requests()[0], EncodeBoxCorrection(kDeviceKey, true, "", "")) << "a path past its field is no list";
    dialog.Grid().SetValue(dialog.Grid().Row(0, 2), QString());
    const CommandRun run = dialog.Store();
    EXPECT_TRUE(run.AllDone());
    // The servers are still running, so the lock is held for the whole walk to keep the boxes from
    // changing under it.
    std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
    size_t boxes = 0;
    for (const auto& [port, box] : model->BoxesInConnectionOrder()) {
        EXPECT_EQ(box->status.displayFlag, 10) << port;
        ++boxes;
    }
    // Without this the loop above would also pass for a controller that has no boxes.
    EXPECT_GT(boxes, 0u);
}

TEST_F(ScreenDialogsEndToEnd, AColourTemperatureGoesToEveryControllerFromTheSortedList)
{
    ASSERT_TRUE(servers->Start());
    ColourTemperatureTable table;
    table.maxima = {1000, 1000, 1000};
    // Entries are scaled from the maxima to codes up to 128: 800 of 1000 gives 102, 900 gives 115
    // and 1000 gives 128. Cold therefore comes out as 128, 128, 128 and matches the controllers
    // below.
    table.entries = {{6500, {800, 900, 1000}, u"Daylight"}, {10000, {1000, 1000, 1000}, u"Cold"}, {3200, {1000, 500, 250}, u"Warm"}};
    const std::filesystem::path ct = folder / "config.ct";
    ASSERT_TRUE(platform::WriteFileAtomically(ct, EncodeColourTable(table)));

    // The controllers agree on 128, 128, 128: the first entry with those codes is preselected.
    entry.brightness = {128, 128, 128};
    // The same entry twice stands for two controllers that agree. Both carry the one key the
    // simulated controller answers to, so both sendings can succeed.
    CGlobalAdjustLUMDlg dialog(Services(), {entry, entry}, {ct, folder / "Timerluminance.tl"});
    QComboBox& list = dialog.ColourTemperatures();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(0), QStringLiteral("10000")) << "sorted as text";
    EXPECT_EQ(list.itemText(1), QStringLiteral("3200"));
    EXPECT_EQ(list.itemText(2), QStringLiteral("6500"));
    EXPECT_EQ(list.currentText(), QStringLiteral("10000"));
    EXPECT_EQ(dialog.Description().text(), QStringLiteral("Cold"));

    // Chosen by temperature and not by position, as the text order puts 6500 last although it is
    // the first entry of the table.
    dialog.SelectColourTemperature(6500);
    EXPECT_EQ(dialog.Description().text(), QStringLiteral("Daylight"));
    EXPECT_EQ(recorder.prompt.lines.back(), L"IDS_OSTREL_DLG_COLOR_SUCCESS");
    for (sim::SimulatedReceiverCard* receiver : Receivers())
        EXPECT_EQ(receiver->Register32(ledcard::kRegisterBrightness), 0xFF000000u | (102u << 16) | (115u << 8) | 128u);

    // Controllers that disagree: nothing preselected.
    DeviceStatusEntry other = entry;
    // A different id makes this a second controller. None with that id is connected, which does
    // not matter because the dialog is only opened and nothing is sent.
    other.id[7] = 9;
    other.brightness = {1, 2, 3};
    CGlobalAdjustLUMDlg mixed(Services(), {entry, other}, {ct, folder / "Timerluminance.tl"});
    // With no common brightness there is nothing to match against the table, so the list has no
    // current line and the description stays empty.
    EXPECT_EQ(mixed.ColourTemperatures().currentIndex(), -1);
    EXPECT_TRUE(mixed.Description().text().isEmpty());
}
