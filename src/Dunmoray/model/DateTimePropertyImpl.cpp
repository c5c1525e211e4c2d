/*
 * Gives a clock item its defaults from the configured sections and moves its record to and from an
 * archive. The constructor sets a built-in name and then lets ReadDefaults overwrite whatever the
 * configuration supplies; keys without a value leave the members as they were. Serialize picks
 * Store or Load, which must go through the same fields in the same order, since the record carries
 * no field names. Load stops with false at the first font it cannot read.
 */
#include "Dunmoray/model/DateTimePropertyImpl.h"

#include "Dunmoray/model/PropertyDefaults.h"
#include "Dunmoray/model/RecordCodec.h"
#include "Dunmoray/model/ScreenDpi.h"
#include "common/SupportHelpers.h"

using platform::CArchive;

namespace {

constexpr unsigned kBufferChars = 260;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

}  // namespace

CDateTimePropertyImpl::CDateTimePropertyImpl()
{
    // Set before ReadDefaults so that it stays in force when the configuration gives no name.
    m_name = L"\u65F6\u95F4";  // "time"
    ReadDefaults();
}

// Overlays one font section on the font and colour passed in. Each key is applied on its own, so a
// section holding just a size changes the height and leaves face, weight and colour alone.
void CDateTimePropertyImpl::ReadFontDefaults(const wchar_t* section, LOGFONTW& font, int& color)
{
    const CPropertyDefaults defaults(section, kBufferChars);
    if (auto v = defaults.Text(L"name"))
        SetFaceName(font, *v);
    // Converts points to pixels at the screen's vertical resolution: 12 points at 96 dpi give 12 *
    // 96 / 72 = 16, stored as -16. In a LOGFONT a negative height means character height, a
    // positive one cell height.
    if (auto v = defaults.Number(L"size"))
        font.lfHeight = -CScreenDpi::MulDiv(*v, CScreenDpi::Vertical(), 72);
    if (auto v = defaults.TrueOnly(L"italic"))
        font.lfItalic = *v ? 1 : 0;
    // The weight is set either way, so a value that reads as false replaces a weight the font had
    // before.
    if (auto v = defaults.TrueOnly(L"bold"))
        font.lfWeight = *v ? kBoldWeight : kNormalWeight;
    if (auto v = defaults.TrueOnly(L"underline"))
        font.lfUnderline = *v ? 1 : 0;
    if (auto v = defaults.TrueOnly(L"strikeout"))
        font.lfStrikeOut = *v ? 1 : 0;
    if (auto v = defaults.Number(L"color"))
        color = *v;
}

