#pragma once
// The design tool's main window. Every loaded user-interface plug-in that offers a
// designer's toolbar (IID_DESIGN_TOOLBAR) is a document kind: the window has its
// panel create its window in a tab of its own (IID_DESIGN_UI_PLUGIN answers once the
// window exists) and its toolbar in the toolbar strip above the tabs, shown while
// its tab is the current one. The File menu holds New and Open per kind, named by
// what the designer designs, and Save, Save As and Close of the current document,
// and the recent files; the View menu zooms; the Tools menu runs the settings dialog
// (every plug-in's settings page: the box settings, the connection chart, the
// intelligent setting) and the chip and lamp library editors through the host. Every
// text is in the active language (DesignFrameTexts). A tab shows its panel's title,
// with the mark of unsaved changes; the window reads both again when a panel sends
// notification 6.
//
// A kind whose registry entry names its documents (<Documents>, a file dialog filter)
// is opened through the window's own file dialog, so the file joins the recent
// files; others ask for their files themselves. A file a designer saves joins them
// too (notification 9).
//
// Closing a document sends its panel notification 5 (the panel offers to save it
// with Yes / No / Cancel and then holds nothing) and hides its tab; Cancel keeps the
// tab. Closing the window (File > Exit, the window's own close) closes every open
// document so, in the order of the tabs, each tab shown while it is asked about; a
// document kept by Cancel keeps the window open. The window title follows the
// current tab.
//
// The window serves the design tool's local endpoint: the player's Advanced settings
// bring the window to the front with the settings dialog of the loaded plug-ins.

#include "outside/AppFrame/design/DesignFrameTexts.h"
#include "platform/Types.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <QMargins>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class IDesignUIPlugin;
class IPluginHost;
class IToobarInterface;
class QMenu;
class QStackedWidget;
class QTabWidget;

namespace appframe {

class DesignToolEndpoint;

class DesignFrameWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kToolbarHeight = 34;
    static constexpr int kRecentFiles = 8;

    struct Designer {
        std::string clsid;
        QString name;       // the registry's module name
        QString documents;  // file dialog filter; may be empty
        DesignerKind kind;  // what it designs
        IDesignUIPlugin* panel = nullptr;
        IToobarInterface* toolbar = nullptr;
        QWidget* page = nullptr;         // the tab's page, the panel's parent
        QWidget* toolbarSlot = nullptr;  // the toolbar's parent in the strip
        bool shown = false;              // its tab is in the tab bar
    };

    explicit DesignFrameWindow(IPluginHost* host, QWidget* parent = nullptr);
    ~DesignFrameWindow() override;

    const std::vector<Designer>& Designers() const { return m_designers; }
    QTabWidget* Tabs() const { return m_tabs; }
    // The designer of the current tab (null without one).
    Designer* Current();
    // Runs until the window is closed.
    int Exec();

    // The document commands, for the menus and for tests.
    bool NewDocument(size_t designer);
    bool OpenDocument(size_t designer, const QString& path = QString());
    bool SaveDocument();
    bool SaveDocumentAs();
    bool CloseDocument();
    // Opens a recent file with the kind it was opened with.
    bool OpenRecent(int index);
    const QStringList& RecentFiles() const { return m_recent; }

    // Notification 6: every tab's title and modified mark again.
    void RefreshTitles();
    // Notification 6 from a designer without a tab that has a design now, which
    // another window made (the intelligent-setting wizard's module): its tab is
    // shown, so that the design can be seen and saved.
    void ShowDesignsMadeElsewhere();
    // Notification 8: handed to the current panel.
    int RelayExport(WPARAM wparam, LPARAM lparam);
    // Notification 9: a panel wrote its document to `path`, which joins the recent
    // files under the panel's designer.
    void DocumentSaved(const IDesignUIPlugin* panel, const QString& path);

    QString TabText(size_t designer) const;

    // The player's Advanced settings: the window in front, the settings dialog of
    // the loaded plug-ins' pages on it.
    void ShowAdvancedSettings();
    // How often that was done (tests).
    int AdvancedSettingsShown() const { return m_advancedSettingsShown; }

signals:
    void Closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The window with its frame is fitted into the screen's room once shown, and again
    // when the window manager reports another frame (it frames the window after it is
    // shown): a taller title bar than the room kept for it moves nothing off the screen.
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void FindDesigners();
    void BuildMenus();
    // Runs a plug-in's modal window through the host (the Tools menu).
    void RunTool(const char* clsid);
    void ShowTab(size_t designer);
    void HideTab(size_t designer);
    // Notification 5 to the designer's panel, and its tab hidden unless the user
    // kept the document; false when kept.
    bool CloseTab(size_t designer);
    void CurrentTabChanged();
    void UpdateWindowTitle();
    void RememberRecent(size_t designer, const QString& path);
    void LoadRecent();
    void SaveRecent();
    void RebuildRecentMenu();

    IPluginHost* m_host;
    QWidget* m_toolbarStrip;
    QStackedWidget* m_toolbarStack;
    QTabWidget* m_tabs;
    QMenu* m_recentMenu = nullptr;
    std::vector<Designer> m_designers;
    QStringList m_recent;  // "<clsid>|<path>"
    int m_advancedSettingsShown = 0;
    bool m_showingSettings = false;
    std::unique_ptr<DesignToolEndpoint> m_endpoint;
    std::optional<QMargins> m_fittedFrame;  // the frame the window was last fitted with
};

}  // namespace appframe
