// The clock and countdown pages.

#include "Ebbrel/QuickControlIds.h"
#include "Ebbrel/QuickPages.h"
#include "Ebbrel/QuickRules.h"
#include "common/property/ICalTimeProperty.h"
#include "common/property/IDateTimeProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace ebbrel {

namespace {

// Counts on from midnight and wraps after a day, as QTime does: 3661 gives 01:01:01, and 86400
// would give 00:00:00 again. The caller passes the seconds left once whole days are split off.
QTime TimeOfDay(int seconds) { return QTime(0, 0).addSecs(seconds); }

// The clock page: the common upper half (name, background, show mode, time
// difference and its direction) and, for the show mode in force, the label of the
// analog face or the text of the format.
class ClockPage final : public QuickPage {
public:
    // The cast gives the clock interface of the object, or null for another kind. The editors are
    // filled from the object's values at this moment, and their handlers write changes straight
    // back with a mask bit for the value concerned. The mode-dependent rows must exist before the
    // closing ShowSets can sort them.
    ClockPage(IProperty* object, const QuickContext& context)
        : QuickPage(object, context), m_clock(dynamic_cast<IDateTimeProperty*>(object))
    {
        // Everything below reads through m_clock, so an object of another kind ends here with no
        // row added.
        if (!m_clock) {
            Forget();
            return;
        }
        // A plain local pointer lets the closures below capture the object by value. They own
        // nothing, so the object has to stay alive for as long as they may be called.
        IDateTimeProperty* c = m_clock;
        AddSection(L"IDS_DLG_BASIC_VARIABLE");
        AddName(quickid::kName);
        AddSection(L"IDS_DLG_VIEW_VARIABLE");
        // Colour and file rows are handed a getter, a setter and the mask together; check and list
        // rows get the starting value and a handler that calls Announce itself. A handler without
        // that call would write the object without announcing it.
        AddColour(quickid::kBackgroundColour, L"IDS_DLG_TIMESHOW_BKCOLOR", [c] { return c->GetBkColor(); },
                  [c](int colour) { c->SetBkColor(colour); }, 0x1);
        AddCheck(quickid::kTransparent, L"IDS_DLG_TIMESHOW_TRANSPARENT", c->GetBkTransparent(), [this](bool on) {
            m_clock->SetBkTransparent(on);
            Announce(0x10);
        });
        AddCheck(16046, L"IDS_DLG_TIMESHOW_ENABLEBKIMAGE", c->GetEnableBkImage(), [this](bool on) {
            m_clock->SetEnableBkImage(on);
            Announce(0x2);
        });
        // The image path may be null, and building a std::wstring from a null pointer is
        // undefined, so null is shown as an empty path.
        AddFile(
            16033, 16038, L"IDS_DLG_TIMESHOW_IMAGEPATH", L"IDS_PROPERTY_FILTER_PIC",
            [c] { return std::wstring(c->GetBkImage() ? c->GetBkImage() : L""); },
            [c](const std::wstring& path) { c->SetBkImage(path.c_str()); }, 0x4, true);
        // The list position is the stored style, 0 centre, 1 tile and 2 extent, so reordering the
        // texts would change what the stored numbers mean.
        AddList(16070, L"IDS_DLG_TIMESHOW_IMAGESTYLE",
                {Text(L"IDS_IMAGE_CENTER"), Text(L"IDS_IMAGE_TILE"), Text(L"IDS_IMAGE_EXTENT")}, c->GetImageStyle(),
                [this](int position) {
                    m_clock->SetImageStyle(position);
                    Announce(0x8);
                });
        // Show modes 0, 2, 3 and 4 are the items 0 to 3; mode 1 (custom format) has none.
        const int mode = c->GetShowMode();
        // The starting item closes the gap at mode 1: mode 0 is item 0, mode 3 is 3 - 1 = item 2,
        // and mode 1 or a number outside 0 to 4 gives -1, no item.
        AddList(quickid::kShowMode, L"IDS_DLG_TIMESHOW_SHOWMODE",
                {Text(L"IDS_DLG_TIMESHOW_MODE1"), Text(L"IDS_DLG_TIMESHOW_MODE3"), Text(L"IDS_DLG_TIMESHOW_MODE4"),
                 Text(L"IDS_DLG_TIMESHOW_MODE5")},
                mode == 0 ? 0 : mode >= 2 && mode <= 4 ? mode - 1 : -1, [this](int position) {
                    // The way back from item to mode: item 0 stays 0 and item 2 becomes mode 3. No
                    // item yields mode 1, so once another mode is picked the custom format cannot
                    // be chosen again from this list.
                    m_clock->SetShowMode(position == 0 ? 0 : position + 1);
                    // ShowSets reads the mode back from the object, so it has to follow
                    // SetShowMode.
                    ShowSets();
                    Announce(0x20);
                });
        AddDifference();
        AddSection(L"IDS_DLG_TIMESHOW_SPECIALSETTING");
        AddAnalogSet();
        AddFormatSet();
        ShowSets();
    }

