/*
 * The answers are constants, except that a few playing and solution queries forward to IsPlaying,
 * IsPaused and HasSolution. These forwards are virtual calls, so a fake that overrides one of the
 * three changes the dependent answers with it. The class holds no state: setters discard their
 * values, and pointer arguments are neither read nor written.
 */
#pragma once
// An editor control interface that answers as an editor without a window does
// (nothing open, nothing playing, every command refused): the tests' editor fakes
// derive from it and override only the calls they answer.

#include "common/ILayoutControlInterface.h"

class SilentLayoutControl : public ILayoutControlInterface {
public:
    int GetStatus() override { return 0; }
    // Frees nothing, so a fake's lifetime stays with the test that made it.
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    // Answers 0, while NewSolutionWithScreen answers -1; a test that needs creation to be refused
    // here must override it.
    int NewSolution() override { return 0; }
    int NewSolutionWithScreen() override { return -1; }
    int CreateScreensFromRects(IDataIteratorInterface<RECT>*) override { return -1; }
    int UpdateScreenPositions(IDataIteratorInterface<POINT>*) override { return 0; }
    int OpenSolutionFile(const wchar_t*) override { return -1; }
    int OpenSolutionDialog() override { return -1; }
    int CloseSolution() override { return -1; }
    int Save() override { return -1; }
    int SaveAs() override { return -1; }
    int OpenRecentSolution(int) override { return -1; }
    int Reserved14() override { return 0; }
    int Play() override { return -1; }
    int Pause() override { return -1; }
    int Stop() override { return -1; }
    int Preview(IProperty*) override { return -1; }
    int Reserved19() override { return 0; }
    int AddChild() override { return -1; }
    int AddFiles(IDataIteratorInterface<const wchar_t*>*) override { return -1; }
    int DeleteSelection() override { return -1; }
    int Cut() override { return -1; }
    int Copy() override { return -1; }
    int Paste() override { return -1; }
    int MoveForward() override { return -1; }
    int MoveBackward() override { return -1; }
    int Reserved28() override { return 0; }
    int SelectParent() override { return 0; }
    bool CanGoBack() override { return false; }
    bool CanGoForward() override { return false; }
    bool CanGoUp() override { return false; }
    int GoBack() override { return -1; }
    int ShowBackMenu(int, int) override { return -1; }
    int GoForward() override { return -1; }
    int ShowForwardMenu(int, int) override { return -1; }
    bool IsExplorerShown() override { return false; }
    bool IsPropertyPanelShown() override { return false; }
    int ToggleExplorer() override { return -1; }
    int TogglePropertyPanel() override { return -1; }
    bool CanPlay() override { return false; }
    // Derived from two overridable answers: with IsPlaying overridden to true this is true, and
    // with IsPaused true as well it is false again.
    bool IsRunning() override { return IsPlaying() && !IsPaused(); }
    bool CanPreview() override { return false; }
    bool IsPlaying44() override { return IsPlaying(); }
    bool IsPlaying45() override { return IsPlaying(); }
    bool IsPlaying46() override { return IsPlaying(); }
    bool IsPlaying47() override { return IsPlaying(); }
    // The one place to switch playing on: IsPlaying44 to IsPlaying47 follow it, and so does
    // IsRunning while IsPaused is false. CanPlay and CanPreview do not follow and need their own
    // overrides.
    bool IsPlaying() override { return false; }
    bool IsPaused() override { return false; }
    int ShowScreenMenu(int, int) override { return -1; }
    int GetCurrentScreenIndex() override { return -1; }
    // Null for any index, not an empty string, so code under test that reads the name has to allow
    // for null.
    const wchar_t* GetScreenName(int) override { return nullptr; }
    IPlayListIteratorInterface* GetPlayList() override { return nullptr; }
    bool IsEditorReady() override { return false; }
    // Does not follow SetVolume: after SetVolume(50) it still answers 0. A test of volume or mute
    // has to override getter and setter together.
    int GetVolume() override { return 0; }
    bool GetMute() override { return false; }
    void SetVolume(int) override {}
    void SetMute(bool) override {}
    int GetMoveState() override { return 0; }
    int GetLockState() override { return 0; }
    bool CanPaste() override { return false; }
    int GetCopyState() override { return 0; }
    bool CanDelete() override { return false; }
    // HasSolution65 follows this answer; IsModified stays false until it is overridden itself.
    bool HasSolution() override { return false; }
    bool HasSolution65() override { return HasSolution(); }
    bool IsModified() override { return false; }
    bool ShowPlayerWindows(bool) override { return false; }
    bool ToggleBackgroundPlay() override { return false; }
    bool GetBackgroundPlay() override { return false; }
    // The rectangle is left untouched, so its contents mean nothing after this false.
    bool GetSecondaryMonitorRect(RECT*) override { return false; }
    int GetScreenPlayerCount() override { return 0; }
    bool ShowScreenNotify(int, IProperty*) override { return false; }
    bool StopScreenNotify(int) override { return false; }

protected:
    // Protected, so a fake cannot be deleted through a pointer to this class, and an object of
    // this class alone cannot be a local variable; tests create and destroy the derived type.
    ~SilentLayoutControl() = default;
};