void CDateTimePropertyImpl::ReadDefaults()
{
    const CPropertyDefaults main(L"datetime", kBufferChars);
    if (auto v = main.Text(L"name"))
        m_name = *v;
    if (auto v = main.Number(L"bkcolor"))
        m_bkColor = *v;
    if (auto v = main.TrueOnly(L"bktransparent"))
        m_bkTransparent = *v;

    const CPropertyDefaults analog(L"analogclock", kBufferChars);
    // The key works as a switch here: its text is not used, and the label comes from the module's
    // language texts instead.
    if (analog.Text(L"label"))
        m_analog.label = GetModuleLanguageText(L"Dunmoray", L"IDS_LAYOUT_DATETIME_NAME");
    // Pairs a configuration key with a pointer to the member it fills, so that one loop serves all
    // integer settings of the dial. A new integer setting needs just another row in the table.
    struct NumberKey {
        const wchar_t* key;
        int ClockAnalogPart::*field;
    };
    static const NumberKey kAnalogNumbers[] = {
        {L"hourscalecolor", &ClockAnalogPart::hourScaleColor},
        {L"hourscalewidth", &ClockAnalogPart::hourScaleWidth},
        {L"hourscaleheight", &ClockAnalogPart::hourScaleHeight},
        {L"hourscalestyle", &ClockAnalogPart::hourScaleStyle},
        {L"shape", &ClockAnalogPart::dialShape},
        {L"minutescalecolor", &ClockAnalogPart::minuteScaleColor},
        {L"minutescalewidth", &ClockAnalogPart::minuteScaleWidth},
        {L"minutescaleheight", &ClockAnalogPart::minuteScaleHeight},
        {L"minutescalestyle", &ClockAnalogPart::minuteScaleStyle},
        {L"hourhandcolor", &ClockAnalogPart::hourHandColor},
        {L"minutehandcolor", &ClockAnalogPart::minuteHandColor},
        {L"secondhandcolor", &ClockAnalogPart::secondHandColor},
    };
    for (const NumberKey& entry : kAnalogNumbers) {
        if (auto v = analog.Number(entry.key))
            m_analog.*entry.field = *v;
    }
    if (auto v = analog.TrueOnly(L"visiblesolarcalendardate"))
        m_analog.showSolarDate = *v;
    if (auto v = analog.TrueOnly(L"visiblelunarcalendardate"))
        m_analog.showLunarDate = *v;
    if (auto v = analog.TrueOnly(L"visibleweek"))
        m_analog.showWeek = *v;

    ReadFontDefaults(L"analogclocklabelfont", m_analog.labelFont, m_analog.labelColor);
    // This section's color key fills the same member as hourscalecolor above. It is read later, so
    // it wins when both are present.
    ReadFontDefaults(L"analogclockhourscalefont", m_analog.hourScaleFont, m_analog.hourScaleColor);
    ReadFontDefaults(L"analogclockdatefont", m_analog.dateFont, m_analog.dateColor);
    ReadFontDefaults(L"analogclockweekfont", m_analog.weekFont, m_analog.weekColor);

    const CPropertyDefaults format(L"datetimetimeformat", kBufferChars);
    if (auto v = format.Number(L"hourshowstyle"))
        m_format.hourStyle = *v;
    if (auto v = format.Number(L"yearshowstyle"))
        m_format.yearStyle = *v;
    if (auto v = format.Number(L"rowshowstyle"))
        m_format.rowStyle = *v;
    // The position in this list is the index into the shown flags, so the order must match the
    // flag order used elsewhere; the same index also fixes each flag's place in the record.
    static const wchar_t* const kFlagKeys[FORMAT_FLAG_COUNT] = {
        L"visibleyear",      L"visiblemonth",   L"visibleday",  L"visiblelunaryear",
        L"visiblelunarmonth", L"visiblelunarday", L"visibleweek", L"visiblehalfday",
        L"visiblehour",      L"visibleminute",  L"visiblesecond"};
    for (int i = 0; i < FORMAT_FLAG_COUNT; ++i) {
        if (auto v = format.TrueOnly(kFlagKeys[i]))
            m_format.shown[static_cast<size_t>(i)] = *v;
    }
    ReadFontDefaults(L"datetimetimeformatfont", m_format.font, m_format.color);
}

bool CDateTimePropertyImpl::Serialize(CArchive& archive)
{
    return StoreOrLoad(*this, archive, &CDateTimePropertyImpl::Store, &CDateTimePropertyImpl::Load);
}

