#pragma once
// Which boxes the grid lists and in which order: the port entries in order (the
// first line board is port entry 0), their logic screens in order, each screen's
// boxes first to last when its box order is 1, else last to first, so that in a
// reversed screen the last box gets the lowest row number. view selects a port
// entry (-1 all), screen a logic screen by its position within each entry (-1 all).

#include "Halvern/grid/BoxGridValues.h"
#include "Halvern/screen/LogicScreenGroup.h"

#include <functional>
#include <vector>

struct BoxGridRow {
    int portEntry = 0;
    const LogicScreenBoxRecord* box = nullptr;
    BoxGridValues values;
};

namespace BoxGridRows {

// mainEntry: whether a port entry is the main one ("P%d M"), by position.
// fill: the box's status and card values (the row's labels are set here).
std::vector<BoxGridRow> Select(const std::vector<LogicScreenGroup>& groups, const std::vector<bool>& mainEntry, int view,
                               int screen,
                               const std::function<void(const LogicScreenBoxRecord&, BoxGridValues&)>& fill = {});

}  // namespace BoxGridRows
