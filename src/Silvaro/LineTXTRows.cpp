// The rows of a single-line text item. Its play mode decides which rows apply (the
// scroll speed, or the effect rows), so the set is built again whenever it may have
// changed: on every show and refresh and after a play-mode edit.

#include "Silvaro/ItemRows.h"
#include "Silvaro/PanelCore.h"
#include "Silvaro/PropertyKinds.h"
#include "Silvaro/RowSets.h"

namespace silvaro {

using propgrid::PropertyRow;

namespace {
// The values are distinct single bits, none of them kFileRow (1) or the top bit of kNameRow,
// because they share one id space with the rows of the basic group. ReportStored passes them on as
// the id of the changed row.
constexpr uint32_t kPlayMode = 2, kSpeed = 4, kEndMode = 8, kEndInfo = 16, kInEffect = 32, kInTime = 64,
                   kStayTime = 128, kOutEnable = 256, kOutEffect = 512, kOutTime = 1024, kFont = 2048,
                   kTextColour = 4096, kBkColour = 8192, kAlign = 0x4000, kTransparent = 0x8000;
const EndKeys kEndKeys{L"IDS_LINETXT_END_MODE", L"IDS_LINETXT_END_TIMES", L"IDS_LINETXT_END_TIME",
                       L"IDS_LINETXT_END_INFO"};
// Position in these lists is meaning: the first entry stands for play style 0, for top alignment
// (0), and in the two yes/no lists for true. Reordering a list changes what an edit stores.
const std::vector<const wchar_t*> kPlayModeKeys{L"IDS_LINETXT_ALLLEFTWARD", L"IDS_LINETXT_COMMAND"};
const std::vector<const wchar_t*> kAlignKeys{L"IDS_LINETXT_TOP_SHOW", L"IDS_LINETXT_CENTER_SHOW",
                                             L"IDS_LINETXT_BOTTOM_SHOW"};
const std::vector<const wchar_t*> kTransparentKeys{L"IDS_LINETXT_TRANSPARENT_YES", L"IDS_LINETXT_TRANSPARENT_NO"};
const std::vector<const wchar_t*> kOutKeys{L"IDS_LINETXT_OUT_ENABLE", L"IDS_LINETXT_OUT_UNENABLE"};

}  // namespace

// Empties the grid and builds every row anew, so row pointers and references taken before the call
// must not be used after it.
bool ShowLineTXTRows(PanelCore& panel, IProperty* object)
{
    auto* line = dynamic_cast<ILineTXTProperty*>(object);
    panel.Grid().RemoveAll();
    if (!line)
        return false;
    panel.Grid().AddGroup(BasicGroup(object, L"iDS_BASIC_LINETXT_STYLE", line->GetFilePath()));
    RowPtr group = Group(L"IDS_LINETXT_PLAY_INFO");
    // Only style 0 counts as scrolling; any other value is shown as the second option and enables
    // the effect rows.
    const bool scrolling = line->GetPlayStyle() == 0;
    group->AddSubRow(OptionRow(L"IDS_LINETXT_PLAY_STYLE", kPlayMode, kPlayModeKeys, scrolling ? 0 : 1));
    group->AddSubRow(EndModeRow(kEndKeys, kEndMode, line->GetEndMode()));
    group->AddSubRow(EndInfoRow(kEndKeys, kEndInfo, line->GetEndMode(), EndInfoOf(*line)));
    group->AddSubRow(OptionRow(L"IDS_LINETXT_FLUSH_MODE", kAlign, kAlignKeys, line->GetAlign()));
    group->AddSubRow(OptionRow(L"IDS_LINETXT_TRANSPARENT", kTransparent, kTransparentKeys,
                               line->GetBkTransparent() ? 0 : 1));
    RowPtr speed = NumberRow(L"IDS_LINETXT_LEFTWARD_SPEED", kSpeed, line->GetSpeed());
    // The speed row and the effect rows are all present in both modes and only enabled in turn, so
    // their values stay visible while they do not apply.
    speed->Enable(scrolling);
    group->AddSubRow(std::move(speed));
    // The rows are collected first so that one loop can enable or disable them together; a further
    // effect row belongs in this vector, in display order.
    std::vector<RowPtr> effects;
    effects.push_back(EffectRow(L"IDS_LINETXT_IN_EFFECT", kInEffect, line->GetInEffect(), false));
    effects.push_back(TimeRow(L"IDS_LINETXT_EFFECT_TIMES", kInTime, line->GetInTime()));
    effects.push_back(TimeRow(L"IDS_LINETXT_STAY_TIMES", kStayTime, line->GetStayTime()));
    effects.push_back(OptionRow(L"IDS_LINETXT_OUTEFFECT_ENABLE", kOutEnable, kOutKeys,
                                line->GetOutEffectEnabled() ? 0 : 1));
    effects.push_back(EffectRow(L"IDS_LINETXT_OUT_EFFECT", kOutEffect, line->GetOutEffect(), true));
    effects.push_back(TimeRow(L"IDS_LINETXT_OUT_TIMES", kOutTime, line->GetOutTime()));
    for (RowPtr& row : effects) {
        row->Enable(!scrolling);
        group->AddSubRow(std::move(row));
    }
    const LOGFONTW* font = line->GetFont();
    // An item without a font gives a zeroed LOGFONTW, so the row always has a value to hold and to
    // pass to the font dialog.
    RowPtr fontRow = PropertyRow::Font(PanelCore::Text(L"IDS_LINETXT_FONT"), font ? *font : LOGFONTW{}, kFont);
    fontRow->SetTag(static_cast<int>(ButtonRole::Font));
    group->AddSubRow(std::move(fontRow));
    group->AddSubRow(ColourRow(L"IDS_LINETXT_TXTCOLOR", kTextColour, line->GetTextColor()));
    group->AddSubRow(ColourRow(L"IDS_LINETXT_BKCOLOR", kBkColour, line->GetBkColor()));
    // The row carries id 0 because it stores no value of its own: its tag alone leads the click to
    // the text editor, and ApplyLineTXTRow ignores id 0.
    group->AddSubRow(ButtonRow(L"IDS_LINETXT_EDITCONTENT", 0, static_cast<int>(ButtonRole::LineText)));
    panel.Grid().AddGroup(std::move(group));
    return true;
}

// Stores the edited value and then reports it. The editor is told, not asked, so unlike the name,
// which KindToApply has already dealt with, these values are not rolled back.
void ApplyLineTXTRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    auto* line = KindToApply<ILineTXTProperty>(panel, object, row);
    if (!line)
        return;
    const std::wstring text = row.TextValue();
    // Goes through uint16_t so that the upper half of the range survives as a bit pattern: 40000
    // is stored as -25536, and TimeValue turns that back into 40000 when the row is shown.
    const auto time = static_cast<int16_t>(static_cast<uint16_t>(row.NumberValue()));
    switch (row.Id()) {
    case kPlayMode:
        line->SetPlayStyle(IsText(text, kPlayModeKeys[0]) ? 0 : 1);
        // Reported here with the constant, and followed by a return, because the rebuild below
        // empties the grid and the edited row must not be read after it.
        PanelCore::ReportStored(object, static_cast<int>(kPlayMode));
        ShowLineTXTRows(panel, object);  // the rows that apply follow the mode
        return;
    case kSpeed:
        // A speed of 0 or less never reaches the item: the row gets the stored speed back with a
        // reason, and nothing is reported.
        if (row.NumberValue() < 1) {
            panel.Restore(row, int32_t{line->GetSpeed()}, L"IDS_PROPERTY_AT_LEAST_ONE");
            return;
        }
        line->SetSpeed(row.NumberValue());
        break;
    case kEndMode:
        // A text that names neither mode leaves the stored mode as it was.
        if (const auto mode = EndModeOf(kEndKeys, text))
            line->SetEndMode(*mode);
        break;
    case kEndInfo:
        line->SetEndInfo(row.NumberValue());
        break;
    case kInEffect:
        // A text that is no effect name is stored as the random effect, the fallback of
        // EffectCodeOf.
        line->SetInEffect(static_cast<int16_t>(EffectCodeOf(text)));
        break;
    case kOutEffect:
        line->SetOutEffect(static_cast<int16_t>(EffectCodeOf(text)));
        break;
    case kInTime:
        line->SetInTime(time);
        break;
    case kStayTime:
        line->SetStayTime(time);
        break;
    case kOutTime:
        line->SetOutTime(time);
        break;
    case kOutEnable:
        line->SetOutEffectEnabled(IsText(text, kOutKeys[0]));
        break;
    case kFont: {
        const LOGFONTW font = row.FontValue();
        line->SetFont(&font);
        break;
    }
    case kTextColour:
        line->SetTextColor(static_cast<int>(row.ColourValueOf()));
        break;
    case kBkColour:
        line->SetBkColor(static_cast<int>(row.ColourValueOf()));
        break;
    case kAlign:
        // Bottom (2) is the fallback, so only the first two texts need to be compared.
        line->SetAlign(IsText(text, kAlignKeys[0]) ? 0 : IsText(text, kAlignKeys[1]) ? 1 : 2);
        break;
    case kTransparent:
        line->SetBkTransparent(IsText(text, kTransparentKeys[0]));
        break;
    default:
        return;
    }
    // Reached by the cases that end in break; the refused speed, the play mode and unknown ids
    // have returned before.
    PanelCore::ReportStored(object, static_cast<int>(row.Id()));
}

}  // namespace silvaro
