#pragma once
// The working view of the controller manager: one tab per attached sending card,
// each with the card's physical-screen view and, when one is given, its
// environment view (one of the two shown at a time; a double click on the tab
// switches). With no card attached it shows a dark picture with the detect icon in
// its lower right corner. It also offers the commands that other windows run on
// every attached controller.
//
// Everything here runs on the window's thread; the list of tabs is guarded by a
// lock of its own for the notification handlers that walk it.

#include "Halvern/pipes/PipeDevices.h"
#include "Halvern/startup/SenderSettingsRecord.h"
#include "common/PluginInterfaces.h"

#include <QDateTime>
#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CMCBPhysicsScreenCtrl;
class ControllerSession;
class QTabBar;

class CMCBPhysicsScreenManPanelDlg final : public QWidget, public INotifySink {
    Q_OBJECT
public:
    static constexpr int kTabStripHeight = 23;
    // The environment view of a controller; null: the controller has none.
    using EnvironmentFactory = std::function<QWidget*(CMCBPhysicsScreenCtrl& screen, QWidget* parent)>;

    struct Entry {
        QDateTime connectedAt;
        int viewMode = 1;  // 1 the screen view, 0 the environment view
        CMCBPhysicsScreenCtrl* screen = nullptr;
        QWidget* environment = nullptr;
    };

    // The idle picture's icon is "detect_icon.png" in `moduleFolder` (none: no icon).
    explicit CMCBPhysicsScreenManPanelDlg(const QString& moduleFolder = {}, QWidget* parent = nullptr);
    ~CMCBPhysicsScreenManPanelDlg() override;

    void SetEnvironmentFactory(EnvironmentFactory factory) { m_environmentFactory = std::move(factory); }

    // INotifySink: 6 stops every controller's link; always 0.
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;

    // A card arrived: 0, or -1 when its key already has a tab.
    int OnDeviceArrived(const std::shared_ptr<ControllerSession>& session, const std::wstring& description);
    // A card left: its tab goes and a neighbour becomes current; 0.
    int OnDeviceRemoved(const DeviceKey& key);

    static QString TabTitle(const DeviceKey& key, const std::wstring& description);

    // The views in tab order (copied under the list lock).
    std::vector<CMCBPhysicsScreenCtrl*> CollectScreenControls();
    const std::vector<Entry>& Entries() const { return m_entries; }
    QTabBar* TabStrip() const { return m_tabs; }
    bool TabStripShown() const { return m_tabStripShown; }
    QRect ViewRect() const;

    // Every controller whose key matches: with `load` false managed without a
    // driver; with `load` true the driver loaded unless it is loaded already.
    void SwitchDriverForDevice(const DeviceKey& key, const std::wstring& path, bool load);
    // The user gamma table's write to every controller that has a view now, to run
    // on a worker; true when every controller's cards took it.
    std::function<bool(const std::array<uint8_t, 2048>& table)> PrepareUserGammaWrite();
    void SetAutoSaveDataAll(bool on);
    void SetAutoSaveStartSettingAll(bool on);
    // False (and nothing listed) without a controller; else one record per controller.
    bool QuerySenderSettingsAll(std::vector<SenderSettingsRecord>& records);
    // The device list view's commands: 0/1 pause or resume every detection cycle,
    // 2-5 wait until every controller is idle, 6 selects a controller's tab, 7/8
    // pause or resume one controller, 9-12 wait until it is idle.
    bool RunDeviceListCommand(int code, const uint8_t* id);
    // notification 6: every controller's link stops.
    void StopAllDevices();

    // The tab strip's events.
    void OnTabPressed(int index);
    void OnTabDoubleClicked(int index);
    void OnTabBarCloseClicked();
    void ToggleTabBar();

signals:
    void deviceSelected(const DeviceKey& key);
    // A controller's view shows its driver (empty: none).
    void deviceStatusText(const DeviceKey& key, const QString& text);
    // A controller's box grid asks for the user gamma table editor.
    void userGammaTableRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int IndexOfKey(const DeviceKey& key) const;
    int IndexOfTab(int tab) const;
    void ShowEntry(Entry& entry);
    void HideEntry(Entry& entry);
    void LayOut();

    QTabBar* m_tabs = nullptr;
    bool m_tabStripShown = true;
    QImage m_icon;
    EnvironmentFactory m_environmentFactory;
    mutable std::mutex m_listLock;
    std::vector<Entry> m_entries;
};
