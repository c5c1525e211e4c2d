/*
 * Builds and sizes the text grids: a page creates the grid, fills it with cells and fits it last,
 * because the sizes come from the contents at that moment.
 */
#include "SerialGrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace korvane {

QTableWidget* SerialGrid::Create(QWidget* parent)
{
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("MCBVerifyDataTab"));
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    grid->horizontalHeader()->setVisible(false);
    grid->verticalHeader()->setVisible(false);
    return grid;
}

QTableWidgetItem* SerialGrid::Cell(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    // These flags replace the item's defaults, which include editing, so a cell is read-only
    // unless asked otherwise.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

void SerialGrid::FitContents(QTableWidget* grid)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, 25);
    grid->resizeColumnsToContents();
    grid->resizeRowsToContents();
}

}  // namespace korvane
