/*
 * Passes the frame's requests on to the editor's control interface and returns its answers
 * unchanged. UpdateScreenPositions is the exception, since it turns rectangles into points first.
 * The calls go through m_editor unchecked, so Valid() has to be true before one is made.
 */
#include "Ostrelle/commands/LayoutEditor.h"

namespace ostrelle {

int CLayoutEditor::NewSolution() { return m_editor->NewSolution(); }

int CLayoutEditor::UpdateScreenPositions(IDataIteratorInterface<RECT>* rects)
{
    // The editor places each screen by its rectangle's top-left corner.
    std::vector<POINT> points;
    // GetData is read only after MoveFirst or MoveNext has succeeded. A null or empty list leaves
    // no points, and the editor is still called with an empty list.
    if (rects && rects->MoveFirst()) {
        do {
            const RECT r = rects->GetData();
            // Width and height are dropped: a rectangle from (128, 64) to (256, 128) becomes the
            // point (128, 64).
            points.push_back(POINT{r.left, r.top});
        } while (rects->MoveNext());
    }
    CDataIterator<POINT>* positions = CDataIterator<POINT>::Create(std::move(points));
    // Without a list the editor is not called, and -1 stands for its answer.
    if (!positions)
        return -1;
    const int result = m_editor->UpdateScreenPositions(positions);
    // Released only after the editor has returned, since it reads the list during the call.
    positions->Release();
    return result;
}

int CLayoutEditor::OpenSolutionDialog() { return m_editor->OpenSolutionDialog(); }
int CLayoutEditor::CloseSolution() { return m_editor->CloseSolution(); }
int CLayoutEditor::SaveAs() { return m_editor->SaveAs(); }
int CLayoutEditor::Play() { return m_editor->Play(); }
int CLayoutEditor::Pause() { return m_editor->Pause(); }
int CLayoutEditor::Stop() { return m_editor->Stop(); }
int CLayoutEditor::AddItem() { return m_editor->AddChild(); }
int CLayoutEditor::DeleteSelection() { return m_editor->DeleteSelection(); }
int CLayoutEditor::Cut() { return m_editor->Cut(); }
int CLayoutEditor::Copy() { return m_editor->Copy(); }
int CLayoutEditor::Paste() { return m_editor->Paste(); }
int CLayoutEditor::MoveForward() { return m_editor->MoveForward(); }
int CLayoutEditor::MoveBackward() { return m_editor->MoveBackward(); }
// "Up" means selecting the parent of the current selection in the editor.
int CLayoutEditor::GoUp() { return m_editor->SelectParent(); }
int CLayoutEditor::GoBack() { return m_editor->GoBack(); }
int CLayoutEditor::ShowBackHistory(int x, int y) { return m_editor->ShowBackMenu(x, y); }
int CLayoutEditor::GoForward() { return m_editor->GoForward(); }
int CLayoutEditor::ShowForwardHistory(int x, int y) { return m_editor->ShowForwardMenu(x, y); }
int CLayoutEditor::ToggleExplorer() { return m_editor->ToggleExplorer(); }
int CLayoutEditor::TogglePropertyPanel() { return m_editor->TogglePropertyPanel(); }
int CLayoutEditor::ShowPlayFileInfo(int x, int y) { return m_editor->ShowScreenMenu(x, y); }
bool CLayoutEditor::IsEditorReady() { return m_editor->IsEditorReady(); }
void CLayoutEditor::SetVolume(int value) { m_editor->SetVolume(value); }
void CLayoutEditor::SetMute(bool mute) { m_editor->SetMute(mute); }
int CLayoutEditor::GetMoveState() { return m_editor->GetMoveState(); }
bool CLayoutEditor::CanPaste() { return m_editor->CanPaste(); }
int CLayoutEditor::GetCopyState() { return m_editor->GetCopyState(); }
bool CLayoutEditor::CanDelete() { return m_editor->CanDelete(); }
bool CLayoutEditor::ToggleBackgroundPlay() { return m_editor->ToggleBackgroundPlay(); }
bool CLayoutEditor::GetBackgroundPlay() { return m_editor->GetBackgroundPlay(); }
// The count is the editor's number of screen players; the Control menu offers its notify entry
// from one upwards.
int CLayoutEditor::GetNotificationCount() { return m_editor->GetScreenPlayerCount(); }

}  // namespace ostrelle
