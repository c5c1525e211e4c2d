#pragma once
// The player's icon (the window's big and small icon, and the about box's default
// logo): the player's program icon, the one its menu entry shows.

#include <QIcon>

namespace ostrelle {

QIcon PlayerWindowIcon();

}  // namespace ostrelle
