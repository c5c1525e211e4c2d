#pragma once
// The items of a property grid without its window: groups of items, each item with
// its id, label, description, value, options and its state (editable text,
// enabled, shown, a button that opens a dialog). The window shows them and reports
// a changed value back by id; lookups always go by id.

#include <string>
#include <vector>

struct PropertyGridItem {
    enum class Kind { Text, Boolean, Choice, Dialog };

    int id = 0;
    Kind kind = Kind::Text;
    std::wstring label;
    std::wstring description;
    std::wstring value;  // "1"/"0" for a boolean
    std::vector<std::wstring> options;
    bool textEditable = false;
    bool enabled = true;
    bool shown = true;
    bool clicked = false;  // a dialog item's button was pressed

    bool BoolValue() const { return value == L"1"; }
    // Adds the option unless it is present already.
    void AddOption(const std::wstring& option);
};

struct PropertyGridGroup {
    std::wstring label;
    std::vector<PropertyGridItem> items;
};

class PropertyGridItems {
public:
    std::vector<PropertyGridGroup>& Groups() { return m_groups; }
    const std::vector<PropertyGridGroup>& Groups() const { return m_groups; }
    // Null when no item has the id.
    PropertyGridItem* Find(int id);
    const PropertyGridItem* Find(int id) const;
    // Sets the value of the item with the id; false when there is none.
    bool SetValue(int id, const std::wstring& value);

private:
    std::vector<PropertyGridGroup> m_groups;
};