    bool CanPreview() const override { return true; }

private:
    // The object keeps the difference as one count of seconds, shown here as a day row and a time
    // row, with the direction stored apart. One day and 02:00:00 is 1 * 86400 + 7200 = 93600. Both
    // editors replace their own part and read the other back from the object at the time of the
    // change.
    void AddDifference()
    {
        const DayTime split = SplitDifference(m_clock->GetTimeDifference());
        NumberRow days;
        days.id = quickid::kDayDifference;
        days.label = L"IDS_DLG_TIMESHOW_TIMEDIFFERENT";
        days.get = [c = m_clock] { return SplitDifference(c->GetTimeDifference()).days; };
        days.set = [c = m_clock](int value) {
            c->SetTimeDifference(value * 86400 + SplitDifference(c->GetTimeDifference()).seconds);
        };
        days.mask = 0x40;
        days.max = 1;
        AddNumber(days);
        // The value goes in through the constructor, before timeChanged is connected, so filling
        // the editor writes nothing back.
        auto* time = new QTimeEdit(TimeOfDay(split.seconds));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        AddRow(L"IDS_DLG_TIMESHOW_DAYDIFFERENT", time, quickid::kTimeDifference);
        connect(time, &QTimeEdit::timeChanged, this, [this](const QTime& value) {
            if (!Live())
                return;
            const int days = SplitDifference(m_clock->GetTimeDifference()).days;
            // secsTo counts from midnight: 02:30:00 gives 9000, and with one day kept the object
            // gets 95400.
            m_clock->SetTimeDifference(days * 86400 + QTime(0, 0).secsTo(value));
            Announce(0x40);
        });
        // Direction 0 selects the first button and any other value the second. The choice is set
        // before the handlers are connected, so it announces nothing.
        auto* ahead = new QRadioButton(QString::fromStdWString(Text(L"IDS_DLG_TIMESHOW_POSITIVE")));
        auto* behind = new QRadioButton(QString::fromStdWString(Text(L"IDS_DLG_TIMESHOW_NEGATIVE")));
        (m_clock->GetTimeDirection() == 0 ? ahead : behind)->setChecked(true);
        AddRow(nullptr, ahead, 16074);
        AddRow(nullptr, behind, quickid::kTimeBehind);
        // Switching makes both buttons emit toggled, one with false and one with true. Acting on
        // true alone writes the direction once per switch.
        connect(ahead, &QRadioButton::toggled, this, [this](bool on) {
            if (on && Live()) {
                m_clock->SetTimeDirection(0);
                Announce(0x80);
            }
        });
        connect(behind, &QRadioButton::toggled, this, [this](bool on) {
            if (on && Live()) {
                m_clock->SetTimeDirection(1);
                Announce(0x80);
            }
        });
    }

    using BoolGet = bool (IDateTimeProperty::*)() const;
    using BoolSet = void (IDateTimeProperty::*)(bool);

