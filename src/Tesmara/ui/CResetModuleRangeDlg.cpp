/*
 * Lets the user mark cells in a grid and turns the selection into a ModuleRange. The constructor
 * fills the table, accept collects the selected indexes, and FromSelection computes the bounding
 * rectangle and the cell map from them. Range holds a result only after an OK with a selection.
 * The dialog uses no layout object, so resizeEvent places the table and both buttons itself.
 */
#include "Tesmara/ui/CResetModuleRangeDlg.h"

#include "Tesmara/ui/ModuleServices.h"

#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>

#include <algorithm>

namespace tesmara {

bool ModuleRange::FromSelection(const std::vector<std::pair<int, int>>& selected, ModuleRange& range)
{
    if (selected.empty())
        return false;
    // The bounds start from the first position instead of 0, otherwise a selection away from the
    // origin would be stretched back to it.
    int minColumn = selected.front().first, maxColumn = minColumn;
    int minRow = selected.front().second, maxRow = minRow;
    for (const auto& [column, row] : selected) {
        minColumn = std::min(minColumn, column);
        maxColumn = std::max(maxColumn, column);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
    }
    range.left = minColumn;
    range.top = minRow;
    // Both ends count: columns 3 to 5 give left 3 and width 5 - 3 + 1 = 3, and a single cell gives
    // 1 by 1.
    range.width = maxColumn - minColumn + 1;
    range.height = maxRow - minRow + 1;
    range.cells.clear();
    for (const auto& [column, row] : selected) {
        // Row 2, column 5 becomes 0x00020005. The column has to stay below 65536, or its bits
        // would run into the row's half. A position listed twice ends up as one entry.
        const uint32_t key = uint32_t(row) << 16 | uint32_t(column);
        range.cells[key] = key;
    }
    return true;
}

// Negative counts become 0. m_columns and m_rows are declared before m_table, so they are already
// set when the table is built from them.
CResetModuleRangeDlg::CResetModuleRangeDlg(int columns, int rows, QWidget* parent)
    : QDialog(parent),
      m_columns(std::max(0, columns)),
      m_rows(std::max(0, rows)),
      m_table(new QTableWidget(m_rows, m_columns, this)),
      m_ok(new QPushButton(LoadModuleDesignText(L"IDS_MODULE_RANGEDLG_OK", QStringLiteral("确定")), this)),
      m_cancel(new QPushButton(LoadModuleDesignText(L"IDS_MODULE_RANGEDLG_CANCEL", QStringLiteral("取消")), this))
{
    setObjectName(QStringLiteral("CResetModuleRangeDlg"));
    setWindowTitle(LoadModuleDesignText(L"IDS_MODULE_RANGEDLG_NAME", QStringLiteral("模组真实范围选择")));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    m_table->setObjectName(QStringLiteral("RangeGrid"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setStyleSheet(QStringLiteral("QTableWidget { background: black; color: #00FF00; gridline-color: white; }"));
    QStringList columnNumbers, rowNumbers;
    for (int c = 1; c <= m_columns; ++c)
        columnNumbers << QString::number(c);
    for (int r = 1; r <= m_rows; ++r)
        rowNumbers << QString::number(r);
    m_table->setHorizontalHeaderLabels(columnNumbers);
    m_table->setVerticalHeaderLabels(rowNumbers);
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_columns; ++c) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_table->setItem(r, c, item);
        }
    m_table->horizontalHeader()->setMinimumSectionSize(1);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < m_columns; ++c)
        m_table->setColumnWidth(c, kColumnWidth);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &CResetModuleRangeDlg::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(804, 642);
}

void CResetModuleRangeDlg::accept()
{
    std::vector<std::pair<int, int>> selected;
    // FromSelection expects the column first: the third column of the second row is passed as (2,
    // 1).
    for (const QModelIndex& index : m_table->selectionModel()->selectedIndexes())
        selected.emplace_back(index.column(), index.row());
    ModuleRange range;
    if (!ModuleRange::FromSelection(selected, range))
        return;  // nothing chosen yet: the dialog stays open
    m_range = std::move(range);
    QDialog::accept();
}

void CResetModuleRangeDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int cx = event->size().width(), cy = event->size().height();
    m_table->setGeometry(0, 0, cx, std::max(0, cy - kBottom));
    // The two buttons side by side at the right, half a button's height above the bottom.
    const QSize button = m_ok->sizeHint().expandedTo(QSize(75, 23));
    const int w = button.width(), h = button.height();
    // With a client height of 642 and buttons 23 high, top is 642 - 34.5 = 607.5, cut to 607. The
    // table ends at 642 - 45 = 597, which leaves the buttons clear of it.
    const int top = static_cast<int>(cy - 1.5 * h);
    m_ok->setGeometry(cx - 2 * w - 4, top, w, h);
    m_cancel->setGeometry(cx - w - 4, top, w, h);
}

}  // namespace tesmara
