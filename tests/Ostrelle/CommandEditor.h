/*
 * Queries read public fields directly, while commands append a string to one shared list, so a
 * test can check both the order and the arguments of what was asked. Commands also feed back into
 * the queries: playing and pausing change two flags that several getters combine, and the panel
 * toggles flip the flag their getter returns. Logged calls go through one private helper that
 * records the text and hands back the result. Lists passed in are drained into vectors that keep
 * growing across calls, so a test that reuses the object has to clear them itself.
 */
#pragma once
// A solution editor for the command tests: answers set by the test, every operation
// recorded by name (with its arguments), and a play state that follows Play, Pause
// and Stop as the editor's does.

#include "common/ILayoutControlInterface.h"

#include <functional>
#include <string>
#include <vector>

class CommandEditor final : public ILayoutControlInterface {
public:
    // Scripted answers.
    bool explorerShown = false, propertyShown = false, canPlay = true, canPreview = false;
    // The play commands change playing and paused, but a test may also preset them. The commands
    // alone never leave paused set while playing is false; a preset can.
    bool playing = false, paused = false, ready = true, hasSolution = true, canPaste = false, canDelete = false;
    bool background = false, startsPlaying = true;
    int moveState = 0, copyState = 0, notifications = 0, screenIndex = 2;
    // Shared answer of seven operations: NewSolution, CreateScreensFromRects, OpenSolutionDialog,
    // CloseSolution, Save, SaveAs and OpenRecentSolution. A test that needs one to fail and the
    // next to succeed must change it between the calls. OpenSolutionFile and NewSolutionWithScreen
    // do not use it and answer 0.
    int openResult = 0;

    std::vector<std::string> calls;
    // Release only counts here and leaves no entry in calls. It does not delete the object, so the
    // test keeps ownership and can still read the fields afterwards.
    int releases = 0;
    std::vector<POINT> positions;
    std::vector<RECT> created;

