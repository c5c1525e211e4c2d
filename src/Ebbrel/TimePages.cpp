// The clock and countdown pages.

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

QTime TimeOfDay(int seconds) { return QTime(0, 0).addSecs(seconds); }

// The clock page: the common upper half (name, background, show mode, time
// difference and its direction) and, for the show mode in force, the label of the
// analog face or the text of the format.
class ClockPage final : public QuickPage {
public:
    ClockPage(IProperty* object, const QuickContext& context)
        : QuickPage(object, context), m_clock(dynamic_cast<IDateTimeProperty*>(object))
    {
        if (!m_clock) {
            Forget();
            return;
        }
        IDateTimeProperty* c = m_clock;
        AddSection(L"IDS_DLG_BASIC_VARIABLE");
        AddName(16035);
        AddSection(L"IDS_DLG_VIEW_VARIABLE");
        AddColour(16042, L"IDS_DLG_TIMESHOW_BKCOLOR", [c] { return c->GetBkColor(); },
                  [c](int colour) { c->SetBkColor(colour); }, 0x1);
        AddCheck(16043, L"IDS_DLG_TIMESHOW_TRANSPARENT", c->GetBkTransparent(), [this](bool on) {
            m_clock->SetBkTransparent(on);
            Announce(0x10);
        });
        // Show modes 0, 2, 3 and 4 are the items 0 to 3; mode 1 (custom format) has none.
        const int mode = c->GetShowMode();
        AddList(16071, L"IDS_DLG_TIMESHOW_SHOWMODE",
                {Text(L"IDS_DLG_TIMESHOW_MODE1"), Text(L"IDS_DLG_TIMESHOW_MODE3"), Text(L"IDS_DLG_TIMESHOW_MODE4"),
                 Text(L"IDS_DLG_TIMESHOW_MODE5")},
                mode == 0 ? 0 : mode >= 2 && mode <= 4 ? mode - 1 : -1, [this](int position) {
                    m_clock->SetShowMode(position == 0 ? 0 : position + 1);
                    ShowSets();
                    Announce(0x20);
                });
        AddDifference();
        AddSection(L"IDS_DLG_TIMESHOW_SPECIALSETTING");
        m_label = AddText(16077, L"IDS_DLG_TIMESHOW_CLOCKLABEL",
                          [c] { return std::wstring(c->GetClockLabel() ? c->GetClockLabel() : L""); },
                          [c](const std::wstring& text) { c->SetClockLabel(text.c_str()); }, 0x100);
        m_labelFont = AddFont(16081, L"IDS_DLG_TIMESHOW_CLOCKLABEL_FONT", [c] { return c->GetLabelFont(); },
                              [c](const LOGFONTW& font) { c->SetLabelFont(&font); }, 0x200);
        m_labelColour = AddColour(16080, L"IDS_DLG_TIMESHOW_CLOCKLABEL_COLOR", [c] { return c->GetLabelColor(); },
                                  [c](int colour) { c->SetLabelColor(colour); }, 0x400);
        m_format = AddText(16115, L"IDS_DLG_TIMESHOW_FORMATTEXT",
                           [c] { return std::wstring(c->GetFormatText() ? c->GetFormatText() : L""); },
                           [c](const std::wstring& text) { c->SetFormatText(text.c_str()); }, 0x100);
        m_formatColour = AddColour(16137, L"IDS_DLG_TIMESHOW_NUBERCLOCKCOLOR", [c] { return c->GetFormatColor(); },
                                   [c](int colour) { c->SetFormatColor(colour); }, 0x1000000);
        m_formatFont = AddFont(16138, L"IDS_DLG_TIMESHOW_NUBERCLOCKFONT", [c] { return c->GetFormatFont(); },
                               [c](const LOGFONTW& font) { c->SetFormatFont(&font); }, 0x800000);
        ShowSets();
    }

