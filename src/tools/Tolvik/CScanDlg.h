#pragma once
// Moving-line page: the moving grid, horizontal, vertical and diagonal lines and the
// scrolling ramp at the chosen speed and spacing.

#include "tools/Tolvik/CTolvikPage.h"

class CClampedEdit;
class QCheckBox;
class QLabel;
class QPushButton;

class CScanDlg : public CTolvikPage {
    Q_OBJECT
public:
    CScanDlg(TolvikContext context, QWidget* parent);
    void ApplyTexts() override;

    QCheckBox* HorizontalBox() const { return m_horizontal; }
    QCheckBox* OpposeBox() const { return m_oppose; }
    CClampedEdit* SpeedEdit() const { return m_speed; }
    CClampedEdit* SpacingEdit() const { return m_spacing; }
    // The pattern buttons: grid, horizontal, vertical, diagonal, area.
    QPushButton* PatternButton(int index) const { return m_buttons[index]; }

private:
    void Open(int pattern, bool option);

    QLabel* m_direction = nullptr;
    QLabel* m_speedLabel = nullptr;
    QLabel* m_spacingLabel = nullptr;
    QCheckBox* m_horizontal = nullptr;
    QCheckBox* m_oppose = nullptr;
    CClampedEdit* m_speed = nullptr;
    CClampedEdit* m_spacing = nullptr;
    QPushButton* m_buttons[5] = {};
};
