/*
 * Moves the selected objects one place among their siblings, where forward means towards the start
 * of the list. The entry lists in the context are changed first and set the order; the tree nodes
 * and the players are then rebuilt from them, so those steps must not run earlier. With the focus
 * in the explorer view the selected rows of the tree's selected container move as a block,
 * otherwise the tree's selected object changes places with its neighbour.
 */
#include "Dunmoray/editor/ObjectReorderer.h"

#include <algorithm>
#include <exception>

namespace {

// Removes the nodes below the object from the tree, deepest first, then its own.
void RemoveNodes(ISolutionTreeMgr& tree, IProperty* object)
{
    if (const ScreenEntry* screen = ScreenEntryOf(object))
        for (const auto& program : screen->programs)
            RemoveNodes(tree, program->object.get());
    // Windows are the lowest level in the tree, so their nodes go without a further descent.
    if (const ProgramEntry* program = ProgramEntryOf(object))
        for (const auto& window : program->windows)
            tree.RemoveObject(window->object.get());
    tree.RemoveObject(object);
}

// Appends the nodes of the object's children and grandchildren again, in list order.
void AppendChildNodes(ISolutionTreeMgr& tree, IProperty* object)
{
    if (const ScreenEntry* screen = ScreenEntryOf(object))
        for (const auto& program : screen->programs) {
            // The parent's node has to exist before its children are appended, so each programme
            // is entered before its windows.
            tree.AppendChild(object, program->object.get());
            AppendChildNodes(tree, program->object.get());
        }
    if (const ProgramEntry* program = ProgramEntryOf(object))
        for (const auto& window : program->windows)
            tree.AppendChild(object, window->object.get());
}

// Puts the players of the container's children in the children's list order.
void ReorderPlayers(EditorContext& context, IProperty* container)
{
    // The players are taken out and added again one by one, so their order becomes that of the
    // entry list as it stands now. A container without a player of its own is skipped.
    switch (container->GetType()) {
    case PROPERTY_SOLUTION:
        if (context.players) {
            context.players->ClearScreenPlayers();
            for (const auto& screen : context.screens)
                context.players->AttachScreenPlayer(screen->player);
        }
        break;
    case PROPERTY_SCREEN:
        if (ScreenEntry* screen = ScreenEntryOf(container); screen && screen->player) {
            screen->player->ClearPrograms();
            for (const auto& program : screen->programs)
                screen->player->AddProgram(program->player);
        }
        break;
    case PROPERTY_PROGRAM:
        if (ProgramEntry* program = ProgramEntryOf(container); program && program->player) {
            program->player->ClearProgramWindows();
            for (const auto& window : program->windows)
                program->player->AddProgramWindow(window->player);
        }
        break;
    case PROPERTY_PROGRAM_WINDOW:
        if (WindowEntry* window = WindowEntryOf(container); window && window->player) {
            window->player->ClearItemPlayers();
            for (const auto& item : window->items)
                window->player->AddItemPlayer(item->player);
        }
        break;
    default:
        break;
    }
}

// Calls `apply` with the entry list of the container's children.
template <typename Apply>
bool WithChildren(EditorContext& context, IProperty* container, Apply&& apply)
{
    // The four lists hold different entry types, so `apply` has to be a generic lambda. A null
    // container takes the default branch and gives false, which callers may rely on; otherwise the
    // result is that of `apply`.
    switch (container ? container->GetType() : -1) {
    case PROPERTY_SOLUTION:
        if (container != context.solution.get())
            return false;
        return apply(context.screens);
    case PROPERTY_SCREEN:
        if (ScreenEntry* screen = ScreenEntryOf(container))
            return apply(screen->programs);
        return false;
    case PROPERTY_PROGRAM:
        if (ProgramEntry* program = ProgramEntryOf(container))
            return apply(program->windows);
        return false;
    case PROPERTY_PROGRAM_WINDOW:
        if (WindowEntry* window = WindowEntryOf(container))
            return apply(window->items);
        return false;
    default:
        return false;
    }
}

}  // namespace

int ObjectReorderer::Move(bool forward)
{
    // Held for the whole move, so two moves never work on the lists at the same time. The document
    // is marked only when a move has succeeded.
    std::lock_guard lock(m_context.moveMutex);
    if (!m_context.tree || !m_context.explorer)
        return -1;
    try {
        const int moved = m_context.ExplorerFocused() ? MoveInExplorer(forward) : MoveInTree(forward);
        if (moved == 0)
            m_context.MarkModified();
        return moved;
    } catch (const std::exception&) {
        return -1;
    }
}

