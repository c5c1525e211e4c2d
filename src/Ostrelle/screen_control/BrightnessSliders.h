#pragma once
// Three brightness sliders 0-128 (red, green, blue) with their percentages and the
// sync box: while it is ticked the green and blue sliders are disabled and follow
// the red one; ticking it changes no code until the red slider moves. A code that
// is no brightness (the controller's boxes have none in common) shows as unknown
// until its slider is moved.

#include "Ostrelle/screen_control/ScreenCommandRecords.h"
#include "Ostrelle/screen_control/ScreenDialogServices.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QSlider;

namespace ostrelle {

class CBrightnessSliders final : public QWidget {
    Q_OBJECT
public:
    // `panel`: the adjust panel's texts, else the schedule dialog's.
    CBrightnessSliders(const ScreenDialogServices& services, bool panel, QWidget* parent = nullptr);

    // Sets the codes; the sync box follows whether all three are equal.
    void SetCodes(const BrightnessCodes& codes);
    BrightnessCodes Codes() const { return m_codes; }
    // Whether all three codes are brightnesses.
    bool Known() const;
    QSlider& Slider(int colour) { return *m_sliders[colour]; }
    QCheckBox& Sync() { return *m_sync; }
    QString PercentText(int colour) const;

signals:
    void CodesChanged();

private:
    void Moved(int colour, int value);
    void ShowSync();

    BrightnessCodes m_codes{128, 128, 128};
    QString m_unknown;
    QSlider* m_sliders[3] = {};
    QLabel* m_values[3] = {};
    QCheckBox* m_sync = nullptr;
};

}  // namespace ostrelle
