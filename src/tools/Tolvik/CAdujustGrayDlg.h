#pragma once
// Grey page: the grey field set by hand, or the timed grey sweep at the slider's speed.

#include "tools/Tolvik/CTolvikPage.h"

class QLabel;
class QPushButton;
class QSlider;

class CAdujustGrayDlg : public CTolvikPage {
    Q_OBJECT
public:
    CAdujustGrayDlg(TolvikContext context, QWidget* parent);
    void ApplyTexts() override;

    QSlider* SpeedSlider() const { return m_speed; }
    QPushButton* ManualButton() const { return m_manual; }
    QPushButton* AutoButton() const { return m_auto; }

private:
    QLabel* m_label = nullptr;
    QSlider* m_speed = nullptr;
    QPushButton* m_manual = nullptr;
    QPushButton* m_auto = nullptr;
};
