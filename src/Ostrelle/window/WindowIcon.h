#pragma once
// The player's icon (the window's big and small icon, and the about box's default
// logo): the picture "logo_icon.png" of the Ostrelle module folder.

#include <QIcon>

namespace ostrelle {

QIcon PlayerWindowIcon();

}  // namespace ostrelle
