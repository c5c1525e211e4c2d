#pragma once
// The screen areas of a physical-screen driver file (.PDT): the boxes of its logic
// screens, each at its logic screen's offset, as one area for the whole file or one
// area per logic screen.
//
// A box reaching past the card's address range is folded back to its start: past
// x 2048 (2000 + 100) it keeps the part beyond, from x 0 with width 52; the same at
// y 1024.

#include "platform/Types.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class IPhysicsScreenDataInterface;



// Appends the areas of `path`, read with `reader` (not released here), to `areas`.
// False when the file does not load.
//
// With a sending card's five screen offsets, each logic screen also moves by the
// card's offsets: the first pair (offsets 0 and 1) while `areas` is still empty, the
// second pair (2 and 3) once it holds an area, the row offset (4) added to y in both.
bool AppendDriverFileAreas(IPhysicsScreenDataInterface& reader, const std::wstring& path, bool perLogicScreen,
                           std::vector<RECT>& areas, const std::array<uint16_t, 5>* cardOffsets = nullptr);


