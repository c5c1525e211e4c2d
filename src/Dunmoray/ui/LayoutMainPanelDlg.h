#pragma once
// The editor's panel: the window the main frame gives the editor, holding the main
// editor dialog as its only child, and the editor's control interface (also its
// notification sink). Every operation refuses while the editor dialog has no window
// and answers the value its declaration gives for that case.
//
// Notifications may arrive on another thread (the notification bus delivers posted
// ones on its worker): they are handed to the panel's own thread and handled there.

#include "common/ILayoutControlInterface.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

class CLayoutMainDlg;
class LayoutEditor;
namespace dunmoray {
class EditorViewServices;
}

class CLayoutMainPanelDlg final : public ILayoutControlInterface {
public:
    CLayoutMainPanelDlg();
    ~CLayoutMainPanelDlg();
    CLayoutMainPanelDlg(const CLayoutMainPanelDlg&) = delete;
    CLayoutMainPanelDlg& operator=(const CLayoutMainPanelDlg&) = delete;

    // The panel's window as a child of `parent` with the editor dialog inside,
    // hidden until a solution is opened or created. False when it cannot be made.
    bool CreateWindow(QWidget* parent);
    void DestroyWindow();
    QWidget* Window() const { return m_window.get(); }
    // The editor's views that the notifications reach (the plug-in keeps them).
    void SetViews(dunmoray::EditorViewServices* views) { m_views = views; }
    CLayoutMainDlg* Dialog() const { return m_dialog; }

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;

    int NewSolution() override;
    int NewSolutionWithScreen() override;
    int CreateScreensFromRects(IDataIteratorInterface<RECT>* rects) override;
    int UpdateScreenPositions(IDataIteratorInterface<POINT>* points) override;
    int OpenSolutionFile(const wchar_t* path) override;
    int OpenSolutionDialog() override;
    int CloseSolution() override;
    int Save() override;
    int SaveAs() override;
    int OpenRecentSolution(int index) override;
    int Reserved14() override { return 0; }
    int Play() override;
    int Pause() override;
    int Stop() override;
    int Preview(IProperty* object) override;
    int Reserved19() override { return 0; }
    int AddChild() override;
    int AddFiles(IDataIteratorInterface<const wchar_t*>* files) override;
    int DeleteSelection() override;
    int Cut() override;
    int Copy() override;
    int Paste() override;
    int MoveForward() override;
    int MoveBackward() override;
    int Reserved28() override { return 0; }
    int SelectParent() override;
    bool CanGoBack() override;
    bool CanGoForward() override;
    bool CanGoUp() override;
    int GoBack() override;
    int ShowBackMenu(int x, int y) override;
    int GoForward() override;
    int ShowForwardMenu(int x, int y) override;
    bool IsExplorerShown() override;
    bool IsPropertyPanelShown() override;
    int ToggleExplorer() override;
    int TogglePropertyPanel() override;
    bool CanPlay() override;
    bool IsRunning() override;
    bool CanPreview() override;
    bool IsPlaying44() override { return IsPlaying(); }
    bool IsPlaying45() override { return IsPlaying(); }
    bool IsPlaying46() override { return IsPlaying(); }
    bool IsPlaying47() override { return IsPlaying(); }
    bool IsPlaying() override;
    bool IsPaused() override;
    int ShowScreenMenu(int x, int y) override;
    int GetCurrentScreenIndex() override;
    const wchar_t* GetScreenName(int index) override;
    IPlayListIteratorInterface* GetPlayList() override;
    bool IsEditorReady() override;
    int GetVolume() override;
    bool GetMute() override;
    void SetVolume(int volume) override;
    void SetMute(bool mute) override;
    int GetMoveState() override;
    int GetLockState() override;
    bool CanPaste() override;
    int GetCopyState() override;
    bool CanDelete() override;
    bool HasSolution() override;
    bool HasSolution65() override { return HasSolution(); }
    bool IsModified() override;
    bool ShowPlayerWindows(bool show) override;
    bool ToggleBackgroundPlay() override;
    bool GetBackgroundPlay() override;
    bool GetSecondaryMonitorRect(RECT* out) override;
    int GetScreenPlayerCount() override;
    bool ShowScreenNotify(int index, IProperty* text) override;
    bool StopScreenNotify(int index) override;

private:
    // The editor when its dialog has a window; null otherwise.
    LayoutEditor* Editor() const;
    void ShowEditor();
    int HandleNotify(int msg, WPARAM wparam, LPARAM lparam);
    // 0 after showing the editor, else the result.
    int ShownOn(int result);

    std::unique_ptr<QObject> m_thread;  // lives on the panel's thread
    std::unique_ptr<QWidget> m_window;
    CLayoutMainDlg* m_dialog = nullptr;  // child of m_window
    dunmoray::EditorViewServices* m_views = nullptr;
};
