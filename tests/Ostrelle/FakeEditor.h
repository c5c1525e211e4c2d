/*
 * The plug-in holds the editor by value and hands out its address when the control interface is
 * queried, so a test reaches the same object directly through the member and the code under test
 * through the query. State flags are plain inputs: no command here changes them, so a test that
 * needs playback to start or a solution to appear sets the flag itself. Both objects survive
 * Release, which leaves their records readable to the end of the test.
 */
#pragma once
// A solution editor for the frame's tests: the answers are set by the test, every
// call is recorded by name, and the plug-in around it serves the control interface
// and takes the window calls of the host.

#include "common/DataIterator.h"
#include "common/ILayoutControlInterface.h"
#include "common/QueryInterfaceTable.h"
#include "support/SilentLayoutControl.h"

#include <string>
#include <vector>

class FakeEditor final : public SilentLayoutControl {
public:
    // Scripted answers.
    bool canGoBack = false, canGoForward = false, canGoUp = false;
    bool explorerShown = false, propertyShown = false;
    bool canPlay = false, canPreview = false, playing = false, paused = false;
    bool hasSolution = false, modified = false;
    int screenIndex = -1;
    bool hasScreenName = true;
    // Closing answers -1 unless the test changes it, while the other results here start at 0.
    // CloseSolution is also not entered in calls.
    int openResult = 0, newResult = 0, createResult = 0, saveResult = 0, recentResult = 0, closeResult = -1;

    // What was asked.
    std::vector<std::string> calls;
    std::wstring openedPath;
    std::vector<RECT> createdRects;
    std::vector<std::wstring> addedFiles;
    IProperty* previewed = nullptr;
    int releases = 0;

    int Count(const std::string& name) const;

    // Must not delete: the editor can be a member of FakeEditorPlugin and then dies with it.
    int Release() override { ++releases; return 0; }
    int NewSolution() override { return -1; }
    int NewSolutionWithScreen() override;
    int CreateScreensFromRects(IDataIteratorInterface<RECT>* rects) override;
    int UpdateScreenPositions(IDataIteratorInterface<POINT>*) override { return -1; }
    int OpenSolutionFile(const wchar_t* path) override;
    int CloseSolution() override { return closeResult; }
    int Save() override;
    int OpenRecentSolution(int index) override;
    int Preview(IProperty* object) override;
    int AddFiles(IDataIteratorInterface<const wchar_t*>* files) override;
    int SelectParent() override { return -1; }
    bool CanGoBack() override;
    bool CanGoForward() override;
    bool CanGoUp() override;
    bool IsExplorerShown() override;
    bool IsPropertyPanelShown() override;
    bool CanPlay() override;
    // Computed from the two flags without an entry in calls, unlike IsPlaying and IsPaused, so
    // Count("IsRunning") stays 0.
    bool IsRunning() override { return playing && !paused; }
    bool CanPreview() override;
    bool IsPlaying() override;
    bool IsPaused() override;
    int GetCurrentScreenIndex() override;
    const wchar_t* GetScreenName(int index) override;
    bool IsEditorReady() override { return true; }
    bool HasSolution() override;
    bool IsModified() override;
    bool ShowPlayerWindows(bool show) override
    {
        // The requested visibility is written into the entry, but the answer comes from
        // playerWindowsShown, which this call leaves unchanged.
        calls.push_back(show ? "ShowPlayerWindows(true)" : "ShowPlayerWindows(false)");
        return playerWindowsShown;
    }
    bool playerWindowsShown = false;

private:
    // Held as a member so that the pointer GetScreenName returns stays valid after the call.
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
        // The pointer given out refers to the member, so it is valid only as long as this plug-in
        // exists.
        return AnswerQuery(iid, out, ServeInterface<IBaseInterface>(IID_LAYOUT_CONTROL, [this] { return &editor; }));
    }
    void SetHost(IPluginHost*) override {}
    int RunModal() override { return 0; }
    // No window is made; the count shows how often the host asked, and 1 is the fixed answer.
    int Create(HWND, int, int, int, int) override { ++creates; return 1; }
    void Move(int, int, int, int, bool) override {}
    int Hide() override { return 1; }
    void Destroy() override {}
};
