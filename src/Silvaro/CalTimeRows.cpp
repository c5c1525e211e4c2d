// The rows of a countdown item: background, arrival time (through its dialog), label,
// layout, the parts shown, font and colour.

#include "Silvaro/ItemRows.h"
#include "Silvaro/PanelCore.h"
#include "Silvaro/PropertyKinds.h"
#include "Silvaro/RowSets.h"
#include "common/editors/ClockRules.h"

namespace silvaro {

using propgrid::PropertyRow;

namespace {
// Each id is a single bit, so one mask can name several rows at once: a mask of 48 (16 + 32)
// refreshes the arrival time and the label. A new row needs a bit that is still free in this set.
constexpr uint32_t kBkColour = 1, kEnableImage = 2, kImagePath = 4, kTransparent = 8, kArrive = 16, kLabel = 32,
                   kLayout = 64, kDay = 128, kHour = 256, kMinute = 512, kSecond = 1024, kFont = 4096,
                   kTextColour = 8192;
// In each of these pairs the text for true stands first. Pair() and the comparisons with element 0
// in ApplyCalTimeRow both rest on that order.
const std::vector<const wchar_t*> kEnable{L"IDS_CALTIME_ENABLE", L"IDS_CALTIME_UNENABLE"};
const std::vector<const wchar_t*> kTransparentOptions{L"IDS_TIMESHOW_ENABLE", L"IDS_TIMESHOW_UNENABLE"};
const std::vector<const wchar_t*> kVisible{L"IDS_CALTIME_VISIABLE", L"IDS_CALTIME_UNVISIABLE"};
const std::vector<const wchar_t*> kLayoutKeys{L"IDS_CALTIME_SINGLE", L"IDS_CALTIME_MUL"};

// Turns a flag into a position in the pairs above: true gives 0, the first text, and false gives
// 1.
int Pair(bool value) { return value ? 0 : 1; }

// A countdown without an arrival time gives an empty text, so the row is still shown, only blank.
std::wstring ArriveText(ICalTimeProperty& countdown)
{
    const SYSTEMTIME* time = countdown.GetArriveTime();
    return time ? editors::ArriveTimeText(*time) : std::wstring();
}

// The value of each visible-pair row, by id.
bool Visible(const ICalTimeProperty& countdown, uint32_t id)
{
    switch (id) {
    case kDay:
        return countdown.GetShowDay();
    case kHour:
        return countdown.GetShowHour();
    case kMinute:
        return countdown.GetShowMinute();
    // Stands for kSecond. Both callers pass only the four part ids, so no other id arrives here.
    default:
        return countdown.GetShowSecond();
    }
}
}  // namespace

// Rebuilds the whole set from the object's current values. The grid is emptied before the kind is
// known, so an object that is no countdown leaves an empty grid and the answer false.
bool ShowCalTimeRows(PanelCore& panel, IProperty* object)
{
    auto* countdown = dynamic_cast<ICalTimeProperty*>(object);
    panel.Grid().RemoveAll();
    if (!countdown)
        return false;
    panel.Grid().AddGroup(BasicGroup(object, L"IDS_BASIC_CALTIME_STYLE", nullptr));
    RowPtr group = Group(L"IDS_TEXT_PLAY_INFO");
    group->AddSubRow(ColourRow(L"IDS_CALTIME_BKCOLOR", kBkColour, countdown->GetBkColor()));
    group->AddSubRow(OptionRow(L"IDS_CALTIME_ENABLEBKIMAGE", kEnableImage, kEnable, Pair(countdown->GetEnableBkImage())));
    // The image path may be null, and is then shown as an empty text.
    const wchar_t* image = countdown->GetBkImage();
    RowPtr path = PropertyRow::Text(PanelCore::Text(L"IDS_CALTIME_IMAGEPATH"), image ? image : L"", kImagePath, false);
    // The button and its tag are set while `path` still holds the row; after the move into the
    // group it must not be used.
    path->SetHasButton(true);
    path->SetTag(static_cast<int>(ButtonRole::ImageFile));
    group->AddSubRow(std::move(path));
    // Offered with the clock's texts, shown with the countdown's (the same words).
    RowPtr transparent = OptionRow(L"IDS_TIMESHOW_TRANSPARENT", kTransparent, kTransparentOptions, -1);
    // The row is created without a chosen position (-1) and gets its text here. ApplyCalTimeRow
    // compares the edited text with kEnable[0], so both key pairs must resolve to the same words
    // for a picked option to be understood.
    transparent->SetValue(OptionText(kEnable, Pair(countdown->GetTransparent())));
    group->AddSubRow(std::move(transparent));
    RowPtr arrive = PropertyRow::Button(PanelCore::Text(L"IDS_CALTIME_ARRIVETIME"), ArriveText(*countdown), kArrive);
    arrive->SetTag(static_cast<int>(ButtonRole::ArriveTime));
    group->AddSubRow(std::move(arrive));
    const wchar_t* label = countdown->GetShowText();
    group->AddSubRow(PropertyRow::Text(PanelCore::Text(L"IDS_CALTIME_SHOWTXT"), label ? label : L"", kLabel));
    // Single line counts as true and so takes the first layout text; several lines take the
    // second.
    group->AddSubRow(OptionRow(L"IDS_CALTIME_SHOWSTYLE", kLayout, kLayoutKeys, Pair(countdown->GetSingleLine())));
    const std::pair<const wchar_t*, uint32_t> parts[] = {
        {L"IDS_CALTIME_DAY", kDay}, {L"IDS_CALTIME_HOUR", kHour}, {L"IDS_CALTIME_MINUTE", kMinute},
        {L"IDS_CALTIME_SECOND", kSecond}};
    for (const auto& [key, id] : parts)
        group->AddSubRow(OptionRow(key, id, kVisible, Pair(Visible(*countdown, id))));
    const LOGFONTW* font = countdown->GetFont();
    // Without a stored font the row starts from a zeroed LOGFONTW instead of reading through a
    // null pointer.
    RowPtr fontRow = PropertyRow::Font(PanelCore::Text(L"IDS_CALTIME_FONT"), font ? *font : LOGFONTW{}, kFont);
    fontRow->SetTag(static_cast<int>(ButtonRole::Font));
    group->AddSubRow(std::move(fontRow));
    group->AddSubRow(ColourRow(L"IDS_CALTIME_COLOR", kTextColour, countdown->GetTextColor()));
    panel.Grid().AddGroup(std::move(group));
    return true;
}

// Writes the values named by `mask` into the rows that ShowCalTimeRows built, without rebuilding
// them. Answers false only when the object is no countdown.
bool UpdateCalTimeRows(PanelCore& panel, IProperty* object, int mask)
{
    auto* countdown = dynamic_cast<ICalTimeProperty*>(object);
    if (!countdown)
        return false;
    // The mask is tested as unsigned bits. A mask of -1 has every bit set, kFont among them, and
    // therefore ends in the full rebuild below.
    const auto bits = static_cast<uint32_t>(mask);
    if (bits & kFont)  // a font row is not refreshed in place: the set is built again
        return ShowCalTimeRows(panel, object);
    if (bits & kNameRow)
        panel.ShowName(object);
    if (bits & kBkColour)
        SetRow(panel, kBkColour, propgrid::ColourValue{static_cast<COLORREF>(countdown->GetBkColor())});
    if (bits & kEnableImage)
        SetRow(panel, kEnableImage, OptionText(kEnable, Pair(countdown->GetEnableBkImage())));
    if (bits & kImagePath) {
        const wchar_t* image = countdown->GetBkImage();
        SetRow(panel, kImagePath, std::wstring(image ? image : L""));
    }
    if (bits & kTransparent)
        SetRow(panel, kTransparent, OptionText(kEnable, Pair(countdown->GetTransparent())));
    if (bits & kArrive)
        SetRow(panel, kArrive, ArriveText(*countdown));
    if (bits & kLabel) {
        const wchar_t* label = countdown->GetShowText();
        SetRow(panel, kLabel, std::wstring(label ? label : L""));
    }
    if (bits & kLayout)
        SetRow(panel, kLayout, OptionText(kLayoutKeys, Pair(countdown->GetSingleLine())));
    // Several part bits may be set together: 384 (128 + 256) refreshes the day and hour rows and
    // leaves the other two.
    for (uint32_t id : {kDay, kHour, kMinute, kSecond})
        if (bits & id)
            SetRow(panel, id, OptionText(kVisible, Pair(Visible(*countdown, id))));
    if (bits & kTextColour)
        SetRow(panel, kTextColour, propgrid::ColourValue{static_cast<COLORREF>(countdown->GetTextColor())});
    return true;
}

// Stores one edited row in the countdown and then reports the row's id. A case that ends in
// `break` reaches the report; one that returns skips it.
void ApplyCalTimeRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    auto* countdown = KindToApply<ICalTimeProperty>(panel, object, row);
    if (!countdown)
        return;
    const std::wstring text = row.TextValue();
    switch (row.Id()) {
    case kBkColour:
        countdown->SetBkColor(static_cast<int>(row.ColourValueOf()));
        break;
    case kTextColour:
        countdown->SetTextColor(static_cast<int>(row.ColourValueOf()));
        break;
    case kEnableImage:
        // Any text other than the first of the pair stores false, here and in the other two-way
        // rows.
        countdown->SetEnableBkImage(IsText(text, kEnable[0]));
        break;
    case kTransparent:
        countdown->SetTransparent(IsText(text, kEnable[0]));
        break;
    case kImagePath:
        countdown->SetBkImage(text.c_str());
        break;
    case kLabel:
        countdown->SetShowText(text.c_str());
        break;
    case kLayout:
        countdown->SetSingleLine(IsText(text, kLayoutKeys[0]));
        break;
    case kDay:
        countdown->SetShowDay(IsText(text, kVisible[0]));
        break;
    case kHour:
        countdown->SetShowHour(IsText(text, kVisible[0]));
        break;
    case kMinute:
        countdown->SetShowMinute(IsText(text, kVisible[0]));
        break;
    case kSecond:
        countdown->SetShowSecond(IsText(text, kVisible[0]));
        break;
    // The braces limit `font` to this case; without them the jump to `default` would cross its
    // initialisation, which C++ does not allow.
    case kFont: {
        const LOGFONTW font = row.FontValue();
        countdown->SetFont(&font);
        break;
    }
    default:  // the arrival time changes through its dialog only
        return;
    }
    PanelCore::ReportStored(object, static_cast<int>(row.Id()));
}

}  // namespace silvaro