    bool CanPreview() const override { return true; }

private:
    void AddDifference()
    {
        const DayTime split = SplitDifference(m_clock->GetTimeDifference());
        NumberRow days;
        days.id = 16072;
        days.label = L"IDS_DLG_TIMESHOW_TIMEDIFFERENT";
        days.get = [c = m_clock] { return SplitDifference(c->GetTimeDifference()).days; };
        days.set = [c = m_clock](int value) {
            c->SetTimeDifference(value * 86400 + SplitDifference(c->GetTimeDifference()).seconds);
        };
        days.mask = 0x40;
        days.max = 1;
        AddNumber(days);
        auto* time = new QTimeEdit(TimeOfDay(split.seconds));
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        AddRow(L"IDS_DLG_TIMESHOW_DAYDIFFERENT", time, 16073);
        connect(time, &QTimeEdit::timeChanged, this, [this](const QTime& value) {
            if (!Live())
                return;
            const int days = SplitDifference(m_clock->GetTimeDifference()).days;
            m_clock->SetTimeDifference(days * 86400 + QTime(0, 0).secsTo(value));
            Announce(0x40);
        });
        auto* ahead = new QRadioButton(QString::fromStdWString(Text(L"IDS_DLG_TIMESHOW_POSITIVE")));
        auto* behind = new QRadioButton(QString::fromStdWString(Text(L"IDS_DLG_TIMESHOW_NEGATIVE")));
        (m_clock->GetTimeDirection() == 0 ? ahead : behind)->setChecked(true);
        AddRow(nullptr, ahead, 16074);
        AddRow(nullptr, behind, 16075);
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

    // The analog set for show mode 0, the format set for the others (mode 1: both).
    void ShowSets()
    {
        const int mode = m_clock->GetShowMode();
        const bool analog = mode == 0 || mode == 1;
        const bool format = mode != 0;
        ShowRow(m_label, analog);
        ShowRow(m_labelColour, analog);
        ShowRow(m_labelFont, analog);
        ShowRow(m_formatFont, format);
        ShowRow(m_format, format);
        ShowRow(m_formatColour, format);
    }

    IDateTimeProperty* m_clock;
    QLineEdit* m_label = nullptr;
    QPushButton* m_labelColour = nullptr;
    QPushButton* m_labelFont = nullptr;
    QPushButton* m_formatFont = nullptr;
    QLineEdit* m_format = nullptr;
    QPushButton* m_formatColour = nullptr;
};

// The countdown page: background, the arrival date and time, the label and which
// units are shown, in one row or several, and the font colour.
class CountdownPage final : public QuickPage {
public:
    CountdownPage(IProperty* object, const QuickContext& context)
        : QuickPage(object, context), m_timer(dynamic_cast<ICalTimeProperty*>(object))
    {
        if (!m_timer) {
            Forget();
            return;
        }
        ICalTimeProperty* t = m_timer;
        AddSection(L"IDS_DLG_BASIC_VARIABLE");
        AddName(16035);
        AddSection(L"IDS_DLG_VIEW_VARIABLE");
        AddColour(16042, L"IDS_DLG_CALTIME_BKCOLOR", [t] { return t->GetBkColor(); },
                  [t](int colour) { t->SetBkColor(colour); }, 0x1);
        AddCheck(16043, L"IDS_DLG_CALTIME_TRANSPARENT", t->GetTransparent(), [this](bool on) {
            m_timer->SetTransparent(on);
            Announce(0x8);
        });
        const SYSTEMTIME* arrive = t->GetArriveTime();
        QDate date(arrive ? arrive->wYear : 2000, arrive ? arrive->wMonth : 1, arrive ? arrive->wDay : 1);
        QTime time(arrive ? arrive->wHour : 0, arrive ? arrive->wMinute : 0, arrive ? arrive->wSecond : 0);
        if (!date.isValid())
            date = QDate(2000, 1, 1);
        if (!time.isValid())
            time = QTime(0, 0);
        auto* dateEdit = new QDateEdit(date);
        dateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        auto* timeEdit = new QTimeEdit(time);
        timeEdit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        AddRow(L"IDS_DLG_CALTIME_ARRIVEDATE", dateEdit, 16174);
        AddRow(L"IDS_DLG_CALTIME_ARRIVETIME", timeEdit, 16175);
        // Only the part that changed is written: the other fields of the record stay.
        connect(dateEdit, &QDateEdit::dateChanged, this, [this](const QDate& value) {
            if (!Live() || !value.isValid())
                return;
            const SYSTEMTIME* stored = m_timer->GetArriveTime();
            SYSTEMTIME record = stored ? *stored : SYSTEMTIME{};
            record.wYear = static_cast<WORD>(value.year());
            record.wMonth = static_cast<WORD>(value.month());
            record.wDay = static_cast<WORD>(value.day());
            record.wDayOfWeek = static_cast<WORD>(value.dayOfWeek() % 7);
            m_timer->SetArriveTime(&record);
            Announce(0x10);
        });
        connect(timeEdit, &QTimeEdit::timeChanged, this, [this](const QTime& value) {
            if (!Live() || !value.isValid())
                return;
            const SYSTEMTIME* stored = m_timer->GetArriveTime();
            SYSTEMTIME record = stored ? *stored : SYSTEMTIME{};
            record.wHour = static_cast<WORD>(value.hour());
            record.wMinute = static_cast<WORD>(value.minute());
            record.wSecond = static_cast<WORD>(value.second());
            m_timer->SetArriveTime(&record);
            Announce(0x10);
        });
        AddSection(L"IDS_DLG_OTHER_VARIABLE");
        AddText(16182, L"IDS_DLG_CALTIME_SHOWTXT", [t] { return std::wstring(t->GetShowText() ? t->GetShowText() : L""); },
                [t](const std::wstring& text) { t->SetShowText(text.c_str()); }, 0x20);
        AddCheck(16178, L"IDS_DLG_CALTIME_DAY", t->GetShowDay(), [this](bool on) {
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
        AddColour(16047, L"IDS_DLG_CALTIME_COLOR", [t] { return t->GetTextColor(); },
                  [t](int colour) { t->SetTextColor(colour); }, 0x2000);
        AddFont(16069, L"IDS_DLG_CALTIME_FONT", [t] { return t->GetFont(); },
                [t](const LOGFONTW& font) { t->SetFont(&font); }, 0x1000);
    }

    bool CanPreview() const override { return true; }

private:
    ICalTimeProperty* m_timer;
};

}  // namespace

std::unique_ptr<QuickPage> MakeClockPage(IProperty* object, const QuickContext& context)
{
    return std::make_unique<ClockPage>(object, context);
}

std::unique_ptr<QuickPage> MakeCountdownPage(IProperty* object, const QuickContext& context)
{
    return std::make_unique<CountdownPage>(object, context);
}

}  // namespace ebbrel
