#pragma once
// Draws the box grid's cells: a cell with a picture index (the model's image role,
// BoxGridModel::kImageRole) shows that status picture centred in the cell over the
// usual background; every other cell is drawn as the view draws it.

#include "Halvern/ui/BoxGridPictures.h"

#include <QStyledItemDelegate>

class BoxGridDelegate final : public QStyledItemDelegate {
public:
    explicit BoxGridDelegate(BoxGridPictures pictures, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    const BoxGridPictures& Pictures() const { return m_pictures; }

private:
    BoxGridPictures m_pictures;
};
