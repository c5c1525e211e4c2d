/*
 * Builds the objects that serve one sending card and joins them through callbacks. The detection
 * cycle calls back here to take over the dialog's driver and board flags, to scan receiver cards
 * and to publish the screen summary at its end. The link objects share one operation state, which
 * is changed under the core's device lock. The summary takes another path: it is published as a
 * snapshot, which the brightness lookup and the main panel read.
 */
#include "Halvern/plugin/ControllerSession.h"

#include "Halvern/files/ControllerFiles.h"
#include "Halvern/ui/QtPictureDecoder.h"
#include "common/SupportHelpers.h"

#include <algorithm>

namespace {

// With an empty program folder the dump folder keeps its default; otherwise it is the LOG/ entry
// that UserFile gives for that folder.
LinkCoreSettings CoreSettings(const ControllerSessionServices& services)
{
    LinkCoreSettings settings;
    if (!services.programFolder.empty())
        settings.dumpFolder = ControllerFiles::UserFile(services.programFolder, "LOG/");
    return settings;
}

// The startup, link loop and view are passed on as plain pointers, so they must outlive the dialog
// that gets them; the session declares them before it for that reason.
ControlDialogServices DialogServices(const ControllerSessionServices& services, ISenderStartup& startup,
                                     ILinkLoop& linkLoop, IControlDialogView& view,
                                     std::function<void()> screenRecordsChanged)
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
    dialog.screenRecordsChanged = std::move(screenRecordsChanged);
    return dialog;
}

// Falls back to the module's folder when the services name none. The closing slash lets callers
// append a file name directly: "/data/panel" becomes "/data/panel/", and a text that already ends
// in a slash stays as it is.
std::string ProgramFolderText(const ControllerSessionServices& services)
{
    const std::filesystem::path folder =
        services.programFolder.empty() ? std::filesystem::path(WideToAnsi(GetModuleFolder().c_str())) : services.programFolder;
    std::string text = folder.string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

// The parts point into the core, the dialog and the counts, and the patrol flag is asked from the
// dialog at each call instead of being copied. The card control must therefore be destroyed before
// these three, as its later place among the session's members ensures.
SenderCardControlParts CardControlParts(const ControllerSessionServices& services, MCBLinkCore& core,
                                        ControlDialogModel& dialog, const BoxStateCounts& counts)
{
    SenderCardControlParts parts;
    parts.core = &core;
    parts.settings = services.settings;
    parts.power = &dialog.Commands().PowerCard();
    parts.patrolPowerEnabled = [&dialog] { return dialog.Commands().PowerPatrolEnabled() ? 1 : 0; };
    parts.counts = &counts;
    parts.programFolder = ProgramFolderText(services);
    return parts;
}

}  // namespace

// Members are built in the order the header declares them, and later ones take references to
// earlier ones, so moving a declaration can hand out an object that isn't built yet. The view
// relay is built after the detection loop that captures it, which works because the callback
// touches it only when it runs. The clock and settings services are dereferenced here and must not
// be null.
ControllerSession::ControllerSession(const ControllerSessionServices& services, const DeviceKey& key)
    : m_key(key),
      m_programFolder(ProgramFolderText(services)),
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
      m_dialog(m_core, DialogServices(services, m_startupLink, m_linkLoop, m_viewRelay,
                                      [this] { m_boxTypes.Build(m_core.BoxDesignList()); })),
      m_values(m_core, m_state, m_startup.TableSync()),
      m_panel(m_core, m_state, m_startup.TableSync(), m_values),
      m_boxCounts(m_state, m_core.LogicScreenGroups(), m_dialog.ScanEntries()),
      m_pipeDevice(m_dialog, m_panel, m_boxCounts, *services.settings, m_startup.OffsetWriter()),
      m_cardControl(CardControlParts(services, m_core, m_dialog, m_boxCounts)),
      m_pictureQuality(PictureQualityParts{&m_core, &m_state, &m_dialog, &m_panel, &m_startup, &m_linkContext,
                                           services.settings, services.clock})
{
    m_dialog.SetDeviceKey(key);
    // The box templates written into the cards are checked as the run-info file says.
    m_linkContext.writeSdramTimeoutMs = m_dialog.RunInfo().writeSdramTimeoutMs;
    m_linkContext.writeSdramCount = m_dialog.RunInfo().writeSdramCount;
    m_linkContext.verifyFolder = m_dialog.VerifyDataFolder();
    // Every box's type comes from its design in the loaded driver file.
    m_linkContext.boxType = [this](const LogicScreenBoxRecord& box) { return m_boxTypes.TypeOf(box); };
    // The hooks are set in the constructor, before Attach() can bind a device, so the link thread
    // finds them in place from its first cycle.
    m_detection.refreshInputs = [this] { RefreshDetectionInputs(); };
    m_detection.cycleEnded = [this] { PublishScreenSummary(); };
    m_steps.scanReceiverCards = [this] { m_dialog.ScanReceiverCards(); };
    // The special cards feed the environment view, the power card dialog and the
    // automatic brightness.
    m_steps.patrolPowerCard = [this] { m_dialog.Commands().PatrolPowerCard(); };
    // The codes are worked out at each reading, so a change in automatic brightness shows up at
    // the next one.
    m_steps.readEnvironmentMonitor = [this] { m_dialog.Commands().ReadEnvironmentMonitor(CurrentBrightnessCodes()); };
    // The gamma check holds the cards at the brightness the automatic brightness gave them.
    m_linkContext.autoBrightness = [this] { return AutoBrightnessCodes(); };
    // The card operations save the boxes' stored card data through the dialog's file.
    m_state.saveDeviceData = [this] { m_dialog.SaveDeviceData(); };
}

