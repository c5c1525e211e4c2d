#pragma once
// The pieces the row sets share: the basic group of every item, the end, effect, time,
// yes/no and colour rows of the play groups, and the rules that turn an edited row
// back into a stored value (option texts are compared whole and case-sensitive with
// the current language texts of the option keys).

#include "common/widgets/PropertyGridRow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IProperty;

namespace silvaro {

class PanelCore;

constexpr uint32_t kNameRow = 0x80000000u;
constexpr uint32_t kFileRow = 1;

using RowPtr = std::unique_ptr<propgrid::PropertyRow>;

// A group with the label of `key`.
RowPtr Group(const wchar_t* key);
// The basic group: the type row (the text of `typeKey`), the Name row and, when
// `filePath` is given, the file-path row (id 1) with its file button.
RowPtr BasicGroup(IProperty* object, const wchar_t* typeKey, const wchar_t* filePath);
// A list-only (or typed, when `typing`) option row of the texts of `optionKeys`,
// showing the text of option `chosen` (none when out of range).
RowPtr OptionRow(const wchar_t* labelKey, uint32_t id, const std::vector<const wchar_t*>& optionKeys, int chosen,
                 bool typing = false);
// The same with fixed option texts.
RowPtr FixedOptionRow(const wchar_t* labelKey, uint32_t id, const std::vector<std::wstring>& options,
                      const std::wstring& shown, bool typing = false);
RowPtr NumberRow(const wchar_t* labelKey, uint32_t id, int32_t value);
// A time of tenths of a second, stored in 16 bits and shown unsigned: the row takes
// 0 to kMaxTime and refuses anything else, which would not come back as typed.
constexpr int32_t kMaxTime = 65535;
RowPtr TimeRow(const wchar_t* labelKey, uint32_t id, int16_t value);
RowPtr ColourRow(const wchar_t* labelKey, uint32_t id, int colour);
// The 45 effect names; the name of `code` shown (random for an unknown code).
RowPtr EffectRow(const wchar_t* labelKey, uint32_t id, int code, bool typing);
RowPtr ButtonRow(const wchar_t* labelKey, uint32_t id, int role);

// The text of the effect `code` (random for an unknown code) and the code of an
// effect name (0 for a text that names none).
std::wstring EffectText(int code);
int EffectCodeOf(const std::wstring& text);
// Whether `text` is the current text of `key`.
bool IsText(const std::wstring& text, const wchar_t* key);
// The position of `text` among the texts of `keys`; none when it is none of them.
std::optional<int> OptionIndex(const std::wstring& text, const std::vector<const wchar_t*>& keys);
// The text of option `chosen`, empty when out of range.
std::wstring OptionText(const std::vector<const wchar_t*>& keys, int chosen);

// Refresh: sets the row of `id` (when it exists) to `value`.
void SetRow(PanelCore& panel, uint32_t id, const propgrid::RowValue& value);
// A stored 16-bit time as its row shows it.
inline int32_t TimeValue(int16_t stored) { return static_cast<uint16_t>(stored); }

// The Name row: stored, offered for consent; a refusal puts the old name back into
// the object and the row.
void ApplyName(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row);

// The end mode and end info rows of the items (their end mode answers 0 or 1, any
// other is shown empty and its end info as 0).
struct EndKeys {
    const wchar_t* mode;
    const wchar_t* times;
    const wchar_t* time;
    const wchar_t* info;
};
RowPtr EndModeRow(const EndKeys& keys, uint32_t id, int endMode);
RowPtr EndInfoRow(const EndKeys& keys, uint32_t id, int endMode, int endInfo);
// The end mode an edited row names; none for another text.
std::optional<int> EndModeOf(const EndKeys& keys, const std::wstring& text);
// Refresh of the two end rows, as their mask bits ask.
void RefreshEndRows(PanelCore& panel, const EndKeys& keys, uint32_t modeId, uint32_t infoId, uint32_t bits,
                    int endMode, int endInfo);
// The end info an item keeps.
int EndInfoOf(const auto& item)
{
    int info = 0;
    item.GetEndInfo(&info);
    return info;
}

// The object of an edited row as the kind its row set is for; null for another kind,
// and null for the Name row too, which is applied here.
template <class Kind>
Kind* KindToApply(PanelCore& panel, IProperty* object, propgrid::PropertyRow& row)
{
    auto* kind = dynamic_cast<Kind*>(object);
    if (kind && row.Id() == kNameRow) {
        ApplyName(panel, object, row);
        return nullptr;
    }
    return kind;
}

}  // namespace silvaro
