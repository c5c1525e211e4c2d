#pragma once
// The solution editor's control interface (plug-in "5F2E4C5B-1324-4c2a-9FEE-CC690A4574D8",
// interface IID_LAYOUT_CONTROL). It belongs to the editor plug-in: GetStatus and
// Release do nothing and return 0. Unless noted otherwise an operation answers -1
// (integers) or false (flags) while the editor's window does not exist; an integer
// result of 0 means done, -1 failed or cancelled.
//
// Separately built modules share this table, so every entry keeps its position
// (numbered below, GetStatus being the 1st). Only the operations the main frame
// calls are declared so far; the entries named ReservedN are placeholders that hold
// the positions of the editor's other operations until the editor declares them in
// their place (under their own names and signatures).

#include "common/PluginInterfaces.h"

constexpr const char* CLSID_LAYOUT_CONTROL = "5F2E4C5B-1324-4c2a-9FEE-CC690A4574D8";
constexpr int32_t IID_LAYOUT_CONTROL = 0x8000;

class IProperty;  // a solution object of the editor

class ILayoutControlInterface : public INotifySink {
public:
    // 1 GetStatus, 2 Release, 3 OnNotify (INotifySink)
    /*  4 */ virtual int Reserved4() = 0;
    /*  5 */ virtual int NewSolutionWithScreen() = 0;
    /*  6 */ virtual int CreateScreensFromRects(IDataIteratorInterface<RECT>* rects) = 0;  // the caller keeps and releases the iterator
    /*  7 */ virtual int Reserved7() = 0;
    /*  8 */ virtual int OpenSolutionFile(const wchar_t* path) = 0;
    /*  9 */ virtual int Reserved9() = 0;
    /* 10 */ virtual int Reserved10() = 0;
    /* 11 */ virtual int Save() = 0;
    /* 12 */ virtual int Reserved12() = 0;
    /* 13 */ virtual int OpenRecentSolution(int index) = 0;  // 0 is the user setting CurrentProject/Temp1
    /* 14 */ virtual int Reserved14() = 0;
    /* 15 */ virtual int Reserved15() = 0;
    /* 16 */ virtual int Reserved16() = 0;
    /* 17 */ virtual int Reserved17() = 0;
    /* 18 */ virtual int Preview(IProperty* object) = 0;  // null: the current selection
    /* 19 */ virtual int Reserved19() = 0;
    /* 20 */ virtual int Reserved20() = 0;
    /* 21 */ virtual int AddFiles(IDataIteratorInterface<const wchar_t*>* files) = 0;  // the caller keeps and releases the iterator
    /* 22 */ virtual int Reserved22() = 0;
    /* 23 */ virtual int Reserved23() = 0;
    /* 24 */ virtual int Reserved24() = 0;
    /* 25 */ virtual int Reserved25() = 0;
    /* 26 */ virtual int Reserved26() = 0;
    /* 27 */ virtual int Reserved27() = 0;
    /* 28 */ virtual int Reserved28() = 0;
    /* 29 */ virtual int Reserved29() = 0;
    /* 30 */ virtual bool CanGoBack() = 0;
    /* 31 */ virtual bool CanGoForward() = 0;
    /* 32 */ virtual bool CanGoUp() = 0;
    /* 33 */ virtual int Reserved33() = 0;
    /* 34 */ virtual int Reserved34() = 0;
    /* 35 */ virtual int Reserved35() = 0;
    /* 36 */ virtual int Reserved36() = 0;
    /* 37 */ virtual bool IsExplorerShown() = 0;
    /* 38 */ virtual bool IsPropertyPanelShown() = 0;
    /* 39 */ virtual int Reserved39() = 0;
    /* 40 */ virtual int Reserved40() = 0;
    /* 41 */ virtual bool CanPlay() = 0;
    /* 42 */ virtual int Reserved42() = 0;
    /* 43 */ virtual bool CanPreview() = 0;
    /* 44 */ virtual int Reserved44() = 0;
    /* 45 */ virtual int Reserved45() = 0;
    /* 46 */ virtual int Reserved46() = 0;
    /* 47 */ virtual int Reserved47() = 0;
    /* 48 */ virtual bool IsPlaying() = 0;  // entries 44 to 47 share this body; the language page calls the 47th
    /* 49 */ virtual bool IsPaused() = 0;
    /* 50 */ virtual int Reserved50() = 0;
    /* 51 */ virtual int GetCurrentScreenIndex() = 0;  // -1 for all screens
    /* 52 */ virtual const wchar_t* GetScreenName(int index) = 0;  // the editor's text; null when there is no such screen
    /* 53 */ virtual int Reserved53() = 0;
    /* 54 */ virtual int Reserved54() = 0;
    /* 55 */ virtual int Reserved55() = 0;
    /* 56 */ virtual int Reserved56() = 0;
    /* 57 */ virtual int Reserved57() = 0;
    /* 58 */ virtual int Reserved58() = 0;
    /* 59 */ virtual int Reserved59() = 0;
    /* 60 */ virtual int Reserved60() = 0;
    /* 61 */ virtual int Reserved61() = 0;
    /* 62 */ virtual int Reserved62() = 0;
    /* 63 */ virtual int Reserved63() = 0;
    /* 64 */ virtual bool HasSolution() = 0;  // the 65th entry shares this body
    /* 65 */ virtual int Reserved65() = 0;
    /* 66 */ virtual bool IsModified() = 0;
    // When screen players exist and no preview runs, shows (raised, not moved) or
    // hides every screen player window and answers true; otherwise false.
    /* 67 */ virtual bool ShowPlayerWindows(bool show) = 0;

protected:
    ~ILayoutControlInterface() = default;
};
