#pragma once
// One row of a property grid: a group (which only holds sub-rows) or a value row with
// a label, a typed value and a 32-bit row id (user data) by which its owner finds it.
//
// A value row is one of:
//   - Text: a wide text; with options it is an option row (the options in the order
//     they were added, each text once) whose cell takes typing only when allowed;
//   - Number: a 32-bit signed integer, typed, within the row's range (the whole of
//     32 bits unless its owner narrows it: a value stored in 16 bits, say);
//   - Colour: a COLORREF, chosen through the row's button;
//   - Font: a font record (LOGFONTW), chosen through the row's button;
//   - Button: a text the user cannot type into and a button.
// Any row can have a button (the file rows do). Rows carry an enable switch and a
// refusal text: the reason the last edit was refused, shown in the row until the next
// accepted edit or value change.

#include "platform/Types.h"
#include "platform/WinRecords.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace propgrid {

enum class RowKind { Group, Text, Number, Colour, Font, Button };

struct ColourValue {
    COLORREF colour = 0;
    friend bool operator==(const ColourValue&, const ColourValue&) = default;
};

using RowValue = std::variant<std::monostate, std::wstring, int32_t, ColourValue, LOGFONTW>;

class PropertyRow {
public:
    PropertyRow(RowKind kind, std::wstring label, uint32_t id);
    PropertyRow(const PropertyRow&) = delete;
    PropertyRow& operator=(const PropertyRow&) = delete;

    static std::unique_ptr<PropertyRow> Group(std::wstring label);
    static std::unique_ptr<PropertyRow> Text(std::wstring label, std::wstring value, uint32_t id, bool typing = true);
    static std::unique_ptr<PropertyRow> Number(std::wstring label, int32_t value, uint32_t id);
    static std::unique_ptr<PropertyRow> Colour(std::wstring label, COLORREF value, uint32_t id);
    static std::unique_ptr<PropertyRow> Font(std::wstring label, const LOGFONTW& value, uint32_t id);
    static std::unique_ptr<PropertyRow> Button(std::wstring label, std::wstring value, uint32_t id);

    RowKind Kind() const { return m_kind; }
    uint32_t Id() const { return m_id; }
    const std::wstring& Label() const { return m_label; }
    PropertyRow* Parent() const { return m_parent; }

    const RowValue& Value() const { return m_value; }
    // Sets the value (of the row's own type) without telling the grid's edit callback;
    // the refusal text is cleared. A value of another type is ignored.
    void SetValue(const RowValue& value);
    std::wstring TextValue() const;      // empty unless a text or button row
    int32_t NumberValue() const;         // 0 unless a number row
    COLORREF ColourValueOf() const;      // 0 unless a colour row
    LOGFONTW FontValue() const;          // a zero record unless a font row
    // The value as the cell shows it.
    std::wstring DisplayText() const;

    // Adds the option unless its text is already offered.
    void AddOption(const std::wstring& text);
    const std::vector<std::wstring>& Options() const { return m_options; }
    // A number row takes only values from `minimum` to `maximum`.
    void SetRange(int32_t minimum, int32_t maximum)
    {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    int32_t Minimum() const { return m_minimum; }
    int32_t Maximum() const { return m_maximum; }
    bool AllowsTyping() const { return m_typing; }
    void AllowTyping(bool allow) { m_typing = allow; }
    bool IsEnabled() const { return m_enabled; }
    void Enable(bool enable) { m_enabled = enable; }
    bool HasButton() const { return m_button; }
    void SetHasButton(bool button) { m_button = button; }
    // A second user word, the owner's own (for example what the row's button does).
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    const std::wstring& Refusal() const { return m_refusal; }
    void SetRefusal(std::wstring text) { m_refusal = std::move(text); }

    // Group rows hold sub-rows; the row takes ownership.
    PropertyRow* AddSubRow(std::unique_ptr<PropertyRow> row);
    const std::vector<std::unique_ptr<PropertyRow>>& SubRows() const { return m_rows; }
    // This row or the first sub-row (at any depth) whose id is `id`; id 0 finds none.
    PropertyRow* Find(uint32_t id);

private:
    RowKind m_kind;
    std::wstring m_label;
    uint32_t m_id;
    RowValue m_value;
    std::vector<std::wstring> m_options;
    int32_t m_minimum = INT32_MIN;
    int32_t m_maximum = INT32_MAX;
    bool m_typing = true;
    bool m_enabled = true;
    bool m_button = false;
    int m_tag = 0;
    std::wstring m_refusal;
    PropertyRow* m_parent = nullptr;
    std::vector<std::unique_ptr<PropertyRow>> m_rows;
};

// The text a font row shows: face name and size in points ("Arial, 10").
std::wstring FontDescription(const LOGFONTW& font);

}  // namespace propgrid
