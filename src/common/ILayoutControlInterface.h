#pragma once
// The solution editor's control interface (plug-in "5F2E4C5B-1324-4c2a-9FEE-CC690A4574D8",
// interface IID_LAYOUT_CONTROL, also its notification sink 0xff800001). It belongs to
// the editor plug-in: GetStatus and Release do nothing and return 0. While the
// editor's window does not exist an operation changes nothing and answers the value
// given in its comment ("off:"); an integer result of 0 means done, -1 failed or
// cancelled.
//
// Separately built modules share this table, so every entry keeps its position
// (numbered below, GetStatus being the 1st). The entries named ReservedN answer 0 and
// do nothing. Several entries share one body and so carry numbered names.

#include "common/PluginInterfaces.h"
#include "platform/Types.h"

constexpr const char* CLSID_LAYOUT_CONTROL = "5F2E4C5B-1324-4c2a-9FEE-CC690A4574D8";
constexpr int32_t IID_LAYOUT_CONTROL = 0x8000;

class IProperty;  // a solution object of the editor

// The items that play at the moment, with their item players; the caller releases it.
class IPlayListIteratorInterface : public IObjectIteratorInterface {
public:
    virtual IProperty* GetCurrent() = 0;
    virtual bool IsItemPlaying(IProperty* item) = 0;
    virtual int GetCount() = 0;

protected:
    ~IPlayListIteratorInterface() = default;
};

