#pragma once
// "新建模块": the pin count, scan rows, size in points, the name in four parts and
// the two chips of a new module. The chip lists come from the chip library, drivers
// and scan chips each in their own list. OK checks the values in the order the
// fields stand and refuses the first wrong one with "参数不正确: " and what it must be.

#include "common/widgets/UserPrompts.h"
#include "Tesmara/document/ModuleInfo.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;

namespace tesmara {


class NewModuleDialog : public QDialog {
    Q_OBJECT
public:
    NewModuleDialog(UserPrompts& prompts, QWidget* parent = nullptr);

    // The module as confirmed (defined only after OK).
    const ModuleInfo& Info() const { return m_info; }

    QLineEdit* PinsField() const { return m_pins; }
    QLineEdit* ScansField() const { return m_scans; }
    QLineEdit* WidthField() const { return m_width; }
    QLineEdit* HeightField() const { return m_height; }
    QLineEdit* NameField(int part) const { return m_name[static_cast<size_t>(part)]; }
    QComboBox* DriverChips() const { return m_driver; }
    QComboBox* ScanChips() const { return m_scan; }

    void accept() override;

private:
    void FillChipLists();
    void ChipChosen(bool scan);
    void ScansTyped();

    UserPrompts& m_prompts;
    ModuleInfo m_info;
    QLineEdit* m_pins;
    QLineEdit* m_scans;
    QLineEdit* m_width;
    QLineEdit* m_height;
    std::array<QLineEdit*, 4> m_name{};
    QComboBox* m_driver;
    QComboBox* m_scan;
    QLineEdit* m_driverType;
    QLineEdit* m_scanType;
};

}  // namespace tesmara
