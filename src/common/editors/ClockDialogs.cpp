/*
 * Shows two small dialogs that let the user change a stored time through a property interface.
 * Each constructor builds its form with the shared Frame and TimePicker helpers and fills the
 * pickers from the property. The property is written in accept() alone, so Cancel leaves it as it
 * was. The dialogs hold the property by reference, so it must outlive them.
 */
#include "common/editors/ClockDialogs.h"

#include "common/editors/ClockRules.h"
#include "common/property/ICalTimeProperty.h"
#include "common/property/IDateTimeProperty.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace editors {

namespace {

QString Q(const std::wstring& text) { return QString::fromStdWString(text); }

// The framed form and the OK and Cancel buttons of both dialogs.
QFormLayout* Frame(QDialog& dialog, const TextLookup& texts, const wchar_t* caption, const wchar_t* group)
{
    dialog.setWindowTitle(Q(texts(caption)));
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QGroupBox(Q(texts(group)), &dialog);
    auto* form = new QFormLayout(box);
    layout->addWidget(box);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(Q(texts(L"IDS_DLG_OK")), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(Q(texts(L"IDS_DLG_CANCEL")), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    // accept is virtual, so this connection reaches the override of the dialog that is shown,
    // where the value is stored before the dialog closes.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return form;
}

QTimeEdit* TimePicker(QWidget* parent)
{
    auto* picker = new QTimeEdit(parent);
    picker->setObjectName(QStringLiteral("time"));
    picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    picker->setAlignment(Qt::AlignRight);
    return picker;
}

}  // namespace

CTimedifferentSetting::CTimedifferentSetting(IDateTimeProperty& clock, TextLookup texts, QWidget* parent)
    : QDialog(parent), m_clock(clock)
{
    QFormLayout* form = Frame(*this, texts, L"IDS_DLG_TIMEDIFFERENT_NAME", L"IDS_DLG_TIMEDIFFERENT_PROMPT");
    m_days = new QComboBox(this);
    m_days->setObjectName(QStringLiteral("days"));
    m_time = TimePicker(this);
    form->addRow(Q(texts(L"IDS_DLG_TIMEDIFFERENT_DAY")), m_days);
    form->addRow(Q(texts(L"IDS_DLG_TIMEDIFFERENT_TIME")), m_time);

    // 183845 seconds split into 2 days and 03:04:05, and the day list becomes 0, 1, 2. A negative
    // difference opens as 0 days and 00:00:00.
    const auto parts = SplitTimeDifference(m_clock.GetTimeDifference());
    m_days->addItem(QStringLiteral("0"), 0);
    m_days->addItem(QStringLiteral("1"), 1);
    if (parts[0] >= 2)
        m_days->addItem(QString::number(parts[0]), parts[0]);
    // Looked up by the entry's data, since position and day count part for larger values: 5 days
    // stand at index 2.
    m_days->setCurrentIndex(m_days->findData(parts[0]));
    m_time->setTime(QTime(parts[1], parts[2], parts[3]));
}

void CTimedifferentSetting::accept()
{
    const int days = m_days->currentIndex() >= 0 ? m_days->currentData().toInt() : 0;
    const QTime time = m_time->time();
    // 1 day and 02:03:04 give 86400 + 7200 + 180 + 4 = 93784.
    m_clock.SetTimeDifference(days * 86400 + time.hour() * 3600 + time.minute() * 60 + time.second());
    QDialog::accept();
}

CSetArriveTimeDlg::CSetArriveTimeDlg(ICalTimeProperty& countdown, TextLookup texts, QWidget* parent)
    : QDialog(parent), m_countdown(countdown)
{
    QFormLayout* form = Frame(*this, texts, L"IDS_DLG_ARRIVEDLG_NAME", L"IDS_DLG_ARRIVEDLG_SET");
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setCalendarPopup(true);
    m_date->setMinimumDate(QDate(1900, 1, 1));
    m_time = TimePicker(this);
    form->addRow(Q(texts(L"IDS_DLG_ARRIVEDLG_ARRIVEDATE")), m_date);
    form->addRow(Q(texts(L"IDS_DLG_ARRIVEDLG_ARRIVETIME")), m_time);

    const SYSTEMTIME* stored = m_countdown.GetArriveTime();
    // Without a stored time the date and the time both start invalid, and the tests below turn
    // them into today and midnight.
    const QDate date = stored ? QDate(stored->wYear, stored->wMonth, stored->wDay) : QDate();
    m_date->setDate(date.isValid() && date >= m_date->minimumDate() ? date : QDate::currentDate());
    const QTime time = stored ? QTime(stored->wHour, stored->wMinute, stored->wSecond) : QTime();
    // Judged apart from the date: a valid time is kept even when the date had to be replaced.
    m_time->setTime(time.isValid() ? time : QTime(0, 0));
}

void CSetArriveTimeDlg::accept()
{
    const QDate date = m_date->date();
    const QTime time = m_time->time();
    SYSTEMTIME arrival;
    // The picker begins at 1900, so the year is never negative and fits the unsigned 16-bit field.
    arrival.wYear = static_cast<uint16_t>(date.year());
    arrival.wMonth = static_cast<uint16_t>(date.month());
    arrival.wDay = static_cast<uint16_t>(date.day());
    arrival.wHour = static_cast<uint16_t>(time.hour());
    arrival.wMinute = static_cast<uint16_t>(time.minute());
    arrival.wSecond = static_cast<uint16_t>(time.second());
    m_countdown.SetArriveTime(&arrival);
    QDialog::accept();
}

}  // namespace editors
