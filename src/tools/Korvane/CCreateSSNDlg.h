#pragma once
// The box serial-number page: for each of the two output ports of a sending card
// (P0 and P1) the ordered list of the 12-digit numbers of the boxes on that port,
// edited in a grid of eight boxes per row, checked, and exchanged as a box
// serial-number list file (.SNL).

#include "common/widgets/UserPrompts.h"
#include "GradientPage.h"

#include <array>
#include <string>
#include <vector>

class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace korvane {


class CCreateSSNDlg : public GradientPage {
public:
    static constexpr int kBoxesPerRow = 8;
    static constexpr int kMaxBoxes = 2048;

    CCreateSSNDlg(UserPrompts& prompts, QWidget* parent = nullptr);

    void OnApply();
    void OnSelectPortP0() { SelectPort(0); }
    void OnSelectPortP1() { SelectPort(1); }
    void OnCheck();
    void OnExport();
    void OnImport();

    // The steps behind Export and Import once the file is chosen.
    bool ExportTo(const QString& path);
    bool ImportFrom(const QString& path);

    int CurrentPort() const { return m_port; }
    int Count(int port) const { return m_count[port]; }
    const std::vector<std::wstring>& List(int port) const { return m_lists[port]; }
    QLineEdit* CountEdit() const { return m_countEdit; }
    QTableWidget* Grid() const { return m_grid; }

private:
    void SelectPort(int port);
    void LayOut(const std::vector<std::wstring>& numbers);
    // The texts of the box cells, row by row, for `count` boxes.
    std::vector<std::wstring> GridNumbers(int count) const;

    UserPrompts& m_prompts;
    QRadioButton* m_portButtons[2];
    QLineEdit* m_countEdit;
    QTableWidget* m_grid;

    int m_port = 0;
    std::array<int, 2> m_count{};
    std::array<std::vector<std::wstring>, 2> m_lists;
};

}  // namespace korvane
