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

ControlDialogServices DialogServices(const ControllerSessionServices& services, ISenderStartup& startup)
{
    ControlDialogServices dialog;
    dialog.startup = &startup;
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
      m_startup(m_core, m_state, *services.settings),
      m_startupLink(m_core, m_state, m_startup),
      m_dialog(m_core, DialogServices(services, m_startupLink)),
      m_values(m_core, m_state, m_startup.TableSync()),
      m_panel(m_core, m_state, m_startup.TableSync(), m_values),
      m_pipeDevice(m_dialog, m_panel)
{
    m_dialog.SetDeviceKey(key);
    // The card operations save the boxes' stored card data through the dialog's file.
    m_state.saveDeviceData = [this] { m_dialog.SaveDeviceData(); };
}

ControllerSession::~ControllerSession() { m_dialog.StopLink(); }

void ControllerSession::Attach(ILPC23XXChipCommInterface* device) { m_dialog.AttachDevice(device); }

PipeDevicePtr ControllerSession::PipeDevice(const std::shared_ptr<ControllerSession>& session)
{
    return PipeDevicePtr(session, &session->m_pipeDevice);
}
