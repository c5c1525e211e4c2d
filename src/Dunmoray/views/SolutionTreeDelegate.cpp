/*
 * Fills and reads a line edit through the two callbacks given at construction; another kind of
 * editor gets the default filling.
 */
#include "Dunmoray/views/SolutionTreeDelegate.h"

#include <QLineEdit>

namespace dunmoray {

void SolutionTreeDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(m_editText(index));
        line->selectAll();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void SolutionTreeDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    // The callback takes the model's place: nothing here writes to it.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        m_commit(index, line->text());
}

}  // namespace dunmoray
