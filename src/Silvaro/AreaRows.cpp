// The rows of the two areas of a solution, screens and programme windows: position,
// size, background, border and lock. Their edits are offered to the editor, which
// asks the area's player; a refusal puts the old value back into the area and the row.

#include "Silvaro/ItemRows.h"
#include "Silvaro/PanelCore.h"
#include "Silvaro/PropertyKinds.h"
#include "Silvaro/RowSets.h"

#include <climits>

namespace silvaro {

using propgrid::PropertyRow;

namespace {

// Each id is a single bit, so the same number names a row in the grid and selects it in an update
// mask. The bits run without gaps and the lock bits come last, because UpdateArea walks them by
// shifting left until it reaches the area's lock row.
constexpr uint32_t kLeft = 1, kTop = 2, kWidth = 4, kHeight = 8, kBkColour = 16, kEnableImage = 32,
                   kImageStyle = 64, kImagePath = 128, kBorderWidth = 256, kBorderColour = 512, kBorderStyle = 1024,
                   kScreenLock = 2048, kWindowLock = 4096;

// The position in this list is the style number stored in the area. ApplyArea finds the number
// again by comparing texts, so the entries must stay different from each other.
const std::vector<std::wstring>& BorderStyles()
{
    static const std::vector<std::wstring> styles{L"__________", L"----------", L".........."};
    return styles;
}

std::wstring BorderStyleText(int style)
{
    // A style outside 0 to 2 gives an empty text instead of reading past the list. The bound has
    // to follow the list's length.
    return style >= 0 && style < 3 ? BorderStyles()[static_cast<size_t>(style)] : std::wstring();
}

// In the two-way lists the first entry stands for the true state: rows are filled with index 0 for
// true and 1 for false, and an edit is read back by comparing with entry 0. Swapping the entries
// would invert the setting.
const std::vector<const wchar_t*> kEnableKeys{L"IDS_SCREEN_ENABLE", L"IDS_SCREEN_UNENABLE"};
// Here the position is the image style number itself, so the order must match the stored values.
const std::vector<const wchar_t*> kImageStyleKeys{L"IDS_IMAGE_CENTER", L"IDS_IMAGE_TILE", L"IDS_IMAGE_EXTENT"};
const std::vector<const wchar_t*> kScreenLockKeys{L"IDS_SCREEN_LOCK", L"IDS_SCREEN_UNLOCK"};
const std::vector<const wchar_t*> kWindowLockKeys{L"IDS_SUBWND_LOCK", L"IDS_SUBWND_UNLOCK"};

// The labels of one area kind.
struct AreaKeys {
    const wchar_t* group;
    const wchar_t* left;
    const wchar_t* top;
    const wchar_t* width;
    const wchar_t* height;
    const wchar_t* bkColour;
    const wchar_t* borderWidth;
    const wchar_t* borderColour;
    const wchar_t* borderStyle;
    const wchar_t* lock;
    // The id of the lock row, which differs between the two kinds and is also the last bit
    // UpdateArea visits.
    uint32_t lockRow;
    // A reference, so the vector must outlive the table and be initialised before it; both are
    // constants of this file, in that order.
    const std::vector<const wchar_t*>& lockKeys;
};

// Filled by position, so the texts must follow the order of the members of AreaKeys.
const AreaKeys kScreenKeys{L"IDS_SCREEN_INFO",           L"IDS_SCREEN_LEFT",   L"IDS_SCREEN_TOP",
                           L"IDS_SCREEN_WIDTH",          L"IDS_SCREEN_HEIGHT", L"IDS_SCREEN_BKCOLOR",
                           L"IDS_SCREEN_BORDERLINEWIDTH", L"IDS_SCREEN_BORDERLINECOLOR",
                           L"IDS_SCREEN_BORDERLINESTYLE", L"IDS_SCREEN_LOCKPOSITON", kScreenLock, kScreenLockKeys};
const AreaKeys kWindowKeys{L"IDS_SUBWND_INFO",           L"IDS_SUBWND_LEFT",   L"IDS_SUBWND_TOP",
                           L"IDS_SUBWND_WIDTH",          L"IDS_SUBWND_HEIGHT", L"IDS_SUBWND_BKCOLOR",
                           L"IDS_SUBWND_BORDERLINEWIDTH", L"IDS_SUBWND_BORDERLINECOLOR",
                           L"IDS_SUBWND_BORDERLINESTYLE", L"IDS_SUBWND_LOCKOSITON", kWindowLock, kWindowLockKeys};

// Both area interfaces have the same operations under the same names.
template <typename Area>
int32_t ValueOf(const Area& area, uint32_t id)
{
    // Covers the rows whose value is a plain integer. The image and lock rows have their own
    // getters and would get 0 here.
    switch (id) {
    case kLeft:
        return area.GetXPos();
    case kTop:
        return area.GetYPos();
    case kWidth:
        return area.GetWidth();
    case kHeight:
        return area.GetHeight();
    case kBkColour:
        return area.GetBackgroundColor();
    case kBorderWidth:
        return area.GetBorderWidth();
    case kBorderColour:
        return area.GetBorderColor();
    case kBorderStyle:
        return area.GetBorderStyle();
    default:
        return 0;
    }
}

template <typename Area>
void Store(Area& area, uint32_t id, int32_t value)
{
    // The counterpart of ValueOf for the same ids; any other id changes nothing. It checks no
    // range, so ApplyArea compares with Minimum first.
    switch (id) {
    case kLeft:
        area.SetXPos(value);
        break;
    case kTop:
        area.SetYPos(value);
        break;
    case kWidth:
        area.SetWidth(value);
        break;
    case kHeight:
        area.SetHeight(value);
        break;
    case kBkColour:
        area.SetBackgroundColor(value);
        break;
    case kBorderWidth:
        area.SetBorderWidth(value);
        break;
    case kBorderColour:
        area.SetBorderColor(value);
        break;
    case kBorderStyle:
        area.SetBorderStyle(value);
        break;
    default:
        break;
    }
}

// The smallest value a number row takes: a size of at least one pixel, a border
// width of none or more; positions may be negative.
int32_t Minimum(uint32_t id)
{
    if (id == kWidth || id == kHeight)
        return 1;
    if (id == kBorderWidth)
        return 0;
    return INT32_MIN;
}

// Wraps a stored integer in the type its row displays: a colour, the text of a border style, or
// the number itself. Updates and refusals both use it, so a row gets its value in the same form
// either way.
propgrid::RowValue Shown(uint32_t id, int32_t value)
{
    if (id == kBkColour || id == kBorderColour)
        return propgrid::ColourValue{static_cast<COLORREF>(value)};
    if (id == kBorderStyle)
        return BorderStyleText(value);
    return value;
}

template <typename Area>
void AddCommonRows(RowPtr& group, const Area& area, const AreaKeys& keys, bool image, const IScreenProperty* screen)
{
    // A locked area shows its position and size but takes no typing there; the border and colour
    // rows are not affected by the lock.
    const bool typing = !area.IsLocked();
    for (const auto& [id, key] : {std::pair{kLeft, keys.left}, std::pair{kTop, keys.top},
                                  std::pair{kWidth, keys.width}, std::pair{kHeight, keys.height}}) {
        RowPtr row = NumberRow(key, id, ValueOf(area, id));
        row->AllowTyping(typing);
        group->AddSubRow(std::move(row));
    }
    group->AddSubRow(ColourRow(keys.bkColour, kBkColour, area.GetBackgroundColor()));
    // The image rows exist only for screens. Updates for a window skip these ids because FindById
    // finds no such row.
    if (image && screen) {
        group->AddSubRow(
            OptionRow(L"IDS_SCREEN_ENABLEBKIMAGE", kEnableImage, kEnableKeys, screen->GetEnableImage() ? 0 : 1));
        group->AddSubRow(OptionRow(L"IDS_SCREEN_IMAGESTYLE", kImageStyle, kImageStyleKeys, screen->GetImageStyle()));
        RowPtr path = PropertyRow::Text(PanelCore::Text(L"IDS_SCREEN_IMAGEPATH"), screen->GetImageName(), kImagePath,
                                        false);
        path->SetHasButton(true);
        path->SetTag(static_cast<int>(ButtonRole::ImageFile));
        group->AddSubRow(std::move(path));
    }
    group->AddSubRow(NumberRow(keys.borderWidth, kBorderWidth, area.GetBorderWidth()));
    group->AddSubRow(ColourRow(keys.borderColour, kBorderColour, area.GetBorderColor()));
    group->AddSubRow(FixedOptionRow(keys.borderStyle, kBorderStyle, BorderStyles(),
                                    BorderStyleText(area.GetBorderStyle())));
    group->AddSubRow(OptionRow(keys.lock, keys.lockRow, keys.lockKeys, area.IsLocked() ? 0 : 1));
}

template <typename Area>
bool ShowArea(PanelCore& panel, IProperty* object, const AreaKeys& keys)
{
    auto* area = dynamic_cast<Area*>(object);
    // Emptied before the type check, so an object of the wrong kind leaves an empty grid and not
    // the rows of the object shown before.
    panel.Grid().RemoveAll();
    if (!area)
        return false;
    RowPtr basic = Group(L"IDS_BASIC_GROUP");
    basic->AddSubRow(PropertyRow::Text(PanelCore::Text(L"IDS_BASIC_INFO_NAME"), object->GetName(), kNameRow, true));
    panel.Grid().AddGroup(std::move(basic));
    RowPtr group = Group(keys.group);
    AddCommonRows(group, *area, keys, std::is_same_v<Area, IScreenProperty>, dynamic_cast<IScreenProperty*>(object));
    panel.Grid().AddGroup(std::move(group));
    return true;
}

// The typing switch of the position and size rows follows the lock.
void SetPositionTyping(PanelCore& panel, bool locked)
{
    for (uint32_t id : {kLeft, kTop, kWidth, kHeight})
        if (PropertyRow* row = panel.Grid().FindById(id)) {
            row->AllowTyping(!locked);
            panel.Grid().RowChanged(*row);
        }
}

template <typename Area>
bool UpdateArea(PanelCore& panel, IProperty* object, int mask, const AreaKeys& keys,
                std::initializer_list<uint32_t> stopRows)
{
    auto* area = dynamic_cast<Area*>(object);
    if (!area)
        return false;
    const auto* screen = dynamic_cast<const IScreenProperty*>(object);
    // A negative mask such as -1 has every bit set, so it refreshes all the rows and the name,
    // which has no bit in this walk.
    if (mask < 0)
        panel.ShowName(object);
    // With mask 5 the walk refreshes left (1) and width (4) and skips the rest. It ends at 2048
    // for a screen and at 4096 for a window.
    for (uint32_t id = 1; id <= keys.lockRow; id <<= 1) {
        if (!(static_cast<uint32_t>(mask) & id))
            continue;
        PropertyRow* row = panel.Grid().FindById(id);
        if (!row)
            continue;
        if (id == kEnableImage && screen)
            panel.Grid().SetRowValue(*row, OptionText(kEnableKeys, screen->GetEnableImage() ? 0 : 1));
        else if (id == kImageStyle && screen)
            panel.Grid().SetRowValue(*row, OptionText(kImageStyleKeys, screen->GetImageStyle()));
        else if (id == kImagePath && screen)
            panel.Grid().SetRowValue(*row, std::wstring(screen->GetImageName()));
        else if (id == keys.lockRow)
            panel.Grid().SetRowValue(*row, OptionText(keys.lockKeys, area->IsLocked() ? 0 : 1));
        else
            panel.Grid().SetRowValue(*row, Shown(id, ValueOf(*area, id)));
        // The ids up to kHeight are the four position and size rows, whose typing depends on the
        // lock; it is set again here in case the lock changed elsewhere.
        if (id <= kHeight) {
            row->AllowTyping(!area->IsLocked());
            panel.Grid().RowChanged(*row);
        }
        // A refresh asked for from outside offers the value to the area's player, so
        // that it follows a change made elsewhere; a switch between two areas does not.
        if (panel.Switching())
            continue;
        // Asked row by row, after the grid already shows the value. Nothing is put back here on a
        // refusal, unlike in ApplyArea.
        const int answer = PanelCore::Consult(object, NOTIFY_PROPERTY_CHANGED, static_cast<int>(id));
        // A refusal counts only when the mask names that single row. For a screen, mask 4 refused
        // returns false, while mask 12 goes on through width and height and returns true whatever
        // the answers.
        for (uint32_t stop : stopRows)
            if (answer != 0 && stop == id && static_cast<uint32_t>(mask) == id)
                return false;
    }
    return true;
}

// Takes an edit from the grid into the area. The value is stored first and then offered, so
// whoever is asked finds the new value in the object; a non-zero answer runs the restore step,
// which resets the area and then the row.
template <typename Area>
void ApplyArea(PanelCore& panel, IProperty* object, PropertyRow& row, const AreaKeys& keys)
{
    auto* area = dynamic_cast<Area*>(object);
    if (!area)
        return;
    auto* screen = dynamic_cast<IScreenProperty*>(object);
    const uint32_t id = row.Id();
    const auto consult = [&](auto restore) {
        if (PanelCore::Consult(object, NOTIFY_PROPERTY_CHANGED, static_cast<int>(id)) != 0)
            restore();
    };
    switch (id) {
    case kNameRow:
        ApplyName(panel, object, row);
        return;
    case kLeft:
    case kTop:
    case kWidth:
    case kHeight:
    case kBorderWidth: {
        // Read before Store, since afterwards the area no longer holds the value to go back to.
        const int32_t old = ValueOf(*area, id);
        // Width 0 is below 1 and border width -1 is below 0, so both are put back without asking
        // anyone. Left -50 passes, as positions have no lower limit.
        if (row.NumberValue() < Minimum(id)) {
            panel.Restore(row, old, id == kBorderWidth ? L"IDS_PROPERTY_NOT_NEGATIVE" : L"IDS_PROPERTY_AT_LEAST_ONE");
            return;
        }
        Store(*area, id, row.NumberValue());
        consult([&] {
            Store(*area, id, old);
            panel.Restore(row, old, L"IDS_PROPERTY_REFUSED");
        });
        return;
    }
    case kBkColour:
    case kBorderColour: {
        const int32_t old = ValueOf(*area, id);
        Store(*area, id, static_cast<int32_t>(row.ColourValueOf()));
        consult([&] {
            Store(*area, id, old);
            // The row needs a colour value, not the raw integer, hence Shown.
            panel.Restore(row, Shown(id, old), L"IDS_PROPERTY_REFUSED");
        });
        return;
    }
    case kBorderStyle: {
        const int32_t old = area->GetBorderStyle();
        const auto& styles = BorderStyles();
        // A text that matches no style leaves the area's style as it was, but the change is still
        // offered below.
        for (size_t i = 0; i < styles.size(); ++i)
            if (styles[i] == row.TextValue())
                area->SetBorderStyle(static_cast<int>(i));
        consult([&] {
            area->SetBorderStyle(old);
            panel.Restore(row, BorderStyleText(old), L"IDS_PROPERTY_REFUSED");
        });
        return;
    }
    case kEnableImage:
        if (screen) {
            const bool old = screen->GetEnableImage();
            // Any text other than the first option's counts as disabled.
            screen->SetEnableImage(IsText(row.TextValue(), kEnableKeys[0]));
            consult([&] {
                screen->SetEnableImage(old);
                panel.Restore(row, OptionText(kEnableKeys, old ? 0 : 1), L"IDS_PROPERTY_REFUSED");
            });
        }
        return;
    case kImageStyle:
        if (screen) {
            const int old = screen->GetImageStyle();
            // A text outside the list gives no index, and the old style then stays.
            if (const auto style = OptionIndex(row.TextValue(), kImageStyleKeys))
                screen->SetImageStyle(*style);
            consult([&] {
                screen->SetImageStyle(old);
                panel.Restore(row, OptionText(kImageStyleKeys, old), L"IDS_PROPERTY_REFUSED");
            });
        }
        return;
    case kImagePath:
        if (screen) {
            // Copied into a string of its own, so the old name survives whatever SetImageName does
            // to the stored one.
            const std::wstring old = screen->GetImageName();
            screen->SetImageName(row.TextValue().c_str());
            consult([&] {
                screen->SetImageName(old.c_str());
                panel.Restore(row, old, L"IDS_PROPERTY_REFUSED");
            });
        }
        return;
    default:
        // The lock row's id comes from the table at run time, so it cannot be a case label. The
        // lock is reported after it is stored, with no answer looked at and no way back; the
        // position rows follow it at once.
        if (id == keys.lockRow) {
            const bool locked = IsText(row.TextValue(), keys.lockKeys[0]);
            area->SetLocked(locked);
            SetPositionTyping(panel, locked);
            PanelCore::ReportStored(object, static_cast<int>(id));
        }
        return;
    }
}

}  // namespace

bool ShowScreenRows(PanelCore& panel, IProperty* object)
{
    return ShowArea<IScreenProperty>(panel, object, kScreenKeys);
}

bool UpdateScreenRows(PanelCore& panel, IProperty* object, int mask)
{
    // For a screen only a refused width or height makes the update fail; a refused position does
    // not.
    return UpdateArea<IScreenProperty>(panel, object, mask, kScreenKeys, {kWidth, kHeight});
}

void ApplyScreenRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    ApplyArea<IScreenProperty>(panel, object, row, kScreenKeys);
}

bool ShowProgramWndRows(PanelCore& panel, IProperty* object)
{
    return ShowArea<IProgramWndProperty>(panel, object, kWindowKeys);
}

bool UpdateProgramWndRows(PanelCore& panel, IProperty* object, int mask)
{
    // For a window a refused position also makes the update fail, as well as a refused size.
    return UpdateArea<IProgramWndProperty>(panel, object, mask, kWindowKeys, {kLeft, kTop, kWidth, kHeight});
}

void ApplyProgramWndRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    ApplyArea<IProgramWndProperty>(panel, object, row, kWindowKeys);
}

}  // namespace silvaro
