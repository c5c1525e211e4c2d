/*
 * Runs the controller dialog's link to a device: it attaches and detaches the device, switches
 * between work with and without a driver file, and carries out box commands. Configuration steps
 * pass through Configure, which raises the busy flag, takes the device lock and restores both
 * afterwards. State shared with the link thread is changed under that recursive lock, so methods
 * that take it may call each other. Changes for the window are queued while the work runs and
 * flushed once the lock is free.
 */
#include "Halvern/models/ControlDialogModel.h"

#include "Halvern/carddata/VerifyDataRefresh.h"
#include "Halvern/files/ControllerIdText.h"
#include "Halvern/files/ReceiverConfFile.h"
#include "Halvern/files/VideoParameterFile.h"
#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkChecksums.h"
#include "Halvern/link/StoppingScope.h"
#include "common/usb/ILPC23XXChipCommInterface.h"
#include "common/IPhysicsScreenDataInterface.h"
#include "common/SupportHelpers.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <cwchar>

namespace {

// Without the design data plug-in no driver can be pushed into the cards.
class NoScreenData final : public IScreenDataSource {
public:
    IPhysicsScreenDataInterface* CreateScreenData() override { return nullptr; }
};

constexpr int kSettingLength = 260;

// Tries the current section name and then the legacy one. When neither has the setting, value is
// left alone and the caller keeps its default. Text that does not start with a number reads as 0
// and still counts as found.
bool ReadControllerSetting(const std::array<uint8_t, 8>& key, const wchar_t* suffix, const wchar_t* name, long& value)
{
    wchar_t text[kSettingLength] = {};
    if (!ReadUserSetting(ControllerSection(key, suffix).c_str(), name, text, kSettingLength) &&
        !ReadUserSetting(LegacyControllerSection(key, suffix).c_str(), name, text, kSettingLength))
        return false;
    value = std::wcstol(text, nullptr, 10);
    return true;
}

// A folder named by the services wins over the module's own folder.
std::filesystem::path ProgramFolderOf(const ControlDialogServices& services)
{
    if (!services.programFolder.empty())
        return services.programFolder;
    return std::filesystem::path(WideToAnsi(GetModuleFolder().c_str()));
}

bool InPort(const std::vector<uint16_t>& list, uint16_t index)
{
    return std::find(list.begin(), list.end(), index) != list.end();
}

}  // namespace

void ControlDialogModel::ScreenDataRelease::operator()(IPhysicsScreenDataInterface* data) const
{
    if (data)
        data->Release();
}

// The brightness callback uses m_commands, which exists only from the end of this constructor, so
// m_autoBrightness must not be changed before that. The initialisers read m_services because the
// parameter has already been moved from.
ControlDialogModel::ControlDialogModel(MCBLinkCore& core, ControlDialogServices services)
    : m_core(core), m_services(std::move(services)), m_settings(ControlDialogSettings::Read()),
      m_files(ProgramFolderOf(m_services)), m_loader(m_services.pictureDecoder, m_services.displayRate),
      m_autoBrightness([this](uint32_t enable, const std::vector<AutoBrightnessRow>& rows) {
          m_commands->SetAutoBrightness(enable, rows);
      }),
      m_deviceData(m_core.DialogState(), m_images, m_autoBrightness,
                   // the user's "userdata" of the program folder unless the services name one
                   m_services.userDataFolder.empty() ? m_files.VerifyDataFolder().parent_path()
                                                     : m_services.userDataFolder,
                   m_services.version),
      m_reloadTimer([this](const std::filesystem::path& path) { SetDriverFileName(platform::WideFromPath(path), true, 0); })
{
    const std::filesystem::path program = ProgramFolderOf(m_services);
    ControlDialogState& state = m_core.DialogState();
    state.videoParameters = ReadVideoParameterFile(platform::WideFromPath(program / "VideoParameter.xml"));
    {
        std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
        ReceiverConfFile::LoadReceiverConf(program, m_core.ReceiverTypes());
    }
    // Without a rate source, or with a rate the loader finds unusable, the state keeps the frame
    // rate it had.
    const int rate = m_services.displayRate ? m_services.displayRate() : 0;
    if (DriverDataLoader::IsUsableFrameRate(rate))
        state.frameRateHz = rate;
    ControlDialogCommandHooks hooks;
    hooks.saveDeviceData = [this] { return SaveDeviceData(); };
    hooks.traceSettings = m_services.traceSettings;
    hooks.moduleFolder = program.string() + "/";
    // The environment texts before any reading, in the module's language.
    const std::wstring unknown = GetModuleLanguageText(L"Halvern", L"IDS_MCBMAN_POWER_CONFIG_STATUS_UNKNOWN");
    if (!unknown.empty())
        hooks.unknownText = unknown;
    // Static, so the reference given to the commands stays valid after the constructor returns.
    static NoScreenData noScreenData;
    m_commands = std::make_unique<ControlDialogCommands>(
        m_core, m_services.screenData ? *m_services.screenData : static_cast<IScreenDataSource&>(noScreenData),
        m_services.clock ? *m_services.clock : static_cast<ILinkClock&>(m_steadyClock), std::move(hooks));
}

