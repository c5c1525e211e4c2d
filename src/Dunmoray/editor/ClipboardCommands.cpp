/*
 * Copies the selected objects into the shared EditorClipboard and rebuilds them below an object of
 * the same type as the one they were taken under. CutOrCopy fills the clipboard; Paste sends each
 * of its nodes through BuildBelow and, for a cut, lets DeleteCutSources remove the originals
 * afterwards. The const queries read the same selection and clipboard state without changing it,
 * so an answer holds only until the next change of either.
 */
#include "Dunmoray/editor/ClipboardCommands.h"

#include "Dunmoray/editor/EntryBuilder.h"
#include "Dunmoray/editor/EntryRemover.h"
#include "Dunmoray/editor/ObjectCopier.h"
#include "common/OstrelleIds.h"
#include "common/property/IOfficeProperty.h"

#include <algorithm>

namespace {

// 1 unlocked, 2 locked, 0 for an object without a lock.
int LockStateOf(const IProperty* object)
{
    if (const ScreenEntry* screen = ScreenEntryOf(object))
        return screen->object->IsLocked() ? 2 : 1;
    if (const WindowEntry* window = WindowEntryOf(object))
        return window->object->IsLocked() ? 2 : 1;
    return 0;
}

// Copies the node's object once more, so the clipboard keeps its own copy and the same content can
// be pasted again. Null when the object cannot be copied or is not a Kind.
template <typename Kind>
std::unique_ptr<Kind> CopyOf(const ClipboardNode& node)
{
    auto copy = ObjectCopier::Copy(node.copy.get());
    // The class is tested before release(), while the unique_ptr still owns the copy and destroys
    // it on the early return.
    if (!dynamic_cast<Kind*>(copy.get()))
        return nullptr;
    return std::unique_ptr<Kind>(static_cast<Kind*>(copy.release()));
}

}  // namespace

int ClipboardCommands::CutOrCopy(int mode)
{
    if (!m_context.tree || !m_context.explorer)
        return -1;
    EditorClipboard& clipboard = m_context.clipboard;
    // The old content goes before the selection is checked, so a call that finds no selected row
    // also leaves nothing to paste.
    clipboard.Clear();
    clipboard.SetMode(mode == EditorClipboard::kCut ? EditorClipboard::kCut : EditorClipboard::kCopy);
    if (m_context.ExplorerFocused()) {
        const std::vector<IProperty*> rows = m_context.explorer->SelectedObjects();
        if (rows.empty())
            return -1;
        // All rows are recorded under the tree's selected object, whose type a later paste target
        // must match.
        IProperty* container = m_context.tree->GetSelected();
        for (IProperty* row : rows)
            clipboard.Add(container, row);
    } else {
        clipboard.Add(m_context.tree->GetSelectedParent(), m_context.tree->GetSelected());
    }
    m_context.Notify({ostrelle::NTF_CLIPBOARD_STATE});
    return 0;
}

// Adds a copy of the node one level below the target, then repeats this for the node's children
// below the new object. The target's type picks the level: below a PROPERTY_PROGRAM the node must
// hold a programme window, and its children become that window's items. False as soon as one
// object cannot be built; whatever was added before stays in place.
bool ClipboardCommands::BuildBelow(IProperty* target, const ClipboardNode& node)
{
    EntryBuilder builder(m_context);
    auto buildChildren = [&](IProperty* parent) {
        return std::all_of(node.children.begin(), node.children.end(),
                           [&](const ClipboardNode& child) { return BuildBelow(parent, child); });
    };
    switch (target->GetType()) {
    case PROPERTY_SOLUTION: {
        ScreenEntry* screen = builder.AddScreen(CopyOf<CScreenPropertyImpl>(node));
        if (!screen)
            return false;
        // The stored count and the solution's label follow the new screen before its children are
        // built, so they also fit when a child fails.
        m_context.SyncScreenCount();
        return buildChildren(screen->object.get());
    }
    case PROPERTY_SCREEN: {
        ScreenEntry* screen = ScreenEntryOf(target);
        ProgramEntry* program = screen ? builder.AddProgram(*screen, CopyOf<CProgramPropertyImpl>(node)) : nullptr;
        return program && buildChildren(program->object.get());
    }
    case PROPERTY_PROGRAM: {
        ProgramEntry* program = ProgramEntryOf(target);
        WindowEntry* window = program ? builder.AddWindow(*program, CopyOf<CProgramWndPropertyImpl>(node)) : nullptr;
        return window && buildChildren(window->object.get());
    }
    // Items are the lowest level, so the node's children are not visited here.
    case PROPERTY_PROGRAM_WINDOW: {
        WindowEntry* window = WindowEntryOf(target);
        return window && builder.AddItem(*window, ObjectCopier::Copy(node.copy.get()));
    }
    default:
        return false;
    }
}

