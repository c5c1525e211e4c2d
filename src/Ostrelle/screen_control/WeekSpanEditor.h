#pragma once
// The begin and end pickers the two schedule dialogs share: a weekday list (Monday
// to Sunday, item data 1 to 7) and an "HH:mm" time each, today's weekday (Sunday
// as 7) and the current time preselected.

#include "Ostrelle/screen_control/ScreenDialogServices.h"

#include <QWidget>

class QComboBox;
class QTimeEdit;

namespace ostrelle {

class CWeekSpanEditor final : public QWidget {
    Q_OBJECT
public:
    CWeekSpanEditor(const ScreenDialogServices& services, QWidget* parent = nullptr);
    int32_t BeginKey() const;
    int32_t EndKey() const;
    void SetSpan(int beginDay, int beginHour, int beginMinute, int endDay, int endHour, int endMinute);

    // "%s %.2d:%.2d" with the weekday's name (empty outside 1-7).
    static QString PointText(const ScreenDialogServices& services, int day, int hour, int minute);

private:
    QComboBox* m_beginDay = nullptr;
    QComboBox* m_endDay = nullptr;
    QTimeEdit* m_beginTime = nullptr;
    QTimeEdit* m_endTime = nullptr;
};

}  // namespace ostrelle