    int GetStatus() override { return 0; }
    int Release() override { ++releases; return 0; }
    int OnNotify(int msg, WPARAM, LPARAM) override { return Log("OnNotify(" + std::to_string(msg) + ")"); }
    int NewSolution() override { return Log("NewSolution", openResult); }
    int NewSolutionWithScreen() override { return Log("NewSolutionWithScreen"); }
    int CreateScreensFromRects(IDataIteratorInterface<RECT>* rects) override
    {
        // MoveFirst has to succeed before the first GetData, hence the do-while: a null or empty
        // list adds nothing, yet the call is still logged. The iterator is not released here.
        if (rects && rects->MoveFirst())
            do
                created.push_back(rects->GetData());
            while (rects->MoveNext());
        return Log("CreateScreensFromRects", openResult);
    }
    int UpdateScreenPositions(IDataIteratorInterface<POINT>* points) override
    {
        if (points && points->MoveFirst())
            do
                positions.push_back(points->GetData());
            while (points->MoveNext());
        return Log("UpdateScreenPositions");
    }
    int OpenSolutionFile(const wchar_t*) override { return Log("OpenSolutionFile"); }
    int OpenSolutionDialog() override { return Log("OpenSolutionDialog", openResult); }
    int CloseSolution() override { return Log("CloseSolution", openResult); }
    int Save() override { return Log("Save", openResult); }
    int SaveAs() override { return Log("SaveAs", openResult); }
    int OpenRecentSolution(int index) override { return Log("OpenRecentSolution(" + std::to_string(index) + ")", openResult); }
    int Reserved14() override { return 0; }
    int Play() override
    {
        // With startsPlaying false the call is logged and answers 0 but leaves both flags alone,
        // which imitates a start that has not taken effect. Otherwise a Play while paused also
        // resumes, because paused is cleared.
        if (startsPlaying) {
            playing = true;
            paused = false;
        }
        // The callback runs before "Play" is logged, so entries it causes stand ahead of "Play" in
        // calls. It runs even when startsPlaying is false. The check is needed because calling an
        // empty std::function throws.
        if (duringPlay)
            duringPlay();
        return Log("Play");
    }
    // Runs inside Play once the state changed (the editor announces it from there).
    std::function<void()> duringPlay;
    int Pause() override
    {
        // Pausing while nothing plays is logged but changes no state, so IsPaused stays false.
        if (playing)
            paused = true;
        return Log("Pause");
    }
    int Stop() override
    {
        playing = paused = false;
        return Log("Stop");
    }
    int Preview(IProperty*) override { return Log("Preview"); }
    int Reserved19() override { return 0; }
    int AddChild() override { return Log("AddChild"); }
    int AddFiles(IDataIteratorInterface<const wchar_t*>*) override { return Log("AddFiles"); }
    int DeleteSelection() override { return Log("DeleteSelection"); }
    int Cut() override { return Log("Cut"); }
    int Copy() override { return Log("Copy"); }
    int Paste() override { return Log("Paste"); }
    int MoveForward() override { return Log("MoveForward"); }
    int MoveBackward() override { return Log("MoveBackward"); }
    int Reserved28() override { return 0; }
    int SelectParent() override { return Log("SelectParent"); }
    bool CanGoBack() override { return false; }
    bool CanGoForward() override { return false; }
    bool CanGoUp() override { return false; }
    int GoBack() override { return Log("GoBack"); }
    // The coordinates become part of the entry: x 3 and y 4 give "ShowBackMenu(3,4)", and a test
    // must compare with exactly that text, without a space.
    int ShowBackMenu(int x, int y) override { return Log("ShowBackMenu" + Point(x, y)); }
    int GoForward() override { return Log("GoForward"); }
    int ShowForwardMenu(int x, int y) override { return Log("ShowForwardMenu" + Point(x, y)); }
    bool IsExplorerShown() override { return explorerShown; }
    bool IsPropertyPanelShown() override { return propertyShown; }
    int ToggleExplorer() override
    {
        explorerShown = !explorerShown;
        return Log("ToggleExplorer");
    }
    int TogglePropertyPanel() override
    {
        propertyShown = !propertyShown;
        return Log("TogglePropertyPanel");
    }
    bool CanPlay() override { return canPlay; }
    // Running is narrower than playing: after Play and then Pause, this answers false while
    // IsPlaying still answers true.
    bool IsRunning() override { return playing && !paused; }
    bool CanPreview() override { return canPreview; }
    bool IsPlaying44() override { return playing; }
    bool IsPlaying45() override { return playing; }
    bool IsPlaying46() override { return playing; }
    bool IsPlaying47() override { return playing; }
    bool IsPlaying() override { return playing; }
    bool IsPaused() override { return paused; }
    int ShowScreenMenu(int x, int y) override { return Log("ShowScreenMenu" + Point(x, y)); }
    int GetCurrentScreenIndex() override { return screenIndex; }
    const wchar_t* GetScreenName(int) override
    {
        // Logged although it is a query, so a test comparing the whole list must expect this
        // entry. The index is ignored and the returned literal stays valid for the life of the
        // program.
        Log("GetScreenName");
        return L"screen";
    }
    IPlayListIteratorInterface* GetPlayList() override { return nullptr; }
    bool IsEditorReady() override { return ready; }
    int GetVolume() override { return 0; }
    bool GetMute() override { return false; }
    void SetVolume(int volume) override { Log("SetVolume(" + std::to_string(volume) + ")"); }
    void SetMute(bool mute) override { Log(mute ? "SetMute(true)" : "SetMute(false)"); }
    int GetMoveState() override { return moveState; }
    int GetLockState() override { return 0; }
    bool CanPaste() override { return canPaste; }
    int GetCopyState() override { return copyState; }
    bool CanDelete() override { return canDelete; }
    bool HasSolution() override { return hasSolution; }
    bool HasSolution65() override { return hasSolution; }
    bool IsModified() override { return false; }
    bool ShowPlayerWindows(bool) override { return false; }
    bool ToggleBackgroundPlay() override
    {
        // The answer is true whatever background holds, and background is not flipped, so
        // GetBackgroundPlay keeps returning what the test set.
        Log("ToggleBackgroundPlay");
        return true;
    }
    bool GetBackgroundPlay() override { return background; }
    bool GetSecondaryMonitorRect(RECT*) override { return false; }
    int GetScreenPlayerCount() override { return notifications; }
    bool ShowScreenNotify(int, IProperty*) override { return false; }
    bool StopScreenNotify(int) override { return false; }

private:
    // The result passes straight through, which lets an override record and answer in one
    // expression. Without a second argument the answer is 0.
    int Log(const std::string& call, int result = 0)
    {
        calls.push_back(call);
        return result;
    }
    static std::string Point(int x, int y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
};
