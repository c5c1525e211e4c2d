#pragma once
// The walk over the boxes of the line boards: groups in order (the first is port 0,
// every later one port 1), their logic screens in order, and each screen's boxes
// first to last when its box order is 1, else last to first.

#include "Halvern/screen/LogicScreenGroup.h"

#include <vector>

// scope: -1 every port, else only that port. fn(port, screen, box).
template <typename Groups, typename Fn>
void ForEachBox(Groups& groups, int scope, Fn&& fn)
{
    for (size_t g = 0; g < groups.size(); ++g) {
        const int port = g == 0 ? 0 : 1;
        if (scope != -1 && scope != port)
            continue;
        for (auto& screen : groups[g].screens) {
            if (screen->boxOrder == 1) {
                for (auto& box : screen->boxes)
                    fn(port, *screen, box);
            } else {
                for (auto it = screen->boxes.rbegin(); it != screen->boxes.rend(); ++it)
                    fn(port, *screen, *it);
            }
        }
    }
}
