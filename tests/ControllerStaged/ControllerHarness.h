#pragma once
// The staged controller manager (build/stage/controller) run in the test's own
// process as its launcher runs it with --simulated-card: a private copy of the staged
// program folder in the language asked for, private user folders and socket folder,
// every plug-in its module registry lists made, handed the host and initialised in
// registry order, and the frame's main window shown. The device manager gets the
// simulated sending card the option brings (or a bus with no card), and the test keeps
// hold of it to read what the card holds. The test then works the program through
// the window's own widgets.

#include "support/InProcessHost.h"
#include "support/ScopedEnv.h"

#include <QString>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

class CEnvironmentManDlg;
class CMCBPhysicsScreenCtrl;
class QPushButton;
class QWidget;
class CMasterControlBoardManPanel;
class IBasePlugins;

namespace appframe {
class AppFrameWindow;
}
namespace sim {
class SimulatedUsbBus;
class SimulatedSendingCard;
}  // namespace sim

namespace stagedtest {

class ControllerHarness {
public:
    // `language`: the run-info suffix ("_zh-cn", "_zh-tw", "_en-us"); `deviceType`: the
    // simulated card's device type (1 to 3, as --simulated-card=TYPE), 0 for no card.
    // The card is the one the option brings, with its power and monitoring cards.
    ControllerHarness(const std::string& language, int deviceType);
    ~ControllerHarness();
    ControllerHarness(const ControllerHarness&) = delete;
    ControllerHarness& operator=(const ControllerHarness&) = delete;

    // Empty when the program started as its launcher starts it; else what went wrong.
    const std::string& Problem() const { return m_problem; }
    const std::filesystem::path& ProgramFolder() const { return m_program; }
    const std::filesystem::path& Folder() const { return m_folder; }
    appframe::AppFrameWindow& Window() { return *m_window; }
    CMasterControlBoardManPanel& Panel();
    // The sending card's tab once it shows the screen of the staged driver file with
    // every box's receiving card connected (null when it does not within the wait).
    CMCBPhysicsScreenCtrl* WaitForScreen();
    // The card's environment view, switched to as an operator does it (a double click
    // on the card's tab); null when it does not show within the wait.
    CEnvironmentManDlg* OpenEnvironmentView();
    // The simulated card (null without one); read it under its lock.
    sim::SimulatedSendingCard* Card();
    // The text the controller plug-in shows for `key` in the program's language, as
    // its language file in the program folder has it (empty for an unknown key).
    QString Text(const wchar_t* key) const;

    // The frame's modal run, as the host runs its main plug-in (the window shown by
    // the harness is the one it runs); its result.
    int RunModal();
    // What the host does once the main run has returned: the plug-ins' windows go and
    // every plug-in is released (the folder stays until the harness goes).
    void End();

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_program;
    std::map<std::wstring, std::wstring> m_texts;
    std::optional<testsupport::ScopedEnv> m_transport, m_type;
    std::shared_ptr<sim::SimulatedUsbBus> m_bus;
    InProcessHost m_host;
    IBasePlugins* m_frame = nullptr;
    IBasePlugins* m_controller = nullptr;
    appframe::AppFrameWindow* m_window = nullptr;
    std::string m_problem;
};

// The test name of a language suffix ("_zh-cn" -> "zhcn").
std::string LanguageTestName(const char* language);

// The visible push button of `window` that shows `text` (mnemonics aside); null without one.
QPushButton* ButtonOf(QWidget& window, const QString& text);

}  // namespace stagedtest
