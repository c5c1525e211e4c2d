#pragma once
// The one place where the box design toolbar makes a button: the designers' shared
// image button (highlighted type) with the PNG picture, 28 x 28 pixels, that
// reports its command id when clicked.

#include <QString>

class CGdipButton;
class QWidget;

namespace caltrin {

CGdipButton* MakeToolbarButton(QWidget* parent, int commandId, const QString& imagePath, const QString& tooltip);

}  // namespace caltrin