    // This helper and those after it take pointers to member functions, so a row is one call
    // naming its accessors. The getter is read once for the starting state; the setter and mask
    // are copied into the handler, which reaches the object through m_clock when it runs.
    QCheckBox* Check(int id, const wchar_t* key, BoolGet get, BoolSet set, int mask)
    {
        return AddCheck(id, key, (m_clock->*get)(), [this, set, mask](bool on) {
            (m_clock->*set)(on);
            Announce(mask);
        });
    }
    QPushButton* Colour(int id, const wchar_t* key, int (IDateTimeProperty::*get)() const,
                        void (IDateTimeProperty::*set)(int), int mask)
    {
        return AddColour(id, key, [c = m_clock, get] { return (c->*get)(); }, [c = m_clock, set](int v) { (c->*set)(v); },
                         mask);
    }
    // Fills just the fields a plain number needs; the rest of NumberRow keeps its defaults,
    // including the max that the day row sets.
    QLineEdit* Number(int id, const wchar_t* key, int (IDateTimeProperty::*get)() const,
                      void (IDateTimeProperty::*set)(int), int mask)
    {
        NumberRow row;
        row.id = id;
        row.label = key;
        row.get = [c = m_clock, get] { return (c->*get)(); };
        row.set = [c = m_clock, set](int v) { (c->*set)(v); };
        row.mask = mask;
        return AddNumber(row);
    }
    // The position in itemKeys is the number stored, with no mapping, so the keys must be listed
    // in the order of the property's values, starting from 0.
    QComboBox* Styles(int id, const wchar_t* key, std::vector<const wchar_t*> itemKeys,
                      int (IDateTimeProperty::*get)() const, void (IDateTimeProperty::*set)(int), int mask)
    {
        std::vector<std::wstring> texts;
        for (const wchar_t* item : itemKeys)
            texts.push_back(Text(item));
        return AddList(id, key, texts, (m_clock->*get)(), [this, set, mask](int position) {
            (m_clock->*set)(position);
            Announce(mask);
        });
    }
    QPushButton* Font(int id, const wchar_t* key, const LOGFONTW* (IDateTimeProperty::*get)() const,
                      void (IDateTimeProperty::*set)(const LOGFONTW*), int mask)
    {
        return AddFont(id, key, [c = m_clock, get] { return (c->*get)(); },
                       [c = m_clock, set](const LOGFONTW& font) { (c->*set)(&font); }, mask);
    }

