/*
 * Paints the box grid's cells and sizes them, asking the model's image role whether a cell has a
 * picture. The base class draws first, so the picture lies over the background and selection.
 */
#include "Halvern/ui/BoxGridDelegate.h"

#include "Halvern/grid/BoxGridModel.h"

#include <QPainter>

BoxGridDelegate::BoxGridDelegate(BoxGridPictures pictures, QObject* parent)
    : QStyledItemDelegate(parent), m_pictures(std::move(pictures))
{
}

void BoxGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QVariant image = index.data(BoxGridModel::kImageRole);
    if (!image.isValid())
        return;
    // An index out of range or a file that did not load gives a null image, leaving the plain
    // cell.
    const QImage& picture = m_pictures.Picture(image.toInt());
    if (picture.isNull())
        return;
    QRect place(QPoint(0, 0), picture.size());
    place.moveCenter(option.rect.center());
    painter->drawImage(place, picture);
}

QSize BoxGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // At least 20 x 18 for a picture cell; expandedTo never shrinks the base size.
    if (index.data(BoxGridModel::kImageRole).isValid())
        size = size.expandedTo(QSize(BoxGridPictures::kSize + 4, BoxGridPictures::kSize + 2));
    return size;
}
