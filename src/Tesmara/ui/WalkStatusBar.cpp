/*
 * Shows the state of the layout page's walk in four labels. The setters share one pattern: compare
 * with the stored value, return if equal, otherwise store it and call Refresh, which rebuilds the
 * texts from the members. The text getters compute from the same members, so they agree with the
 * labels after each setter returns.
 */
#include "Tesmara/ui/WalkStatusBar.h"

#include "Tesmara/ui/ModuleServices.h"

#include <QHBoxLayout>
#include <QLabel>

namespace tesmara {

WalkStatusBar::WalkStatusBar(QWidget* parent)
    : QWidget(parent),
      m_status(LoadModuleDesignText(L"IDS_MODULE_STEP5DLG_START_EP", QStringLiteral("Start walking points."))),
      m_selected(new QLabel(this)),
      m_cursor(new QLabel(this)),
      m_walk(new QLabel(this)),
      m_statusLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("WalkStatusBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_selected);
    layout->addWidget(m_cursor);
    // The stretch of 1 gives the status sentence the spare width, which keeps the walk numbers at
    // the far end of the strip.
    layout->addWidget(m_statusLabel, 1);
    layout->addWidget(m_walk);
    Refresh();
    // The Refresh above only fills the labels with their starting values. Resetting the count
    // afterwards makes Refreshes() report just the changes made since construction.
    m_refreshes = 0;
}

QString WalkStatusBar::SelectedText() const
{
    // The numbers are column first, then row: column 3, row 5 ends in "3,5", and before a cell is
    // set the text ends in "-1,-1".
    return LoadModuleDesignText(L"IDS_MODULE_EPSTATUS_BAR_SELECTED_CELL", QStringLiteral("Selected:")) +
           QStringLiteral("%1,%2").arg(m_selectedColumn).arg(m_selectedRow);
}

QString WalkStatusBar::CursorText() const
{
    return LoadModuleDesignText(L"IDS_MODULE_EPSTATUS_BAR_CURRENT_CELL", QStringLiteral("Current:")) +
           QStringLiteral("%1,%2").arg(m_cursorColumn).arg(m_cursorRow);
}

QString WalkStatusBar::WalkText() const
{
    return LoadModuleDesignText(L"IDS_MODULE_EPSTATUS_BAR_CURRENT_GROUP", QStringLiteral("Group:")) +
           QString::number(m_group) + QStringLiteral("  ") +
           LoadModuleDesignText(L"IDS_MODULE_EPSTATUS_BAR_CURRENT_ROW", QStringLiteral("Row:")) +
           QString::number(m_row) + QStringLiteral("  ") +
           LoadModuleDesignText(L"IDS_MODULE_EPSTATUS_BAR_CURRENT_ROW_POS", QStringLiteral("Row position:")) +
           QString::number(m_position);
}

// Rewrites all four labels whichever value changed, and counts as one refresh. A setter must store
// its value before calling this, or the old one is shown again.
void WalkStatusBar::Refresh()
{
    m_selected->setText(SelectedText());
    m_cursor->setText(CursorText());
    m_walk->setText(WalkText());
    m_statusLabel->setText(m_status);
    ++m_refreshes;
}

void WalkStatusBar::SetSelectedCell(int column, int row)
{
    // Both coordinates must match to skip the refresh; a move along one row changes only the
    // column and still has to be shown.
    if (column == m_selectedColumn && row == m_selectedRow)
        return;
    m_selectedColumn = column;
    m_selectedRow = row;
    Refresh();
}

void WalkStatusBar::SetCursorCell(int column, int row)
{
    if (column == m_cursorColumn && row == m_cursorRow)
        return;
    m_cursorColumn = column;
    m_cursorRow = row;
    Refresh();
}

void WalkStatusBar::SetGroup(uint16_t group)
{
    // The stored group starts at 0, so setting group 0 on a new strip counts as unchanged and
    // causes no refresh.
    if (group == m_group)
        return;
    m_group = group;
    Refresh();
}

void WalkStatusBar::SetRow(int row)
{
    if (row == m_row)
        return;
    m_row = row;
    Refresh();
}

void WalkStatusBar::SetRowPosition(int position)
{
    if (position == m_position)
        return;
    m_position = position;
    Refresh();
}

void WalkStatusBar::SetStatusText(const QString& text)
{
    if (text == m_status)
        return;
    m_status = text;
    Refresh();
}

}  // namespace tesmara
