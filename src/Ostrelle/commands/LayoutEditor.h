/*
 * Wraps the editor's raw interface pointer in a small object that is made where it is needed and
 * dropped afterwards. Some calls are forwarded inline here and the others in LayoutEditor.cpp, all
 * over the same pointer. Nothing is cached between calls, so each query gives the editor's answer
 * of that moment.
 */
#pragma once
// The solution editor's operations as the main frame calls them, over the editor's
// control interface: the one place that knows which entry of the interface's table
// carries which operation. Holds the interface without owning it.

#include "common/DataIterator.h"
#include "common/ILayoutControlInterface.h"
#include "platform/Types.h"

namespace ostrelle {

class CLayoutEditor {
public:
    // Takes no reference, so the editor must stay alive while the wrapper is used, and whoever
    // acquired it still has to release it.
    explicit CLayoutEditor(ILayoutControlInterface* editor) : m_editor(editor) {}
    // A null pointer may be wrapped, as PrepareDropDown does, but the other methods must not be
    // called then, because they go through the pointer without a check.
    bool Valid() const { return m_editor != nullptr; }

    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) { return m_editor->OnNotify(msg, wparam, lparam); }
    int NewSolution();
    // The rectangles go to the editor as they are, unlike in UpdateScreenPositions, which passes
    // on a new list of points.
    int CreateScreensFromRects(IDataIteratorInterface<RECT>* rects) { return m_editor->CreateScreensFromRects(rects); }
    int UpdateScreenPositions(IDataIteratorInterface<RECT>* rects);
    int OpenSolutionDialog();
    int CloseSolution();
    int Save() { return m_editor->Save(); }
    int SaveAs();
    int OpenRecentSolution(int index) { return m_editor->OpenRecentSolution(index); }
    int Play();
    int Pause();
    int Stop();
    int Preview(IProperty* object) { return m_editor->Preview(object); }
    int AddItem();
    int DeleteSelection();
    int Cut();
    int Copy();
    int Paste();
    int MoveForward();
    int MoveBackward();
    int GoUp();
    int GoBack();
    bool CanGoBack() { return m_editor->CanGoBack(); }
    bool CanGoForward() { return m_editor->CanGoForward(); }
    bool CanGoUp() { return m_editor->CanGoUp(); }
    int ShowBackHistory(int x, int y);
    int GoForward();
    int ShowForwardHistory(int x, int y);
    bool IsExplorerShown() { return m_editor->IsExplorerShown(); }
    bool IsPropertyPanelShown() { return m_editor->IsPropertyPanelShown(); }
    int ToggleExplorer();
    int TogglePropertyPanel();
    bool CanPlay() { return m_editor->CanPlay(); }
    bool CanPreview() { return m_editor->CanPreview(); }
    bool IsPlaying() { return m_editor->IsPlaying(); }
    bool IsPaused() { return m_editor->IsPaused(); }
    int ShowPlayFileInfo(int x, int y);
    int GetCurrentScreenIndex() { return m_editor->GetCurrentScreenIndex(); }
    const wchar_t* GetScreenName(int index) { return m_editor->GetScreenName(index); }
    bool IsEditorReady();
    void SetVolume(int value);
    void SetMute(bool mute);
    // A set of bits: 1 for forward, 2 for backward, so 3 allows both.
    int GetMoveState();
    bool CanPaste();
    int GetCopyState();
    bool CanDelete();
    bool HasSolution() { return m_editor->HasSolution(); }
    bool ToggleBackgroundPlay();
    bool GetBackgroundPlay();
    int GetNotificationCount();

private:
    ILayoutControlInterface* m_editor;
};

}  // namespace ostrelle
