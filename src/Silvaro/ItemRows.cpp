/*
 * Builds the property rows that the item row sets have in common and converts between the texts
 * those rows show and the codes the items store. A row set calls the builders when it shows an
 * item, SetRow or RefreshEndRows when it refreshes one, and the text lookups when an edit comes
 * back. Option keys are turned into texts at each call, so an edited text is found only if the
 * language is still the one the row was built in. Nothing is kept here between calls; the builders
 * pass ownership of the new row to the caller.
 */
#include "Silvaro/ItemRows.h"

#include "Silvaro/PanelCore.h"
#include "common/EffectModeTable.h"
#include "common/property/IProperty.h"

namespace silvaro {

using propgrid::PropertyRow;

RowPtr Group(const wchar_t* key) { return PropertyRow::Group(PanelCore::Text(key)); }

RowPtr BasicGroup(IProperty* object, const wchar_t* typeKey, const wchar_t* filePath)
{
    RowPtr group = Group(L"IDS_BASIC_GROUP");
    // Id 0 has no bit in a refresh mask, so the type row is set here once and stays until the
    // group is built again.
    group->AddSubRow(PropertyRow::Text(PanelCore::Text(L"IDS_BASIC_FILE_STYLE"), PanelCore::Text(typeKey), 0, false));
    group->AddSubRow(PropertyRow::Text(PanelCore::Text(L"IDS_BASIC_INFO_NAME"), object->GetName(), kNameRow, true));
    if (filePath) {
        RowPtr file = PropertyRow::Text(PanelCore::Text(L"IDS_BASIC_FILE_PATH"), filePath, kFileRow, false);
        file->SetHasButton(true);
        // PanelCore::OnButton chooses its action by this tag, not by the row id.
        file->SetTag(static_cast<int>(ButtonRole::ItemFile));
        group->AddSubRow(std::move(file));
    }
    return group;
}

std::wstring OptionText(const std::vector<const wchar_t*>& keys, int chosen)
{
    // The lower bound is tested first and the size is cast to int, so a negative code is not
    // turned into a huge unsigned index.
    return chosen >= 0 && chosen < static_cast<int>(keys.size()) ? PanelCore::Text(keys[chosen]) : std::wstring();
}

RowPtr OptionRow(const wchar_t* labelKey, uint32_t id, const std::vector<const wchar_t*>& optionKeys, int chosen,
                 bool typing)
{
    RowPtr row = PropertyRow::Text(PanelCore::Text(labelKey), OptionText(optionKeys, chosen), id, typing);
    for (const wchar_t* key : optionKeys)
        row->AddOption(PanelCore::Text(key));
    return row;
}

RowPtr FixedOptionRow(const wchar_t* labelKey, uint32_t id, const std::vector<std::wstring>& options,
                      const std::wstring& shown, bool typing)
{
    RowPtr row = PropertyRow::Text(PanelCore::Text(labelKey), shown, id, typing);
    for (const std::wstring& option : options)
        row->AddOption(option);
    return row;
}

RowPtr NumberRow(const wchar_t* labelKey, uint32_t id, int32_t value)
{
    return PropertyRow::Number(PanelCore::Text(labelKey), value, id);
}

RowPtr TimeRow(const wchar_t* labelKey, uint32_t id, int16_t value)
{
    // The stored 16 bits are widened without sign: -25536 in the item is shown as 40000, and -1 as
    // 65535, the top of the range set below.
    RowPtr row = NumberRow(labelKey, id, TimeValue(value));
    row->SetRange(0, kMaxTime);
    return row;
}

RowPtr ColourRow(const wchar_t* labelKey, uint32_t id, int colour)
{
    RowPtr row = PropertyRow::Colour(PanelCore::Text(labelKey), static_cast<COLORREF>(colour), id);
    row->SetTag(static_cast<int>(ButtonRole::Colour));
    return row;
}

std::wstring EffectText(int code) { return PanelCore::Text(EffectModeOf(code).key); }

int EffectCodeOf(const std::wstring& text)
{
    // The comparison is with the translated names, in table order, so if two effects share a name
    // in some language the earlier entry wins.
    for (const EffectModeEntry& entry : EffectModeTable)
        if (PanelCore::Text(entry.key) == text)
            return entry.code;
    return kEffectRandom;
}

RowPtr EffectRow(const wchar_t* labelKey, uint32_t id, int code, bool typing)
{
    RowPtr row = PropertyRow::Text(PanelCore::Text(labelKey), EffectText(code), id, typing);
    // The options come from the same table that EffectCodeOf searches, so a name picked from the
    // list leads back to a code.
    for (const EffectModeEntry& entry : EffectModeTable)
        row->AddOption(PanelCore::Text(entry.key));
    return row;
}

RowPtr ButtonRow(const wchar_t* labelKey, uint32_t id, int role)
{
    RowPtr row = PropertyRow::Button(PanelCore::Text(labelKey), std::wstring(), id);
    row->SetTag(role);
    return row;
}

bool IsText(const std::wstring& text, const wchar_t* key) { return text == PanelCore::Text(key); }

std::optional<int> OptionIndex(const std::wstring& text, const std::vector<const wchar_t*>& keys)
{
    // The index returned is the option's position, which callers store as the code. The order of
    // the keys is therefore part of the stored format, and of two equal texts the first is taken.
    for (size_t i = 0; i < keys.size(); ++i)
        if (IsText(text, keys[i]))
            return static_cast<int>(i);
    return std::nullopt;
}

void SetRow(PanelCore& panel, uint32_t id, const propgrid::RowValue& value)
{
    // A row that is not in the grid is skipped without error, so a mask may carry bits for rows
    // the current set does not have.
    if (PropertyRow* row = panel.Grid().FindById(id))
        panel.Grid().SetRowValue(*row, value);
}

void ApplyName(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    // A copy is kept because the pointer from GetName may no longer hold the old name once SetName
    // has run.
    const std::wstring old = object->GetName();
    object->SetName(row.TextValue().c_str());
    if (PanelCore::Consult(object, NOTIFY_PROPERTY_CHANGED, static_cast<int>(kNameRow)) != 0) {
        object->SetName(old.c_str());
        panel.Restore(row, old, L"IDS_PROPERTY_REFUSED");
    }
}

RowPtr EndModeRow(const EndKeys& keys, uint32_t id, int endMode)
{
    // The order of the two keys fixes the codes: 0 is the times text and 1 the time text.
    // EndModeOf and RefreshEndRows list them in the same order and must change along with this
    // one.
    return OptionRow(keys.mode, id, {keys.times, keys.time}, endMode);
}

RowPtr EndInfoRow(const EndKeys& keys, uint32_t id, int endMode, int endInfo)
{
    // End info has a meaning only under mode 0 or 1; with mode 5 and a stored 30 the row shows 0,
    // while the item keeps its 30.
    return NumberRow(keys.info, id, endMode == 0 || endMode == 1 ? endInfo : 0);
}

std::optional<int> EndModeOf(const EndKeys& keys, const std::wstring& text)
{
    return OptionIndex(text, {keys.times, keys.time});
}

void RefreshEndRows(PanelCore& panel, const EndKeys& keys, uint32_t modeId, uint32_t infoId, uint32_t bits,
                    int endMode, int endInfo)
{
    const bool known = endMode == 0 || endMode == 1;
    if ((bits & modeId) && known)
        SetRow(panel, modeId, OptionText({keys.times, keys.time}, endMode));
    // Applies the same rule as EndInfoRow, so a refreshed row and a newly built one show the same
    // number.
    if (bits & infoId)
        SetRow(panel, infoId, int32_t{known ? endInfo : 0});
}

}  // namespace silvaro
