#pragma once
// Position page: the position cross in the colour of the ticked channels.

#include "tools/Tolvik/CTolvikPage.h"

class QCheckBox;
class QPushButton;

class CPositionDlg : public CTolvikPage {
    Q_OBJECT
public:
    CPositionDlg(TolvikContext context, QWidget* parent);
    void ApplyTexts() override;

    QCheckBox* RedBox() const { return m_red; }
    QCheckBox* GreenBox() const { return m_green; }
    QCheckBox* BlueBox() const { return m_blue; }
    QPushButton* DisplayButton() const { return m_display; }

private:
    QCheckBox* m_red = nullptr;
    QCheckBox* m_green = nullptr;
    QCheckBox* m_blue = nullptr;
    QPushButton* m_display = nullptr;
};
