#pragma once
// The staged design tool (build/stage/design) run in the test's own process, as its
// host runs it: a private copy of the staged program folder in the language asked
// for, a private user data folder, every plug-in its module registry lists made,
// handed the host and initialised in registry order, and the frame's main window.
// The test then works the program through the window's menus and the dialogs'
// widgets.

#include "support/InProcessHost.h"
#include "support/RegistryPlugins.h"

#include <QMenu>
#include <QString>

#include <filesystem>
#include <string>

class IBasePlugins;

namespace appframe {
class AppFramePlugin;
class DesignFrameWindow;
}  // namespace appframe

namespace stagedtest {

class DesignToolHarness {
public:
    // `language`: the run-info suffix ("_zh-cn", "_zh-tw", "_en-us"); `folder`: where
    // the program folder copy ("design") and the user folders ("user") are made.
    DesignToolHarness(const std::filesystem::path& folder, const std::string& language);
    ~DesignToolHarness();
    DesignToolHarness(const DesignToolHarness&) = delete;
    DesignToolHarness& operator=(const DesignToolHarness&) = delete;

    // Empty when every registered module was made; else what went wrong.
    const std::string& Problem() const { return m_problem; }
    const std::filesystem::path& ProgramFolder() const { return m_program; }
    // The user's data folder (libraries).
    std::filesystem::path UserData() const { return m_folder / "user" / "data"; }
    InProcessHost& Host() { return m_host; }
    appframe::DesignFrameWindow& Window() { return *m_window; }
    // The plug-in of the registry's module `name`, null without one.
    IBasePlugins* Plugin(const std::string& name) const;

    // A menu of the window's menu bar, and an action of it, by object name.
    QMenu* Menu(const char* objectName) const;
    QAction* Action(const char* objectName) const;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_program;
    InProcessHost m_host;
    testsupport::RegistryPlugins m_plugins;
    appframe::AppFramePlugin* m_frame = nullptr;
    appframe::DesignFrameWindow* m_window = nullptr;
    std::string m_problem;
};

}  // namespace stagedtest
