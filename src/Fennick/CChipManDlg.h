#pragma once
// The chip editor: the list of every chip on the left; on the right the library
// (driver or scan), the chip name and the polarity settings, with the buttons
// "增加芯片", "修改芯片" and "删除芯片".

#include "Fennick/ChipLibrary.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace fennick {

class CChipManDlg final : public QWidget {
public:
    // `libraryPath`: the chip library file, read and written (when empty: the chip
    // library of common/design/DesignLibrary.h, read from the user's copy or the shipped
    // one and written to the user's).
    explicit CChipManDlg(QWidget* parent = nullptr, std::wstring libraryPath = {});

    QTreeWidget* List() const { return m_list; }
    QComboBox* Library() const { return m_library; }
    QLineEdit* NameEdit() const { return m_name; }
    // Combos by control id: 4017, 4003, 4004 (scan), 4018, 4016, 4019 (driver).
    QComboBox* Combo(int id) const;
    QPushButton* Button(int id) const;
    const ChipLibrary& Chips() const { return m_chips; }

    void OnChipSelected();
    void OnLibraryChanged();
    void OnScanControlChanged();
    void AddChip();
    void ModifyChip();
    void DeleteChip();

private:
    void LoadChipLibrary();
    void ShowChipControls(bool scan);
    void AddRow(const ChipRecord& record);
    bool ScanSelected() const;

    ChipLibrary m_chips;
    std::wstring m_path;
    QTreeWidget* m_list;
    QComboBox* m_library;
    QLineEdit* m_name;
    QComboBox* m_type;
    std::vector<std::pair<int, QComboBox*>> m_combos;
    std::vector<std::pair<int, QWidget*>> m_labels;
    std::vector<std::pair<int, QPushButton*>> m_buttons;
};

}  // namespace fennick