// The write order is the file format. Adding, removing or moving a field here needs the same
// change in Load, and records already saved would no longer line up.
void CDateTimePropertyImpl::Store(CArchive& ar) const
{
    CRecordCodec::WriteShortText(ar, m_name);
    ar << m_bkColor << m_bkImageEnabled;
    CRecordCodec::WriteShortText(ar, m_bkImage);
    ar << m_imageStyle << m_bkTransparent << m_showMode << m_timeDifference << m_timeDirection;

    const ClockAnalogPart& a = m_analog;
    CRecordCodec::WriteShortText(ar, a.label);
    CRecordCodec::WriteCountedFont(ar, a.labelFont);
    ar << a.labelColor << a.hourScaleColor << a.hourScaleWidth << a.hourScaleHeight << a.hourScaleStyle;
    CRecordCodec::WriteCountedFont(ar, a.hourScaleFont);
    ar << a.dialShape << a.minuteScaleColor << a.minuteScaleWidth << a.minuteScaleHeight << a.minuteScaleStyle
       << a.hourHandColor << a.minuteHandColor << a.secondHandColor;
    // The flags and fonts are interleaved: the week flag comes after the date font, not beside the
    // two calendar flags.
    ar << a.showSolarDate << a.showLunarDate;
    CRecordCodec::WriteCountedFont(ar, a.dateFont);
    ar << a.showWeek << a.dateColor;
    CRecordCodec::WriteCountedFont(ar, a.weekFont);
    ar << a.weekColor;

    const ClockFormatPart& f = m_format;
    CRecordCodec::WriteShortText(ar, f.text);
    ar << f.hourStyle << f.yearStyle << f.rowStyle;
    // Written one by one in index order, as many as the array holds; Load takes them back as a
    // single block of that size.
    for (bool shown : f.shown)
        ar << shown;
    CRecordCodec::WriteCountedFont(ar, f.font);
    ar << f.color;

    // Stored last and read back by Load, so its text survives a load and save.
    CRecordCodec::WriteShortText(ar, m_spareText);
}

// Fields are read straight into the members, so after a false answer those before the failing font
// already hold the new values and the rest keep their old ones. The object should then not be
// taken as either the old or the loaded state.
bool CDateTimePropertyImpl::Load(CArchive& ar)
{
    CRecordCodec::ReadShortText(ar, m_name);
    CRecordCodec::ReadFields(ar, m_bkColor, m_bkImageEnabled);
    CRecordCodec::ReadShortText(ar, m_bkImage);
    CRecordCodec::ReadFields(ar, m_imageStyle, m_bkTransparent, m_showMode, m_timeDifference, m_timeDirection);

    ClockAnalogPart& a = m_analog;
    CRecordCodec::ReadShortText(ar, a.label);
    // A font that cannot be read leaves the archive position unreliable for what follows, so
    // loading ends here instead of filling later fields from the wrong bytes.
    if (!CRecordCodec::ReadCountedFont(ar, a.labelFont))
        return false;
    CRecordCodec::ReadFields(ar, a.labelColor, a.hourScaleColor, a.hourScaleWidth, a.hourScaleHeight, a.hourScaleStyle);
    if (!CRecordCodec::ReadCountedFont(ar, a.hourScaleFont))
        return false;
    // Covers two separate write statements of Store in one call; how the fields are grouped does
    // not matter, just their order.
    CRecordCodec::ReadFields(ar, a.dialShape, a.minuteScaleColor, a.minuteScaleWidth, a.minuteScaleHeight,
                             a.minuteScaleStyle, a.hourHandColor, a.minuteHandColor, a.secondHandColor,
                             a.showSolarDate, a.showLunarDate);
    if (!CRecordCodec::ReadCountedFont(ar, a.dateFont))
        return false;
    CRecordCodec::ReadFields(ar, a.showWeek, a.dateColor);
    if (!CRecordCodec::ReadCountedFont(ar, a.weekFont))
        return false;
    ar >> a.weekColor;

    ClockFormatPart& f = m_format;
    CRecordCodec::ReadShortText(ar, f.text);
    CRecordCodec::ReadFields(ar, f.hourStyle, f.yearStyle, f.rowStyle);
    // Takes all flags in one read. Any byte other than 0 counts as true, so the bool is set by
    // comparison and not by copying the raw byte.
    const std::string_view shown = ar.ReadView(f.shown.size());  // a flag per byte
    for (size_t i = 0; i < f.shown.size(); ++i)
        f.shown[i] = shown[i] != 0;
    if (!CRecordCodec::ReadCountedFont(ar, f.font))
        return false;
    ar >> f.color;

    CRecordCodec::ReadShortText(ar, m_spareText);
    return true;
}