// The thread goes first, because its loop runs on the same core whose screen records ClearScreen
// empties.
ControlDialogModel::~ControlDialogModel()
{
    m_linkThread.Stop();
    ClearScreen();
}

// Runs on the link thread. The loop gets a stop test to poll, so Stop takes effect only when the
// loop next asks.
void ControlDialogModel::LinkThreadBody()
{
    if (m_services.linkLoop)
        m_services.linkLoop->Run(m_core, [this] { return m_linkThread.IsStopRequested(); });
}

// Leaves a running thread as it is, which lets AttachDevice and StartWithDriver both call it
// without checking.
void ControlDialogModel::ResetLinkThread()
{
    if (!m_services.linkLoop || m_linkThread.IsRunning())
        return;
    WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "Reset StartLinkThread !!! ");
    m_linkThread.Start(this, &ControlDialogModel::LinkThreadBody);
}

// ---- View updates ----

void ControlDialogModel::SetStatus(DialogStatusCode status)
{
    m_systemStatus = static_cast<int>(status);
    Queue(ControlDialogViewUpdate::Kind::Status, m_systemStatus);
}

// ---- Device ----

void ControlDialogModel::ReadControllerSettings()
{
    const std::array<uint8_t, 8>& key = m_core.DialogState().deviceKey;
    ControlDialogState& state = m_core.DialogState();
    long value = 0;
    if (ReadControllerSetting(key, L"Parameter", L"AVFlag", value))
        state.avFlag = static_cast<uint8_t>(value);
    if (ReadControllerSetting(key, L"Parameter", L"FMode", value))
        state.frameMode = static_cast<uint16_t>(value);
    const struct {
        const wchar_t* name;
        int16_t* target;
    } offsets[] = {{L"P0_X_Offset", &state.offsetP0X}, {L"P0_Y_Offset", &state.offsetP0Y},
                   {L"P1_X_Offset", &state.offsetP1X}, {L"P1_Y_Offset", &state.offsetP1Y},
                   {L"Row_Offset", &state.offsetRow}};
    // A setting that is missing leaves its offset unchanged, so a controller may have some of the
    // five stored and not the others.
    for (const auto& offset : offsets)
        if (ReadControllerSetting(key, L"offset", offset.name, value))
            *offset.target = static_cast<int16_t>(value);
}

