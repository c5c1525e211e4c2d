#pragma once
// The controller management dialog without its window: it owns the controller's
// link core, the loaded physical-screen driver and the per-box data, binds the
// device, switches drivers, starts run mode and keeps the device data file.
//
// Every operation that touches the device sets the busy flag and holds the
// device lock for the whole transaction and restores both on every exit. What the
// window is to show is collected while the lock is held and handed to the view
// only after the lock has been released (ControlDialogViewQueue). Its parts: the
// files of the program folder read once (ControlDialogProgramFiles), the automatic
// brightness record (AutoBrightnessRecord) and the device data file
// (DeviceDataStore).

#include "Halvern/carddata/BoxParameterImages.h"
#include "Halvern/carddata/DriverDataLoader.h"
#include "Halvern/carddata/DriverReloadTimer.h"
#include "Halvern/detect/ReceiverCardScan.h"
#include "Halvern/files/DeviceDataFile.h"
#include "Halvern/files/DeviceTypeInfoFile.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/models/AutoBrightnessRecord.h"
#include "Halvern/models/ControlDialogCommands.h"
#include "Halvern/models/ControlDialogProgramFiles.h"
#include "Halvern/models/ControlDialogRunInfo.h"
#include "Halvern/models/ControlDialogSeams.h"
#include "Halvern/models/ControlDialogSettings.h"
#include "Halvern/models/ControlDialogViewQueue.h"
#include "Halvern/models/DeviceDataStore.h"
#include "common/QuibUseThread.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ILPC23XXChipCommInterface;

struct ControlDialogServices {
    ISenderStartup* startup = nullptr;
    IScreenDataSource* screenData = nullptr;
    IDriverAssociation* association = nullptr;  // may be null
    ILinkLoop* linkLoop = nullptr;              // may be null: no link thread
    IControlDialogView* view = nullptr;         // may be null
    PictureDecoder pictureDecoder;
    std::function<int()> displayRate;        // 0 when unknown
    std::filesystem::path programFolder;     // empty: the program folder
    std::filesystem::path userDataFolder;    // empty: the user's "userdata/" of the program folder
    std::function<ProgramVersion()> version;  // empty: the run-info file's version
    ILinkClock* clock = nullptr;                // empty: the steady clock
    ILinkSettingsStore* traceSettings = nullptr;  // the "TRACE" switches; null: no dumps
    // Told, with the device lock held, when the screen records were loaded from a
    // driver file or cleared; may be empty.
    std::function<void()> screenRecordsChanged;
};

// One sending-card port as the dialog lists it while no driver file is loaded.
struct PortEntry {
    uint8_t flag = 1;
    uint16_t port = 0;
    std::vector<uint16_t> receivers;
};

class ControlDialogModel {
public:
    ControlDialogModel(MCBLinkCore& core, ControlDialogServices services);
    ~ControlDialogModel();
    ControlDialogModel(const ControlDialogModel&) = delete;
    ControlDialogModel& operator=(const ControlDialogModel&) = delete;

    MCBLinkCore& Core() { return m_core; }
    const ControlDialogSettings& Settings() const { return m_settings; }
    // Read once when the dialog is made: the run-info values, the box and module
    // type codes by model name, and the receiving-card types (into the core).
    const ControlDialogRunInfo& RunInfo() const { return m_files.RunInfo(); }
    const DeviceTypeInfoFile::Table& BoxTypeInfo() const { return m_files.BoxTypeInfo(); }
    const DeviceTypeInfoFile::Table& ModuleTypeInfo() const { return m_files.ModuleTypeInfo(); }
    // The type code of a box model (empty when the box file does not list it).
    std::wstring BoxTypeText(const std::wstring& model) const { return m_files.BoxTypeText(model); }
    // The user's "userdata/VerifyData/" and "temp/" of the program folder
    // (ControllerFiles.h; made when missing).
    const std::filesystem::path& VerifyDataFolder() const { return m_files.VerifyDataFolder(); }
    const std::filesystem::path& TempFolder() const { return m_files.TempFolder(); }

