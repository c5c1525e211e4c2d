#pragma once
// The controller plug-in's main panel: the window the host places in its frame,
// the plug-in's notification sink, the list of attached controllers and the two
// pipe servers through which the player and the design tool reach them. The pipe
// servers start with the panel and stop before it goes.

#include "Halvern/dialogs/ControllerListPanel.h"
#include "Halvern/files/DeviceDriverAssociationFile.h"
#include "Halvern/files/OffsetSettings.h"
#include "Halvern/link/LinkClock.h"
#include "Halvern/pipes/HalvernPipeServers.h"
#include "Halvern/plugin/ControllerAttachments.h"
#include "Halvern/plugin/HostScreenDataSource.h"
#include "Halvern/plugin/PanelBrightnessSettings.h"
#include "Halvern/plugin/PanelDeviceList.h"
#include "common/HalvernDeviceRequest.h"
#include "common/HalvernSummary.h"
#include "common/PluginInterfaces.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>

class CMCBPhysicsScreenManPanelDlg;
class CMasterControlBoardManagerDlg;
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
        IScreenDataSource* screenData = nullptr;  // null: the host's design data plug-in
        // The windows the notifications open: the user gamma table dialog (run
        // modally; none: nothing opens) and the sender query (none: the plug-in's own).
        std::function<int(QWidget* parent)> userGammaDialog;
        std::function<QWidget*(CMCBPhysicsScreenManPanelDlg& tabs, QWidget* parent)> senderQueryDialog;
        // The environment views refresh themselves once a second (false: only when told).
        bool environmentRefresh = true;
    };

    // The record of notification 4117 (layout in common/HalvernSummary.h).
    static constexpr size_t kSummarySize = halvernsummary::kSize;
    // The record of notification 4116 (common/HalvernDeviceRequest.h).
    using StartRequest = halvernrequest::DeviceRequest;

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
    CMCBPhysicsScreenManPanelDlg& Tabs() { return *m_tabs; }
    // The attached controllers as the settings page and the sender query see them.
    IControllerPanel& ControllerPanel() { return m_controllerPanel; }
    // The reader of physical-screen driver files the controllers use.
    IScreenDataSource& ScreenData() { return *m_screenSource; }
    QWidget* SenderQueryDialog() const { return m_senderQuery; }
    CMasterControlBoardManagerDlg& DeviceListView() { return *m_deviceList; }
    // The window notification 4103 shows on top or hides (null: none).
    void SetPresentationWindow(QWidget* window) { m_presentation = window; }
    // Looks for cards that arrived or left and hands the changes to the sessions.
    void RefreshDevices();
    QString SummaryText() const;
    // The line that says that no sending card is connected, shown while none is.
    QLabel* NoCardLine() const { return m_noCard; }

    // Notification numbers of the plug-in.
    static constexpr int kNotifyStopAll = 6;
    static constexpr int kNotifyShowDeviceList = 8;
    static constexpr int kNotifyShowTabs = 9;
    static constexpr int kNotifyPresentation = 4103;
    static constexpr int kNotifyUnbind = 4104;
    static constexpr int kNotifyUserGamma = 4105;
    static constexpr int kNotifyStartDevice = halvernrequest::kNotification;
    static constexpr int kNotifySummary = halvernsummary::kNotification;
    static constexpr int kNotifySenderQuery = 4119;
    static constexpr int kNotifyRestartCommandPipe = 4113;
    static constexpr int kNotifyLoadDriverFile = 4115;

private:
    void AttachmentChanged();
    void DeviceChanged(int event, const std::shared_ptr<ControllerSession>& session, const std::wstring& name);
    int StartDevice(const StartRequest& request);
    void FillSummary(uint8_t* record);

    PanelDeviceList m_devices;
    std::unique_ptr<PanelBrightnessSettings> m_settings;
    DeviceDriverAssociationFile m_associations;
    std::unique_ptr<HalvernPipeServers> m_pipes;
    IMultiDeviceManMgrInterface* m_manager = nullptr;
    SteadyLinkClock m_clock;
    UserSettingsStore m_linkSettings;
    HostScreenDataSource m_screenData;
    IScreenDataSource* m_screenSource = &m_screenData;
    ControllerListPanel m_controllerPanel;
    std::unique_ptr<ControllerAttachments> m_attachments;
    QTimer* m_devicePoll = nullptr;
    QString m_summary;  // the attached cards' keys, one a line
    CMCBPhysicsScreenManPanelDlg* m_tabs = nullptr;
    CMasterControlBoardManagerDlg* m_deviceList = nullptr;
    QLabel* m_noCard = nullptr;
    QWidget* m_presentation = nullptr;
    QWidget* m_senderQuery = nullptr;
    std::function<int(QWidget*)> m_userGammaDialog;
    std::function<QWidget*(CMCBPhysicsScreenManPanelDlg&, QWidget*)> m_senderQueryDialog;
    // The controller a start request chose (the status pipe's choice is kept in
    // m_devices and counts when there is none).
    std::weak_ptr<ControllerSession> m_current;
    bool m_bound = false;
};