// Also accepts null: the settings are read and the view refreshed as usual, but no link thread is
// started.
void ControlDialogModel::AttachDevice(ILPC23XXChipCommInterface* device)
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
        m_device = device;
        m_stopping = false;
        m_core.AttachDevice(device);
        if (device)
            WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "Device Number [%d]", m_core.DeviceNumber());
        // The settings are looked up by the device key in the dialog state, so this comes after
        // the core has been given the device.
        ReadControllerSettings();
    }
    if (device)
        ResetLinkThread();
    Queue(ControlDialogViewUpdate::Kind::RefreshView);
    FlushView();
}

void ControlDialogModel::StopLink()
{
    m_core.BusyFlag() = true;
    // The loop ends at its next check; it is not waited for under the device lock,
    // which it needs for its transactions.
    m_linkThread.Stop();
    m_reloadTimer.Stop();
    {
        std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
        m_stopping = true;
        // Saved before the core lets go of the device. SaveDeviceData locks again, which the
        // recursive mutex allows, and it writes nothing unless a driver is in use.
        SaveDeviceData();
        m_core.DetachDevice();
        m_device = nullptr;
    }
    FlushView();
}

// ---- Driver switch and run mode ----

void ControlDialogModel::ClearScreen()
{
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    m_images.links.clear();
    m_core.LogicScreenGroups().clear();
    m_core.BoxDesignList().clear();
    m_core.DialogState().textArea.fill(0);
    // The listener is called with the device lock held, so it must not wait for a thread that
    // needs this lock.
    if (m_services.screenRecordsChanged)
        m_services.screenRecordsChanged();
}

// Configure calls this whether the step succeeded, refused or threw a standard exception, so the
// display comes back on in each of these cases. Without a device only the busy flag is lowered.
void ControlDialogModel::EndConfiguration()
{
    m_core.BusyFlag() = false;
    if (m_device)
        m_core.Sender().SendSenderDisplayFlag(true);
}

// Needs m_screenData to be set and the device lock held; SetDriverFileName and StartRunMode see to
// both. The device data is read before the loader runs, because the loader takes the images and
// m_dataLoaded that InitBoxManData has just filled in.
bool ControlDialogModel::StartWithDriver(bool fromRunButton)
{
    SetStatus(DialogStatusCode::InitialisingDriver);
    InitBoxManData();
    ResetLinkThread();
    m_lastLoad = m_loader.Load(*m_screenData, m_core, m_images, m_dataLoaded);
    if (m_services.screenRecordsChanged)
        m_services.screenRecordsChanged();
    // Stored before the board is initialised, so the controller keeps its link to this driver even
    // when the start fails below. A run button start uses the driver already chosen and stores
    // nothing.
    if (!fromRunButton && m_services.association)
        m_services.association->SetDeviceDriverAssociation(m_core.DialogState().deviceKey, m_driverFilePath);
    // A missing startup service counts as a failed start and takes the same clean-up path.
    const bool started = m_services.startup && m_services.startup->InitMCB(m_core) != 0;
    if (!started) {
        WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE}, fromRunButton ? "init mcb failed." : "!InitMCB()");
        // The loader has already filled the screen records, so they are emptied again along with
        // hiding the grid.
        ClearScreen();
        Queue(ControlDialogViewUpdate::Kind::HideGrid);
        Queue(ControlDialogViewUpdate::Kind::PropertyPane, 0);
        Queue(ControlDialogViewUpdate::Kind::SecondPane, 0);
        m_boardReady = false;
        m_driverLoaded = false;
        m_reloadTimer.Stop();
        SetStatus(DialogStatusCode::BoardInitFailed);
        if (fromRunButton)
            Queue(ControlDialogViewUpdate::Kind::Message, static_cast<int>(UserMessage::BoardInitFailed));
        // A start that failed half-way must not leave the receiving cards open for
        // writes: their SDRAM protection is set again (the display is switched on
        // by the end of the configuration).
        if (m_device)
            for (int port = 0; port < 2; ++port)
                m_core.Writer().EnableSDRAMWritePretect(port, 255, false);
        return false;
    }
    m_linkState = 1;
    m_driverLoaded = true;
    m_boardReady = true;
    m_withoutDriverReady = false;
    Queue(ControlDialogViewUpdate::Kind::ShowDriverGrid, 1);
    Queue(ControlDialogViewUpdate::Kind::PropertyPane, 5);
    const int type = m_core.DeviceType();
    Queue(ControlDialogViewUpdate::Kind::SecondPane, type == 2 || type == 3 ? 5 : 0);
    // The error code overloads keep a file that has vanished meanwhile from throwing; an exception
    // here would make Configure report a start that had worked as failed.
    std::error_code error;
    m_driverFileSize = std::filesystem::file_size(platform::PathFromWide(m_driverFilePath), error);
    m_driverFileTime = std::filesystem::last_write_time(platform::PathFromWide(m_driverFilePath), error);
    // The time just read is handed over as the one to compare with; a reload then arrives through
    // SetDriverFileName like a switch by hand.
    m_reloadTimer.Start(platform::PathFromWide(m_driverFilePath), m_driverFileTime);
    return true;
}

