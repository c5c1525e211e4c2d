#pragma once
// The one place where the box design toolbar makes a button: a flat tool button
// with the PNG icon, 28 x 28 pixels, that reports its command id when clicked.

#include <QString>

class QAbstractButton;
class QWidget;

namespace caltrin {

QAbstractButton* MakeToolbarButton(QWidget* parent, int commandId, const QString& imagePath, const QString& tooltip);

}  // namespace caltrin
