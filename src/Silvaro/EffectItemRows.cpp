// The row sets of the items that show pages with entry and exit effects: text,
// Office and picture items. They share the play rows (end mode and end info, entry
// effect and time, showing time, exit effect switch, effect and time, background
// colour and transparency) under their own keys and row ids; the Office kind adds its
// font colour rows and shows only the end rows for presentations, the text kind adds
// the row that opens the rich-text editor.

#include "Silvaro/ItemRows.h"
#include "Silvaro/PanelCore.h"
#include "Silvaro/PropertyKinds.h"
#include "Silvaro/RowSets.h"

namespace silvaro {

using propgrid::PropertyRow;

namespace {

// The keys and row ids of one item kind, so that the templates below can handle all three kinds
// with the same code. An id is both the row's identity and its bit in the update mask, and has to
// be unique within its kind only.
struct PlayRows {
    const wchar_t* group;
    const wchar_t* typeKey;
    // The keys of the end mode and end info rows, handed as one unit to the shared end-row
    // functions.
    EndKeys end;
    uint32_t endModeId, endInfoId;
    const wchar_t* inEffect;
    uint32_t inEffectId;
    const wchar_t* inTime;
    uint32_t inTimeId;
    const wchar_t* stayTime;
    uint32_t stayTimeId;
    const wchar_t* outEnable;
    const wchar_t* outYes;
    const wchar_t* outNo;
    uint32_t outEnableId;
    const wchar_t* outEffect;
    uint32_t outEffectId;
    const wchar_t* outTime;
    uint32_t outTimeId;
    const wchar_t* bkColour;
    uint32_t bkColourId;
    const wchar_t* transparent;
    const wchar_t* transparentYes;
    const wchar_t* transparentNo;
    uint32_t transparentId;
};

// The values are matched to the members by position. Many neighbours have the same type, so two
// swapped entries would still compile and show up only as wrong labels or ids; a new member needs
// its value at the same place in all three tables.
const PlayRows kTextRows{L"IDS_TEXT_PLAY_INFO",
                         L"IDS_BASIC_TEXT_STYLE",
                         {L"IDS_TEXT_END_MODE", L"IDS_TEXT_END_TIMES", L"IDS_TEXT_END_TIME", L"IDS_TEXT_END_INFO"},
                         4,
                         8,
                         L"IDS_TEXT_IN_EFFECT",
                         16,
                         L"IDS_TEXT_EFFECT_TIMES",
                         32,
                         L"IDS_TEXT_STAY_TIMES",
                         64,
                         L"IDS_TEXT_OUTEFFECT_ENABLE",
                         L"IDS_TEXT_OUT_ENABLE",
                         L"IDS_TEXT_OUT_UNENABLE",
                         128,
                         L"IDS_TEXT_OUT_EFFECT",
                         256,
                         L"IDS_TEXT_OUT_TIMES",
                         512,
                         L"IDS_TEXT_BKCOLOR",
                         0x4000,
                         L"IDS_TEXT_BKTRANSPARENT",
                         L"IDS_TEXT_BKTRANSPARENT_YES",
                         L"IDS_TEXT_BKTRANSPARENT_NO",
                         0x8000};

// Most ids differ from those of the text kind: 8 is the entry effect here but the end info there.
// The jump from 512 to 4096 leaves room for the font colour rows, which use 1024 and 2048.
const PlayRows kOfficeRows{
    L"IDS_OFFICE_PLAY_INFO",
    L"IDS_BASIC_OFFICE_STYLE",
    {L"IDS_OFFICE_END_MODE", L"IDS_OFFICE_END_TIMES", L"IDS_OFFICE_END_TIME", L"IDS_OFFICE_END_INFO"},
    2,
    4,
    L"IDS_OFFICE_IN_EFFECT",
    8,
    L"IDS_OFFICE_EFFECT_TIMES",
    16,
    L"IDS_OFFICE_STAY_TIMES",
    32,
    L"IDS_OFFICE_OUTEFFECT_ENABLE",
    L"IDS_OFFICE_OUT_ENABLE",
    L"IDS_OFFICE_OUT_UNENABLE",
    64,
    L"IDS_OFFICE_OUT_EFFECT",
    128,
    L"IDS_OFFICE_OUT_TIMES",
    256,
    L"IDS_OFFICE_BKCOLOR",
    512,
    L"IDS_OFFICE_BKTRANSPARENT",
    L"IDS_OFFICE_BKTRANSPARENT_YES",
    L"IDS_OFFICE_BKTRANSPARENT_NO",
    4096};

// The ids match the Office ones up to the background colour at 512. Transparency is 1024 here, the
// bit that Office items use for the font colour switch, so a mask must be read with the table of
// its own kind.
const PlayRows kPictureRows{
    L"IDS_PICTURE_PLAY_INFO",
    L"IDS_BASIC_PICTURE_STYLE",
    {L"IDS_PICTURE_END_MODE", L"IDS_PICTURE_END_TIMES", L"IDS_PICTURE_END_TIME", L"IDS_PICTURE_END_INFO"},
    2,
    4,
    L"IDS_PICTURE_IN_EFFECT",
    8,
    L"IDS_PICTURE_EFFECT_TIMES",
    16,
    L"IDS_PICTURE_STAY_TIMES",
    32,
    L"IDS_PICTURE_OUTEFFECT_ENABLE",
    L"IDS_PICTURE_OUT_ENABLE",
    L"IDS_PICTURE_OUT_UNENABLE",
    64,
    L"IDS_PICTURE_OUT_EFFECT",
    128,
    L"IDS_PICTURE_OUT_TIMES",
    256,
    L"IDS_PICTURE_BKCOLOR",
    512,
    L"IDS_PICTURE_BKTRANSPARENT",
    L"IDS_PICTURE_BKTRANSPARENT_YES",
    L"IDS_PICTURE_BKTRANSPARENT_NO",
    1024};

// Office rows beyond the common ones.
constexpr uint32_t kOfficeFormatRow = 0x8000, kUseFontColourRow = 1024, kFontColourRow = 2048;
// The position is 0 for false and 1 for true, the reverse of the yes/no pairs elsewhere. Showing,
// refreshing and storing all follow this order, and ApplyOfficeRow therefore compares with element
// 1.
const std::vector<const wchar_t*> kUseFontColourKeys{L"IDS_OFFICE_FONT_COLOR", L"IDS_OFFICE_OPBK_COLOR"};

// Gives the displayed text of a flag. The rows that use it offer the same two keys as options, so
// the shown value is always one of the choices.
std::wstring YesNo(bool yes, const wchar_t* yesKey, const wchar_t* noKey)
{
    return PanelCore::Text(yes ? yesKey : noKey);
}

// The item type is a template parameter because the three property interfaces are used through
// getters of the same names. The end info row gets the end mode as well as the value, so both rows
// are built from the same state of the item.
template <typename Item>
void AddEndRows(RowPtr& group, const PlayRows& rows, const Item& item)
{
    group->AddSubRow(EndModeRow(rows.end, rows.endModeId, item.GetEndMode()));
    group->AddSubRow(EndInfoRow(rows.end, rows.endInfoId, item.GetEndMode(), EndInfoOf(item)));
}

// Adds the rows in the order they are shown. Office presentations skip this whole block, so a row
// that they need as well belongs in AddEndRows or directly in ShowOfficeRows.
template <typename Item>
void AddEffectRows(RowPtr& group, const PlayRows& rows, const Item& item)
{
    // The last argument separates the two effect rows: false for the entry effect, true for the
    // exit effect.
    group->AddSubRow(EffectRow(rows.inEffect, rows.inEffectId, item.GetInEffect(), false));
    group->AddSubRow(TimeRow(rows.inTime, rows.inTimeId, item.GetInTime()));
    group->AddSubRow(TimeRow(rows.stayTime, rows.stayTimeId, item.GetStayTime()));
    // The row is put together here instead of through OptionRow, because its two keys are separate
    // members of the table and not a list.
    RowPtr outEnable = PropertyRow::Text(PanelCore::Text(rows.outEnable),
                                         YesNo(item.GetOutEffectEnabled(), rows.outYes, rows.outNo),
                                         rows.outEnableId, false);
    outEnable->AddOption(PanelCore::Text(rows.outYes));
    outEnable->AddOption(PanelCore::Text(rows.outNo));
    group->AddSubRow(std::move(outEnable));
    group->AddSubRow(EffectRow(rows.outEffect, rows.outEffectId, item.GetOutEffect(), true));
    group->AddSubRow(TimeRow(rows.outTime, rows.outTimeId, item.GetOutTime()));
    group->AddSubRow(ColourRow(rows.bkColour, rows.bkColourId, item.GetBkColor()));
    RowPtr transparent = PropertyRow::Text(PanelCore::Text(rows.transparent),
                                           YesNo(item.GetBkTransparent(), rows.transparentYes, rows.transparentNo),
                                           rows.transparentId, false);
    transparent->AddOption(PanelCore::Text(rows.transparentYes));
    transparent->AddOption(PanelCore::Text(rows.transparentNo));
    group->AddSubRow(std::move(transparent));
}

// Takes the ids and keys from the table and passes them on with the item's values. It shares its
// name with the function it calls; the number of arguments tells the two apart for callers.
template <typename Item>
void RefreshEndRows(PanelCore& panel, const PlayRows& rows, const Item& item, uint32_t bits)
{
    // The qualified name selects the shared function of the namespace, which checks the bits
    // itself and therefore receives both row ids.
    silvaro::RefreshEndRows(panel, rows.end, rows.endModeId, rows.endInfoId, bits, item.GetEndMode(), EndInfoOf(item));
}

// Each bit is tested on its own, so any combination works: for a picture, 24 (8 + 16) refreshes
// the entry effect and its time. Values pass through the same conversions as in AddEffectRows, so
// a refreshed row reads like a new one.
template <typename Item>
void RefreshEffectRows(PanelCore& panel, const PlayRows& rows, const Item& item, uint32_t bits)
{
    if (bits & rows.inEffectId)
        SetRow(panel, rows.inEffectId, EffectText(item.GetInEffect()));
    if (bits & rows.inTimeId)
        SetRow(panel, rows.inTimeId, TimeValue(item.GetInTime()));
    if (bits & rows.stayTimeId)
        SetRow(panel, rows.stayTimeId, TimeValue(item.GetStayTime()));
    if (bits & rows.outEnableId)
        SetRow(panel, rows.outEnableId, YesNo(item.GetOutEffectEnabled(), rows.outYes, rows.outNo));
    if (bits & rows.outEffectId)
        SetRow(panel, rows.outEffectId, EffectText(item.GetOutEffect()));
    if (bits & rows.outTimeId)
        SetRow(panel, rows.outTimeId, TimeValue(item.GetOutTime()));
    if (bits & rows.bkColourId)
        SetRow(panel, rows.bkColourId, propgrid::ColourValue{static_cast<COLORREF>(item.GetBkColor())});
    if (bits & rows.transparentId)
        SetRow(panel, rows.transparentId, YesNo(item.GetBkTransparent(), rows.transparentYes, rows.transparentNo));
}

// The end rows by the common rule; true when `id` was one of them.
template <typename Item>
bool ApplyEndRow(const PlayRows& rows, Item& item, const PropertyRow& row)
{
    if (row.Id() == rows.endModeId) {
        // A text that names no end mode leaves the stored mode alone. The row still counts as
        // handled, so the caller reports it and does not try the effect rows.
        if (const auto mode = EndModeOf(rows.end, row.TextValue()))
            item.SetEndMode(*mode);
        return true;
    }
    // The number is stored as entered, whatever the end mode is.
    if (row.Id() == rows.endInfoId) {
        item.SetEndInfo(row.NumberValue());
        return true;
    }
    return false;
}

// The effect, time, switch and colour rows by the common rules; true when `id` was
// one of them. Times keep their low 16 bits.
template <typename Item>
bool ApplyEffectRow(const PlayRows& rows, Item& item, const PropertyRow& row)
{
    // The ids come from a table at run time and are no constants, so a switch is not possible
    // here.
    const uint32_t id = row.Id();
    // Worked out for every row but used only by the three time rows. A value of 500 stays 500,
    // while 70000 becomes 4464 (70000 - 65536) and 40000 becomes -25536, because the low 16 bits
    // are read as a signed number.
    const auto time = static_cast<int16_t>(static_cast<uint16_t>(row.NumberValue()));
    // The text is turned back into its effect code, the reverse of the EffectText call that fills
    // the row on a refresh.
    if (id == rows.inEffectId)
        item.SetInEffect(static_cast<int16_t>(EffectCodeOf(row.TextValue())));
    else if (id == rows.inTimeId)
        item.SetInTime(time);
    else if (id == rows.stayTimeId)
        item.SetStayTime(time);
    else if (id == rows.outEnableId)
        item.SetOutEffectEnabled(IsText(row.TextValue(), rows.outYes));
    else if (id == rows.outEffectId)
        item.SetOutEffect(static_cast<int16_t>(EffectCodeOf(row.TextValue())));
    else if (id == rows.outTimeId)
        item.SetOutTime(time);
    else if (id == rows.bkColourId)
        item.SetBkColor(static_cast<int>(row.ColourValueOf()));
    else if (id == rows.transparentId)
        item.SetBkTransparent(IsText(row.TextValue(), rows.transparentYes));
    else
        return false;
    return true;
}

// The common way from an edited row to the item: the name first, then the end rows, then the
// effect rows. Does nothing when the object is not of the expected kind.
template <typename Item>
void ApplyPlayRow(PanelCore& panel, IProperty* object, PropertyRow& row, const PlayRows& rows)
{
    auto* item = dynamic_cast<Item*>(object);
    if (!item)
        return;
    if (row.Id() == kNameRow) {
        // The name goes through ApplyName and returns at once, so the report below is made for
        // play rows only.
        ApplyName(panel, object, row);
        return;
    }
    // The effect rows are tried only if the id was no end row. An id that neither of them knows is
    // not reported.
    if (ApplyEndRow(rows, *item, row) || ApplyEffectRow(rows, *item, row))
        PanelCore::ReportStored(object, static_cast<int>(row.Id()));
}

// These names are fixed and not looked up as text resources. The default stands for presentations,
// since ShowOfficeRows turns away types outside the known range before it asks.
const wchar_t* OfficeFormat(int type)
{
    switch (type) {
    case OFFICE_WORD:
        return L"Office-Word";
    case OFFICE_EXCEL:
        return L"Office-Excel";
    default:
        return L"Office-Powerpoint";
    }
}

}  // namespace

// Rebuilds the set of a text item. The grid is emptied before the kind is checked, so the rows of
// an earlier item never stay behind when this one is refused.
bool ShowTextRows(PanelCore& panel, IProperty* object)
{
    auto* text = dynamic_cast<ITextProperty*>(object);
    panel.Grid().RemoveAll();
    if (!text)
        return false;
    panel.Grid().AddGroup(BasicGroup(object, kTextRows.typeKey, text->GetFilePath()));
    RowPtr group = Group(kTextRows.group);
    AddEndRows(group, kTextRows, *text);
    AddEffectRows(group, kTextRows, *text);
    // The button has id 0, which is no bit, so no mask can refresh it and no branch of the play
    // tables matches it.
    group->AddSubRow(ButtonRow(L"IDS_TEXT_EDITCONTENT", 0, static_cast<int>(ButtonRole::RichText)));
    panel.Grid().AddGroup(std::move(group));
    return true;
}

// Refreshes the rows named by `mask` in place. Unlike the countdown and clock sets this one has no
// font row and never needs a rebuild.
bool UpdateTextRows(PanelCore& panel, IProperty* object, int mask)
{
    auto* text = dynamic_cast<ITextProperty*>(object);
    if (!text)
        return false;
    const auto bits = static_cast<uint32_t>(mask);
    // A negative mask has its top bit set, and that asks for the name here. A mask of -1 has all
    // the other bits as well and so refreshes the whole set.
    if (mask < 0)
        panel.ShowName(object);
    if (bits & kFileRow)
        SetRow(panel, kFileRow, std::wstring(text->GetFilePath()));
    // The item's own table decides what the bits mean; with another kind's table the same mask
    // would reach different rows.
    RefreshEndRows(panel, kTextRows, *text, bits);
    RefreshEffectRows(panel, kTextRows, *text, bits);
    return true;
}

// The text kind has no stored rows beyond the common ones, so the shared path covers it
// completely.
void ApplyTextRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    ApplyPlayRow<ITextProperty>(panel, object, row, kTextRows);
}

