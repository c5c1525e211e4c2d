#pragma once
// The main window of the stand-in frame: the application's name and the plug-ins
// its host has loaded. It stands where the outside main frames of the controller
// manager and the design tool sit, until those applications get frames of their own.
// When the controller plug-in is loaded, its main panel fills the frame's panel
// area: the frame has the plug-in create its window there and moves it with the
// area. Beside the panel the frame serves the device status pipe the player polls,
// from the panel's summary of its controllers, taken every half second.

#include <QDialog>

#include <memory>
#include <string>

class IPluginHost;
class QListWidget;

namespace appframe {

class StatusRecordPipe;

class AppFrameWindow : public QDialog {
    Q_OBJECT
public:
    AppFrameWindow(IPluginHost* host, QWidget* parent = nullptr);
    ~AppFrameWindow() override;

    // Fills the list from the host's walk over the loaded plug-ins.
    void RefreshPluginList();
    int PluginListCount() const;
    // The class id of the panel the frame hosts (empty when none).
    const std::string& HostedPanel() const { return m_hostedPanel; }
    QWidget* PanelArea() const { return m_panelArea; }
    // The device status pipe (null unless the controller panel is hosted).
    StatusRecordPipe* StatusPipe() const { return m_statusPipe.get(); }
    // Takes the panel's summary into the status pipe's record.
    void RefreshStatusRecord();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void HostPanel();

    IPluginHost* m_host;
    QListWidget* m_plugins;
    QWidget* m_panelArea;
    std::string m_hostedPanel;
    std::unique_ptr<StatusRecordPipe> m_statusPipe;
};

}  // namespace appframe
