// The hot-key table: frame active, a screen player window active, anything else.
#include "FakeEditor.h"
#include "Ostrelle/OstrelleIds.h"
#include "Ostrelle/input/HotKeyTable.h"

#include <Qt>
#include <functional>
#include <gtest/gtest.h>

using namespace ostrelle;

namespace {

// Feeds key presses to HotKeyCommand together with the active window and an editor in a chosen
// state, and compares the command id it returns, where 0 stands for no command. Apply sets the
// fake editor up and Key builds the press, so a table row needs only their arguments. The later
// tests cover what the table leaves out: the last argument, a null editor and repeated presses.
// HotKeyCommand only gives an id back here, so a test that needs the effect of a command changes
// the editor itself before the next call.
constexpr ActiveWindow F = ActiveWindow::Frame;
constexpr ActiveWindow P = ActiveWindow::PlayerWindow;
constexpr ActiveWindow N = ActiveWindow::None;

// Stopped is the one state without a solution; the other four have one.
enum EditorState { Stopped, StoppedWithSolution, StoppedPreviewable, Playing, Paused };

// Starts from a fresh FakeEditor so no flag of the previous row survives. Paused sets playing as
// well as paused, because a paused player still counts as playing: it gives hasSolution, playing
// and paused true and canPreview false.
void Apply(EditorState state, FakeEditor& editor)
{
    editor = FakeEditor {};
    editor.hasSolution = state != Stopped;
    editor.canPreview = state == StoppedPreviewable;
    editor.playing = state == Playing || state == Paused;
    editor.paused = state == Paused;
}

// The flags go in the order ctrl, shift, alt, so Key(Qt::Key_A, false, true, true) is Shift+Alt+A.
HotKey Key(int key, bool ctrl = false, bool shift = false, bool alt = false) { return HotKey {key, ctrl, shift, alt}; }

TEST(HotKeyTableTest, Table)
{
    struct Case {
        const char* name;
        HotKey key;
        ActiveWindow active;
        EditorState state;
        int expected;
    } cases[] = {
        // The frame's own keys.
        {"Ctrl+Shift+N stopped", Key(Qt::Key_N, true, true), F, Stopped, CMD_NEW},
        {"Ctrl+Shift+N playing", Key(Qt::Key_N, true, true), F, Playing, 0},
        {"Ctrl+Shift+A stopped", Key(Qt::Key_A, true, true), F, Stopped, CMD_AUTO_CREATE},
        {"Ctrl+Shift+A on a player window", Key(Qt::Key_A, true, true), P, Stopped, 0},
        {"Ctrl+Shift+O stopped", Key(Qt::Key_O, true, true), F, Stopped, CMD_OPEN},
        {"Ctrl+Shift+S without a solution", Key(Qt::Key_S, true, true), F, Stopped, 0},
        {"Ctrl+Shift+S with a solution", Key(Qt::Key_S, true, true), F, StoppedWithSolution, CMD_SAVE},
        {"Ctrl+Alt+A with a solution", Key(Qt::Key_A, true, false, true), F, StoppedWithSolution, CMD_SAVE_AS},
        {"Shift+Alt+A with a solution", Key(Qt::Key_A, false, true, true), F, StoppedWithSolution, CMD_ADD_ITEM},
        {"Ctrl+Shift+Alt+A matches no row", Key(Qt::Key_A, true, true, true), F, StoppedWithSolution, 0},
        {"Ctrl+A alone matches no row", Key(Qt::Key_A, true), F, StoppedWithSolution, 0},
        {"F1 always", Key(Qt::Key_F1), F, Playing, CMD_HELP},
        {"Shift+F1 counts not", Key(Qt::Key_F1, false, true), F, Stopped, 0},
        {"F8 always", Key(Qt::Key_F8), F, Stopped, CMD_BACKGROUND_PLAY},
        {"F12 stopped, previewable", Key(Qt::Key_F12), F, StoppedPreviewable, CMD_PREVIEW},
        {"F12 stopped, nothing to preview", Key(Qt::Key_F12), F, StoppedWithSolution, 0},
        {"F12 on the frame while playing", Key(Qt::Key_F12), F, Playing, 0},
        // Play control, the same on the frame and on a player window.
        {"F9 stopped with solution", Key(Qt::Key_F9), F, StoppedWithSolution, CMD_RUN},
        {"F9 stopped without solution", Key(Qt::Key_F9), F, Stopped, 0},
        {"F9 paused resumes", Key(Qt::Key_F9), P, Paused, CMD_RUN},
        {"F9 while playing", Key(Qt::Key_F9), P, Playing, 0},
        {"F10 playing pauses", Key(Qt::Key_F10), P, Playing, CMD_PAUSE_MENU},
        {"F10 already paused", Key(Qt::Key_F10), P, Paused, 0},
        {"F11 playing stops", Key(Qt::Key_F11), F, Playing, CMD_STOP},
        {"F11 stopped", Key(Qt::Key_F11), F, StoppedWithSolution, 0},
        {"Esc playing pauses", Key(Qt::Key_Escape), P, Playing, CMD_PAUSE_MENU},
        {"Esc paused stops", Key(Qt::Key_Escape), F, Paused, CMD_STOP},
        {"Esc stopped", Key(Qt::Key_Escape), F, StoppedWithSolution, 0},
        {"F12 on a player window toggles sound", Key(Qt::Key_F12), P, Playing, CMD_SOUND},
        {"F12 on a player window stopped", Key(Qt::Key_F12), P, StoppedPreviewable, 0},
        {"Ctrl+F10 on a player window", Key(Qt::Key_F10, true), P, Playing, 0},
        {"F1 on a player window", Key(Qt::Key_F1), P, Playing, 0},
        // Any other window (a dialog of the frame) gets nothing.
        {"F10 in a dialog", Key(Qt::Key_F10), N, Playing, 0},
        {"Ctrl+Shift+N in a dialog", Key(Qt::Key_N, true, true), N, Stopped, 0},
    };
    FakeEditor editor;
    // EXPECT_EQ lets the loop go on after a mismatch, and the row's name tells which case failed.
    // The last argument stays false throughout, so the programme keys F5 and F6 have their own
    // test.
    for (const Case& c : cases) {
        Apply(c.state, editor);
        EXPECT_EQ(HotKeyCommand(c.key, c.active, &editor, false), c.expected) << c.name;
    }
}

TEST(HotKeyTableTest, ProgrammeKeysFollowTheControlBarButtons)
{
    FakeEditor editor;
    // With the last argument true F5 and F6 give commands on the frame; the same F5 with false
    // gives 0, and so does F6 with true on a player window.
    EXPECT_EQ(HotKeyCommand(Key(Qt::Key_F5), F, &editor, true), CMD_NEXT_PROGRAMME);
    EXPECT_EQ(HotKeyCommand(Key(Qt::Key_F6), F, &editor, true), CMD_PREVIOUS_PROGRAMME);
    EXPECT_EQ(HotKeyCommand(Key(Qt::Key_F5), F, &editor, false), 0);
    EXPECT_EQ(HotKeyCommand(Key(Qt::Key_F6), P, &editor, true), 0) << "not on a player window";
}

TEST(HotKeyTableTest, WithoutEditorNothingIsPosted)
{
    // F1 gives help on the frame even while playing, so the null editor alone accounts for the 0
    // here.
    EXPECT_EQ(HotKeyCommand(Key(Qt::Key_F1), F, nullptr, true), 0);
    EXPECT_EQ(HotKeyCommand(Key(Qt::Key_F9), P, nullptr, true), 0);
}

// Holding F10 repeats the key-down: the first pauses, then IsPaused is true.
TEST(HotKeyTableTest, HeldF10PausesOnceAndEscTwicePausesThenStops)
{
    FakeEditor editor;
    Apply(Playing, editor);
    int pauses = 0;
    // The first pass gets CMD_PAUSE_MENU and sets paused; the second and third then get something
    // else, which leaves the count at 1.
    for (int repeat = 0; repeat < 3; ++repeat) {
        if (HotKeyCommand(Key(Qt::Key_F10), P, &editor, false) == CMD_PAUSE_MENU) {
            ++pauses;
            editor.paused = true;  // what the pause command does
        }
    }
    EXPECT_EQ(pauses, 1);

    // Clears the paused flag left by the loop; with it still set, the first Esc would give
    // CMD_STOP instead of the pause.
    Apply(Playing, editor);
    EXPECT_EQ(HotKeyCommand(Key(Qt::Key_Escape), P, &editor, false), CMD_PAUSE_MENU);
    editor.paused = true;
    EXPECT_EQ(HotKeyCommand(Key(Qt::Key_Escape), P, &editor, false), CMD_STOP);
}

}  // namespace