    // The analog face: label, shape, scales, hands, date and week lines.
    void AddAnalogSet()
    {
        // The editors also go into m_analogRows; one left out would stay visible in the text
        // modes. The mask bits overlap those of the format set: 0x100 is the label here and the
        // text there, so a bit from 0x100 up has one meaning for the face and another for the
        // text.
        IDateTimeProperty* c = m_clock;
        auto& rows = m_analogRows;
        rows.push_back(AddText(quickid::kClockLabel, L"IDS_DLG_TIMESHOW_CLOCKLABEL",
                               [c] { return std::wstring(c->GetClockLabel() ? c->GetClockLabel() : L""); },
                               [c](const std::wstring& text) { c->SetClockLabel(text.c_str()); }, 0x100));
        rows.push_back(Styles(quickid::kStyle, L"IDS_DLG_TIMESHOW_CLOCKSHAPE",
                              {L"IDS_DLG_TIMESHOW_CLOCKSHAPE_CIRCLE", L"IDS_DLG_TIMESHOW_CLOCKSHAPE_ELLIPSE",
                               L"IDS_DLG_TIMESHOW_CLOCKSHAPE_SQUARE", L"IDS_DLG_TIMESHOW_CLOCKSHAPE_RECT"},
                              &IDateTimeProperty::GetDialShape, &IDateTimeProperty::SetDialShape, 0x800));
        rows.push_back(Colour(16080, L"IDS_DLG_TIMESHOW_CLOCKLABEL_COLOR", &IDateTimeProperty::GetLabelColor,
                              &IDateTimeProperty::SetLabelColor, 0x400));
        rows.push_back(Font(16081, L"IDS_DLG_TIMESHOW_CLOCKLABEL_FONT", &IDateTimeProperty::GetLabelFont,
                            &IDateTimeProperty::SetLabelFont, 0x200));
        // Hour marks have a fourth style, 3 for numbers, which the minute list lacks; likewise
        // there is a font row for the hour marks and none for the minute marks.
        rows.push_back(Styles(16083, L"IDS_DLG_TIMESHOW_CLOCKHSHAPE",
                              {L"IDS_DLG_TIMESHOW_CLOCKHSCALES_CIR", L"IDS_DLG_TIMESHOW_CLOCKHSCALES_ROUND",
                               L"IDS_DLG_TIMESHOW_CLOCKHSCALES_SQUARE", L"IDS_DLG_TIMESHOW_CLOCKHSCALES_NUMBER"},
                              &IDateTimeProperty::GetHourScaleStyle, &IDateTimeProperty::SetHourScaleStyle, 0x8000));
        rows.push_back(Number(quickid::kHourScaleWidth, L"IDS_DLG_TIMESHOW_WIDTH", &IDateTimeProperty::GetHourScaleWidth,
                              &IDateTimeProperty::SetHourScaleWidth, 0x2000));
        rows.push_back(Number(16088, L"IDS_DLG_TIMESHOW_HEIGHT", &IDateTimeProperty::GetHourScaleHeight,
                              &IDateTimeProperty::SetHourScaleHeight, 0x4000));
        rows.push_back(Colour(16089, L"IDS_DLG_TIMESHOW_CLOCKHSCALE_COLOR", &IDateTimeProperty::GetHourScaleColor,
                              &IDateTimeProperty::SetHourScaleColor, 0x1000));
        rows.push_back(Font(16090, L"IDS_DLG_TIMESHOW_CLOCKHSCALE_FONT", &IDateTimeProperty::GetHourScaleFont,
                            &IDateTimeProperty::SetHourScaleFont, 0x10000));
        rows.push_back(Styles(16092, L"IDS_DLG_TIMESHOW_CLOCKMSHAPE",
                              {L"IDS_DLG_TIMESHOW_CLOCKMSCALE_CIR", L"IDS_DLG_TIMESHOW_CLOCKMSCALE_ROUND",
                               L"IDS_DLG_TIMESHOW_CLOCKMSCALE_SQUARE"},
                              &IDateTimeProperty::GetMinuteScaleStyle, &IDateTimeProperty::SetMinuteScaleStyle,
                              0x100000));
        rows.push_back(Number(16094, L"IDS_DLG_TIMESHOW_WIDTH", &IDateTimeProperty::GetMinuteScaleWidth,
                              &IDateTimeProperty::SetMinuteScaleWidth, 0x40000));
        rows.push_back(Number(16096, L"IDS_DLG_TIMESHOW_HEIGHT", &IDateTimeProperty::GetMinuteScaleHeight,
                              &IDateTimeProperty::SetMinuteScaleHeight, 0x80000));
        rows.push_back(Colour(16098, L"IDS_DLG_TIMESHOW_CLOCKMSCALE_COLOR", &IDateTimeProperty::GetMinuteScaleColor,
                              &IDateTimeProperty::SetMinuteScaleColor, 0x20000));
        rows.push_back(Colour(16100, L"IDS_DLG_TIMESHOW_CLOCKHHAND_COLOR", &IDateTimeProperty::GetHourHandColor,
                              &IDateTimeProperty::SetHourHandColor, 0x200000));
        rows.push_back(Colour(16102, L"IDS_DLG_TIMESHOW_CLOCKMHAND_COLOR", &IDateTimeProperty::GetMinuteHandColor,
                              &IDateTimeProperty::SetMinuteHandColor, 0x400000));
        rows.push_back(Colour(16104, L"IDS_DLG_TIMESHOW_CLOCKSHAND_COLOR", &IDateTimeProperty::GetSecondHandColor,
                              &IDateTimeProperty::SetSecondHandColor, 0x800000));
        rows.push_back(Check(16105, L"IDS_DLG_TIMESHOW_CLOCKDATEVISIABLE", &IDateTimeProperty::GetShowSolarDate,
                             &IDateTimeProperty::SetShowSolarDate, 0x1000000));
        rows.push_back(Check(16106, L"IDS_DLG_TIMESHOW_CLOCKCHINESEVISIABLE", &IDateTimeProperty::GetShowLunarDate,
                             &IDateTimeProperty::SetShowLunarDate, 0x2000000));
        // There is one date colour and one date font, against separate checks for the solar and
        // lunar dates.
        rows.push_back(Colour(16108, L"IDS_DLG_TIMESHOW_CLOCKDATE_COLOR", &IDateTimeProperty::GetDateColor,
                              &IDateTimeProperty::SetDateColor, 0x8000000));
        rows.push_back(Font(16109, L"IDS_DLG_TIMESHOW_CLOCKDATE_FONT", &IDateTimeProperty::GetDateFont,
                            &IDateTimeProperty::SetDateFont, 0x4000000));
        rows.push_back(Check(16110, L"IDS_DLG_TIMESHOW_CLOCKWEEKVISIABLE", &IDateTimeProperty::GetShowWeek,
                             &IDateTimeProperty::SetShowWeek, 0x10000000));
        // 0x40000000 is bit 30, the last one a positive 32-bit int can hold. The face uses every
        // bit from 0x100 up to it, so a further face value would find no free one.
        rows.push_back(Colour(16112, L"IDS_DLG_TIMESHOW_CLOCKWEEK_COLOR", &IDateTimeProperty::GetWeekColor,
                              &IDateTimeProperty::SetWeekColor, 0x40000000));
        rows.push_back(Font(16113, L"IDS_DLG_TIMESHOW_CLOCKWEEK_FONT", &IDateTimeProperty::GetWeekFont,
                            &IDateTimeProperty::SetWeekFont, 0x20000000));
    }

