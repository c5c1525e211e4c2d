#pragma once
// Where the label and the count text of a countdown stand in its W x H area.

#include <QPoint>
#include <QSize>

namespace hestovan {

struct CountdownPlacement {
    bool twoLines = false;
    QPoint label;  // only with twoLines
    QPoint count;  // the one line (label and count joined) or the count text
};

// Single-line style, or multi-row without a label: one text of `countSize` centred.
// Multi-row with a label: gap = (H - hLabel - hCount) / 3, the label centred across
// at y = gap, the count text at y = gap + |gap| + hLabel.
CountdownPlacement PlaceCountdown(QSize area, QSize labelSize, QSize countSize, bool singleLine, bool hasLabel);

}  // namespace hestovan
