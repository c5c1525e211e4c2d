#pragma once
// The main window of the stand-in controller manager's frame (the plug-in
// ControllerFrame). It stands where the outside main frame of the controller manager
// sits, until that application gets a frame of its own. When the controller plug-in
// is loaded, its main panel is the window's whole content: the frame has the plug-in
// create its window in the panel area and moves it with the area. Without it the
// window lists the plug-ins its host loaded. Either way the list goes to the trace.
//
// The window is titled with the application's name and opens at the size it had
// when it was last closed (user settings, section "AppFrame"), or at a size that
// fits the panel's grid and status bar, within the screen.
//
// Beside the panel the frame serves the device status pipe the player polls, from the
// panel's summary of its controllers, taken every half second, and opens the
// controller manager's endpoint: started by the player ("bind -player"), the
// application closes when the player says it closes.
//
// Hosting the controller panel, the window has a menu bar in the active language:
// View > Device list shows the panel's device list view in place of its tabs (and
// the tabs again when unticked); Tools > Settings runs the settings dialog with the
// plug-ins' pages, Tools > Sending card information opens the panel's query of the
// sending cards' settings. Escape does nothing here: a stray key must not end the
// program (its close and the closing sequence stay the ways out).

#include <QDialog>
#include <QMargins>

#include <memory>
#include <string>

class IPluginHost;
class QAction;
class QListWidget;

namespace appframe {

class ControllerManagerEndpoint;
class StatusRecordPipe;

class AppFrameWindow : public QDialog {
    Q_OBJECT
public:
    AppFrameWindow(IPluginHost* host, QWidget* parent = nullptr);
    ~AppFrameWindow() override;

    // Fills the list from the host's walk over the loaded plug-ins and writes it to the trace.
    void RefreshPluginList();
    int PluginListCount() const;
    // The class id of the panel the frame hosts (empty when none).
    const std::string& HostedPanel() const { return m_hostedPanel; }
    QWidget* PanelArea() const { return m_panelArea; }
    QListWidget* PluginList() const { return m_plugins; }

    // The window title of the application in `folderName` ("controller" -> "Controller manager").
    static QString ApplicationTitle(const QString& folderName);
    // The size the window opens at without a remembered one: its content's size within
    // the available screen less the window system's `frame` around it.
    static QSize FittingSize(bool panelHosted, const QMargins& frame = {});
    // The frame the window system is expected to draw around the window (its title
    // bar and borders), before the window is shown and the real one is known (as the
    // window's style measured it when the window took its first size).
    QMargins ExpectedFrame() const;

    void done(int result) override;
    // The device status pipe (null unless the controller panel is hosted).
    StatusRecordPipe* StatusPipe() const { return m_statusPipe.get(); }
    // The controller manager's endpoint (null unless the controller panel is hosted).
    ControllerManagerEndpoint* ManagerEndpoint() const { return m_managerEndpoint.get(); }
    // Takes the panel's summary into the status pipe's record.
    void RefreshStatusRecord();
    // The menu bar's entry of `objectName` ("ViewDeviceList", "ToolsSettings",
    // "ToolsSenderInfo"); null without one.
    QAction* Action(const char* objectName) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void HostPanel();
    void BuildControllerMenus();
    void RestoreSize();
    void RememberSize();
    // Once shown at its fitting size: within the available screen with its real frame.
    void FitIntoScreen();

    IPluginHost* m_host;
    QListWidget* m_plugins;
    QWidget* m_panelArea;
    std::string m_hostedPanel;
    bool m_fitWhenShown = false;
    QMargins m_expectedFrame;
    std::unique_ptr<StatusRecordPipe> m_statusPipe;
    std::unique_ptr<ControllerManagerEndpoint> m_managerEndpoint;
};

}  // namespace appframe
