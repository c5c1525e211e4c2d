#pragma once
// The display parameter page, shown before a box file is written: frame frequency,
// refresh frequency, output gray level, scan clock, duty ratio, clock delay and the
// efficiency of the box's scan scheduling. OK writes the clock delay and duty into the
// parameters (and their block) and the four display values into the box record.
//
// A change of frame frequency, refresh frequency, gray level or scan clock needs the
// box scheduled anew for the new values: the owner's scheduler is asked, and when
// there is none or it finds no scheduling the old value comes back with "无效有效率".
// Without a scheduling of this session the page offers the efficiency the box holds.

#include "Caltrin/model/DisplayParameterSettings.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;

namespace caltrin {

class CSliderCtrlEx;

class CBoxSettingParameterCtrl final : public QDialog {
public:
    struct Services {
        std::function<std::wstring(const wchar_t* key)> text;
        // The candidates of a scheduling for these values; none when none is found.
        std::function<std::vector<ScheduleCandidate>(const BoxDisplayValues&)> reschedule;
        // A message box; a plain one when empty.
        std::function<void(const QString& text)> message;
    };

    // The clock delay stops, left to right, and their codes.
    static const std::vector<std::pair<const char*, uint16_t>>& ClockDelayStops();

    CBoxSettingParameterCtrl(DisplayParameterSettings& settings, BoxDisplayValues& box, DisplayParameterLists lists,
                             Services services, QWidget* parent = nullptr);
    ~CBoxSettingParameterCtrl() override;

    // Fills the controls from the settings and the box record; exec() does it first.
    void Start();
    int exec() override;

    // What the controls do, also called by tests.
    void OnFrameChanged();
    void OnRefreshChanged();
    void OnGrayLevelChanged();
    void OnScanClockChanged();
    bool OnOk();

    QComboBox* FrameCombo() const { return m_frame; }
    QComboBox* RefreshCombo() const { return m_refresh; }
    QComboBox* GrayCombo() const { return m_gray; }
    QComboBox* ClockCombo() const { return m_clock; }
    QComboBox* DutyCombo() const { return m_duty; }
    QComboBox* EfficiencyCombo() const { return m_efficiency; }
    CSliderCtrlEx* DelaySlider() const { return m_delay; }

private:
    QString Text(const wchar_t* key) const;
    void Message(const QString& text);
    void FillRefresh(uint16_t frameRate, int selectValue);
    void FillDuty(uint16_t divider, uint16_t numerator);
    void FillEfficiency();
    BoxDisplayValues Chosen() const;
    // Asks for a scheduling of the chosen values; restores `restore` when there is none.
    bool TakeChange(const std::function<void()>& restore);

    DisplayParameterSettings& m_settings;
    BoxDisplayValues& m_box;
    DisplayParameterLists m_lists;
    Services m_services;
    std::vector<ScheduleCandidate> m_candidates;
    BoxDisplayValues m_shown;  // the values the lists showed before the current change
    bool m_started = false;
    QComboBox* m_frame;
    QComboBox* m_refresh;
    QComboBox* m_gray;
    QComboBox* m_clock;
    QComboBox* m_duty;
    QComboBox* m_efficiency;
    CSliderCtrlEx* m_delay;
};

}  // namespace caltrin
