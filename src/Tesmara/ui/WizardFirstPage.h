#pragma once
// The intelligent-setting wizard's first page inside the module setting page. Of the
// page it holds the module type: single colour "单色", full colour "全彩" and double
// colour "双色" disable the virtual-pixel arrangement list and hide "同色对调" (swap
// the LEDs of the same colour); "虚拟" (virtual pixels) enables the list and shows
// the check box. The page's other fields and the wizard's step dialogs are not part
// of this page yet.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace tesmara {

class WizardFirstPage : public QWidget {
    Q_OBJECT
public:
    enum ModuleType { SingleColour, FullColour, DoubleColour, Virtual };

    explicit WizardFirstPage(QWidget* parent = nullptr);

    QRadioButton* TypeButton(ModuleType type) const { return m_types[type]; }
    QComboBox* Arrangement() const { return m_arrangement; }
    QCheckBox* SameColourSwap() const { return m_swap; }

private:
    void ChooseType(ModuleType type);

    QRadioButton* m_types[4];
    QComboBox* m_arrangement;
    QCheckBox* m_swap;
};

}  // namespace tesmara