// Tells the timer whether a reload may happen now: only in driver mode, with the board ready and
// the link thread running.
bool ControlDialogModel::OnDriverReloadTimer()
{
    return m_reloadTimer.OnTimer(m_linkState == 1 && m_boardReady && m_linkThread.IsRunning());
}

// Port -1 shows every entry; port 1 marks just the entries of port 1. BoxStateCounts counts
// scanned cards by the same mark.
void ControlDialogModel::ShowScanPort(int port)
{
    // Declared before the lock, so the scope is entered before waiting for the device and left
    // only after the lock is released.
    StoppingScope stopping(m_core.BusyFlag());
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    m_cardScan.SetGridPortFilter(port);
    for (ScanPortEntry& entry : m_scanEntries)
        entry.shown = port == -1 || port == entry.port ? 1 : 0;
    if (m_cardScan.restartRowsTimer)
        m_cardScan.restartRowsTimer();
}

// The result is 0 unless every test passes: no device, device type 2 or 3, a failed read, a wrong
// checksum and a value out of range all leave it so.
void ControlDialogModel::ReadSenderScreenParameter()
{
    m_senderScreenParameter = 0;
    const int type = m_core.DeviceType();
    if (!m_device || type == 2 || type == 3)
        return;
    const uint32_t address = type == 1 ? SenderSettingsReader::kSettingsAddressType1 : SenderSettingsReader::kSettingsAddress;
    uint8_t block[SenderSettingsReader::kSettingsSize] = {};
    if (!m_core.Sender().ReadSenderData(block, sizeof block, address))
        return;
    const uint16_t crc = Crc16Ccitt(block, 16);
    const uint32_t checkWord = halvern::GetLe32(block + 16);
    const uint32_t parameter = halvern::GetLe32(block + 20);
    // The card keeps the checksum of the first 16 bytes in the upper half of the next word with
    // its bytes swapped: 0x1234 is expected as 0x3412. The parameter at byte 20 lies outside the
    // checked bytes, hence its own range test of 4 to 16.
    const uint16_t swapped = static_cast<uint16_t>((crc >> 8) | (crc << 8));
    if ((checkWord >> 16) == swapped && parameter >= 4 && parameter <= 16)
        m_senderScreenParameter = static_cast<uint16_t>(parameter);
}

bool ControlDialogModel::StartWithoutDriver()
{
    // A repeated call changes nothing once this mode is set up. StartRunMode and
    // SetManageWithoutDriver clear the flag to have the steps run again.
    if (m_linkState == 0 && m_withoutDriverReady)
        return true;
    m_withoutDriverReady = false;
    m_linkState = 0;
    m_driverLoaded = false;
    // With no driver file in use there is nothing to watch for changes.
    m_reloadTimer.Stop();
    ReadSenderScreenParameter();
    // Without a driver file the card's two ports are listed as they answer.
    m_portEntries = {PortEntry{1, 0, {}}, PortEntry{1, 1, {}}};
    Queue(ControlDialogViewUpdate::Kind::ShowDriverGrid, 0);
    Queue(ControlDialogViewUpdate::Kind::PropertyPane, 5);
    const int type = m_core.DeviceType();
    Queue(ControlDialogViewUpdate::Kind::SecondPane, type == 2 || type == 3 ? 5 : 0);
    m_boardReady = true;
    m_withoutDriverReady = true;
    return true;
}

