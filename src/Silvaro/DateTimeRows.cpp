// The rows of a clock item: the "Basic information" group (background, transparency,
// style, time difference and its direction) and the "more settings" group of its
// style: the clock-face rows (style 0), the text-clock rows (styles 2 to 4) or none
// (style 1, the custom format). The two style groups share their row ids from 0x100
// up; the clock's style tells which one an id means.

#include "Silvaro/ItemRows.h"
#include "Silvaro/PanelCore.h"
#include "Silvaro/PropertyKinds.h"
#include "Silvaro/RowSets.h"
#include "common/editors/ClockRules.h"

#include <functional>
#include <variant>

namespace silvaro {

using propgrid::PropertyRow;

namespace {
using Clock = IDateTimeProperty;

// These ids fill the bits up to 128, and the style groups begin at 0x100. UpdateDateTimeRows and
// ApplyDateTimeRow tell the two ranges apart by that border, so a new basic row cannot simply take
// the next bit.
constexpr uint32_t kBkColour = 1, kEnableImage = 2, kImagePath = 4, kImageStyle = 8, kTransparent = 16,
                   kStyle = 32, kDifference = 64, kDirection = 128;
// As in the other yes/no pairs, the text for true comes first, which PairIndex and the comparisons
// with element 0 rely on.
const std::vector<const wchar_t*> kSupport{L"IDS_TIMESHOW_ENABLE", L"IDS_TIMESHOW_UNENABLE"};
const std::vector<const wchar_t*> kShow{L"IDS_TIMESHOW_NUBERCLOCKVISIABLE", L"IDS_TIMESHOW_NUBERCLOCKUNVISIABLE"};
const std::vector<const wchar_t*> kImageStyles{L"IDS_IMAGE_CENTER", L"IDS_IMAGE_TILE", L"IDS_IMAGE_EXTENT"};
// The position in this list is the stored style code, so its order must not change:
// IDS_TIMESHOW_MODE4 is code 3.
const std::vector<const wchar_t*> kStyleKeys{L"IDS_TIMESHOW_MODE1", L"IDS_TIMESHOW_MODE2", L"IDS_TIMESHOW_MODE3",
                                             L"IDS_TIMESHOW_MODE4", L"IDS_TIMESHOW_MODE5"};
// The choices in the list leave out IDS_TIMESHOW_MODE2, the custom format. A clock that already
// has code 1 still shows its text, because text and code are matched through kStyleKeys and not
// through this list. Positions here are not codes: IDS_TIMESHOW_MODE3 is at 1 but has code 2.
const std::vector<const wchar_t*> kOfferedStyles{L"IDS_TIMESHOW_MODE1", L"IDS_TIMESHOW_MODE3", L"IDS_TIMESHOW_MODE4",
                                                 L"IDS_TIMESHOW_MODE5"};
const std::vector<const wchar_t*> kDirections{L"IDS_TIMESHOW_POSITIVE", L"IDS_TIMESHOW_NEGATIVE"};

// One row of a style group: how it shows and stores its value.
struct ColourField {
    // Reads the colour as a plain int; the row code converts it to COLORREF for display and back
    // to int for storing.
    std::function<int(const Clock&)> get;
    std::function<void(Clock&, int)> set;
};
// Has the same members as ColourField but is a type of its own, because the variant's alternative
// decides which kind of row is built and how an edit is read.
struct NumberField {
    std::function<int(const Clock&)> get;
    std::function<void(Clock&, int)> set;
};
struct TextField {
    // May answer null; the row code then shows an empty text.
    std::function<const wchar_t*(const Clock&)> get;
    std::function<void(Clock&, const wchar_t*)> set;
};
struct FontField {
    // May answer null; BuildRow then starts the row from a zeroed LOGFONTW.
    std::function<const LOGFONTW*(const Clock&)> get;
    std::function<void(Clock&, const LOGFONTW*)> set;
};
// Options by position; `keepUnmatched`: a text that matches none changes nothing
// (else it stores 0).
struct OptionField {
    // The position of a key is the code that is stored, so reordering the keys changes the meaning
    // of saved clocks.
    std::vector<const wchar_t*> keys;
    std::function<int(const Clock&)> get;
    std::function<void(Clock&, int)> set;
    bool keepUnmatched = false;
};
struct ShowField {
    // Shown through the kShow pair, with true as its first text.
    std::function<bool(const Clock&)> get;
    std::function<void(Clock&, bool)> set;
};
using Field = std::variant<ColourField, NumberField, TextField, FontField, OptionField, ShowField>;
// One table entry drives all three operations: BuildRow shows it, RefreshRow updates it and
// ApplyStyleRow stores it. A new setting therefore needs only a new entry, as long as its kind is
// one of the Field alternatives.
struct StyleRow {
    uint32_t id;
    const wchar_t* label;
    Field field;
};

// The macros paste the name onto Get and Set, so CLOCK_COLOUR(LabelColor) calls GetLabelColor and
// SetLabelColor. The lambdas capture nothing and receive the clock on each call, which lets one
// table serve every clock.
#define CLOCK_COLOUR(name) ColourField{[](const Clock& c) { return c.Get##name(); }, [](Clock& c, int v) { c.Set##name(v); }}
#define CLOCK_NUMBER(name) NumberField{[](const Clock& c) { return c.Get##name(); }, [](Clock& c, int v) { c.Set##name(v); }}
#define CLOCK_FONT(name) \
    FontField{[](const Clock& c) { return c.Get##name(); }, [](Clock& c, const LOGFONTW* f) { c.Set##name(f); }}
#define CLOCK_SHOW(name) ShowField{[](const Clock& c) { return c.Get##name(); }, [](Clock& c, bool v) { c.Set##name(v); }}
// `keep` becomes keepUnmatched. A key list passed here has to stand in parentheses, since the
// preprocessor would otherwise split the braces at their commas into further macro arguments.
#define CLOCK_OPTION(name, keys, keep) \
    OptionField{keys, [](const Clock& c) { return c.Get##name(); }, [](Clock& c, int v) { c.Set##name(v); }, keep}

// The rows of the clock face in the order they are shown. They are built on the first call and
// live until the program ends, so references and pointers to them stay valid.
const std::vector<StyleRow>& FaceRows()
{
    // The ids double from 0x100 to 0x40000000, one bit for each row. One more doubling would reach
    // the sign bit of the int mask.
    static const std::vector<StyleRow> rows = {
        {0x100, L"IDS_TIMESHOW_CLOCKLABEL",
         TextField{[](const Clock& c) { return c.GetClockLabel(); }, [](Clock& c, const wchar_t* t) { c.SetClockLabel(t); }}},
        {0x200, L"IDS_TIMESHOW_CLOCKLABEL_FONT", CLOCK_FONT(LabelFont)},
        {0x400, L"IDS_TIMESHOW_CLOCKLABEL_COLOR", CLOCK_COLOUR(LabelColor)},
        {0x800, L"IDS_TIMESHOW_CLOCKSHAPE",
         CLOCK_OPTION(DialShape,
                      (std::vector<const wchar_t*>{L"IDS_TIMESHOW_CLOCKSHAPE_CIRCLE", L"IDS_TIMESHOW_CLOCKSHAPE_ELLIPSE",
                                                   L"IDS_TIMESHOW_CLOCKSHAPE_SQUARE", L"IDS_TIMESHOW_CLOCKSHAPE_RECT"}),
                      false)},
        {0x1000, L"IDS_TIMESHOW_CLOCKHSCALE_COLOR", CLOCK_COLOUR(HourScaleColor)},
        {0x2000, L"IDS_TIMESHOW_CLOCKHSCALE_WIDTH", CLOCK_NUMBER(HourScaleWidth)},
        {0x4000, L"IDS_TIMESHOW_CLOCKHSCALE_HEIGHT", CLOCK_NUMBER(HourScaleHeight)},
        {0x8000, L"IDS_TIMESHOW_CLOCKHSCALESTYLE",
         CLOCK_OPTION(HourScaleStyle,
                      (std::vector<const wchar_t*>{L"IDS_TIMESHOW_CLOCKHSCALES_CIR", L"IDS_TIMESHOW_CLOCKHSCALES_ROUND",
                                                   L"IDS_TIMESHOW_CLOCKHSCALES_SQUARE",
                                                   L"IDS_TIMESHOW_CLOCKHSCALES_NUMBER"}),
                      false)},
        {0x10000, L"IDS_TIMESHOW_CLOCKHSCALE_FONT", CLOCK_FONT(HourScaleFont)},
        {0x20000, L"IDS_TIMESHOW_CLOCKMSCALE_COLOR", CLOCK_COLOUR(MinuteScaleColor)},
        {0x40000, L"IDS_TIMESHOW_CLOCKMSCALE_WIDTH", CLOCK_NUMBER(MinuteScaleWidth)},
        {0x80000, L"IDS_TIMESHOW_CLOCKMSCALE_HEIGHT", CLOCK_NUMBER(MinuteScaleHeight)},
        {0x100000, L"IDS_TIMESHOW_CLOCKMSCALESTYLE",
         CLOCK_OPTION(MinuteScaleStyle,
                      (std::vector<const wchar_t*>{L"IDS_TIMESHOW_CLOCKMSCALE_CIR", L"IDS_TIMESHOW_CLOCKMSCALE_ROUND",
                                                   L"IDS_TIMESHOW_CLOCKMSCALE_SQUARE"}),
                      false)},
        {0x200000, L"IDS_TIMESHOW_CLOCKHHAND_COLOR", CLOCK_COLOUR(HourHandColor)},
        {0x400000, L"IDS_TIMESHOW_CLOCKMHAND_COLOR", CLOCK_COLOUR(MinuteHandColor)},
        {0x800000, L"IDS_TIMESHOW_CLOCKSHAND_COLOR", CLOCK_COLOUR(SecondHandColor)},
        {0x1000000, L"IDS_TIMESHOW_CLOCKDATEVISIABLE", CLOCK_SHOW(ShowSolarDate)},
        {0x2000000, L"IDS_TIMESHOW_CLOCKCHINESEVISIABLE", CLOCK_SHOW(ShowLunarDate)},
        {0x4000000, L"IDS_TIMESHOW_CLOCKDATE_FONT", CLOCK_FONT(DateFont)},
        {0x8000000, L"IDS_TIMESHOW_CLOCKDATE_COLOR", CLOCK_COLOUR(DateColor)},
        {0x10000000, L"IDS_TIMESHOW_CLOCKWEEKVISIABLE", CLOCK_SHOW(ShowWeek)},
        {0x20000000, L"IDS_TIMESHOW_CLOCKWEEK_FONT", CLOCK_FONT(WeekFont)},
        {0x40000000, L"IDS_TIMESHOW_CLOCKWEEK_COLOR", CLOCK_COLOUR(WeekColor)},
    };
    return rows;
}

// The rows of the text clock. Their ids start again at 0x100, so 0x400 is the year style here but
// the label colour on the clock face; an id has a meaning only together with the clock's current
// style.
const std::vector<StyleRow>& TextClockRows()
{
    // The option rows here pass true for keepUnmatched, unlike those of the clock face: a text
    // that matches no option leaves the stored code as it was instead of setting it to 0.
    static const std::vector<StyleRow> rows = {
        {0x100, L"IDS_TIMESHOW_CLOCKLABEL",
         TextField{[](const Clock& c) { return c.GetFormatText(); }, [](Clock& c, const wchar_t* t) { c.SetFormatText(t); }}},
        {0x200, L"IDS_TIMESHOW_TIMESTYLE",
         CLOCK_OPTION(HourStyle, (std::vector<const wchar_t*>{L"IDS_TIMESHOW_TIMESTYLE_12", L"IDS_TIMESHOW_TIMESTYLE_24"}),
                      true)},
        {0x400, L"IDS_TIMESHOW_YEARSTYLE",
         CLOCK_OPTION(YearStyle, (std::vector<const wchar_t*>{L"IDS_TIMESHOW_YEARSTYLE_4", L"IDS_TIMESHOW_YEARSTYLE_2"}),
                      true)},
        {0x800, L"IDS_TIMESHOW_LINESTYLE",
         CLOCK_OPTION(RowStyle,
                      (std::vector<const wchar_t*>{L"IDS_TIMESHOW_LINESTYLE_SINGLE", L"IDS_TIMESHOW_LINESTYLE_MULTI"}),
                      true)},
        {0x1000, L"IDS_TIMESHOW_YEARVISIABLE", CLOCK_SHOW(ShowYear)},
        {0x2000, L"IDS_TIMESHOW_MONTHVISIABLE", CLOCK_SHOW(ShowMonth)},
        {0x4000, L"IDS_TIMESHOW_DAYVISIABLE", CLOCK_SHOW(ShowDay)},
        {0x8000, L"IDS_TIMESHOW_CHINESEYEAR", CLOCK_SHOW(ShowLunarYear)},
        {0x10000, L"IDS_TIMESHOW_CHINESEMONTH", CLOCK_SHOW(ShowLunarMonth)},
        {0x20000, L"IDS_TIMESHOW_CHINESEDAY", CLOCK_SHOW(ShowLunarDay)},
        {0x40000, L"IDS_TIMESHOW_WEEKVISIABLE", CLOCK_SHOW(ShowWeekday)},
        {0x80000, L"IDS_TIMESHOW_HALFDAYVISIABLE", CLOCK_SHOW(ShowHalfDay)},
        {0x100000, L"IDS_TIMESHOW_HOURVISIABLE", CLOCK_SHOW(ShowHour)},
        {0x200000, L"IDS_TIMESHOW_MINUTEVISIABLE", CLOCK_SHOW(ShowMinute)},
        {0x400000, L"IDS_TIMESHOW_SECONDVISIABLE", CLOCK_SHOW(ShowSecond)},
        {0x800000, L"IDS_TIMESHOW_NUBERCLOCKFONT", CLOCK_FONT(FormatFont)},
        {0x1000000, L"IDS_TIMESHOW_NUBERCLOCKCOLOR", CLOCK_COLOUR(FormatColor)},
    };
    return rows;
}

#undef CLOCK_COLOUR
#undef CLOCK_NUMBER
#undef CLOCK_FONT
#undef CLOCK_SHOW
#undef CLOCK_OPTION

// The style group of `style`; null for the custom format and unknown styles.
const std::vector<StyleRow>* StyleRowsOf(int style)
{
    if (style == 0)
        return &FaceRows();
    // Styles 2, 3 and 4 share one table, so a change between them keeps the same set of rows.
    // Codes 1 and 5 both fall through to null.
    if (style >= 2 && style <= 4)
        return &TextClockRows();
    return nullptr;
}

// Gives 0 for true and 1 for false, matching the pairs above in which the text for true comes
// first.
int PairIndex(bool value) { return value ? 0 : 1; }

// A stored option code as its row shows it: empty when not among the options.
std::wstring CodeText(const std::vector<const wchar_t*>& keys, int code) { return OptionText(keys, code); }

// Creates the grid row for one table entry, filled with the clock's current value. The entry's
// Field alternative selects the overload below.
RowPtr BuildRow(const Clock& clock, const StyleRow& row)
{
    // std::visit needs an overload for every alternative, so a new field kind without one does not
    // compile. The if chains in RefreshRow and ApplyStyleRow give no such warning and would pass
    // over the new kind silently. The references held here are used only during the visit.
    struct Builder {
        const Clock& clock;
        const StyleRow& row;
        RowPtr operator()(const ColourField& f) const { return ColourRow(row.label, row.id, f.get(clock)); }
        RowPtr operator()(const NumberField& f) const { return NumberRow(row.label, row.id, f.get(clock)); }
        RowPtr operator()(const TextField& f) const
        {
            // The text is fetched once and checked, because the property may answer null.
            const wchar_t* text = f.get(clock);
            return PropertyRow::Text(PanelCore::Text(row.label), text ? text : L"", row.id);
        }
        RowPtr operator()(const FontField& f) const
        {
            const LOGFONTW* font = f.get(clock);
            RowPtr built = PropertyRow::Font(PanelCore::Text(row.label), font ? *font : LOGFONTW{}, row.id);
            // The tag gives the row's button the font role, as for the font row of a countdown.
            built->SetTag(static_cast<int>(ButtonRole::Font));
            return built;
        }
        RowPtr operator()(const OptionField& f) const { return OptionRow(row.label, row.id, f.keys, f.get(clock)); }
        RowPtr operator()(const ShowField& f) const
        {
            return OptionRow(row.label, row.id, kShow, PairIndex(f.get(clock)));
        }
    };
    return std::visit(Builder{clock, row}, row.field);
}

// Refreshes one style row; answers true when the set must be built again (a font).
bool RefreshRow(PanelCore& panel, const Clock& clock, const StyleRow& row)
{
    // Nothing is written for a font; the answer makes UpdateDateTimeRows rebuild the set, which
    // reads the new font through BuildRow.
    if (std::holds_alternative<FontField>(row.field))
        return true;
    if (const auto* f = std::get_if<ColourField>(&row.field)) {
        // The colour is written only if the row exists and is a colour row. The kind matters
        // because the two style groups share ids: 0x400 is a colour on the clock face and an
        // option row in the text clock.
        PropertyRow* found = panel.Grid().FindById(row.id);
        if (found && found->Kind() == propgrid::RowKind::Colour)
            SetRow(panel, row.id, propgrid::ColourValue{static_cast<COLORREF>(f->get(clock))});
    } else if (const auto* f = std::get_if<NumberField>(&row.field)) {
        SetRow(panel, row.id, int32_t{f->get(clock)});
    } else if (const auto* f = std::get_if<TextField>(&row.field)) {
        const wchar_t* text = f->get(clock);
        SetRow(panel, row.id, std::wstring(text ? text : L""));
    } else if (const auto* f = std::get_if<OptionField>(&row.field)) {
        const int code = f->get(clock);
        // With the four dial shapes, codes 0 to 3 are written, while 4 or -1 leaves the text that
        // is already shown.
        if (code >= 0 && code < static_cast<int>(f->keys.size()))  // an unknown code leaves the row
            SetRow(panel, row.id, OptionText(f->keys, code));
    } else if (const auto* f = std::get_if<ShowField>(&row.field)) {
        SetRow(panel, row.id, OptionText(kShow, PairIndex(f->get(clock))));
    }
    return false;
}

// Stores the edited value through the setter of the table entry. The caller picks the entry by the
// clock's current style and reports the change afterwards.
void ApplyStyleRow(Clock& clock, const StyleRow& row, PropertyRow& edited)
{
    // The text, number and option setters below work on the edited row's value; this copy also
    // keeps the pointer from c_str() valid until the method returns.
    const std::wstring text = edited.TextValue();
    if (const auto* f = std::get_if<ColourField>(&row.field)) {
        // A row of another kind has no colour to give, so nothing is stored for it; the font
        // branch checks its kind in the same way.
        if (edited.Kind() == propgrid::RowKind::Colour)
            f->set(clock, static_cast<int>(edited.ColourValueOf()));
    } else if (const auto* f = std::get_if<NumberField>(&row.field)) {
        f->set(clock, edited.NumberValue());
    } else if (const auto* f = std::get_if<TextField>(&row.field)) {
        f->set(clock, text.c_str());
    } else if (const auto* f = std::get_if<FontField>(&row.field)) {
        if (edited.Kind() == propgrid::RowKind::Font) {
            const LOGFONTW font = edited.FontValue();
            f->set(clock, &font);
        }
    } else if (const auto* f = std::get_if<OptionField>(&row.field)) {
        // The text is turned back into its position: the second of the four dial shapes stores 1.
        // Without a match the clock-face options store 0 and the text-clock options keep their
        // value.
        const auto index = OptionIndex(text, f->keys);
        if (index)
            f->set(clock, *index);
        else if (!f->keepUnmatched)
            f->set(clock, 0);
    } else if (const auto* f = std::get_if<ShowField>(&row.field)) {
        // Only the first text of kShow means visible; any other text stores false.
        f->set(clock, IsText(text, kShow[0]));
    }
}

// Shared by the first display and the refresh, so the button row reads the same in both. The
// wording comes from a text resource and the amount from the clock.
std::wstring DifferenceText(const Clock& clock)
{
    return editors::TimeDifferenceText(PanelCore::Text(L"IDS_TIMESHOW_TIMEDIFFERENT_SHOW"), clock.GetTimeDifference());
}
}  // namespace

// Builds all groups anew from the clock. Besides the first display it serves a change of style and
// of a style font, which are not refreshed in place. The grid is emptied first, so a wrong kind of
// object leaves it empty.
bool ShowDateTimeRows(PanelCore& panel, IProperty* object)
{
    auto* clock = dynamic_cast<Clock*>(object);
    panel.Grid().RemoveAll();
    if (!clock)
        return false;
    panel.Grid().AddGroup(BasicGroup(object, L"IDS_BASIC_DATETIME_STYLE", nullptr));
    RowPtr basic = Group(L"IDS_TIMESHOW_BASIC");
    basic->AddSubRow(ColourRow(L"IDS_TIMESHOW_BKCOLOR", kBkColour, clock->GetBkColor()));
    basic->AddSubRow(OptionRow(L"IDS_TIMESHOW_ENABLEBKIMAGE", kEnableImage, kSupport, PairIndex(clock->GetEnableBkImage())));
    const wchar_t* image = clock->GetBkImage();
    RowPtr path = PropertyRow::Text(PanelCore::Text(L"IDS_TIMESHOW_IMAGEPATH"), image ? image : L"", kImagePath, false);
    path->SetHasButton(true);
    path->SetTag(static_cast<int>(ButtonRole::ImageFile));
    basic->AddSubRow(std::move(path));
    // Image style and direction are stored as positions, so the codes are passed on directly,
    // while flags go through PairIndex first.
    basic->AddSubRow(OptionRow(L"IDS_TIMESHOW_IMAGESTYLE", kImageStyle, kImageStyles, clock->GetImageStyle()));
    basic->AddSubRow(OptionRow(L"IDS_TIMESHOW_TRANSPARENT", kTransparent, kSupport, PairIndex(clock->GetBkTransparent())));
    // The row offers the four styles of the shorter list but takes its text from the full one.
    // Passing the code as a position would be wrong: code 2 would select IDS_TIMESHOW_MODE4 in the
    // offered list, whereas kStyleKeys gives IDS_TIMESHOW_MODE3.
    RowPtr style = OptionRow(L"IDS_TIMESHOW_SHOWMODE", kStyle, kOfferedStyles, -1);
    style->SetValue(CodeText(kStyleKeys, clock->GetShowMode()));
    basic->AddSubRow(std::move(style));
    RowPtr difference = PropertyRow::Button(PanelCore::Text(L"IDS_TIMESHOW_TIMEDIFFERENT"), DifferenceText(*clock),
                                            kDifference);
    difference->SetTag(static_cast<int>(ButtonRole::TimeDifference));
    basic->AddSubRow(std::move(difference));
    basic->AddSubRow(OptionRow(L"IDS_TIMESHOW_ADJUSTMODE", kDirection, kDirections, clock->GetTimeDirection()));
    panel.Grid().AddGroup(std::move(basic));

    // The group is added even when the style has no rows of its own, so a custom-format clock
    // shows it empty.
    RowPtr more = Group(L"IDS_TIMESHOW_SPECIALSETTING");
    if (const auto* rows = StyleRowsOf(clock->GetShowMode()))
        for (const StyleRow& row : *rows)
            more->AddSubRow(BuildRow(*clock, row));
    panel.Grid().AddGroup(std::move(more));
    return true;
}

// Refreshes the rows whose bits are set. A changed style, or a changed font in the style group,
// ends in a full rebuild instead; that reads every value again, so the remaining bits need no
// handling.
bool UpdateDateTimeRows(PanelCore& panel, IProperty* object, int mask)
{
    auto* clock = dynamic_cast<Clock*>(object);
    if (!clock)
        return false;
    const auto bits = static_cast<uint32_t>(mask);
    // Comes first because a new style replaces the whole style group, and refreshing rows that are
    // about to go would be wasted. A mask of -1 has this bit set and so always rebuilds.
    if (bits & kStyle)
        return ShowDateTimeRows(panel, object);
    if (bits & kNameRow)
        panel.ShowName(object);
    if (bits & kBkColour)
        SetRow(panel, kBkColour, propgrid::ColourValue{static_cast<COLORREF>(clock->GetBkColor())});
    if (bits & kEnableImage)
        SetRow(panel, kEnableImage, OptionText(kSupport, PairIndex(clock->GetEnableBkImage())));
    if (bits & kImagePath) {
        const wchar_t* image = clock->GetBkImage();
        SetRow(panel, kImagePath, std::wstring(image ? image : L""));
    }
    // An image style outside the list has an empty text, and the row then keeps what it shows; the
    // direction row follows the same rule.
    if ((bits & kImageStyle) && !OptionText(kImageStyles, clock->GetImageStyle()).empty())
        SetRow(panel, kImageStyle, OptionText(kImageStyles, clock->GetImageStyle()));
    if (bits & kTransparent)
        SetRow(panel, kTransparent, OptionText(kSupport, PairIndex(clock->GetBkTransparent())));
    if (bits & kDifference)
        SetRow(panel, kDifference, DifferenceText(*clock));
    if ((bits & kDirection) && !OptionText(kDirections, clock->GetTimeDirection()).empty())
        SetRow(panel, kDirection, OptionText(kDirections, clock->GetTimeDirection()));
    // The table is chosen by the clock's style at this moment, which also settles what the bits
    // from 0x100 up mean.
    const std::vector<StyleRow>* rows = StyleRowsOf(clock->GetShowMode());
    // 255 is the sum of all the basic bits, so a larger value has at least one bit above them. A
    // mask of 0x1400 reaches the rows 0x1000 and 0x400; a mask of 192 skips the loop.
    if (bits > 255 && rows) {
        for (const StyleRow& row : *rows) {
            if ((bits & row.id) && RefreshRow(panel, *clock, row))
                return ShowDateTimeRows(panel, object);  // a font row is shown anew with the set
        }
    }
    return true;
}

// Stores one edited row in the clock and reports its id at the end. The paths that return early
// have changed nothing, or have done their own reporting.
void ApplyDateTimeRow(PanelCore& panel, IProperty* object, PropertyRow& row)
{
    auto* clock = dynamic_cast<Clock*>(object);
    if (!clock)
        return;
    const std::wstring text = row.TextValue();
    switch (row.Id()) {
    case kNameRow:
        // An unchanged name is not applied again, so leaving the row without an edit has no
        // effect.
        if (text != clock->GetName())
            ApplyName(panel, object, row);
        return;
    case kBkColour:
        if (row.Kind() != propgrid::RowKind::Colour)
            return;
        clock->SetBkColor(static_cast<int>(row.ColourValueOf()));
        break;
    case kEnableImage:
        clock->SetEnableBkImage(IsText(text, kSupport[0]));
        break;
    case kTransparent:
        clock->SetBkTransparent(IsText(text, kSupport[0]));
        break;
    case kImagePath:
        clock->SetBkImage(text.c_str());
        break;
    case kImageStyle:
        // A text that is none of the three image styles leaves the stored one alone and reports
        // nothing.
        if (const auto index = OptionIndex(text, kImageStyles))
            clock->SetImageStyle(*index);
        else
            return;
        break;
    case kStyle: {
        // The text is looked up in the full list, so IDS_TIMESHOW_MODE3 gives code 2 although it
        // is the second choice offered. A text that matches nothing counts as style 0.
        const int code = OptionIndex(text, kStyleKeys).value_or(0);
        // Choosing the current style again neither stores, reports nor rebuilds.
        if (code == clock->GetShowMode())
            return;
        clock->SetShowMode(code);
        // The change is reported before the rebuild and with the constant id. The rebuild empties
        // the grid that the edited row belongs to, so `row` is not touched afterwards, and the
        // case returns instead of going on to the common report, which reads row.Id().
        PanelCore::ReportStored(object, static_cast<int>(kStyle));
        ShowDateTimeRows(panel, object);  // the style decides the "more settings" rows
        return;
    }
    case kDifference:
        return;  // through its dialog only
    case kDirection:
        // The first text stores 0 and every other text stores 1; unlike the image style, an
        // unmatched text is not ignored.
        clock->SetTimeDirection(IsText(text, kDirections[0]) ? 0 : 1);
        break;
    default: {
        const std::vector<StyleRow>* rows = StyleRowsOf(clock->GetShowMode());
        // Ids up to 128 belong to the basic group and are never looked up in a style table. The
        // custom format has no table, so nothing is stored for it here.
        if (!rows || row.Id() <= kDirection)
            return;
        // The id is looked up in the table of the current style only, since the same id may stand
        // for another setting in the other table.
        const auto found = std::find_if(rows->begin(), rows->end(), [&](const StyleRow& r) { return r.id == row.Id(); });
        if (found == rows->end())
            return;
        ApplyStyleRow(*clock, *found, row);
        break;
    }
    }
    PanelCore::ReportStored(object, static_cast<int>(row.Id()));
}

}  // namespace silvaro
