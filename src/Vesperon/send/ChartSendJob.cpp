/*
 * Copies the chart's port lists, in their order, into the cells of a send job, with the default
 * box path beside them. A card that has its own box gets its driver path looked up on the way.
 */
#include "Vesperon/send/ChartSendJob.h"

#include <algorithm>

namespace vesperon {
namespace {

PortScreenCell SendCell(const ConnectionChart& chart, const ReceivingCardCell& card)
{
    PortScreenCell cell;
    cell.usesDefaultBox = card.usesDefaultBox ? 1 : 0;
    cell.number = static_cast<uint16_t>(card.number);
    cell.boxIndex = static_cast<uint16_t>(card.boxIndex);
    cell.port = card.port;
    cell.width = static_cast<uint16_t>(card.width);
    cell.height = static_cast<uint16_t>(card.height);
    cell.offsetX = card.offsetX;
    cell.offsetY = card.offsetY;
    // The box is found by the index its entry carries, not by its position in the list, so the
    // list may have gaps. An index without an entry leaves boxPath as constructed, and no error is
    // raised here.
    if (!card.usesDefaultBox) {
        const std::vector<BoxDriverEntry>& entries = chart.BoxDrivers();
        const auto entry = std::find_if(entries.begin(), entries.end(),
                                        [&](const BoxDriverEntry& e) { return e.index == card.boxIndex; });
        if (entry != entries.end())
            cell.boxPath = entry->path;
    }
    return cell;
}

}  // namespace

ScreenSendJob ChartSendJob(const ConnectionChart& chart)
{
    ScreenSendJob job;
    job.defaultBoxPath = chart.DefaultBox().path;
    for (const ReceivingCardCell& card : chart.PortList(kPortP0))
        job.p0Cells.push_back(SendCell(chart, card));
    for (const ReceivingCardCell& card : chart.PortList(kPortP1))
        job.p1Cells.push_back(SendCell(chart, card));
    return job;
}

}  // namespace vesperon
