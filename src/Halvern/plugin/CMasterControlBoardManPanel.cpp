#include "Halvern/plugin/CMasterControlBoardManPanel.h"

#include "common/SupportHelpers.h"

#include <QLabel>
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
    AttachmentChanged();
    if (setup.startPipes) {
        std::string error;
        if (!m_pipes->Start(&error))
            WriteTraceA({__FILE__, __LINE__, 3}, "pipe servers not started: %s", error.c_str());
    }
}

CMasterControlBoardManPanel::~CMasterControlBoardManPanel()
{
    // The pipe threads go before the list and the settings they use.
    m_pipes.reset();
}

void CMasterControlBoardManPanel::AttachmentChanged()
{
    m_summary->setText(QString::number(m_devices.Snapshot().size()));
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