    // ---- Device ----
    void SetDeviceKey(const std::array<uint8_t, 8>& key) { m_core.DialogState().deviceKey = key; }
    const std::array<uint8_t, 8>& DeviceKey() { return m_core.DialogState().deviceKey; }
    // Binds the device object (the core releases it), reads the controller's AV
    // flag and frame mode and its offsets from the user settings.
    void AttachDevice(ILPC23XXChipCommInterface* device);
    // Saves the device data, stops the link thread and releases the device.
    void StopLink();
    // Starts the link thread when it is not running.
    void ResetLinkThread();
    bool LinkThreadRunning() const { return m_linkThread.IsRunning(); }
    // Tests only: the clock of the link thread's bounded stop.
    void SetLinkStopTimingForTest(ThreadStopTiming timing) { m_linkThread.SetStopTimingForTest(std::move(timing)); }

    // ---- Driver switch and run mode ----
    // With `load` loads `path` as the driver; else manages the card without one.
    // True when the controller runs in the requested mode afterwards.
    bool SetDriverFileName(const std::wstring& path, bool load, int state);
    // The Run button: starts run mode in the current mode.
    bool StartRunMode();
    // The tick box for managing without a driver file. A change of mode takes the
    // device lock and leaves the new mode not yet started (the Run button or a
    // driver switch starts it), so that the detection cycle, which reads the mode
    // and the driver flags under the same lock, never sees the new mode with the
    // old mode's readiness.
    void SetManageWithoutDriver(bool without);

    // ---- Device data file ----
    // 1 when the file was written; 0 unless a driver is in use.
    int SaveDeviceData();
    // 1 when the file was read; 0 without a driver or without a readable file.
    int InitBoxManData();
    std::filesystem::path DeviceDataPath() const { return m_deviceData.Path(); }

    // ---- Box commands ----
    // By-pixel correction on (10) or off (0) for the receivers of each port; a box
    // takes the new value only when the card took it. Rebuilds the order tables.
    void SetPointVerifyEnable(const std::vector<uint16_t> receivers[2], bool on);
    // "Update correction data" for the boxes of those receivers (from the cards:
    // only boxes that are connected).
    void UpdateVerifyData(const std::vector<uint16_t> receivers[2]);

    // ---- Screen-wide commands, power card and monitoring card ----
    ControlDialogCommands& Commands() { return *m_commands; }
    // Sets every box's display byte and saves the device data.
    int SetAllBoxesDisplayFlag(int flag) { return m_commands->SetAllBoxesDisplayFlag(flag); }
    int SendDataToCard(const std::wstring& driverPath) { return m_commands->SendDataToCard(driverPath); }
    void SetAutoBrightnessEnabled(uint32_t enable) { m_autoBrightness.SetEnabled(enable); }
    void SetAutoBrightnessRows(std::vector<AutoBrightnessRow> rows) { m_autoBrightness.SetRows(std::move(rows)); }
    EnvironmentStatus GetEnvironmentStatus() const { return m_commands->Environment().GetEnvironmentStatus(); }

    // ---- Cards scanned while no driver file is managed ----
    // The detection cycle's scan step; called with the device lock held.
    int ScanReceiverCards() { return m_cardScan.ScanReceiverCards(); }
    // The cards found on each port; read with the device lock held.
    const std::vector<ScanPortEntry>& ScanEntries() const { return m_scanEntries; }
    // Its hooks tell the grid which card rows changed.
    ReceiverCardScan& CardScan() { return m_cardScan; }
    // Lists the cards of one port (0 or 1) or of both (-1): the entries' shown
    // flags follow, and the rows are rebuilt through the scan's rows hook.
    void ShowScanPort(int port);

    // ---- Driver file watch ----
    // The window's driver-file timer: in run mode with the board ready and the link
    // thread running, a driver file rewritten on disk since its load is loaded
    // again, once. True when it asked for the reload.
    bool OnDriverReloadTimer();
    bool DriverWatchRunning() const { return m_reloadTimer.Running(); }