void ClipboardCommands::DeleteCutSources()
{
    const EditorClipboard& clipboard = m_context.clipboard;
    const IProperty* parent = clipboard.SourceParent();
    if (!parent)
        return;
    // The source parent and its sources are looked up among the live entries by
    // address only; an object deleted since the cut is not found.
    ScreenEntry* screen = nullptr;
    ProgramEntry* program = nullptr;
    WindowEntry* window = nullptr;
    for (const auto& s : m_context.screens) {
        if (s->object.get() == parent)
            screen = s.get();
        for (const auto& p : s->programs) {
            if (p->object.get() == parent)
                program = p.get();
            for (const auto& w : p->windows)
                if (w->object.get() == parent)
                    window = w.get();
        }
    }
    // Finds the live entry that holds the source, or null. Only addresses are compared; the source
    // itself is never dereferenced.
    auto find = [](auto& list, const IProperty* source) {
        for (auto& held : list)
            if (held->object.get() == source)
                return held.get();
        return static_cast<typename std::decay_t<decltype(list)>::value_type::pointer>(nullptr);
    };
    EntryRemover remover(m_context);
    // This is a copy of the list, not a reference: deleting an object makes the clipboard forget
    // it, which erases from the original list and would upset the loop.
    const std::vector<const IProperty*> sources = clipboard.Sources();
    for (const IProperty* source : sources) {
        // Sources cut under the solution match none of the branches and stay, in line with
        // GetCopyState, which offers screens for copying only.
        if (screen && clipboard.ParentType() == PROPERTY_SCREEN) {
            if (ProgramEntry* found = find(screen->programs, source))
                remover.DeleteProgram(*found);
        } else if (program && clipboard.ParentType() == PROPERTY_PROGRAM) {
            if (WindowEntry* found = find(program->windows, source))
                remover.DeleteWindow(*found);
        } else if (window && clipboard.ParentType() == PROPERTY_PROGRAM_WINDOW) {
            if (ItemEntry* found = find(window->items, source))
                remover.DeleteItem(*found);
        }
    }
}

int ClipboardCommands::Paste()
{
    EditorClipboard& clipboard = m_context.clipboard;
    IProperty* target = m_context.tree ? m_context.tree->GetSelected() : nullptr;
    // The target needs the type of the source's parent, not the parent itself: a window taken from
    // one programme can go below another programme, but not below a screen.
    if (!clipboard.HasContent() || !target || target->GetType() != clipboard.ParentType())
        return -1;
    for (const ClipboardNode& node : clipboard.Content()) {
        if (!BuildBelow(target, node)) {
            // Earlier nodes or part of this one may already be in the solution, so the document is
            // marked and the view refreshed although the answer is -1.
            clipboard.ForgetSources();
            m_context.MarkModified();
            if (m_context.services)
                m_context.services->RefreshExplorerView();
            return -1;
        }
    }
    // The sources must be deleted before Clear, which drops their addresses. Clearing also means
    // that a cut can be pasted once, while a copy stays for further pastes.
    if (clipboard.Mode() == EditorClipboard::kCut) {
        DeleteCutSources();
        clipboard.Clear();
    }
    if (target->GetType() == PROPERTY_SOLUTION && m_context.services)
        m_context.services->ShowProperty(m_context.solution.get());
    if (m_context.services)
        m_context.services->RefreshExplorerView();
    m_context.Notify({ostrelle::NTF_CLIPBOARD_STATE, ostrelle::NTF_PLAY_STATE});
    m_context.MarkModified();
    return 0;
}

