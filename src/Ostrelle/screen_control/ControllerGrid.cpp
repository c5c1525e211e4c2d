#include "Ostrelle/screen_control/ControllerGrid.h"

#include <QHeaderView>
#include <QLabel>

namespace ostrelle {

CControllerGrid::CControllerGrid(const QString& emptyText, QWidget* parent) : QTreeWidget(parent)
{
    m_empty = new QLabel(emptyText, viewport());
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setGeometry(viewport()->rect());
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
        if (m_quiet || !item->parent() || !changed)
            return;
        changed(indexOfTopLevelItem(item->parent()), item->parent()->indexOfChild(item));
    });
}

QTreeWidgetItem* CControllerGrid::AddGroup(const QString& caption, const QString& idName, const QString& idText)
{
    if (m_empty) {
        delete m_empty;
        m_empty = nullptr;
    }
    m_quiet = true;
    auto* group = new QTreeWidgetItem(this, QStringList{caption});
    group->setFirstColumnSpanned(true);
    auto* id = new QTreeWidgetItem(group, QStringList{idName, idText});
    id->setToolTip(0, idName);
    group->setExpanded(true);
    m_quiet = false;
    return group;
}

void CControllerGrid::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    if (m_empty)
        m_empty->setGeometry(viewport()->rect());
}

QTreeWidgetItem* CControllerGrid::AddRow(QTreeWidgetItem* group, const QString& name, const QString& value, bool editable)
{
    m_quiet = true;
    auto* row = new QTreeWidgetItem(group, QStringList{name, value});
    row->setToolTip(0, name);
    if (editable)
        row->setFlags(row->flags() | Qt::ItemIsEditable);
    m_quiet = false;
    return row;
}

QTreeWidgetItem* CControllerGrid::AddCheckRow(QTreeWidgetItem* group, const QString& name, bool checked)
{
    m_quiet = true;
    auto* row = new QTreeWidgetItem(group, QStringList{name});
    row->setToolTip(0, name);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(1, checked ? Qt::Checked : Qt::Unchecked);
    m_quiet = false;
    return row;
}

void CControllerGrid::SetValue(QTreeWidgetItem* row, const QString& value)
{
    m_quiet = true;
    row->setText(1, value);
    m_quiet = false;
}

void CControllerGrid::SetChecked(QTreeWidgetItem* row, bool checked)
{
    m_quiet = true;
    row->setCheckState(1, checked ? Qt::Checked : Qt::Unchecked);
    m_quiet = false;
}

QTreeWidgetItem* CControllerGrid::Row(int group, int row) const
{
    QTreeWidgetItem* top = topLevelItem(group);
    return top ? top->child(row) : nullptr;
}

}  // namespace ostrelle
