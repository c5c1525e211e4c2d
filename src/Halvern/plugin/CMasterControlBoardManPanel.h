#pragma once
// The controller plug-in's main panel: the window the host places in its frame,
// the plug-in's notification sink, the list of attached controllers and the two
// pipe servers through which the player and the design tool reach them. The pipe
// servers start with the panel and stop before it goes.

#include "Halvern/DeviceDriverAssociationFile.h"
#include "Halvern/HalvernPipeServers.h"
#include "Halvern/LinkClock.h"
#include "Halvern/OffsetSettings.h"
#include "Halvern/plugin/ControllerAttachments.h"
#include "Halvern/plugin/HostScreenDataSource.h"
#include "Halvern/plugin/PanelBrightnessSettings.h"
#include "Halvern/plugin/PanelDeviceList.h"
#include "common/PluginInterfaces.h"

#include <QWidget>

#include <filesystem>
#include <memory>

class QLabel;
class QTimer;

class CMasterControlBoardManPanel final : public QWidget, public INotifySink {
    Q_OBJECT
public:
    struct Setup {
        std::filesystem::path programFolder;  // empty: the program folder
        std::unique_ptr<PanelBrightnessSettings> settings;  // null: the host's settings
        bool startPipes = true;
        // The device manager whose cards the panel lists; null: the host's.
        IMultiDeviceManMgrInterface* manager = nullptr;
        int devicePollMs = 1000;  // 0: only RefreshDevices looks for cards
    };

    explicit CMasterControlBoardManPanel(Setup setup, QWidget* parent = nullptr);
    ~CMasterControlBoardManPanel() override;

    // INotifySink
    int GetStatus() override { return 0; }
    int Release() override { return 0; }  // owned by the plug-in object
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;

    PanelDeviceList& Devices() { return m_devices; }
    PanelBrightnessSettings& Settings() { return *m_settings; }
    HalvernPipeServers& Pipes() { return *m_pipes; }
    DeviceDriverAssociationFile& Associations() { return m_associations; }
    bool Bound() const { return m_bound; }
    // Looks for cards that arrived or left and hands the changes to the sessions.
    void RefreshDevices();
    QString SummaryText() const;

    // Notification numbers of the plug-in.
    static constexpr int kNotifyUnbind = 4104;
    static constexpr int kNotifyRestartCommandPipe = 4113;
    static constexpr int kNotifyLoadDriverFile = 4115;

private:
    void AttachmentChanged();

    PanelDeviceList m_devices;
    std::unique_ptr<PanelBrightnessSettings> m_settings;
    DeviceDriverAssociationFile m_associations;
    std::unique_ptr<HalvernPipeServers> m_pipes;
    IMultiDeviceManMgrInterface* m_manager = nullptr;
    SteadyLinkClock m_clock;
    UserSettingsStore m_linkSettings;
    HostScreenDataSource m_screenData;
    std::unique_ptr<ControllerAttachments> m_attachments;
    QTimer* m_devicePoll = nullptr;
    QLabel* m_summary = nullptr;
    bool m_bound = false;
};
