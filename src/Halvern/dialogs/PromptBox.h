#pragma once
// The controller dialogs' plain message boxes: a message under the module's caption
// ("提示" in the active language). A box without a caption of its own would be
// named after the program by the window manager.

#include <QString>

class QWidget;

namespace prompt_box {

enum class Kind { Information, Warning };

QString Caption();
// Shows `text` and waits for the user's OK.
void Show(QWidget* parent, const QString& text, Kind kind = Kind::Information);

}  // namespace prompt_box
