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
                                     ILinkLoop& linkLoop)
{
    ControlDialogServices dialog;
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
      m_detection(*services.clock, m_state, m_steps),
      m_linkLoop(m_detection),
      m_startup(m_core, m_state, *services.settings),
      m_startupLink(m_core, m_state, m_startup),
      m_dialog(m_core, DialogServices(services, m_startupLink, m_linkLoop)),
      m_values(m_core, m_state, m_startup.TableSync()),
      m_panel(m_core, m_state, m_startup.TableSync(), m_values),
      m_boxCounts(m_state, m_core.LogicScreenGroups(), m_dialog.ScanEntries()),
      m_pipeDevice(m_dialog, m_panel, m_boxCounts)
{
    m_dialog.SetDeviceKey(key);
    m_linkContext.verifyFolder = m_dialog.VerifyDataFolder();
    m_detection.refreshInputs = [this] { RefreshDetectionInputs(); };
    m_steps.scanReceiverCards = [this] { m_dialog.ScanReceiverCards(); };
    // The gamma check holds the cards at the brightness the automatic brightness gave them.
    m_linkContext.autoBrightness = [this]() -> std::optional<std::array<uint8_t, 3>> {
        const std::optional<uint8_t> code = m_dialog.Commands().Environment().AutoBrightnessInForce();
        if (!code)
            return std::nullopt;
        return std::array<uint8_t, 3>{*code, *code, *code};
    };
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
    const bool driverLoaded = m_dialog.DriverLoaded() || scanReady;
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