    // The text clock: its text, the hour, year and row styles, the fields shown, its
    // colour and font.
    void AddFormatSet()
    {
        IDateTimeProperty* c = m_clock;
        auto& rows = m_formatRows;
        rows.push_back(AddText(quickid::kFormatText, L"IDS_DLG_TIMESHOW_FORMATTEXT",
                               [c] { return std::wstring(c->GetFormatText() ? c->GetFormatText() : L""); },
                               [c](const std::wstring& text) { c->SetFormatText(text.c_str()); }, 0x100));
        // Style 1 selects the second button and any other value the first; the index goes back
        // unchanged, 0 for 12 hours and 1 for 24.
        rows.push_back(AddRadios(L"IDS_DLG_TIMESHOW_TIMESTYLE",
                                 {{16117, L"IDS_DLG_TIMESHOW_TIMESTYLE_12"}, {quickid::kTime24, L"IDS_DLG_TIMESHOW_TIMESTYLE_24"}},
                                 c->GetHourStyle() == 1 ? 1 : 0, [this](int index) {
                                     m_clock->SetHourStyle(index);
                                     Announce(0x200);
                                 }));
        // Two-digit years first, as the page shows them: index 0 is style 1.
        rows.push_back(AddRadios(L"IDS_DLG_TIMESHOW_YEARSTYLE",
                                 {{quickid::kYear2, L"IDS_DLG_TIMESHOW_YEARSTYLE_2"}, {quickid::kYear4, L"IDS_DLG_TIMESHOW_YEARSTYLE_4"}},
                                 c->GetYearStyle() == 1 ? 0 : 1, [this](int index) {
                                     // Turns the index round again, the reverse of the starting
                                     // choice: style 1 opens on index 0, and index 0 stores 1.
                                     // Changing one without the other would swap the buttons when
                                     // the page is reopened.
                                     m_clock->SetYearStyle(index == 0 ? 1 : 0);
                                     Announce(0x400);
                                 }));
        rows.push_back(AddRadios(L"IDS_DLG_TIMESHOW_LINESTYLE",
                                 {{16123, L"IDS_DLG_TIMESHOW_LINESTYLE_SINGLE"}, {quickid::kMultiLine, L"IDS_DLG_TIMESHOW_LINESTYLE_MULTI"}},
                                 c->GetRowStyle() == 1 ? 1 : 0, [this](int index) {
                                     m_clock->SetRowStyle(index);
                                     Announce(0x800);
                                 }));
        struct Field {
            int id;
            const wchar_t* key;
            BoolGet get;
            BoolSet set;
            int mask;
        };
        // The checks are added in the table's order, which is not that of the ids: 16130 comes
        // before 16128. The masks take one bit after another from 0x1000 to 0x400000, and the font
        // and colour rows after the loop carry on with 0x800000 and 0x1000000.
        const Field fields[] = {
            {16125, L"IDS_DLG_TIMESHOW_YEARVISIABLE", &IDateTimeProperty::GetShowYear, &IDateTimeProperty::SetShowYear, 0x1000},
            {16126, L"IDS_DLG_TIMESHOW_MONTHVISIABLE", &IDateTimeProperty::GetShowMonth, &IDateTimeProperty::SetShowMonth, 0x2000},
            {16127, L"IDS_DLG_TIMESHOW_DAYVISIABLE", &IDateTimeProperty::GetShowDay, &IDateTimeProperty::SetShowDay, 0x4000},
            {16130, L"IDS_DLG_TIMESHOW_CHINESEYEAR", &IDateTimeProperty::GetShowLunarYear, &IDateTimeProperty::SetShowLunarYear, 0x8000},
            {16128, L"IDS_DLG_TIMESHOW_CHINESEMONTH", &IDateTimeProperty::GetShowLunarMonth, &IDateTimeProperty::SetShowLunarMonth, 0x10000},
            {16129, L"IDS_DLG_TIMESHOW_CHINESEDAY", &IDateTimeProperty::GetShowLunarDay, &IDateTimeProperty::SetShowLunarDay, 0x20000},
            {16131, L"IDS_DLG_TIMESHOW_WEEKVISIABLE", &IDateTimeProperty::GetShowWeekday, &IDateTimeProperty::SetShowWeekday, 0x40000},
            {16132, L"IDS_DLG_TIMESHOW_HALFDAYVISIABLE", &IDateTimeProperty::GetShowHalfDay, &IDateTimeProperty::SetShowHalfDay, 0x80000},
            {16133, L"IDS_DLG_TIMESHOW_HOURVISIABLE", &IDateTimeProperty::GetShowHour, &IDateTimeProperty::SetShowHour, 0x100000},
            {16134, L"IDS_DLG_TIMESHOW_MINUTEVISIABLE", &IDateTimeProperty::GetShowMinute, &IDateTimeProperty::SetShowMinute, 0x200000},
            {quickid::kShowSecond, L"IDS_DLG_TIMESHOW_SECONDVISIABLE", &IDateTimeProperty::GetShowSecond, &IDateTimeProperty::SetShowSecond, 0x400000},
        };
        for (const Field& field : fields)
            rows.push_back(Check(field.id, field.key, field.get, field.set, field.mask));
        rows.push_back(Colour(quickid::kScreenTop, L"IDS_DLG_TIMESHOW_NUBERCLOCKCOLOR", &IDateTimeProperty::GetFormatColor,
                              &IDateTimeProperty::SetFormatColor, 0x1000000));
        rows.push_back(Font(16138, L"IDS_DLG_TIMESHOW_NUBERCLOCKFONT", &IDateTimeProperty::GetFormatFont,
                            &IDateTimeProperty::SetFormatFont, 0x800000));
    }

