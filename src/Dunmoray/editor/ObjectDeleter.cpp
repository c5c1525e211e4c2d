/*
 * Works out which entries a delete request means, clears their rows from the explorer view, lets
 * EntryRemover take the entries away and then brings the rest of the editor up to date. The
 * explorer's focus decides the meaning of the given object: with the focus there it is the
 * container whose selected children go, otherwise it is itself deleted. Rows always go before
 * entries, since they refer to objects that the entries hold.
 */
#include "Dunmoray/editor/ObjectDeleter.h"

#include "Dunmoray/editor/EntryRemover.h"
#include "common/OstrelleIds.h"

#include <algorithm>

namespace {

// The selected objects that are children of the container, in selection order.
template <typename Entry>
std::vector<Entry*> SelectedChildren(const std::vector<IProperty*>& rows, Entry* (*entryOf)(const IProperty*),
                                     const std::vector<std::unique_ptr<Entry>>& children)
{
    // A row is left out when it is not of the wanted kind, when it belongs to another container or
    // when it was already taken, so no entry is deleted twice. Rows A, B, A give A, B.
    std::vector<Entry*> found;
    for (IProperty* row : rows) {
        Entry* entry = entryOf(row);
        if (entry && ListHolds(children, static_cast<const Entry*>(entry)) &&
            std::find(found.begin(), found.end(), entry) == found.end())
            found.push_back(entry);
    }
    return found;
}

}  // namespace

int ObjectDeleter::DeleteSelection()
{
    if (!m_context.solution || !m_context.tree)
        return -1;
    IProperty* selection = m_context.tree->GetSelected();
    if (!selection)
        return -1;
    DeleteObject(selection);
    return 0;
}

// Finish runs after either way of deleting, and for a null object too.
void ObjectDeleter::DeleteObject(IProperty* object)
{
    if (object) {
        if (m_context.ExplorerFocused())
            DeleteSelectedChildren(object);
        else
            DeleteFromTree(object);
    }
    Finish();
}

// Uses the explorer without testing it, so it may be called only after ExplorerFocused has
// answered true. The rows are copied first because the view's rows are removed along the way.
void ObjectDeleter::DeleteSelectedChildren(IProperty* container)
{
    IEditorExplorer& explorer = *m_context.explorer;
    const std::vector<IProperty*> rows = explorer.SelectedObjects();
    EntryRemover remover(m_context);
    // Has to run before the entries are deleted, as it reads each entry's object. The collected
    // entry pointers stay valid while others are deleted, because the lists hold entries through
    // unique_ptr and erasing one does not move the rest.
    auto removeRows = [&](const auto& entries) {
        for (auto* entry : entries) {
            m_context.history.Remove(entry->object.get());
            explorer.RemoveRow(entry->object.get());
        }
    };
    switch (container->GetType()) {
    case PROPERTY_SOLUTION: {
        // Only the open solution will do, since the screens are taken from the context and not
        // from the container.
        if (container != m_context.solution.get())
            return;
        m_context.history.Clear();
        const auto screens = SelectedChildren(rows, &ScreenEntryOf, m_context.screens);
        removeRows(screens);
        for (ScreenEntry* screen : screens)
            remover.DeleteScreen(*screen);
        break;
    }
    case PROPERTY_SCREEN: {
        ScreenEntry* screen = ScreenEntryOf(container);
        if (!screen)
            return;
        const auto programs = SelectedChildren(rows, &ProgramEntryOf, screen->programs);
        removeRows(programs);
        for (ProgramEntry* program : programs)
            remover.DeleteProgram(*program);
        break;
    }
    case PROPERTY_PROGRAM: {
        ProgramEntry* program = ProgramEntryOf(container);
        if (!program)
            return;
        const auto windows = SelectedChildren(rows, &WindowEntryOf, program->windows);
        removeRows(windows);
        for (WindowEntry* window : windows)
            remover.DeleteWindow(*window);
        break;
    }
    case PROPERTY_PROGRAM_WINDOW: {
        WindowEntry* window = WindowEntryOf(container);
        if (!window)
            return;
        const auto items = SelectedChildren(rows, &ItemEntryOf, window->items);
        removeRows(items);
        for (ItemEntry* item : items)
            remover.DeleteItem(*item);
        break;
    }
    default:
        return;
    }
    explorer.FinishRefill();
}

// An object whose entry is not found is left alone, and the rows are then not cleared either.
void ObjectDeleter::DeleteFromTree(IProperty* object)
{
    EntryRemover remover(m_context);
    auto clearRows = [this] {
        if (m_context.explorer)
            m_context.explorer->ClearRows();
    };
    switch (object->GetType()) {
    case PROPERTY_SCREEN:
        if (ScreenEntry* screen = ScreenEntryOf(object)) {
            clearRows();
            remover.DeleteScreen(*screen);
        }
        break;
    case PROPERTY_PROGRAM:
        if (ProgramEntry* program = ProgramEntryOf(object)) {
            clearRows();
            remover.DeleteProgram(*program);
        }
        break;
    case PROPERTY_PROGRAM_WINDOW:
        if (WindowEntry* window = WindowEntryOf(object)) {
            clearRows();
            remover.DeleteWindow(*window);
        }
        break;
    // Items come here as well: they are deleted through the explorer view, not the tree.
    default:
        break;  // the solution is never deleted here
    }
}

void ObjectDeleter::Finish()
{
    using namespace ostrelle;
    // SyncScreenCount stands first in the condition so that it runs even without services or while
    // another object is current.
    if (m_context.SyncScreenCount() && m_context.services && m_context.current == m_context.solution.get())
        m_context.services->ShowProperty(m_context.solution.get());
    if (m_context.services)
        m_context.services->RefreshExplorerView();
    m_context.Notify({NTF_BACK_STATE, NTF_UP_STATE, NTF_PLAY_STATE, NTF_EXPLORER_STATE, NTF_PROPERTY_STATE,
                      NTF_CONTENT_STATE});
    m_context.MarkModified();
}