    // ---- State ----
    int LinkState() const { return m_linkState; }
    bool DriverLoaded() const { return m_driverLoaded; }
    bool BoardReady() const { return m_boardReady; }
    bool DataLoaded() const { return m_dataLoaded; }
    int SystemStatusCode() const { return m_systemStatus; }
    // Shows a status text of an operation that is started from outside the window.
    void SetSystemStatus(DialogStatusCode status) { SetStatus(status); }
    int DriverSwitchState() const { return m_driverSwitchState; }
    const std::wstring& DriverFilePath() const { return m_driverFilePath; }
    bool HasScreenData() const { return m_screenData != nullptr; }
    const DriverLoadResult& LastLoad() const { return m_lastLoad; }
    BoxParameterImages& ParameterImages() { return m_images; }
    const std::array<char, 64>& ScreenName() const { return m_deviceData.ScreenName(); }
    // The automatic brightness record, under its lock: the environment view's worker
    // reads it while the window's thread changes it.
    uint32_t AutoBrightnessEnable() const { return m_autoBrightness.Enabled(); }
    std::vector<AutoBrightnessRow> AutoBrightnessRows() const { return m_autoBrightness.Rows(); }
    const std::vector<PortEntry>& PortEntries() const { return m_portEntries; }
    // The sending card's screen parameter read without a driver file (0 when none).
    uint16_t SenderScreenParameter() const { return m_senderScreenParameter; }
    // Boxes of the loaded screen in port order (line board by line board, each in
    // connection order). The pointers stay valid while the caller holds the device
    // lock and no driver is loaded.
    std::vector<std::pair<int, LogicScreenBoxRecord*>> BoxesInConnectionOrder();

private:
    struct ScreenDataRelease {
        void operator()(IPhysicsScreenDataInterface* data) const;
    };
    using ScreenDataPtr = std::unique_ptr<IPhysicsScreenDataInterface, ScreenDataRelease>;

    void SetStatus(DialogStatusCode status);
    void Queue(ControlDialogViewUpdate::Kind kind, int value = 0, std::wstring text = {})
    {
        m_view.Queue(kind, value, std::move(text));
    }
    void FlushView() { m_view.Flush(m_services.view); }
    bool StartWithDriver(bool fromRunButton);
    bool StartWithoutDriver();
    void ReadSenderScreenParameter();
    void EndConfiguration();
    // Runs one configuration of the cards as the driver switch and the run button do:
    // busy, under the device lock with the device's errors cleared, an exception traced
    // with `what`, then the configuration ended and the view updated. `step`'s result.
    template <typename Step>
    bool Configure(const char* what, Step step);
    void ClearScreen();
    void ReadControllerSettings();
    void LinkThreadBody();

    MCBLinkCore& m_core;
    ControlDialogServices m_services;
    ControlDialogSettings m_settings;
    ControlDialogProgramFiles m_files;
    DriverDataLoader m_loader;
    ILPC23XXChipCommInterface* m_device = nullptr;  // owned by the core

    ScreenDataPtr m_screenData;
    std::wstring m_driverFilePath;
    // Changed under the device lock; read by the pipe and window threads without it.
    std::atomic<int> m_linkState{1};
    std::atomic<bool> m_driverLoaded{false};
    std::atomic<bool> m_boardReady{false};
    bool m_dataLoaded = false;
    bool m_withoutDriverReady = false;  // the mode without a driver file is set up
    bool m_stopping = false;
    int m_systemStatus = static_cast<int>(DialogStatusCode::Detect);
    int m_driverSwitchState = 0;
    DriverLoadResult m_lastLoad;
    BoxParameterImages m_images;
    AutoBrightnessRecord m_autoBrightness;
    DeviceDataStore m_deviceData;
    std::vector<PortEntry> m_portEntries;
    uint16_t m_senderScreenParameter = 0;
    std::filesystem::file_time_type m_driverFileTime{};
    uintmax_t m_driverFileSize = 0;

    std::vector<ScanPortEntry> m_scanEntries{ScanPortEntry{0, 1, {}}, ScanPortEntry{1, 1, {}}};
    ReceiverCardScan m_cardScan{m_core, m_scanEntries};
    DriverReloadTimer m_reloadTimer;

    SteadyLinkClock m_steadyClock;
    std::unique_ptr<ControlDialogCommands> m_commands;

    CQuibUseThread<ControlDialogModel> m_linkThread;

    ControlDialogViewQueue m_view;
};
