/*
 * Steps the tree's selection along two lists of visited objects, newest last, which live in the
 * shared context. A step or jump sets navigating, selects the target, moves an entry to the other
 * list and announces the new states. The menus and Jump both count through ListedIndex, so a
 * command number leads back to the entry it was shown for.
 */
#include "Dunmoray/editor/SelectionHistory.h"

#include "common/OstrelleIds.h"

int SelectionHistory::CanStep(const std::vector<IProperty*>& list) const
{
    if (list.empty())
        return 0;
    // Longer lists give their size; a single entry counts only if it leads away from the present
    // place.
    if (list.size() >= 2)
        return static_cast<int>(list.size());
    IProperty* only = list.front();
    if (only && m_context.tree && only->GetType() == PROPERTY_SOLUTION && only == m_context.tree->GetSelected())
        return 0;
    return only == m_context.current ? 0 : 1;
}

void SelectionHistory::Stepped()
{
    using namespace ostrelle;
    m_context.Notify({NTF_UP_STATE, NTF_BACK_STATE, NTF_FORWARD_STATE});
}

int SelectionHistory::GoBack()
{
    SelectionHistoryLists& history = m_context.history;
    if (CanGoBack() <= 0 || !m_context.tree)
        return -1;
    // The newest back entry is the present place, the one below it the target. With A, B, C, C
    // moves to forward and B is selected but stays listed.
    IProperty* newest = history.back.back();
    if (!newest)
        return -1;
    history.back.pop_back();
    if (history.back.empty())
        return -1;  // nothing to go back to; no selection follows
    // Set before Select, so that code reacting to the selection change can already see it.
    history.navigating = true;
    m_context.tree->Select(history.back.back());
    history.forward.push_back(newest);
    Stepped();
    return 0;
}

int SelectionHistory::GoForward()
{
    SelectionHistoryLists& history = m_context.history;
    if (CanGoForward() <= 0 || !m_context.tree)
        return -1;
    // Here the newest entry is itself the target: with B in back and C in forward, C is selected
    // and back becomes B, C.
    IProperty* newest = history.forward.back();
    if (!newest)
        return -1;
    history.navigating = true;
    m_context.tree->Select(newest);
    history.back.push_back(newest);
    history.forward.pop_back();
    Stepped();
    return 0;
}

int SelectionHistory::ListedIndex(const std::vector<IProperty*>& list, int listed) const
{
    IProperty* selected = m_context.tree ? m_context.tree->GetSelected() : nullptr;
    int count = 0;
    // Goes from newest to oldest and does not count the selected object: for A, B, C with C
    // selected, listed 0 gives index 1 and listed 1 gives index 0.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0 && count < kMenuLength; --i) {
        if (list[static_cast<size_t>(i)] == selected)
            continue;
        if (count++ == listed)
            return i;
    }
    return -1;
}

std::vector<EditorMenuEntry> SelectionHistory::Menu(const std::vector<IProperty*>& list, int firstId) const
{
    std::vector<EditorMenuEntry> entries;
    for (int listed = 0;; ++listed) {
        const int index = ListedIndex(list, listed);
        if (index < 0)
            break;
        const IProperty* object = list[static_cast<size_t>(index)];
        entries.emplace_back(firstId + listed, object && object->GetName() ? object->GetName() : L"");
    }
    return entries;
}

int SelectionHistory::ShowBackMenu(int x, int y)
{
    if (CanGoBack() <= 0 || !m_context.tree)
        return -1;
    const auto entries = BackMenu();
    if (!entries.empty() && m_context.services)
        m_context.services->ShowMenu(entries, x, y);
    return 0;
}

int SelectionHistory::ShowForwardMenu(int x, int y)
{
    if (CanGoForward() <= 0 || !m_context.tree)
        return -1;
    const auto entries = ForwardMenu();
    if (!entries.empty() && m_context.services)
        m_context.services->ShowMenu(entries, x, y);
    return 0;
}

bool SelectionHistory::Jump(int command)
{
    const bool back = command >= kBackCommand && command < kBackCommand + kMenuLength;
    const bool forward = command >= kForwardCommand && command < kForwardCommand + kMenuLength;
    if ((!back && !forward) || !m_context.tree)
        return false;
    SelectionHistoryLists& history = m_context.history;
    std::vector<IProperty*>& from = back ? history.back : history.forward;
    std::vector<IProperty*>& to = back ? history.forward : history.back;
    // Resolved against the lists as they are now, so the number fits the menu only while lists and
    // selection are unchanged.
    const int index = ListedIndex(from, command - (back ? kBackCommand : kForwardCommand));
    if (index < 0)
        return false;
    IProperty* target = from[static_cast<size_t>(index)];
    history.navigating = true;
    from.erase(std::find(from.begin(), from.end(), target));  // its oldest occurrence
    m_context.tree->Select(target);
    to.push_back(target);
    Stepped();
    return true;
}
