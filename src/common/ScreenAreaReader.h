#pragma once
// The screen areas of a physical-screen driver file (.PDT): the boxes of its logic
// screens, each at its logic screen's offset, as one area for the whole file or one
// area per logic screen.
//
// A box reaching past the card's address range is folded back to its start: past
// x 2048 (2000 + 100) it keeps the part beyond, from x 0 with width 52; the same at
// y 1024.

#include "platform/Types.h"

#include <string>
#include <vector>

class IPhysicsScreenDataInterface;



// Appends the areas of `path`, read with `reader` (not released here), to `areas`.
// False when the file does not load.
bool AppendDriverFileAreas(IPhysicsScreenDataInterface& reader, const std::wstring& path, bool perLogicScreen,
                           std::vector<RECT>& areas);


