#pragma once
// The lamp library as the cell designer reads it: the lamp library plug-in is asked
// for a fresh snapshot each time, walked once and released. Empty without a host,
// without the plug-in or without lamps.

#include "Tesmara/cell/CellModel.h"

#include <vector>

namespace tesmara {

std::vector<CellLamp> QueryLampLibrary();

}  // namespace tesmara