// Called by the link thread with the device lock held, under which the dialog
// changes its driver and board flags.
void ControllerSession::RefreshDetectionInputs()
{
    // Managed without a driver file, the controller counts as started once that
    // mode is set up: the cycle then scans the cards.
    const bool scanReady = m_dialog.LinkState() == 0 && m_dialog.BoardReady();
    // With link state 0, a ready board and no driver file, this is true and the run mode is 0.
    // With link state 1 and no driver file it is false and the run mode is 1.
    const bool driverLoaded = m_dialog.DriverLoaded() || scanReady;
    m_state.runMode = m_dialog.LinkState() == 1 ? 1 : 0;
    m_state.driverLoaded = driverLoaded;
    m_state.boardInitOk = m_dialog.BoardReady();
    m_detection.driverStarted = driverLoaded;
}

ControllerSession::~ControllerSession()
{
    // Both control objects are closed first, then the link is stopped. This happens in the body,
    // while the members that the link callbacks use still exist.
    m_cardControl.SetOpen(false);
    m_pictureQuality.SetOpen(false);
    m_dialog.StopLink();
}

void ControllerSession::Attach(ILPC23XXChipCommInterface* device) { m_dialog.AttachDevice(device); }

PipeDevicePtr ControllerSession::PipeDevice(const std::shared_ptr<ControllerSession>& session)
{
    // The pointer addresses the member but shares the session's reference count, so the session
    // must not be null here and lives until the last such pointer is gone.
    return PipeDevicePtr(session, &session->m_pipeDevice);
}

void ControllerSession::SetAutoSaveData(bool on)
{
    // The link thread works on this state under the same lock. The lock is recursive, so a caller
    // that already holds it can come here too.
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
    // The key is filled in before the core is asked, so the record names its card even when the
    // result is false.
    record.deviceId = m_key;
    return m_core.GetSenderSettingTexts(record) == 1;
}

bool ControllerSession::GetScreenSummary(ScreenSummary& summary) const { return m_summary.Read(summary); }

// One code serves all three entries: 128 in force gives {128, 128, 128}. An empty result means no
// automatic brightness is in force, which keeps it apart from a code of 0.
std::optional<std::array<uint8_t, 3>> ControllerSession::AutoBrightnessCodes()
{
    const std::optional<uint8_t> code = m_dialog.Commands().Environment().AutoBrightnessInForce();
    if (!code)
        return std::nullopt;
    return std::array<uint8_t, 3>{*code, *code, *code};
}

// Tries three sources in turn: the automatic codes, the brightness in the last published summary,
// then the fixed codes. The fixed ones are also used when a summary exists but carries no
// brightness.
std::array<uint8_t, 3> ControllerSession::CurrentBrightnessCodes()
{
    if (const std::optional<std::array<uint8_t, 3>> automatic = AutoBrightnessCodes())
        return *automatic;
    ScreenSummary summary;
    if (!m_summary.Read(summary) || !summary.brightness)
        return m_state.fixedBrightnessCodes;
    std::array<uint8_t, 3> codes{};
    // Summary values are 16 bits wide, so they are capped before narrowing: 300 becomes 255, where
    // a bare cast would give 44.
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = static_cast<uint8_t>(std::min<uint16_t>((*summary.brightness)[i], 255));
    return codes;
}

void ControllerSession::PublishScreenSummary()
{
    const ControlDialogState& dialog = m_core.DialogState();
    // The offsets are passed by position, so their order here has to match what the box counts
    // expect.
    const std::array<int16_t, 5> offsets{dialog.offsetP0X, dialog.offsetP0Y, dialog.offsetRow, dialog.offsetP1X,
                                         dialog.offsetP1Y};
    ScreenSummary summary;
    const bool counted = m_boxCounts.GetScreenSummary(offsets, summary);
    // Published even when counting failed, so that readers learn of the failure instead of keeping
    // the previous cycle's numbers.
    m_summary.Publish(counted, summary);
}
