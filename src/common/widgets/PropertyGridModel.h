#pragma once
// The rows of a property grid without any widget: groups of value rows, found by
// their row ids, and the two things a user does to a row — commit an edit and press
// its button — turned into calls of the owner's callbacks.
//
// An edit is converted and checked here before the owner hears of it: text typed into
// a number row must be a whole number within the row's range, text typed into an option row
// that allows no typing must be one of its options, a disabled row takes nothing.
// A refused edit leaves the value as it was and puts the reason into the row.
//
// The owner's callbacks may rebuild the grid (RemoveAll and new groups) while the
// grid is still inside the edit or the button press that called them. The rows removed
// then are kept alive until the outermost callback has returned, so neither the grid
// nor the caller touches a freed row; views hear of the new structure at once and
// must not use rows they held before it.

#include "common/widgets/PropertyGridRow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace propgrid {

// The reasons an edit is refused, in the owner's language.
struct GridMessages {
    std::wstring notANumber = L"Not a whole number";
    std::wstring outOfRange = L"Out of range";
    // A number outside the row's own range; printf-style, the row's minimum and maximum.
    std::wstring notInRange = L"Only %d to %d can be stored";
    std::wstring notAnOption = L"Not one of the offered values";
    std::wstring disabled = L"This value cannot be changed now";
};

class PropertyGridModel {
public:
    PropertyGridModel() = default;
    PropertyGridModel(const PropertyGridModel&) = delete;
    PropertyGridModel& operator=(const PropertyGridModel&) = delete;

    // Called with the row after an edit was accepted and stored into the row.
    std::function<void(PropertyRow&)> onEdited;
    // Called with the row whose button was pressed.
    std::function<void(PropertyRow&)> onButton;
    // Views: the groups were replaced (every row held before is gone) / one row's
    // value, options or switches changed.
    std::function<void()> onStructureChanged;
    std::function<void(const PropertyRow&)> onRowChanged;

    // The refusal texts, asked for at each refusal (the owner's language may change).
    void SetMessages(std::function<GridMessages()> messages) { m_messages = std::move(messages); }

    // Adds a group (with its sub-rows) after the last one.
    PropertyRow* AddGroup(std::unique_ptr<PropertyRow> group);
    void RemoveAll();
    const std::vector<std::unique_ptr<PropertyRow>>& Groups() const { return m_groups; }
    // The row with this id in any group, sub-rows included; null for 0 or none.
    PropertyRow* FindById(uint32_t id) const;
    // Counts the structure changes: a view compares it with the one it was built from.
    unsigned Generation() const { return m_generation; }

    // Sets a row's value (of the row's type) and tells the views; no edit callback.
    void SetRowValue(PropertyRow& row, const RowValue& value);
    // Tells the views that the row's switches, options or refusal changed.
    void RowChanged(const PropertyRow& row);
    // Shows a refusal in the row (the owner refused the value) and tells the views.
    void Refuse(PropertyRow& row, std::wstring reason);

    // The user typed or chose `text` in the row. True when the edit was accepted
    // (stored and passed to onEdited), false when it was refused (the row keeps its
    // value and shows the reason).
    bool CommitText(PropertyRow& row, const std::wstring& text);
    // The user chose a value through a dialog (colour, font, file path).
    bool CommitValue(PropertyRow& row, const RowValue& value);
    // The user pressed the row's button.
    void PressButton(PropertyRow& row);

    // Whether `row` is one of the current rows (a view's stale pointer is not).
    bool Contains(const PropertyRow* row) const;

private:
    class Dispatch;
    void Accept(PropertyRow& row, const RowValue& value);

    GridMessages Messages() const { return m_messages ? m_messages() : GridMessages(); }

    std::function<GridMessages()> m_messages;
    std::vector<std::unique_ptr<PropertyRow>> m_groups;
    std::vector<std::unique_ptr<PropertyRow>> m_retired;
    int m_dispatchDepth = 0;
    unsigned m_generation = 0;
};

}  // namespace propgrid
