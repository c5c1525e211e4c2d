/*
 * Declares a page that owns its preview object and gives access to its controls; the swatch's
 * colour is worked out from the boxes on request, not stored.
 */
#pragma once
// Colour-gradient page: a swatch of the ticked channels and the gradient preview
// window, whose bands are the gradient width apart.

#include "tools/Tolvik/CTolvikPage.h"

#include <memory>

class CClampedEdit;
class CWindowDisplay;
class QCheckBox;
class QLabel;
class QPushButton;

class CColorShowDlg : public CTolvikPage {
    Q_OBJECT
public:
    CColorShowDlg(TolvikContext context, QWidget* parent);
    // Defined in the source file, where CWindowDisplay is a complete type, as unique_ptr needs to
    // delete it.
    ~CColorShowDlg() override;
    void ApplyTexts() override;

    uint32_t SwatchColour() const;
    QCheckBox* RedBox() const { return m_red; }
    QCheckBox* GreenBox() const { return m_green; }
    QCheckBox* BlueBox() const { return m_blue; }
    CClampedEdit* WidthEdit() const { return m_width; }
    QPushButton* DisplayButton() const { return m_display; }
    QWidget* Swatch() const { return m_swatch; }
    // Null until Display has run for the first time; the page keeps ownership.
    CWindowDisplay* Preview() const { return m_preview.get(); }

private:
    void UpdateSwatch();
    void Display();

    QWidget* m_swatch = nullptr;
    QCheckBox* m_red = nullptr;
    QCheckBox* m_green = nullptr;
    QCheckBox* m_blue = nullptr;
    QLabel* m_label = nullptr;
    CClampedEdit* m_width = nullptr;
    QPushButton* m_display = nullptr;
    std::unique_ptr<CWindowDisplay> m_preview;
};
