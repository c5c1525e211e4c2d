/*
 * Tests whether a selection covers a card.
 */
#include "Halvern/models/ParameterTasks.h"

#include <algorithm>

bool ReceiverSelection::Contains(int port, uint16_t index) const
{
    if (allCards)
        return true;
    // Every nonzero port uses the second list.
    const std::vector<uint16_t>& list = indexes[port != 0 ? 1 : 0];
    return std::find(list.begin(), list.end(), index) != list.end();
}
