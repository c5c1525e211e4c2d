#pragma once
// The main window of the stand-in frame: the application's name and the plug-ins
// its host has loaded. It stands where the outside main frames of the controller
// manager and the design tool sit, until those applications get frames of their own.

#include <QDialog>

class IPluginHost;
class QListWidget;

namespace appframe {

class AppFrameWindow : public QDialog {
    Q_OBJECT
public:
    AppFrameWindow(IPluginHost* host, QWidget* parent = nullptr);

    // Fills the list from the host's walk over the loaded plug-ins.
    void RefreshPluginList();
    int PluginListCount() const;

private:
    IPluginHost* m_host;
    QListWidget* m_plugins;
};

}  // namespace appframe
