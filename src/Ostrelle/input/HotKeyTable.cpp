/*
 * Maps one key-down to a command id, or 0, from the key, its modifiers, the active window and the
 * editor's state at that moment; nothing is stored between calls. HotKeyCommand picks the path: a
 * player window gets the play controls plus its own F12, while the frame gets the letter keys, its
 * own function keys and the same play controls.
 */
#include "Ostrelle/input/HotKeyTable.h"

#include "Ostrelle/OstrelleIds.h"
#include "common/ILayoutControlInterface.h"

#include <Qt>

namespace ostrelle {

namespace {

// The play-control keys, alike for the frame and for a screen player window.
int PlayControlCommand(int key, ILayoutControlInterface& editor)
{
    switch (key) {
    case Qt::Key_F9: {
        // Run is offered in two states: stopped with a solution, or playing but paused. While play
        // runs unpaused, F9 yields 0.
        const bool playing = editor.IsPlaying();
        if ((!playing && editor.HasSolution()) || (playing && editor.IsPaused()))
            return CMD_RUN;
        return 0;
    }
    case Qt::Key_F10:
        return editor.IsPlaying() && !editor.IsPaused() ? CMD_PAUSE_MENU : 0;
    case Qt::Key_F11:
        return editor.IsPlaying() ? CMD_STOP : 0;
    case Qt::Key_Escape:
        // Esc works in two steps: during unpaused play it gives CMD_PAUSE_MENU, and once the
        // editor reports a pause the next press gives CMD_STOP.
        if (!editor.IsPlaying())
            return 0;
        return editor.IsPaused() ? CMD_STOP : CMD_PAUSE_MENU;
    default:
        return 0;
    }
}

int FrameLetterCommand(const HotKey& key, ILayoutControlInterface& editor)
{
    // Each flag also demands that the third modifier is up, so Ctrl+Shift+Alt+A matches no row,
    // and A can stand for three different commands.
    const bool ctrlShift = key.ctrl && key.shift && !key.alt;
    const bool ctrlAlt = key.ctrl && key.alt && !key.shift;
    const bool shiftAlt = key.shift && key.alt && !key.ctrl;
    if (ctrlShift) {
        switch (key.key) {
        case Qt::Key_N:
            return editor.IsPlaying() ? 0 : CMD_NEW;
        case Qt::Key_A:
            return editor.IsPlaying() ? 0 : CMD_AUTO_CREATE;
        case Qt::Key_O:
            return editor.IsPlaying() ? 0 : CMD_OPEN;
        case Qt::Key_S:
            return !editor.IsPlaying() && editor.HasSolution() ? CMD_SAVE : 0;
        default:
            return 0;
        }
    }
    if (ctrlAlt && key.key == Qt::Key_A)
        return !editor.IsPlaying() && editor.HasSolution() ? CMD_SAVE_AS : 0;
    if (shiftAlt && key.key == Qt::Key_A)
        return !editor.IsPlaying() && editor.HasSolution() ? CMD_ADD_ITEM : 0;
    return 0;
}

}  // namespace

int HotKeyCommand(const HotKey& key, ActiveWindow active, ILayoutControlInterface* editor,
                  bool programmeButtonsEnabled)
{
    if (active == ActiveWindow::None || !editor)
        return 0;
    const bool noModifier = !key.ctrl && !key.shift && !key.alt;

    if (active == ActiveWindow::PlayerWindow) {
        if (!noModifier)
            return 0;
        if (key.key == Qt::Key_F12)
            return editor->IsPlaying() ? CMD_SOUND : 0;
        return PlayControlCommand(key.key, *editor);
    }

    // With a modifier held the function keys below are out of reach: Ctrl+F9 ends in
    // FrameLetterCommand and gives 0.
    if (!noModifier)
        return FrameLetterCommand(key, *editor);
    switch (key.key) {
    case Qt::Key_F1:
        return CMD_HELP;
    case Qt::Key_F5:
        return programmeButtonsEnabled ? CMD_NEXT_PROGRAMME : 0;
    case Qt::Key_F6:
        return programmeButtonsEnabled ? CMD_PREVIOUS_PROGRAMME : 0;
    case Qt::Key_F8:
        return CMD_BACKGROUND_PLAY;
    case Qt::Key_F12:
        return !editor->IsPlaying() && editor->CanPreview() ? CMD_PREVIEW : 0;
    default:
        return PlayControlCommand(key.key, *editor);
    }
}

}  // namespace ostrelle
