#include "Halvern/plugin/CMasterControlBoardManPanel.h"

#include "common/SorrentIds.h"
#include "common/SupportHelpers.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

std::filesystem::path ProgramFolder(const std::filesystem::path& given)
{
    return given.empty() ? std::filesystem::path(GetModuleFolder()) : given;
}

}  // namespace

CMasterControlBoardManPanel::CMasterControlBoardManPanel(Setup setup, QWidget* parent)
    : QWidget(parent),
      m_settings(setup.settings ? std::move(setup.settings) : PanelBrightnessSettings::FromHost()),
      m_associations(DeviceDriverAssociationFile::DefaultPath(ProgramFolder(setup.programFolder))),
      m_pipes(std::make_unique<HalvernPipeServers>(m_devices, *m_settings))
{
    setObjectName(QStringLiteral("MasterControlBoardManPanel"));
    auto* layout = new QVBoxLayout(this);
    m_summary = new QLabel(this);
    layout->addWidget(m_summary);
    m_manager = setup.manager ? setup.manager
                              : QueryPluginInterface<IMultiDeviceManMgrInterface>(CLSID_MULTI_DEVICE, IID_MULTI_DEVICE_MANAGER,
                                                                                  GetPluginHost());
    if (m_manager) {
        ControllerSessionServices services;
        services.clock = &m_clock;
        services.settings = &m_linkSettings;
        services.screenData = &m_screenData;
        services.association = &m_associations;
        services.programFolder = setup.programFolder;
        m_attachments = std::make_unique<ControllerAttachments>(*m_manager, m_devices, services, &m_associations);
        if (setup.devicePollMs > 0) {
            m_devicePoll = new QTimer(this);
            connect(m_devicePoll, &QTimer::timeout, this, &CMasterControlBoardManPanel::RefreshDevices);
            m_devicePoll->start(setup.devicePollMs);
        }
    }
    AttachmentChanged();
    if (setup.startPipes) {
        std::string error;
        if (!m_pipes->Start(&error))
            WriteTraceA({__FILE__, __LINE__, 3}, "pipe servers not started: %s", error.c_str());
    }
}

CMasterControlBoardManPanel::~CMasterControlBoardManPanel()
{
    if (m_devicePoll)
        m_devicePoll->stop();
    // The pipe threads go before the controllers, the list and the settings they use.
    m_pipes.reset();
    m_attachments.reset();
}

void CMasterControlBoardManPanel::RefreshDevices()
{
    if (!m_manager)
        return;
    m_manager->Init();
    if (m_manager->HasPendingChanges())
        m_manager->DispatchDeviceChanges();
    AttachmentChanged();
}

QString CMasterControlBoardManPanel::SummaryText() const { return m_summary->text(); }

void CMasterControlBoardManPanel::AttachmentChanged()
{
    QStringList keys;
    for (const PipeDevicePtr& device : m_devices.Snapshot()) {
        QString key;
        for (const uint8_t byte : device->Key())
            key += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
        keys.push_back(key);
    }
    m_summary->setText(keys.join(QLatin1Char('\n')));
}

int CMasterControlBoardManPanel::OnNotify(int msg, WPARAM, LPARAM lparam)
{
    switch (msg) {
    case kNotifyUnbind:
        m_bound = false;
        return 0;
    case kNotifyRestartCommandPipe:
        if (!m_pipes->Running()) {
            std::string error;
            if (!m_pipes->Start(&error))
                WriteTraceA({__FILE__, __LINE__, 3}, "pipe servers not started: %s", error.c_str());
        }
        return 0;
    case kNotifyLoadDriverFile: {
        const auto* path = reinterpret_cast<const wchar_t*>(lparam);
        if (!path)
            return 0;
        const std::vector<PipeDevicePtr> devices = m_devices.Snapshot();
        std::error_code error;
        if (devices.empty() || !std::filesystem::is_regular_file(std::filesystem::path(path), error))
            return 0;
        devices.front()->SwitchDriver(path, true);
        m_associations.SetDeviceDriverAssociation(devices.front()->Key(), path, true);
        return 0;
    }
    default:
        return 0;
    }
}
