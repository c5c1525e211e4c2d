#pragma once
// Walks the editor's selection histories like a browser's back and forward buttons:
// a step selects the object in the tree and moves it between the two lists; the
// history menus list the entries newest first, skipping the object selected now.

#include "Dunmoray/editor/EditorContext.h"

#include <vector>

class SelectionHistory {
public:
    static constexpr int kBackCommand = 0x4000;
    static constexpr int kForwardCommand = 0x5000;
    static constexpr int kMenuLength = 11;

    explicit SelectionHistory(EditorContext& context) : m_context(context) {}

    // Positive when a step is possible: the number of entries, or 1 for a single
    // entry that is neither the current object nor the selected solution.
    int CanGoBack() const { return CanStep(m_context.history.back); }
    int CanGoForward() const { return CanStep(m_context.history.forward); }
    // 0 when a step was made, -1 otherwise.
    int GoBack();
    int GoForward();

    // The menu entries: command id and object name, newest first, at most eleven.
    std::vector<EditorMenuEntry> BackMenu() const { return Menu(m_context.history.back, kBackCommand); }
    std::vector<EditorMenuEntry> ForwardMenu() const { return Menu(m_context.history.forward, kForwardCommand); }
    // Track the menu at (x, y); -1 when no step is possible or there is no tree.
    int ShowBackMenu(int x, int y);
    int ShowForwardMenu(int x, int y);

    // Commands 0x4000 + i and 0x5000 + i: the i-th entry its menu lists. False for
    // any other command or an index past the listed entries.
    bool Jump(int command);

    void RemoveFromHistory(const IProperty* object) { m_context.history.Remove(object); }

private:
    int CanStep(const std::vector<IProperty*>& list) const;
    std::vector<EditorMenuEntry> Menu(const std::vector<IProperty*>& list, int firstId) const;
    // The position in the list of the i-th listed entry; -1 past the end.
    int ListedIndex(const std::vector<IProperty*>& list, int listed) const;
    void Stepped();

    EditorContext& m_context;
};
