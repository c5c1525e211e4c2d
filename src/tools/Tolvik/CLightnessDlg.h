/*
 * Declares a page that owns its preview through a unique_ptr, while its controls are children that
 * Qt deletes with it.
 */
#pragma once
// Bar page: the bar preview window with horizontal or vertical bars of the bar width.

#include "tools/Tolvik/CTolvikPage.h"

#include <memory>

class CClampedEdit;
class CWindowDisplay;
class QPushButton;
class QRadioButton;

class CLightnessDlg : public CTolvikPage {
    Q_OBJECT
public:
    CLightnessDlg(TolvikContext context, QWidget* parent);
    // Defined in the .cpp file, because deleting CWindowDisplay needs its complete type.
    ~CLightnessDlg() override;
    void ApplyTexts() override;

    QRadioButton* HorizontalRadio() const { return m_horizontal; }
    QRadioButton* VerticalRadio() const { return m_vertical; }
    CClampedEdit* WidthEdit() const { return m_width; }
    QPushButton* DisplayButton() const { return m_display; }
    // Null until the display button is first clicked.
    CWindowDisplay* Preview() const { return m_preview.get(); }

private:
    void Display();

    QRadioButton* m_horizontal = nullptr;
    QRadioButton* m_vertical = nullptr;
    CClampedEdit* m_width = nullptr;
    QPushButton* m_display = nullptr;
    std::unique_ptr<CWindowDisplay> m_preview;
};
