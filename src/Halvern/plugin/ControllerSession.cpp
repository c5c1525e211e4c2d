#include "Halvern/plugin/ControllerSession.h"

#include "Halvern/ui/QtPictureDecoder.h"

namespace {

LinkCoreSettings CoreSettings(const ControllerSessionServices& services)
{
    LinkCoreSettings settings;
    if (!services.programFolder.empty())
        settings.dumpFolder = (services.programFolder / "LOG").string() + "/";
    return settings;
}

ControlDialogServices DialogServices(const ControllerSessionServices& services, ISenderStartup& startup,
                                     ILinkLoop& linkLoop, IControlDialogView& view)
{
    ControlDialogServices dialog;
    dialog.view = &view;
    dialog.startup = &startup;
    dialog.linkLoop = &linkLoop;
    dialog.screenData = services.screenData;
    dialog.association = services.association;
    dialog.pictureDecoder = DecodePictureWithQt;
    dialog.displayRate = [] { return 0; };
    dialog.programFolder = services.programFolder;
    dialog.version = services.version;
    return dialog;
}

}  // namespace

ControllerSession::ControllerSession(const ControllerSessionServices& services, const DeviceKey& key)
    : m_key(key),
      m_coreSettings(CoreSettings(services)),
      m_core(*services.clock, m_coreSettings),
      m_linkContext(m_core, *services.clock, m_state),
      m_steps(m_linkContext),
      // After a full-link cycle the status line returns to the inspection text (it
      // holds a temporary text for a few such requests).
      m_detection(*services.clock, m_state, m_steps,
                  [this] { m_viewRelay.Post({ControlDialogViewUpdate::Kind::Status, 0, {}}); }),
      m_linkLoop(m_detection),
      m_startup(m_core, m_state, *services.settings),
      m_startupLink(m_core, m_state, m_startup),
      m_dialog(m_core, DialogServices(services, m_startupLink, m_linkLoop, m_viewRelay)),
      m_values(m_core, m_state, m_startup.TableSync()),
      m_panel(m_core, m_state, m_startup.TableSync(), m_values),
      m_pipeDevice(m_dialog, m_panel, *services.settings, m_startup.OffsetWriter())
{
    m_dialog.SetDeviceKey(key);
    // The box templates written into the cards are checked as the run-info file says.
    m_linkContext.writeSdramTimeoutMs = m_dialog.RunInfo().writeSdramTimeoutMs;
    m_linkContext.writeSdramCount = m_dialog.RunInfo().writeSdramCount;
    m_linkContext.verifyFolder = m_dialog.VerifyDataFolder();
    m_detection.refreshInputs = [this] { RefreshDetectionInputs(); };
    // The card operations save the boxes' stored card data through the dialog's file.
    m_state.saveDeviceData = [this] { m_dialog.SaveDeviceData(); };
}

// Called by the link thread with the device lock held, under which the dialog
// changes its driver and board flags.
void ControllerSession::RefreshDetectionInputs()
{
    const bool driverLoaded = m_dialog.DriverLoaded();
    m_state.runMode = m_dialog.LinkState() == 1 ? 1 : 0;
    m_state.driverLoaded = driverLoaded;
    m_state.boardInitOk = m_dialog.BoardReady();
    m_detection.driverStarted = driverLoaded;
}

ControllerSession::~ControllerSession() { m_dialog.StopLink(); }

void ControllerSession::Attach(ILPC23XXChipCommInterface* device) { m_dialog.AttachDevice(device); }

PipeDevicePtr ControllerSession::PipeDevice(const std::shared_ptr<ControllerSession>& session)
{
    return PipeDevicePtr(session, &session->m_pipeDevice);
}

void ControllerSession::SetAutoSaveData(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    m_state.autoSaveData = on;
}

void ControllerSession::SetAutoSaveStartSettings(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    m_state.autoSaveStartSettingData = on;
}

bool ControllerSession::GetSenderSettingTexts(SenderSettingsRecord& record)
{
    record.deviceId = m_key;
    return m_core.GetSenderSettingTexts(record) == 1;
}

bool ControllerSession::GetScreenSummary(ScreenSummary& summary)
{
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    const ControlDialogState& dialog = m_core.DialogState();
    const std::array<int16_t, 5> offsets{dialog.offsetP0X, dialog.offsetP0Y, dialog.offsetRow, dialog.offsetP1X,
                                         dialog.offsetP1Y};
    return BoxStateCounts(m_state, m_core.LogicScreenGroups(), m_scanEntries).GetScreenSummary(offsets, summary);
}
