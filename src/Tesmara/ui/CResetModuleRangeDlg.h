#pragma once
// "模组真实范围选择": which pixel positions of the designed module really exist. The
// module's points are a table of black cells under a header row and column numbered
// from 1; the user selects the real cells with the mouse (Ctrl adds single cells),
// and OK returns the bounding rectangle of the selection and the selected cells.
// OK with nothing selected leaves the dialog open; Cancel changes nothing.

#include <QDialog>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class QPushButton;
class QTableWidget;

namespace tesmara {

// A chosen range of the module: 0-based left column and top row, the bounding
// rectangle's size, and the chosen cells keyed (row << 16) | column, each key its own
// value.
struct ModuleRange {
    int left = 0, top = 0, width = 0, height = 0;
    std::map<uint32_t, uint32_t> cells;
    bool operator==(const ModuleRange&) const = default;

    // The range of the selected (column, row) positions; false for none.
    static bool FromSelection(const std::vector<std::pair<int, int>>& selected, ModuleRange& range);
};

class CResetModuleRangeDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kBottom = 45;      // below the table: the buttons
    static constexpr int kColumnWidth = 25;

    CResetModuleRangeDlg(int columns, int rows, QWidget* parent = nullptr);

    int Columns() const { return m_columns; }
    int Rows() const { return m_rows; }
    // What OK chose (all zero and empty before).
    const ModuleRange& Range() const { return m_range; }
    QTableWidget* Table() const { return m_table; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }

    void accept() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_columns;
    int m_rows;
    ModuleRange m_range;
    QTableWidget* m_table;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

}  // namespace tesmara