// Follows the text set with its own table and without the editor button, as a picture has no text
// to edit.
bool ShowPictureRows(PanelCore& panel, IProperty* object)
{
    auto* picture = dynamic_cast<IPictureProperty*>(object);
    panel.Grid().RemoveAll();
    if (!picture)
        return false;
    panel.Grid().AddGroup(BasicGroup(object, kPictureRows.typeKey, picture->GetFilePath()));
    RowPtr group = Group(kPictureRows.group);
    AddEndRows(group, kPictureRows, *picture);
    AddEffectRows(group, kPictureRows, *picture);
    panel.Grid().AddGroup(std::move(group));
    return true;
}

// Handles the mask as UpdateTextRows does, but reads its bits with the picture table: 64 is the
// exit effect switch here and the showing time there.
bool UpdatePictureRows(PanelCore& panel, IProperty* object, int mask)
{
    auto* picture = dynamic_cast<IPictureProperty*>(object);
    if (!picture)
        return false;
    const auto bits = static_cast<uint32_t>(mask);
    if (mask < 0)
        panel.ShowName(object);
    if (bits & kFileRow)
        SetRow(panel, kFileRow, std::wstring(picture->GetFilePath()));
    RefreshEndRows(panel, kPictureRows, *picture, bits);
    RefreshEffectRows(panel, kPictureRows, *picture, bits);
    return true;
}

void ApplyPictureRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    ApplyPlayRow<IPictureProperty>(panel, object, row, kPictureRows);
}

// Builds the set according to the document type, which decides whether the effect and colour rows
// appear at all.
bool ShowOfficeRows(PanelCore& panel, IProperty* object)
{
    auto* office = dynamic_cast<IOfficeProperty*>(object);
    panel.Grid().RemoveAll();
    if (!office)
        return false;
    const int type = office->GetDocumentType();
    // The check relies on Word being the lowest and PowerPoint the highest type value. For a type
    // outside that range the grid is already empty and stays so.
    if (type < OFFICE_WORD || type > OFFICE_POWERPOINT)
        return false;
    RowPtr basic = BasicGroup(object, kOfficeRows.typeKey, office->GetFilePath());
    // The format row is added to the basic group before that group is moved into the grid.
    // UpdateOfficeRows has no branch for its id, so a changed document type shows only after the
    // set is built again.
    basic->AddSubRow(PropertyRow::Text(PanelCore::Text(L"IDS_BASIC_FILE_FORMAT"), OfficeFormat(type),
                                       kOfficeFormatRow, false));
    panel.Grid().AddGroup(std::move(basic));
    RowPtr group = Group(kOfficeRows.group);
    AddEndRows(group, kOfficeRows, *office);
    // A presentation gets the end rows only. UpdateOfficeRows makes the same distinction, and the
    // two have to agree on which rows exist.
    if (type != OFFICE_POWERPOINT) {
        AddEffectRows(group, kOfficeRows, *office);
        // The flag is turned into a position directly, since true is the second key of this pair;
        // the usual true-first order would show the opposite choice.
        group->AddSubRow(OptionRow(L"IDS_OFFICE_OPBKCOLOR", kUseFontColourRow, kUseFontColourKeys,
                                   office->GetUseFontColor() ? 1 : 0));
        group->AddSubRow(ColourRow(L"IDS_OFFICE_FONTCOLOR", kFontColourRow, office->GetFontColor()));
    }
    panel.Grid().AddGroup(std::move(group));
    return true;
}

