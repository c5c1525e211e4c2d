/*
 * Lets the user pick a begin and an end point of the week and hands each out as one integer key.
 * The constructor builds a day list and a time field for either point; the key methods read the
 * current state of these widgets, so no separate copy of the span is kept. Item data carries the
 * weekday 1 to 7, while list positions and the name table count from 0, hence the shifts by one.
 */
#include "Ostrelle/screen_control/WeekSpanEditor.h"

#include "Ostrelle/controller_manager/DeviceMonitor.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QTimeEdit>

namespace ostrelle {

namespace {

// Indexed by weekday minus one, so the order must stay Monday first; the day lists and PointText
// both rely on it.
const wchar_t* const kDayKeys[] = {L"IDS_OSTREL_LUM_TIMER_MONDAY",   L"IDS_OSTREL_LUM_TIMER_TUESDAY",
                                   L"IDS_OSTREL_LUM_TIMER_WEDNESDAY", L"IDS_OSTREL_LUM_TIMER_THURSDAY",
                                   L"IDS_OSTREL_LUM_TIMER_FRIDAY",   L"IDS_OSTREL_LUM_TIMER_SATURDAY",
                                   L"IDS_OSTREL_LUM_TIMER_SUNDAY"};

QComboBox* DayList(const ScreenDialogServices& services, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    // The item data holds the weekday itself, so Wednesday sits at position 2 with data 3.
    for (int day = 1; day <= 7; ++day)
        list->addItem(services.Text(kDayKeys[day - 1]), day);
    list->setCurrentIndex(QDate::currentDate().dayOfWeek() - 1);  // Qt counts Sunday as 7 too
    return list;
}

QTimeEdit* TimePicker(QWidget* parent)
{
    auto* picker = new QTimeEdit(QTime::currentTime(), parent);
    picker->setDisplayFormat(QStringLiteral("HH:mm"));
    return picker;
}

// Takes the day from the item data, not from the list position; with no item selected the data
// converts to 0.
int32_t Key(const QComboBox* day, const QTimeEdit* time)
{
    return ScheduleKey(day->currentData().toInt(), time->time().hour(), time->time().minute());
}

}  // namespace

CWeekSpanEditor::CWeekSpanEditor(const ScreenDialogServices& services, QWidget* parent) : QWidget(parent)
{
    m_beginDay = DayList(services, this);
    m_endDay = DayList(services, this);
    m_beginTime = TimePicker(this);
    m_endTime = TimePicker(this);
    auto* layout = new QFormLayout(this);
    auto* begin = new QHBoxLayout;
    begin->addWidget(m_beginDay);
    begin->addWidget(m_beginTime);
    auto* end = new QHBoxLayout;
    end->addWidget(m_endDay);
    end->addWidget(m_endTime);
    layout->addRow(services.Text(L"IDS_OSTREL_LUM_TIMER_LABEL_STARTTIME"), begin);
    layout->addRow(services.Text(L"IDS_OSTREL_LUM_TIMER_LABEL_ENDTIME"), end);
}

int32_t CWeekSpanEditor::BeginKey() const { return Key(m_beginDay, m_beginTime); }

int32_t CWeekSpanEditor::EndKey() const { return Key(m_endDay, m_endTime); }

// Days are 1 to 7 and become list positions 0 to 6. A day outside that range leaves its list
// without a selection, and QTimeEdit ignores an invalid time such as 24:00, keeping the one it
// had.
void CWeekSpanEditor::SetSpan(int beginDay, int beginHour, int beginMinute, int endDay, int endHour, int endMinute)
{
    m_beginDay->setCurrentIndex(beginDay - 1);
    m_beginTime->setTime(QTime(beginHour, beginMinute));
    m_endDay->setCurrentIndex(endDay - 1);
    m_endTime->setTime(QTime(endHour, endMinute));
}

QString CWeekSpanEditor::PointText(const ScreenDialogServices& services, int day, int hour, int minute)
{
    const QString name = day >= 1 && day <= 7 ? services.Text(kDayKeys[day - 1]) : QString();
    // Both numbers are padded to two digits: day 0 with hour 7 and minute 5 gives " 07:05", the
    // blank staying when the name is empty.
    return QStringLiteral("%1 %2:%3").arg(name).arg(hour, 2, 10, QLatin1Char('0')).arg(minute, 2, 10, QLatin1Char('0'));
}

}  // namespace ostrelle
