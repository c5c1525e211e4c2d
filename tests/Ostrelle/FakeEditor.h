#pragma once
// A solution editor for the frame's tests: the answers are set by the test, every
// call is recorded by name, and the plug-in around it serves the control interface
// and takes the window calls of the host.

#include "common/DataIterator.h"
#include "common/ILayoutControlInterface.h"
#include "common/QueryInterfaceTable.h"

#include <string>
#include <vector>

class FakeEditor final : public ILayoutControlInterface {
public:
    // Scripted answers.
    bool canGoBack = false, canGoForward = false, canGoUp = false;
    bool explorerShown = false, propertyShown = false;
    bool canPlay = false, canPreview = false, playing = false, paused = false;
    bool hasSolution = false, modified = false;
    int screenIndex = -1;
    bool hasScreenName = true;
    int openResult = 0, newResult = 0, createResult = 0, saveResult = 0, recentResult = 0;

    // What was asked.
    std::vector<std::string> calls;
    std::wstring openedPath;
    std::vector<RECT> createdRects;
    std::vector<std::wstring> addedFiles;
    IProperty* previewed = nullptr;
    int releases = 0;

    int Count(const std::string& name) const;

    int GetStatus() override { return 0; }
    int Release() override { ++releases; return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Reserved4() override { return -1; }
    int NewSolutionWithScreen() override;
    int CreateScreensFromRects(IDataIteratorInterface<RECT>* rects) override;
    int Reserved7() override { return -1; }
    int OpenSolutionFile(const wchar_t* path) override;
    int Reserved9() override { return -1; }
    int Reserved10() override { return -1; }
    int Save() override;
    int Reserved12() override { return -1; }
    int OpenRecentSolution(int index) override;
    int Reserved14() override { return -1; }
    int Reserved15() override { return -1; }
    int Reserved16() override { return -1; }
    int Reserved17() override { return -1; }
    int Preview(IProperty* object) override;
    int Reserved19() override { return -1; }
    int Reserved20() override { return -1; }
    int AddFiles(IDataIteratorInterface<const wchar_t*>* files) override;
    int Reserved22() override { return -1; }
    int Reserved23() override { return -1; }
    int Reserved24() override { return -1; }
    int Reserved25() override { return -1; }
    int Reserved26() override { return -1; }
    int Reserved27() override { return -1; }
    int Reserved28() override { return -1; }
    int Reserved29() override { return -1; }
    bool CanGoBack() override;
    bool CanGoForward() override;
    bool CanGoUp() override;
    int Reserved33() override { return -1; }
    int Reserved34() override { return -1; }
    int Reserved35() override { return -1; }
    int Reserved36() override { return -1; }
    bool IsExplorerShown() override;
    bool IsPropertyPanelShown() override;
    int Reserved39() override { return -1; }
    int Reserved40() override { return -1; }
    bool CanPlay() override;
    int Reserved42() override { return -1; }
    bool CanPreview() override;
    int Reserved44() override { return -1; }
    int Reserved45() override { return -1; }
    int Reserved46() override { return -1; }
    int Reserved47() override { return -1; }
    bool IsPlaying() override;
    bool IsPaused() override;
    int Reserved50() override { return -1; }
    int GetCurrentScreenIndex() override;
    const wchar_t* GetScreenName(int index) override;
    int Reserved53() override { return -1; }
    int Reserved54() override { return -1; }
    int Reserved55() override { return -1; }
    int Reserved56() override { return -1; }
    int Reserved57() override { return -1; }
    int Reserved58() override { return -1; }
    int Reserved59() override { return -1; }
    int Reserved60() override { return -1; }
    int Reserved61() override { return -1; }
    int Reserved62() override { return -1; }
    int Reserved63() override { return -1; }
    bool HasSolution() override;
    int Reserved65() override { return -1; }
    bool IsModified() override;
    bool ShowPlayerWindows(bool show) override
    {
        calls.push_back(show ? "ShowPlayerWindows(true)" : "ShowPlayerWindows(false)");
        return playerWindowsShown;
    }
    bool playerWindowsShown = false;

private:
    std::wstring m_screenName = L"screen";
};

class FakeEditorPlugin final : public IBaseUIPlugin {
public:
    FakeEditor editor;
    int creates = 0;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return CLSID_LAYOUT_CONTROL; }
    bool QueryInterface(int iid, void** out) override
    {
        return AnswerQuery(iid, out, ServeInterface<IBaseInterface>(IID_LAYOUT_CONTROL, [this] { return &editor; }));
    }
    void SetHost(IPluginHost*) override {}
    int RunModal() override { return 0; }
    int Create(HWND, int, int, int, int) override { ++creates; return 1; }
    void Move(int, int, int, int, bool) override {}
    int Hide() override { return 1; }
    void Destroy() override {}
};