class ILayoutControlInterface : public INotifySink {
public:
    // 1 GetStatus, 2 Release, 3 OnNotify (INotifySink)
    /*  4 */ virtual int NewSolution() = 0;            // off: 0
    /*  5 */ virtual int NewSolutionWithScreen() = 0;  // off: -1
    // One screen per rectangle; the caller keeps and releases the iterator. off: -1
    /*  6 */ virtual int CreateScreensFromRects(IDataIteratorInterface<RECT>* rects) = 0;
    // One position per screen, in screen order; the caller keeps the iterator. off: 0
    /*  7 */ virtual int UpdateScreenPositions(IDataIteratorInterface<POINT>* points) = 0;
    /*  8 */ virtual int OpenSolutionFile(const wchar_t* path) = 0;  // off: -1
    /*  9 */ virtual int OpenSolutionDialog() = 0;                   // off: -1
    /* 10 */ virtual int CloseSolution() = 0;                        // off: -1
    /* 11 */ virtual int Save() = 0;                                 // off: -1
    /* 12 */ virtual int SaveAs() = 0;                               // off: -1
    /* 13 */ virtual int OpenRecentSolution(int index) = 0;  // 0 is the user setting CurrentProject/Temp1; off: -1
    /* 14 */ virtual int Reserved14() = 0;
    /* 15 */ virtual int Play() = 0;   // starts or resumes every screen player; off: -1
    /* 16 */ virtual int Pause() = 0;  // off: -1
    /* 17 */ virtual int Stop() = 0;   // off: -1
    /* 18 */ virtual int Preview(IProperty* object) = 0;  // null: the current selection; off: -1
    /* 19 */ virtual int Reserved19() = 0;
    /* 20 */ virtual int AddChild() = 0;  // off: -1
    // Each file as an item of its kind; the caller keeps and releases the iterator. off: -1
    /* 21 */ virtual int AddFiles(IDataIteratorInterface<const wchar_t*>* files) = 0;
    /* 22 */ virtual int DeleteSelection() = 0;  // off: -1
    /* 23 */ virtual int Cut() = 0;              // off: -1
    /* 24 */ virtual int Copy() = 0;             // off: -1
    /* 25 */ virtual int Paste() = 0;            // off: -1
    /* 26 */ virtual int MoveForward() = 0;      // off: -1
    /* 27 */ virtual int MoveBackward() = 0;     // off: -1
    /* 28 */ virtual int Reserved28() = 0;
    /* 29 */ virtual int SelectParent() = 0;  // off: 0
    /* 30 */ virtual bool CanGoBack() = 0;
    /* 31 */ virtual bool CanGoForward() = 0;
    /* 32 */ virtual bool CanGoUp() = 0;  // an object other than the solution is selected
    /* 33 */ virtual int GoBack() = 0;                       // off: -1
    /* 34 */ virtual int ShowBackMenu(int x, int y) = 0;     // off: -1
    /* 35 */ virtual int GoForward() = 0;                    // off: -1
    /* 36 */ virtual int ShowForwardMenu(int x, int y) = 0;  // off: -1
    /* 37 */ virtual bool IsExplorerShown() = 0;       // dock panel 4096
    /* 38 */ virtual bool IsPropertyPanelShown() = 0;  // dock panel 4097
    /* 39 */ virtual int ToggleExplorer() = 0;         // off: -1
    /* 40 */ virtual int TogglePropertyPanel() = 0;    // off: -1
    /* 41 */ virtual bool CanPlay() = 0;
    /* 42 */ virtual bool IsRunning() = 0;  // playing and not paused
    /* 43 */ virtual bool CanPreview() = 0;
    // Entries 44 to 48 share one body: the playing flag. The language page calls the 47th.
    /* 44 */ virtual bool IsPlaying44() = 0;
    /* 45 */ virtual bool IsPlaying45() = 0;
    /* 46 */ virtual bool IsPlaying46() = 0;
    /* 47 */ virtual bool IsPlaying47() = 0;
    /* 48 */ virtual bool IsPlaying() = 0;
    /* 49 */ virtual bool IsPaused() = 0;
    /* 50 */ virtual int ShowScreenMenu(int x, int y) = 0;  // only while playing; off: -1
    /* 51 */ virtual int GetCurrentScreenIndex() = 0;       // -1 for all screens; off: -1
    /* 52 */ virtual const wchar_t* GetScreenName(int index) = 0;  // the editor's text; null when there is no such screen
    /* 53 */ virtual IPlayListIteratorInterface* GetPlayList() = 0;  // off: null
    /* 54 */ virtual bool IsEditorReady() = 0;
    /* 55 */ virtual int GetVolume() = 0;  // 0 to 255; off: 0
    /* 56 */ virtual bool GetMute() = 0;
    /* 57 */ virtual void SetVolume(int volume) = 0;
    /* 58 */ virtual void SetMute(bool mute) = 0;
    /* 59 */ virtual int GetMoveState() = 0;  // bit 0 forward, bit 1 backward; off: 0
    /* 60 */ virtual int GetLockState() = 0;  // 0 none, 1 unlocked, 2 locked, 3 several; off: 0
    /* 61 */ virtual bool CanPaste() = 0;
    /* 62 */ virtual int GetCopyState() = 0;  // 0 nothing, 2 copy, 3 copy and cut; off: 0
    /* 63 */ virtual bool CanDelete() = 0;
    // Entries 64 and 65 share one body: a solution is open.
    /* 64 */ virtual bool HasSolution() = 0;
    /* 65 */ virtual bool HasSolution65() = 0;
    /* 66 */ virtual bool IsModified() = 0;
    // When screen players exist and no preview runs, shows (raised, not moved) or
    // hides every screen player window and answers true; otherwise false.
    /* 67 */ virtual bool ShowPlayerWindows(bool show) = 0;
    /* 68 */ virtual bool ToggleBackgroundPlay() = 0;
    /* 69 */ virtual bool GetBackgroundPlay() = 0;
    /* 70 */ virtual bool GetSecondaryMonitorRect(RECT* out) = 0;
    /* 71 */ virtual int GetScreenPlayerCount() = 0;  // off: 0
    // A single-line text item whose owner is a NotifyPlacement, shown along the
    // bottom of screen `index` (every screen for -1).
    /* 72 */ virtual bool ShowScreenNotify(int index, IProperty* text) = 0;
    /* 73 */ virtual bool StopScreenNotify(int index) = 0;

protected:
    ~ILayoutControlInterface() = default;
};

// Where a text notification lies on its screen window, in pixels.
struct NotifyPlacement {
    int32_t left = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t height = 0;
};
