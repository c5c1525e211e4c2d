#pragma once
// The staged player (build/stage/player) run in the test's own process as its
// launcher runs it: a private copy of the staged program folder in the language asked
// for, beside a copy of the staged controller manager (where the player finds it),
// private user folders and a private runtime folder, every plug-in its module
// registry lists made, handed the host and initialised in registry order, and the
// main plug-in's modal run as the program's main loop. Its home (HOME and the XDG
// places) is a private folder too, so that what it keeps below the user's documents
// stays there. The test plays the user
// meanwhile (UiRobot): the caption's menu titles, the frame's buttons, the keyboard
// and the dialogs' own widgets.

#include "support/InProcessHost.h"
#include "support/ScopedEnv.h"
#include "support/StagedControllerRun.h"
#include "support/StagedPlugins.h"

#include <QPoint>
#include <QString>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ILayoutControlInterface;
class QMenu;

namespace host {
class SolutionAutostart;
}

namespace ostrelle {
class COstrelleImpl;
class CMainFrame;
}  // namespace ostrelle

namespace stagedtest {

class UiRobot;

class PlayerHarness {
public:
    struct Options {
        std::string language = "_zh-cn";  // the run-info suffix
        // The player's device monitor, which starts the controller manager (on the
        // simulated card); off, the player runs without one.
        bool controllerManager = false;
        // The command line after the program's name, as the player's launcher passes it:
        // "--solution <file>" (the run command's option, taken as its host takes it) and
        // what goes on to the player ("/start", the session's start).
        std::vector<std::string> arguments = {};
    };
    explicit PlayerHarness(Options options);
    ~PlayerHarness();
    PlayerHarness(const PlayerHarness&) = delete;
    PlayerHarness& operator=(const PlayerHarness&) = delete;

    // Empty when every registered module was made; else what went wrong.
    const std::string& Problem() const { return m_problem; }
    const std::filesystem::path& ProgramFolder() const { return m_program; }
    // The private home's documents folder (the desktop's documents place), where the
    // user's files (solutions) go.
    std::filesystem::path Documents() const;
    testsupport::StagedControllerRun& Run() { return m_run; }

    // Runs the player's main loop, as the host runs its main plug-in, while the robot
    // plays its steps; returns once the main window has closed and every step has
    // run (true), or the play failed. The robot's last steps close the player.
    bool Play(UiRobot& robot);
    // The main loop's result, once it has ended.
    std::optional<int> Result() const { return m_result; }
    bool Running() const { return m_running; }

    ostrelle::CMainFrame* Frame() const;
    // The solution editor, as the frame reaches it; the caller releases it.
    ILayoutControlInterface* Editor() const;
    // The frame's text of a language key of its module.
    QString Text(const wchar_t* key) const;

    // --- what a user does, each done at once (a dialog it opens comes later) ---
    // Clicks the title of the drop-down at `position` (menu::kFile, ...), or the
    // overflow button that lists it when its title has no room (and opens it from the
    // list by the keyboard): the drop-down, null (and why in `why`) when it is not
    // there.
    QMenu* OpenMenu(int position, std::string* why = nullptr);
    // The same through Alt and the title's letter.
    QMenu* OpenMenuByLetter(int position, std::string* why = nullptr);
    // Chooses the entry `id` of an open drop-down (or of a submenu of it) by the
    // keyboard; false (and why) when it is not there or greyed.
    static bool ChooseEntry(QMenu& menu, int id, std::string* why = nullptr);
    // OpenMenu and ChooseEntry.
    bool ChooseMenu(int position, int id, std::string* why = nullptr);
    // Where the frame's own hit test finds the button `id` (ID_PLAY, ID_CLOSE, ...),
    // its centre; none when no point of the window is on it.
    std::optional<QPoint> ButtonCentre(int id) const;
    // A left click on the frame's button `id`; false when it is not shown.
    bool ClickButton(int id);
    // A key pressed and released on the main window, made the active window first.
    void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // --- the harness's time control ---
    // Moves the player's clock (the one its timed exit counts by) on by `time`.
    void AdvanceClock(std::chrono::minutes time);
    // The visible drop-down (a popup menu), null without one.
    static QMenu* OpenDropDown();
    static void CloseDropDowns();

private:
    QMenu* DropDownOf(int position, std::string* why);
    // The shown main window, its drop-downs closed; null (and why) without one.
    ostrelle::CMainFrame* FrameForMenus(std::string* why) const;

    Options m_options;
    testsupport::StagedControllerRun m_run;
    std::vector<std::unique_ptr<testsupport::ScopedEnv>> m_home;
    std::filesystem::path m_program;
    InProcessHost m_host;
    staged_test::StagedPlugins m_plugins;
    ostrelle::COstrelleImpl* m_main = nullptr;
    QString m_solution;  // the run command's --solution
    std::unique_ptr<host::SolutionAutostart> m_solutionStart;
    std::shared_ptr<std::atomic<std::chrono::minutes::rep>> m_clockAhead =
        std::make_shared<std::atomic<std::chrono::minutes::rep>>(0);
    std::string m_problem;
    std::optional<int> m_result;
    bool m_running = false;
};

}  // namespace stagedtest
