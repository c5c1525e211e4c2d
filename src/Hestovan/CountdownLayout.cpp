/*
 * Centres the texts across the area and, with two lines, shares out the spare height.
 */
#include "Hestovan/CountdownLayout.h"

#include <cstdlib>

namespace hestovan {

CountdownPlacement PlaceCountdown(QSize area, QSize labelSize, QSize countSize, bool singleLine, bool hasLabel)
{
    CountdownPlacement out;
    const int w = area.width();
    const int h = area.height();
    if (singleLine || !hasLabel) {
        out.count = QPoint((w - countSize.width()) / 2, (h - countSize.height()) / 2);
        return out;
    }
    const int gap = (h - labelSize.height() - countSize.height()) / 3;
    out.twoLines = true;
    out.label = QPoint((w - labelSize.width()) / 2, gap);
    // Height 100 with two 20-high texts puts them at 20 and 60; height 40 with texts of 30 and 25
    // gives gap -5, so -5 and 30.
    out.count = QPoint((w - countSize.width()) / 2, gap + std::abs(gap) + labelSize.height());
    return out;
}

}  // namespace hestovan
