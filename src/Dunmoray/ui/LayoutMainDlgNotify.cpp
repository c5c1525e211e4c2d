// What the solution tree and the explorer view report to the editor dialog, turned
// into editor operations.

#include "Dunmoray/editor/ObjectRenamer.h"
#include "Dunmoray/editor/TreeContextMenu.h"
#include "Dunmoray/ui/LayoutMainDlg.h"
#include "Dunmoray/views/ExplorerViewCtrl.h"
#include "Dunmoray/views/InPlaceEditEx.h"
#include "Dunmoray/views/ProgramLayoutCreator.h"
#include "platform/WindowHandle.h"

namespace {

std::vector<IProperty*> ObjectsOf(const dunmoray::ISelection* selection)
{
    std::vector<IProperty*> objects;
    if (!selection)
        return objects;
    for (int i = 0; i < selection->GetCount(); ++i)
        if (const dunmoray::ExplorerItem* row = selection->GetAt(i))
            objects.push_back(row->object);
    return objects;
}

}  // namespace

void CLayoutMainDlg::PostCommand(int command)
{
    QMetaObject::invokeMethod(this, [this, command] { OnEditorCommand(command); }, Qt::QueuedConnection);
}

void CLayoutMainDlg::PostShortcut(bool fromExplorer, int command)
{
    if (m_editor->Context().ExplorerFocused() != fromExplorer)
        return;
    ClipboardCommands& clipboard = m_editor->Clipboard();
    bool allowed = false;
    switch (command) {
    case EditorCommands::kCopy: allowed = clipboard.GetCopyState() == 2 || clipboard.GetCopyState() == 3; break;
    case EditorCommands::kCut: allowed = clipboard.GetCopyState() == 3; break;
    case EditorCommands::kPaste: allowed = clipboard.CanPaste(); break;
    case EditorCommands::kMoveForward: allowed = (m_editor->Reorderer().GetMoveState() & 1) != 0; break;
    case EditorCommands::kMoveBackward: allowed = (m_editor->Reorderer().GetMoveState() & 2) != 0; break;
    case EditorCommands::kDelete: allowed = clipboard.CanDelete(); break;
    default: break;
    }
    if (allowed)
        PostCommand(command);
}

// ---- the solution tree ----

void CLayoutMainDlg::OnSelChanged(IProperty* object) { m_editor->TreeOps().OnTreeSelectionChanged(object); }

void CLayoutMainDlg::OnContextMenu(IProperty* object, int screenX, int screenY)
{
    if (object && object != m_editor->Context().current && m_explorer)
        m_explorer->ClearSelection();
    TreeContextMenu(m_editor->Context()).Show(object, screenX, screenY);
}

void CLayoutMainDlg::OnCopy(IProperty*) { PostShortcut(false, EditorCommands::kCopy); }
void CLayoutMainDlg::OnCut(IProperty*) { PostShortcut(false, EditorCommands::kCut); }
void CLayoutMainDlg::OnPaste() { PostShortcut(false, EditorCommands::kPaste); }
void CLayoutMainDlg::OnMoveUp(IProperty*) { PostShortcut(false, EditorCommands::kMoveForward); }
void CLayoutMainDlg::OnMoveDown(IProperty*) { PostShortcut(false, EditorCommands::kMoveBackward); }
void CLayoutMainDlg::OnDelete(IProperty*) { PostShortcut(false, EditorCommands::kDelete); }

// The tree has given the object its new name already (its label may carry more, as
// the solution's screen count): the explorer row follows the name, the property
// panel shows the object.
int CLayoutMainDlg::OnRename(IProperty* object, const wchar_t*)
{
    if (!object)
        return 0;
    m_editor->Context().MarkModified();
    if (m_explorer) {
        dunmoray::ExplorerViewModel& model = m_explorer->Model();
        if (dunmoray::ExplorerItem* row = model.FindItem(object)) {
            const wchar_t* name = object->GetName();
            model.SetItemName(row, name ? name : L"");
            m_explorer->Redraw();
        }
    }
    ShowProperty(object);
    return 0;
}

// ---- the explorer view ----

void CLayoutMainDlg::QueryValue(dunmoray::ISelection*, int, int, int* result)
{
    if (result)
        *result = 0;
}

intptr_t CLayoutMainDlg::GetEditorWindow() { return reinterpret_cast<intptr_t>(platform::ToHandle(this)); }

void CLayoutMainDlg::OnExplorerSelectionChanged(IProperty* shown, dunmoray::ISelection* selection)
{
    m_editor->TreeOps().OnExplorerSelectionChanged(shown, ObjectsOf(selection));
}

void CLayoutMainDlg::OnQuickSetting(IProperty* object) { m_editor->TreeOps().OnQuickSetting(object); }

void CLayoutMainDlg::OnExplorerContextMenu(int screenX, int screenY, dunmoray::ISelection* selection)
{
    ShowContextMenu(m_editor->Commands().ExplorerMenu(ObjectsOf(selection)), screenX, screenY);
}

void CLayoutMainDlg::OnObjectNameEdited(IProperty* object, const wchar_t* name)
{
    ObjectRenamer(m_editor->Context()).OnObjectNameEdited(object, name);
}

void CLayoutMainDlg::OnCopyKey(dunmoray::ISelection*) { PostShortcut(true, EditorCommands::kCopy); }
void CLayoutMainDlg::OnCutKey(dunmoray::ISelection*) { PostShortcut(true, EditorCommands::kCut); }
void CLayoutMainDlg::OnPasteKey() { PostShortcut(true, EditorCommands::kPaste); }
void CLayoutMainDlg::OnMoveForwardKey(dunmoray::ISelection*) { PostShortcut(true, EditorCommands::kMoveForward); }
void CLayoutMainDlg::OnMoveBackwardKey(dunmoray::ISelection*) { PostShortcut(true, EditorCommands::kMoveBackward); }
void CLayoutMainDlg::OnDeleteKey(dunmoray::ISelection*) { PostShortcut(true, EditorCommands::kDelete); }

// The files of one drop are all added first; their quick pages open once the drop is
// over, one after another.
int CLayoutMainDlg::OnFileDropped(const wchar_t* path)
{
    if (!path)
        return 0;
    m_layouts->OnFileDropped(path);
    if (!m_dropSetUpPosted) {
        m_dropSetUpPosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_dropSetUpPosted = false;
                m_layouts->SetUpDropped();
            },
            Qt::QueuedConnection);
    }
    return 0;
}

int CLayoutMainDlg::OpenSolutionFile(const wchar_t* path)
{
    return path ? m_editor->Document().OpenFile(path) : -1;
}
