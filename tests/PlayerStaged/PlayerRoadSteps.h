#pragma once
// Steps that several of the player's roads begin with, played by the robot from the
// player's main window.

#include "common/SupportHelpers.h"

#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>

namespace stagedtest {

class PlayerHarness;
class UiRobot;

// The child of `dialog` that carries the control id.
template <typename T>
T* Control(QWidget& dialog, int id)
{
    for (T* child : dialog.findChildren<T*>())
        if (child->property(kControlIdProperty).toInt() == id)
            return child;
    return nullptr;
}

// Waits for the main window after the splash, then does `then` (the first thing the
// user does in it).
void AtTheMainWindow(UiRobot& robot, PlayerHarness& player, std::function<void()> then);
// File > New in the main window, the new-solution dialog filled in as a user types it
// (the name, the player's documents folder as its place) and OK; the editor shows it.
void NewSolution(UiRobot& robot, PlayerHarness& player, const QString& name);
// In the settings dialog of Tools > Player options (a modal window), the player's own
// page chosen from its list of pages, as a user clicks its title; false when it is
// not listed once.
bool ShowPlayerOptionsPage(QWidget& settingsDialog, PlayerHarness& player);
// File > Open and the file dialog's choice of `path`.
void OpenSolution(UiRobot& robot, PlayerHarness& player, const std::filesystem::path& path);
// The main menu's entry chosen with the mouse (a test failure names it when it is not
// there or greyed).
void Choose(PlayerHarness& player, int position, int id);
// The files named `name` below `folder`.
int CountFiles(const std::filesystem::path& folder, const std::string& name);
std::filesystem::path FindFile(const std::filesystem::path& folder, const std::string& name);
// The editor's playback, and the control bar's Play, Pause and Stop buttons as the
// user finds them: the usable ones ("play", "pause stop", ...).
enum class Play { Stopped, Running, Paused };
Play PlayState(PlayerHarness& player);
std::string Bar(PlayerHarness& player);
// Whether the main window shows the editor (a solution open, not playing).
bool EditorShown(PlayerHarness& player);

}  // namespace stagedtest