    // The analog set for show mode 0, the format set for the others (mode 1: both).
    void ShowSets()
    {
        const int mode = m_clock->GetShowMode();
        // Mode 3 hides the face rows here and shows the text rows in the next loop; mode 1 passes
        // both tests.
        for (QWidget* row : m_analogRows)
            ShowRow(row, mode == 0 || mode == 1);
        for (QWidget* row : m_formatRows)
            ShowRow(row, mode != 0);
    }

    // Borrowed, not owned, and null when the object is not a clock; it is the same object the base
    // class was given.
    IDateTimeProperty* m_clock;
    std::vector<QWidget*> m_analogRows;
    std::vector<QWidget*> m_formatRows;
};

// The countdown page: background, the arrival date and time, the label and which
// units are shown, in one row or several, and the font colour.
class CountdownPage final : public QuickPage {
public:
    // Works like the clock page but with one fixed set of rows: values are read once to fill the
    // editors, and the handlers write back at once. Nothing here depends on a mode, so no rows are
    // hidden later.
    CountdownPage(IProperty* object, const QuickContext& context)
        : QuickPage(object, context), m_timer(dynamic_cast<ICalTimeProperty*>(object))
    {
        if (!m_timer) {
            Forget();
            return;
        }
        ICalTimeProperty* t = m_timer;
        AddSection(L"IDS_DLG_BASIC_VARIABLE");
        AddName(quickid::kName);
        AddSection(L"IDS_DLG_VIEW_VARIABLE");
        AddColour(quickid::kBackgroundColour, L"IDS_DLG_CALTIME_BKCOLOR", [t] { return t->GetBkColor(); },
                  [t](int colour) { t->SetBkColor(colour); }, 0x1);
        AddCheck(quickid::kTransparent, L"IDS_DLG_CALTIME_TRANSPARENT", t->GetTransparent(), [this](bool on) {
            m_timer->SetTransparent(on);
            Announce(0x8);
        });
        AddCheck(16046, L"IDS_DLG_CALTIME_ENABLEBKIMAGE", t->GetEnableBkImage(), [this](bool on) {
            m_timer->SetEnableBkImage(on);
            Announce(0x2);
        });
        AddFile(
            16033, 16038, L"IDS_DLG_CALTIME_IMAGEPATH", L"IDS_PROPERTY_FILTER_PIC",
            [t] { return std::wstring(t->GetBkImage() ? t->GetBkImage() : L""); },
            [t](const std::wstring& path) { t->SetBkImage(path.c_str()); }, 0x4, true);
        // The arrival record may be null; the editors then open on 2000-01-01 at 00:00:00.
        const SYSTEMTIME* arrive = t->GetArriveTime();
        QDate date(arrive ? arrive->wYear : 2000, arrive ? arrive->wMonth : 1, arrive ? arrive->wDay : 1);
        QTime time(arrive ? arrive->wHour : 0, arrive ? arrive->wMinute : 0, arrive ? arrive->wSecond : 0);
        // A zeroed record has month 0 and day 0, which QDate rejects, so the editor opens on
        // 2000-01-01. This changes the display alone: the page leaves the stored record as it is
        // until the user edits.
        if (!date.isValid())
            date = QDate(2000, 1, 1);
        if (!time.isValid())
            time = QTime(0, 0);
        // Both editors are filled before their signals are connected, so opening the page does not
        // rewrite the arrival.
        auto* dateEdit = new QDateEdit(date);
        dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        auto* timeEdit = new QTimeEdit(time);
        timeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        AddRow(L"IDS_DLG_CALTIME_ARRIVEDATE", dateEdit, quickid::kArrivalDate);
        AddRow(L"IDS_DLG_CALTIME_ARRIVETIME", timeEdit, quickid::kArrivalTime);
        // Only the part that changed is written: the other fields of the record stay.
        connect(dateEdit, &QDateEdit::dateChanged, this, [this](const QDate& value) {
            if (!Live() || !value.isValid())
                return;
            // The record is fetched anew rather than captured when the page was built, so a time
            // entered meanwhile survives a date change. Without a stored record the copy starts
            // zeroed, giving the new date at 00:00:00.
            const SYSTEMTIME* stored = m_timer->GetArriveTime();
            SYSTEMTIME record = stored ? *stored : SYSTEMTIME{};
            record.wYear = static_cast<WORD>(value.year());
            record.wMonth = static_cast<WORD>(value.month());
            record.wDay = static_cast<WORD>(value.day());
            // Qt numbers the days 1 for Monday to 7 for Sunday, SYSTEMTIME 0 for Sunday to 6 for
            // Saturday: 7 % 7 = 0, and Wednesday stays 3.
            record.wDayOfWeek = static_cast<WORD>(value.dayOfWeek() % 7);
            m_timer->SetArriveTime(&record);
            Announce(0x10);
        });
        connect(timeEdit, &QTimeEdit::timeChanged, this, [this](const QTime& value) {
            if (!Live() || !value.isValid())
                return;
            const SYSTEMTIME* stored = m_timer->GetArriveTime();
            SYSTEMTIME record = stored ? *stored : SYSTEMTIME{};
            // Hour, minute and second are replaced; the date, its weekday and the milliseconds go
            // back as they were.
            record.wHour = static_cast<WORD>(value.hour());
            record.wMinute = static_cast<WORD>(value.minute());
            record.wSecond = static_cast<WORD>(value.second());
            m_timer->SetArriveTime(&record);
            Announce(0x10);
        });
        AddSection(L"IDS_DLG_OTHER_VARIABLE");
        AddText(quickid::kShowText, L"IDS_DLG_CALTIME_SHOWTXT", [t] { return std::wstring(t->GetShowText() ? t->GetShowText() : L""); },
                [t](const std::wstring& text) { t->SetShowText(text.c_str()); }, 0x20);
        // The four units are independent flags with a bit apiece from 0x80 to 0x400, so any mix of
        // them can be stored.
        AddCheck(quickid::kShowDay, L"IDS_DLG_CALTIME_DAY", t->GetShowDay(), [this](bool on) {
            m_timer->SetShowDay(on);
            Announce(0x80);
        });
        AddCheck(16179, L"IDS_DLG_CALTIME_HOUR", t->GetShowHour(), [this](bool on) {
            m_timer->SetShowHour(on);
            Announce(0x100);
        });
        AddCheck(16181, L"IDS_DLG_CALTIME_MINUTE", t->GetShowMinute(), [this](bool on) {
            m_timer->SetShowMinute(on);
            Announce(0x200);
        });
        AddCheck(16180, L"IDS_DLG_CALTIME_SECOND", t->GetShowSecond(), [this](bool on) {
            m_timer->SetShowSecond(on);
            Announce(0x400);
        });
        auto* single = new QRadioButton(QString::fromStdWString(Text(L"IDS_DLG_CALTIME_SINGLE")));
        auto* several = new QRadioButton(QString::fromStdWString(Text(L"IDS_DLG_CALTIME_MUL")));
        (t->GetSingleLine() ? single : several)->setChecked(true);
        AddRow(nullptr, single, 16176);
        AddRow(nullptr, several, 16177);
        // The signal clicked comes from a click and not from setChecked, and the button being left
        // emits none, so no test of the new state is needed. Clicking the button already chosen
        // writes and announces the same value again.
        connect(single, &QRadioButton::clicked, this, [this] {
            if (Live()) {
                m_timer->SetSingleLine(true);
                Announce(0x40);
            }
        });
        connect(several, &QRadioButton::clicked, this, [this] {
            if (Live()) {
                m_timer->SetSingleLine(false);
                Announce(0x40);
            }
        });
        AddColour(quickid::kTextColour, L"IDS_DLG_CALTIME_COLOR", [t] { return t->GetTextColor(); },
                  [t](int colour) { t->SetTextColor(colour); }, 0x2000);
        AddFont(quickid::kFont, L"IDS_DLG_CALTIME_FONT", [t] { return t->GetFont(); },
                [t](const LOGFONTW& font) { t->SetFont(&font); }, 0x1000);
    }

    bool CanPreview() const override { return true; }

private:
    ICalTimeProperty* m_timer;
};

}  // namespace

// The page classes are local to this file, so callers get them through these two functions as a
// QuickPage. An object of the wrong kind still gives a page, without the clock's rows, rather than
// null.
std::unique_ptr<QuickPage> MakeClockPage(IProperty* object, const QuickContext& context)
{
    return std::make_unique<ClockPage>(object, context);
}

// The caller owns the page but not the object, which the page's handlers go on using.
std::unique_ptr<QuickPage> MakeCountdownPage(IProperty* object, const QuickContext& context)
{
    return std::make_unique<CountdownPage>(object, context);
}

}  // namespace ebbrel
