#pragma once
// The connection chart as the screen send and the export take it: the checked port
// lists of the chart, each card with its size, offsets and, for a card with a box of
// its own, that box's driver file from the chart's box driver list.

#include "Vesperon/model/ConnectionChart.h"
#include "Vesperon/send/ScreenSendWorker.h"

namespace vesperon {

// The chart must have been checked (ConnectionChart::Validate) just before.
ScreenSendJob ChartSendJob(const ConnectionChart& chart);

}  // namespace vesperon
