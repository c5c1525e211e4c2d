// The rows of a media item: the basic group, the end rows, mute, aspect ratio and
// mixed mode. A refresh of its file row tells the editor (posted 4106).

#include "Silvaro/ItemRows.h"
#include "Silvaro/PanelCore.h"
#include "Silvaro/PropertyKinds.h"
#include "Silvaro/RowSets.h"

namespace silvaro {

using propgrid::PropertyRow;

namespace {
// These ids are also the mask bits UpdateMediaRows tests, so each one has to be a single bit that
// no other row of the item uses, the file row's 1 included.
constexpr uint32_t kEndMode = 2, kEndInfo = 4, kMute = 32, kAspect = 64, kMix = 128;
const EndKeys kEndKeys{L"IDS_MEDIA_END_MODE", L"IDS_MEDIA_END_TIMES", L"IDS_MEDIA_END_TIME", L"IDS_MEDIA_END_INFO"};
// Yes comes first, so a true flag is option 0 and a false one option 1. The getters below are
// mapped that way round, and ApplyMediaRow takes the first text as true.
const std::vector<const wchar_t*> kYesNo{L"IDS_MEDIA_YES", L"IDS_MEDIA_NO"};

// The aspect-ratio texts by code; the three ratios are fixed texts.
std::wstring AspectText(int code)
{
    switch (code) {
    case 0:
        return PanelCore::Text(L"IDS_MEDIA_DEFAULT_RATE");
    case 2:
        return L" 4 : 3";
    case 3:
        return L"16 : 9";
    case 4:
        return L" 5 : 4";
    default:  // 1, and any unknown code
        return PanelCore::Text(L"IDS_MEDIA_FULL_SCREEN");
    }
}

// The list order is that of the display and not of the codes: full screen stands first but is code
// 1, the default rate second but code 0. The ratio texts must match those in AspectText and
// ApplyMediaRow to the character, leading space included.
std::vector<std::wstring> AspectOptions()
{
    return {PanelCore::Text(L"IDS_MEDIA_FULL_SCREEN"), PanelCore::Text(L"IDS_MEDIA_DEFAULT_RATE"), L" 4 : 3",
            L"16 : 9", L" 5 : 4"};
}
}  // namespace

bool ShowMediaRows(PanelCore& panel, IProperty* object)
{
    auto* media = dynamic_cast<IMediaProperty*>(object);
    panel.Grid().RemoveAll();
    if (!media)
        return false;
    panel.Grid().AddGroup(BasicGroup(object, L"IDS_BASIC_MEDIA_STYLE", media->GetFilePath()));
    RowPtr group = Group(L"IDS_MEDIA_PLAY_INFO");
    group->AddSubRow(EndModeRow(kEndKeys, kEndMode, media->GetEndMode()));
    group->AddSubRow(EndInfoRow(kEndKeys, kEndInfo, media->GetEndMode(), EndInfoOf(*media)));
    group->AddSubRow(OptionRow(L"IDS_MEDIA_CLIENT", kMute, kYesNo, media->GetMute() ? 0 : 1));
    group->AddSubRow(
        FixedOptionRow(L"IDS_MEDIA_SHOW_RATE", kAspect, AspectOptions(), AspectText(media->GetAspectRatio())));
    group->AddSubRow(OptionRow(L"IDS_MEDIA_MIX_MODE", kMix, kYesNo, media->GetMixMode() ? 0 : 1));
    panel.Grid().AddGroup(std::move(group));
    return true;
}

bool UpdateMediaRows(PanelCore& panel, IProperty* object, int mask)
{
    auto* media = dynamic_cast<IMediaProperty*>(object);
    if (!media)
        return false;
    const auto bits = static_cast<uint32_t>(mask);
    const int endMode = media->GetEndMode();
    // The name row is the sign bit of the mask, so a negative mask, such as -1 for everything,
    // includes it.
    if (mask < 0)
        panel.ShowName(object);
    // The path is copied into a wstring since the row value holds text, not a pointer into the
    // item.
    if (bits & kFileRow) {
        SetRow(panel, kFileRow, std::wstring(media->GetFilePath()));
        // Uses the posted form of the notice, where the button handlers in PanelCore use the sent
        // one.
        PanelCore::NotifyEditor(true);
    }
    // Mode and info are handed over together because the info row depends on the mode: a refresh
    // of the info bit alone still shows 0 under an unknown mode.
    RefreshEndRows(panel, kEndKeys, kEndMode, kEndInfo, bits, endMode, EndInfoOf(*media));
    if (bits & kMute)
        SetRow(panel, kMute, OptionText(kYesNo, media->GetMute() ? 0 : 1));
    if (bits & kAspect)
        SetRow(panel, kAspect, AspectText(media->GetAspectRatio()));
    if (bits & kMix)
        SetRow(panel, kMix, OptionText(kYesNo, media->GetMixMode() ? 0 : 1));
    return true;
}

// Each case stores one value, and the shared report at the end tells the object which row changed.
// Ids outside the switch, such as that of the file row, return without a report.
void ApplyMediaRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    auto* media = KindToApply<IMediaProperty>(panel, object, row);
    if (!media)
        return;
    const std::wstring text = row.TextValue();
    switch (row.Id()) {
    case kEndMode:
        if (const auto mode = EndModeOf(kEndKeys, text))
            media->SetEndMode(*mode);
        break;
    case kEndInfo:
        media->SetEndInfo(row.NumberValue());
        break;
    case kMute:
        // Whatever is not the current Yes text is stored as false, so the No text is never
        // compared.
        media->SetMute(IsText(text, kYesNo[0]));
        break;
    case kAspect:
        // The inverse of AspectText: the two translated names are compared by key, the ratios as
        // literals, so "16 : 9" gives 3 and " 5 : 4" gives 4. A text that matches none leaves the
        // ratio unchanged.
        if (IsText(text, L"IDS_MEDIA_DEFAULT_RATE"))
            media->SetAspectRatio(0);
        else if (IsText(text, L"IDS_MEDIA_FULL_SCREEN"))
            media->SetAspectRatio(1);
        else if (text == L" 4 : 3")
            media->SetAspectRatio(2);
        else if (text == L"16 : 9")
            media->SetAspectRatio(3);
        else if (text == L" 5 : 4")
            media->SetAspectRatio(4);
        break;
    case kMix:
        media->SetMixMode(IsText(text, kYesNo[0]));
        break;
    default:
        return;
    }
    PanelCore::ReportStored(object, static_cast<int>(row.Id()));
}

}  // namespace silvaro
