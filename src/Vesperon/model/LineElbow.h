#pragma once
// The bend of the rubber band while a connection line is drawn: from the last
// committed point S to the mouse P, one axis-parallel segment and one diagonal at
// (about) 45 degrees; the axis-parallel one first when `straightFirst`.

#include "Vesperon/model/LargeScreenModel.h"

namespace vesperon {

CanvasPoint LineElbow(CanvasPoint s, CanvasPoint p, bool straightFirst);

}  // namespace vesperon
