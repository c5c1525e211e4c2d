#pragma once
// The box settings page's display parameters, each chosen from its shipped list:
// frame rate, video source frame rate, output and input grey levels, scan clock,
// double rate, and the refresh frequencies and duty ratios, whose lists follow the
// frame rate with the double rate and the scan clock. They are the page's combo
// boxes; the page lays them out.

#include "Caltrin/model/BoxSettingsRecord.h"

#include <cstdint>

class QComboBox;
class QWidget;

namespace caltrin {

class BoxDisplayFields {
public:
    // The combo boxes are children of `parent`, with the shipped lists and defaults.
    explicit BoxDisplayFields(QWidget* parent);

    QComboBox* FrameRate() const { return m_frameRate; }
    QComboBox* VideoRate() const { return m_videoRate; }
    QComboBox* OutputGray() const { return m_outputGray; }
    QComboBox* InputGray() const { return m_inputGray; }
    QComboBox* ScanClock() const { return m_scanClock; }
    QComboBox* DoubleRate() const { return m_doubleRate; }
    QComboBox* Refresh() const { return m_refresh; }
    QComboBox* Duty() const { return m_duty; }

    uint16_t VideoFrameRate() const;
    // False when a list has nothing chosen.
    bool AllChosen() const;
    // The choices of a loaded box's record (a value no list has: its first entry; a
    // duty ratio the scan clock's list lacks leaves the one chosen).
    void Take(const BoxSettingsRecord& record);
    // The choices into the record as the box designer takes it.
    void CopyTo(BoxSettingsRecord& r) const;

    // Selects the entry whose data is `value`; the first one when none has it.
    static void Select(QComboBox* combo, int value);

private:
    // The refresh frequencies of the chosen frame rate and double rate, the first chosen.
    void RebuildRefreshList();
    // The duty ratios of the chosen scan clock, the default one chosen.
    void RebuildDutyList();

    QComboBox* m_frameRate;
    QComboBox* m_videoRate;
    QComboBox* m_outputGray;
    QComboBox* m_inputGray;
    QComboBox* m_scanClock;
    QComboBox* m_doubleRate;
    QComboBox* m_refresh;
    QComboBox* m_duty;
};

}  // namespace caltrin
