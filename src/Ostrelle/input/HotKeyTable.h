#pragma once
// The frame's hot keys: which command a key-down posts, given the window that is
// active and what the editor reports. Function keys and Esc count only without
// modifiers; the letter keys only with exactly the modifiers of their row.

class ILayoutControlInterface;

namespace ostrelle {

enum class ActiveWindow {
    None,          // no active window, a dialog or another plug-in's window
    Frame,         // the player's main window
    PlayerWindow,  // a screen player window (it carries the player-window mark)
};

struct HotKey {
    int key = 0;  // Qt::Key
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// The command to post, or 0 for none. `editor` null: none. `programmeButtonsEnabled`
// is whether the next/previous programme buttons of the control bar are enabled.
int HotKeyCommand(const HotKey& key, ActiveWindow active, ILayoutControlInterface* editor,
                  bool programmeButtonsEnabled);

}  // namespace ostrelle