// For A, B, C with C selected and forward true, the neighbour is B and the list becomes A, C, B. B
// is then the later one, so only its nodes are removed and put back after C. The selected object
// is the later one only when moving backward.
int ObjectReorderer::MoveInTree(bool forward)
{
    ISolutionTreeMgr& tree = *m_context.tree;
    IProperty* selected = tree.GetSelected();
    IProperty* parent = tree.GetSelectedParent();
    if (!selected || !parent)
        return -1;
    IProperty* neighbour = forward ? tree.GetPreviousSibling(selected) : tree.GetNextSibling(selected);
    if (!neighbour)
        return -1;
    const bool swapped = WithChildren(m_context, parent, [&](auto& list) {
        int a = -1, b = -1;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->object.get() == selected)
                a = static_cast<int>(i);
            if (list[i]->object.get() == neighbour)
                b = static_cast<int>(i);
        }
        // Both must be in the parent's list; otherwise the list stays as it is and the tree is not
        // touched.
        if (a < 0 || b < 0)
            return false;
        std::swap(list[static_cast<size_t>(a)], list[static_cast<size_t>(b)]);
        return true;
    });
    if (!swapped)
        return -1;
    // The one of the two that now comes later gets its node again, after the other.
    IProperty* later = forward ? neighbour : selected;
    IProperty* earlier = forward ? selected : neighbour;
    // The old nodes go first, so the object is never in the tree twice. InsertAfter brings back
    // only its own node, and AppendChildNodes the ones below it.
    RemoveNodes(tree, later);
    tree.InsertAfter(parent, earlier, later);
    AppendChildNodes(tree, later);
    if (tree.GetSelected() != selected)
        tree.Select(selected);  // its node was made again: the selection stays on it
    ReorderPlayers(m_context, parent);
    if (m_context.services)
        m_context.services->RefreshPlayerOrder();
    return 0;
}

// The selected entries come together as one block even when there are gaps between them. For A, B,
// C, D, E with B and D selected, forward gives B, D, A, C, E and backward gives A, C, E, B, D.
int ObjectReorderer::MoveInExplorer(bool forward)
{
    IProperty* container = m_context.tree->GetSelected();
    const bool moved = WithChildren(m_context, container, [&](auto& list) {
        using Held = typename std::decay_t<decltype(list)>::value_type;
        std::vector<size_t> picked;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->object->IsSelected())
                picked.push_back(i);
        if (picked.empty())
            return false;
        const size_t first = picked.front(), last = picked.back();
        // A block that already touches the end it should move to stays put. This is tested before
        // any entry is taken out of the list.
        if ((forward && first == 0) || (!forward && last + 1 >= list.size()))
            return false;
        const size_t neighbourIndex = forward ? first - 1 : last + 1;
        // The raw pointer stays good while the holders are moved, because moving a unique_ptr does
        // not move the entry it owns.
        const auto* neighbour = list[neighbourIndex].get();
        std::vector<Held> block, rest;
        size_t next = 0;
        // From here until the list is assigned again its holders are empty, so nothing in between
        // may return early.
        for (size_t i = 0; i < list.size(); ++i) {
            if (next < picked.size() && picked[next] == i) {
                block.push_back(std::move(list[i]));
                ++next;
            } else {
                rest.push_back(std::move(list[i]));
            }
        }
        // The neighbour lies just outside the selected range, so it is not in the block and is
        // always found here. That also makes the step past it valid.
        auto at = std::find_if(rest.begin(), rest.end(),
                               [neighbour](const Held& held) { return held.get() == neighbour; });
        if (!forward)
            ++at;
        rest.insert(at, std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
        list = std::move(rest);
        return true;
    });
    // A null container ends here too, since WithChildren answers false for it, so it can be used
    // below without a test.
    if (!moved) {
        m_context.Trace(1, "不应该被执行");
        return -1;
    }
    // Items have no nodes in the tree. For the other containers all child nodes are removed before
    // the first is appended, because appending in list order gives the right order only when none
    // of the old ones remain.
    if (container->GetType() != PROPERTY_PROGRAM_WINDOW) {
        ISolutionTreeMgr& tree = *m_context.tree;
        WithChildren(m_context, container, [&](auto& list) {
            for (const auto& child : list)
                RemoveNodes(tree, child->object.get());
            for (const auto& child : list) {
                tree.AppendChild(container, child->object.get());
                AppendChildNodes(tree, child->object.get());
            }
            return true;
        });
    }
    ReorderPlayers(m_context, container);
    if (m_context.services) {
        m_context.services->RefreshExplorerView();
        m_context.services->RefreshPlayerOrder();
    }
    m_context.explorer->Redraw();
    return 0;
}

// Bit 1 says a move forward is possible and bit 2 a move backward: 3 in the middle, 2 for the
// first of several, 0 for an only child. In the explorer view only the first and the last selected
// row are tested.
int ObjectReorderer::GetMoveState() const
{
    if (!m_context.tree)
        return 0;
    if (m_context.ExplorerFocused()) {
        const std::vector<IProperty*> rows = m_context.explorer->SelectedObjects();
        if (rows.empty())
            return 0;
        return (m_context.explorer->IsFirstRow(rows.front()) ? 0 : 1) |
               (m_context.explorer->IsLastRow(rows.back()) ? 0 : 2);
    }
    IProperty* selected = m_context.tree->GetSelected();
    if (!selected)
        return 0;
    return (m_context.tree->GetPreviousSibling(selected) ? 1 : 0) | (m_context.tree->GetNextSibling(selected) ? 2 : 0);
}
