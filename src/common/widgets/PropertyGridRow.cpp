/*
 * Holds one row's typed value and turns it into the text a cell shows. The constructor fixes the
 * value's type from the row kind, the factories fill in the first value, and SetValue keeps to
 * that type, so the typed getters and DisplayText can rely on it. Sub-rows are owned by their
 * parent and searched depth first by Find.
 */
#include "common/widgets/PropertyGridRow.h"

#include <algorithm>
#include <cstdio>

namespace propgrid {

// A group gets id 0 whatever is passed, which Find treats as no id, and its value stays monostate.
// The other kinds get an empty value of their own type here, because SetValue accepts only the
// type already held.
PropertyRow::PropertyRow(RowKind kind, std::wstring label, uint32_t id)
    : m_kind(kind), m_label(std::move(label)), m_id(kind == RowKind::Group ? 0 : id)
{
    switch (kind) {
    case RowKind::Text:
    case RowKind::Button:
        m_value = std::wstring();
        break;
    case RowKind::Number:
        m_value = int32_t{0};
        break;
    case RowKind::Colour:
        m_value = ColourValue{};
        break;
    case RowKind::Font:
        m_value = LOGFONTW{};
        break;
    case RowKind::Group:
        break;
    }
    // Starting switches only: AllowTyping and SetHasButton can change them later, as for a text
    // row that also needs a button.
    m_typing = kind == RowKind::Text || kind == RowKind::Number;
    m_button = kind == RowKind::Colour || kind == RowKind::Font || kind == RowKind::Button;
}

std::unique_ptr<PropertyRow> PropertyRow::Group(std::wstring label)
{
    return std::make_unique<PropertyRow>(RowKind::Group, std::move(label), 0);
}

std::unique_ptr<PropertyRow> PropertyRow::Text(std::wstring label, std::wstring value, uint32_t id, bool typing)
{
    auto row = std::make_unique<PropertyRow>(RowKind::Text, std::move(label), id);
    row->m_value = std::move(value);
    row->m_typing = typing;
    return row;
}

std::unique_ptr<PropertyRow> PropertyRow::Number(std::wstring label, int32_t value, uint32_t id)
{
    auto row = std::make_unique<PropertyRow>(RowKind::Number, std::move(label), id);
    row->m_value = value;
    return row;
}

std::unique_ptr<PropertyRow> PropertyRow::Colour(std::wstring label, COLORREF value, uint32_t id)
{
    auto row = std::make_unique<PropertyRow>(RowKind::Colour, std::move(label), id);
    // Drops the top byte, so 0x02FF8000 is stored as 0xFF8000; SetValue does the same.
    row->m_value = ColourValue{value & 0xFFFFFF};
    return row;
}

std::unique_ptr<PropertyRow> PropertyRow::Font(std::wstring label, const LOGFONTW& value, uint32_t id)
{
    auto row = std::make_unique<PropertyRow>(RowKind::Font, std::move(label), id);
    row->m_value = value;
    return row;
}

std::unique_ptr<PropertyRow> PropertyRow::Button(std::wstring label, std::wstring value, uint32_t id)
{
    auto row = std::make_unique<PropertyRow>(RowKind::Button, std::move(label), id);
    row->m_value = std::move(value);
    return row;
}

void PropertyRow::SetValue(const RowValue& value)
{
    // The old refusal text stays as well, since nothing was changed.
    if (value.index() != m_value.index())
        return;
    m_value = value;
    if (auto* colour = std::get_if<ColourValue>(&m_value))
        colour->colour &= 0xFFFFFF;
    m_refusal.clear();
}

std::wstring PropertyRow::TextValue() const
{
    const auto* text = std::get_if<std::wstring>(&m_value);
    return text ? *text : std::wstring();
}

int32_t PropertyRow::NumberValue() const
{
    const auto* number = std::get_if<int32_t>(&m_value);
    return number ? *number : 0;
}

COLORREF PropertyRow::ColourValueOf() const
{
    const auto* colour = std::get_if<ColourValue>(&m_value);
    return colour ? colour->colour : 0;
}

LOGFONTW PropertyRow::FontValue() const
{
    const auto* font = std::get_if<LOGFONTW>(&m_value);
    return font ? *font : LOGFONTW{};
}

std::wstring PropertyRow::DisplayText() const
{
    switch (m_kind) {
    case RowKind::Text:
    case RowKind::Button:
        return TextValue();
    case RowKind::Number:
        return std::to_wstring(NumberValue());
    case RowKind::Colour: {
        const COLORREF c = ColourValueOf();
        wchar_t text[32];
        // COLORREF has red in its lowest byte, so 0x102030 is shown as "48, 32, 16". The longest
        // text, "255, 255, 255", takes 13 of the 32 characters.
        std::swprintf(text, 32, L"%u, %u, %u", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        return text;
    }
    case RowKind::Font:
        return FontDescription(FontValue());
    case RowKind::Group:
        break;
    }
    return {};
}

void PropertyRow::AddOption(const std::wstring& text)
{
    if (std::find(m_options.begin(), m_options.end(), text) == m_options.end())
        m_options.push_back(text);
}

PropertyRow* PropertyRow::AddSubRow(std::unique_ptr<PropertyRow> row)
{
    // The pointer returned below stays good as more rows are added, since the vector moves only
    // the owning pointers. The model is not told of the new row, so fill a group before passing it
    // to AddGroup.
    row->m_parent = this;
    m_rows.push_back(std::move(row));
    return m_rows.back().get();
}

PropertyRow* PropertyRow::Find(uint32_t id)
{
    if (id == 0)
        return nullptr;
    if (m_id == id)
        return this;
    // If an id is used twice, the row met first wins, going down into each sub-row before its next
    // sibling.
    for (const auto& row : m_rows)
        if (PropertyRow* found = row->Find(id))
            return found;
    return nullptr;
}

std::wstring FontDescription(const LOGFONTW& font)
{
    std::wstring text = GetFaceName(font);
    // Heights are negative character heights in pixels at 96 dpi; points = px * 72 / 96.
    const int pixels = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
    // Adding half the divisor rounds to the nearest point: 13 pixels give (936 + 48) / 96 = 10,
    // where plain division would give 9.
    const int points = (pixels * 72 + 48) / 96;
    text += L", " + std::to_wstring(points);
    return text;
}

}  // namespace propgrid