template <typename Step>
bool ControlDialogModel::Configure(const char* what, Step step)
{
    // Stays false when the step throws, so callers see an exception as an ordinary failure.
    bool done = false;
    // Raised before waiting for the lock, and lowered by EndConfiguration while the lock is still
    // held.
    m_core.BusyFlag() = true;
    {
        std::unique_lock<std::recursive_mutex> lock(m_core.DeviceLock());
        try {
            if (m_device)
                m_device->ClearErrors();
            done = step();
        } catch (const std::exception&) {
            WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION}, "[%s] exception !!!", what);
        }
        EndConfiguration();
    }
    // Outside the block, so the window handles the queued updates without the device lock being
    // held by this call.
    FlushView();
    return done;
}

// With load false the path is only logged and the dialog goes over to work without a driver.
bool ControlDialogModel::SetDriverFileName(const std::wstring& path, bool load, int state)
{
    m_driverSwitchState = state;
    if (!path.empty())
        WriteTraceW({__FILE__, __LINE__, TRACE_LEVEL_INFO}, L"switch [%s] driver [%d]", path.c_str(), load ? 1 : 0);
    return Configure("SetDriverFileName", [&] {
        if (!load)
            return StartWithoutDriver();
        if (m_driverLoaded && m_linkState == 1)
            SetStatus(DialogStatusCode::ReplacingDriver);
        // The file is loaded into a local pointer first. If that fails, m_screenData and
        // m_driverFilePath still describe the previous driver, and its records are untouched.
        ScreenDataPtr data(m_services.screenData ? m_services.screenData->CreateScreenData() : nullptr);
        if (!data || data->Load(path.c_str()) != 0) {
            SetStatus(DialogStatusCode::DriverLoadFailed);
            return false;
        }
        m_screenData = std::move(data);
        // Set before StartWithDriver, which uses it for the association, the file's size and time,
        // and the reload timer.
        m_driverFilePath = path;
        Queue(ControlDialogViewUpdate::Kind::DriverPath, 0, path);
        return StartWithDriver(false);
    });
}

// Only notes the mode and marks it as not set up; the device is configured by a later StartRunMode
// or SetDriverFileName. Asking for the current mode returns early and so keeps the ready flags.
void ControlDialogModel::SetManageWithoutDriver(bool without)
{
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    const int mode = without ? 0 : 1;
    if (m_linkState == mode)
        return;
    m_linkState = mode;
    m_driverLoaded = false;
    m_boardReady = false;
    m_withoutDriverReady = false;
}

bool ControlDialogModel::StartRunMode()
{
    m_driverSwitchState = 0;
    WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "Start Run Mode [%d]", m_linkState.load());
    return Configure("StartRunMode", [&] {
        // Reuses the screen data already loaded instead of reading the driver file again.
        if (m_linkState == 1 && m_screenData)
            return StartWithDriver(true);
        if (m_linkState == 1) {
            Queue(ControlDialogViewUpdate::Kind::Message, static_cast<int>(UserMessage::InvalidDriverFile));
            return false;
        }
        m_withoutDriverReady = false;  // run mode sets the mode up again
        return StartWithoutDriver();
    });
}

// ---- Device data file ----

int ControlDialogModel::SaveDeviceData()
{
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    // Returns 0 without writing when no driver is in use, since the device data belongs to a
    // loaded driver's boxes.
    if (m_linkState != 1 || !m_screenData)
        return 0;
    return m_deviceData.Save();
}