int ClipboardCommands::GetLockState() const
{
    if (!m_context.solution || !m_context.explorer)
        return 0;
    if (m_context.ExplorerFocused()) {
        const std::vector<IProperty*> rows = m_context.explorer->SelectedObjects();
        // Several rows give 3 without a look at their locks, which may differ.
        if (rows.size() >= 2)
            return 3;
        return rows.empty() ? 0 : LockStateOf(rows.front());
    }
    return m_context.tree ? LockStateOf(m_context.tree->GetSelected()) : 0;
}

int ClipboardCommands::GetCopyState() const
{
    if (!m_context.tree || !m_context.explorer)
        return 0;
    const IProperty* selected = m_context.tree->GetSelected();
    if (!selected)
        return 0;
    // With the explorer view focused this is the type of the rows' container, otherwise that of
    // the object itself. Screens therefore show up as PROPERTY_SOLUTION in the first case and as
    // PROPERTY_SCREEN in the second, and both give 2.
    const int type = selected->GetType();
    if (!m_context.ExplorerFocused()) {
        if (type == PROPERTY_SCREEN)
            return 2;
        return type == PROPERTY_PROGRAM || type == PROPERTY_PROGRAM_WINDOW ? 3 : 0;
    }
    if (m_context.explorer->SelectedObjects().empty())
        return 0;
    if (type == PROPERTY_SOLUTION)
        return 2;
    return type == PROPERTY_SCREEN || type == PROPERTY_PROGRAM || type == PROPERTY_PROGRAM_WINDOW ? 3 : 0;
}

bool ClipboardCommands::CanPaste() const
{
    if (!m_context.tree || !m_context.explorer || !m_context.clipboard.HasContent())
        return false;
    const IProperty* selected = m_context.tree->GetSelected();
    if (!selected || selected->GetType() != m_context.clipboard.ParentType())
        return false;
    // A cut cannot go back below the parent it came from; a copy can.
    return m_context.clipboard.Mode() != EditorClipboard::kCut || selected != m_context.clipboard.SourceParent();
}

bool ClipboardCommands::CanDelete() const
{
    if (!m_context.tree || !m_context.explorer)
        return false;
    if (m_context.ExplorerFocused())
        return !m_context.explorer->SelectedObjects().empty();
    const IProperty* selected = m_context.tree->GetSelected();
    return selected && selected->GetType() != PROPERTY_SOLUTION;
}

bool ClipboardCommands::CanRename() const
{
    if (!m_context.tree || !m_context.explorer)
        return false;
    // The row count matters only while the explorer view has the focus.
    return !m_context.ExplorerFocused() || m_context.explorer->SelectedObjects().size() == 1;
}

bool ClipboardCommands::IsSinglePresentationSelected() const
{
    if (!m_context.ExplorerFocused())
        return false;
    const std::vector<IProperty*> rows = m_context.explorer->SelectedObjects();
    if (rows.size() != 1 || !rows.front() || rows.front()->GetType() != PROPERTY_OFFICE)
        return false;
    // The type code alone is not enough, as the document type is read through the office
    // interface; a failed cast counts as no presentation.
    const auto* office = dynamic_cast<const IOfficeProperty*>(rows.front());
    return office && office->GetDocumentType() == OFFICE_POWERPOINT;
}
