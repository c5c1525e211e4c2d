#pragma once
// Which boxes the grid lists: view selects a port entry (-1 all), screen a logic
// screen by its position within each entry (-1 all). Every box gets its `listed`
// byte from that choice, so that the counts and the summary follow what the grid
// shows; the number of listed boxes is returned.

#include "Halvern/screen/LogicScreenGroup.h"

#include <vector>

namespace BoxListing {

int MarkListed(std::vector<LogicScreenGroup>& groups, int view, int screen);

}  // namespace BoxListing