// Refreshes the common rows first and then those that only Word and Excel items have.
bool UpdateOfficeRows(PanelCore& panel, IProperty* object, int mask)
{
    auto* office = dynamic_cast<IOfficeProperty*>(object);
    if (!office)
        return false;
    const auto bits = static_cast<uint32_t>(mask);
    if (mask < 0)
        panel.ShowName(object);
    if (bits & kFileRow)
        SetRow(panel, kFileRow, std::wstring(office->GetFilePath()));
    RefreshEndRows(panel, kOfficeRows, *office, bits);
    // A presentation has none of the rows below, so their bits are ignored, and the answer is
    // still true because the object was of the right kind.
    if (office->GetDocumentType() == OFFICE_POWERPOINT)
        return true;
    RefreshEffectRows(panel, kOfficeRows, *office, bits);
    if (bits & kUseFontColourRow)
        SetRow(panel, kUseFontColourRow, OptionText(kUseFontColourKeys, office->GetUseFontColor() ? 1 : 0));
    if (bits & kFontColourRow)
        SetRow(panel, kFontColourRow, propgrid::ColourValue{static_cast<COLORREF>(office->GetFontColor())});
    return true;
}

// Handles the three colour settings itself, since they also have to notify the item, and leaves
// all other rows to the common path. The background colour is caught here before ApplyEffectRow
// could store it without a notification.
void ApplyOfficeRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    auto* office = dynamic_cast<IOfficeProperty*>(object);
    if (!office)
        return;
    const uint32_t id = row.Id();
    // The colours change the document's pages: the item hears of it (20484), before
    // the background colour is stored and after the font colour settings are.
    if (id == kOfficeRows.bkColourId) {
        office->OnNotify(NOTIFY_PROPERTY_RENDERING, 0, 0);
        office->SetBkColor(static_cast<int>(row.ColourValueOf()));
    } else if (id == kUseFontColourRow) {
        // True is the second text of the pair, hence the comparison with element 1.
        office->SetUseFontColor(IsText(row.TextValue(), kUseFontColourKeys[1]));
        office->OnNotify(NOTIFY_PROPERTY_RENDERING, 0, 0);
    } else if (id == kFontColourRow) {
        office->SetFontColor(static_cast<int>(row.ColourValueOf()));
        office->OnNotify(NOTIFY_PROPERTY_RENDERING, 0, 0);
    } else {
        // The common path makes its own report, so this branch returns; going on to the report
        // below would announce the same change twice.
        ApplyPlayRow<IOfficeProperty>(panel, object, row, kOfficeRows);
        return;
    }
    PanelCore::ReportStored(object, static_cast<int>(id));
}

}  // namespace silvaro
