#pragma once
// The two small time dialogs of the clock items:
//  - CTimedifferentSetting: a clock's difference from the local time as whole days
//    and a time of day. The day list holds 0 and 1; a stored difference of 2 days or
//    more adds its own day count to the list, selected, so that OK without a change
//    keeps the stored value.
//  - CSetArriveTimeDlg: a countdown's arrival date and time. OK stores the chosen
//    date and time with weekday and milliseconds 0. A stored date the picker cannot
//    show (an invalid day, or before 1900) opens at the picker's date of today.
//
// Child widgets (object names): "days", "time", "date", "ok", "cancel".
// Texts asked for: IDS_DLG_TIMEDIFFERENT_NAME, IDS_DLG_TIMEDIFFERENT_PROMPT,
// IDS_DLG_TIMEDIFFERENT_DAY, IDS_DLG_TIMEDIFFERENT_TIME, IDS_DLG_ARRIVEDLG_NAME,
// IDS_DLG_ARRIVEDLG_SET, IDS_DLG_ARRIVEDLG_ARRIVEDATE, IDS_DLG_ARRIVEDLG_ARRIVETIME,
// IDS_DLG_OK, IDS_DLG_CANCEL.

#include "common/editors/EditorTexts.h"

#include <QDialog>

class ICalTimeProperty;
class IDateTimeProperty;
class QComboBox;
class QDateEdit;
class QTimeEdit;

namespace editors {

class CTimedifferentSetting final : public QDialog {
public:
    CTimedifferentSetting(IDateTimeProperty& clock, TextLookup texts, QWidget* parent = nullptr);
    void accept() override;

private:
    IDateTimeProperty& m_clock;
    QComboBox* m_days = nullptr;
    QTimeEdit* m_time = nullptr;
};

class CSetArriveTimeDlg final : public QDialog {
public:
    CSetArriveTimeDlg(ICalTimeProperty& countdown, TextLookup texts, QWidget* parent = nullptr);
    void accept() override;

private:
    ICalTimeProperty& m_countdown;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
};

}  // namespace editors