int ControlDialogModel::InitBoxManData()
{
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    // Reset before anything can return, so images and the loaded flag of an earlier driver cannot
    // reach the next load.
    m_dataLoaded = false;
    m_images.Clear();
    if (!m_screenData)
        return 0;
    return m_deviceData.Load(m_screenData->GetName(), m_dataLoaded);
}

// ---- Box commands ----

std::vector<std::pair<int, LogicScreenBoxRecord*>> ControlDialogModel::BoxesInConnectionOrder()
{
    // The pointers lead into the screens' own box lists and last only until those change. Callers
    // therefore hold the device lock themselves for as long as they use the result; the lock taken
    // here ends on return.
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    std::vector<std::pair<int, LogicScreenBoxRecord*>> boxes;
    std::vector<LogicScreenGroup>& groups = m_core.LogicScreenGroups();
    for (size_t g = 0; g < groups.size(); ++g) {
        // Group 0 is port 0 and any later group port 1, so the number can index the two-element
        // receiver arrays of the box commands.
        const int port = g == 0 ? 0 : 1;
        for (const std::unique_ptr<LogicScreenRecord>& screen : groups[g].screens) {
            std::vector<LogicScreenBoxRecord*> order;
            for (LogicScreenBoxRecord& box : screen->boxes)
                order.push_back(&box);
            // With boxOrder 1 the stored order is kept; any other value turns it round, so A, B, C
            // comes out as C, B, A.
            if (screen->boxOrder != 1)
                std::reverse(order.begin(), order.end());
            for (LogicScreenBoxRecord* box : order)
                boxes.emplace_back(port, box);
        }
    }
    return boxes;
}

// receivers[0] and receivers[1] hold the receiver indexes chosen on ports 0 and 1. Boxes whose
// card is not linked, or that already have the wanted value, are passed over without a write.
void ControlDialogModel::SetPointVerifyEnable(const std::vector<uint16_t> receivers[2], bool on)
{
    const uint8_t value = on ? 10 : 0;
    m_core.BusyFlag() = true;
    {
        std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
        for (auto& [port, box] : BoxesInConnectionOrder()) {
            if (box->status.linkState != 1 || !InPort(receivers[port], box->receiverIndex))
                continue;
            if (box->status.verifyState == value)
                continue;
            // The box keeps the new value only when the card took it, so that a
            // failed box is written again next time.
            if (m_core.Writer().WriteRQXResigerBPVVal(port, box->receiverIndex, value)) {
                box->status.verifyState = value;
                m_core.Writer().WriteRQXResigerStartupSettingDataStatus(port, box->receiverIndex, 1);
            }
        }
        // Still under the lock, and done even when no box was written.
        m_core.BuildReceiverOrderTables();
    }
    m_core.BusyFlag() = false;
    FlushView();
}

void ControlDialogModel::UpdateVerifyData(const std::vector<uint16_t> receivers[2])
{
    wchar_t source[kSettingLength] = {};
    // An unreadable setting becomes an empty path, so the refresh is built with no source folder.
    if (!ReadUserSetting(L"DeviceVerifyInfo", L"VerifyDataPath", source, kSettingLength))
        source[0] = L'\0';
    const VerifyDataRefresh refresh(m_files.VerifyDataFolder(), source);
    m_core.BusyFlag() = true;
    {
        std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
        for (auto& [port, box] : BoxesInConnectionOrder()) {
            // Reading from the cards needs a linked card; with another source, boxes without a
            // link are refreshed as well.
            if (refresh.FromCards() && box->status.linkState != 1)
                continue;
            if (InPort(receivers[port], box->receiverIndex)) {
                // The box drops the image it holds before its data is refreshed by name, so the
                // old image is not used on.
                box->ForgetVerifyImage();
                refresh.Refresh(box->name);
            }
        }
    }
    m_core.BusyFlag() = false;
}
