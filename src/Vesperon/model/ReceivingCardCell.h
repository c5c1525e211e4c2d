#pragma once
// One place of the receiving-card connection chart: a receiving card on port P0 or
// P1, or an empty place. The card drives `width` x `height` pixels of a box whose
// design is the chart's default box or a box of its own.

#include "common/design/lib/DesignRecords.h"

#include <cstdint>
#include <memory>

namespace vesperon {

constexpr uint16_t kPortP0 = 0;
constexpr uint16_t kPortP1 = 1;
constexpr uint16_t kPortEmpty = 2;  // a place without a card

struct ReceivingCardCell {
    int32_t usesDefaultBox = 1;
    int32_t number = 0;    // place in its port's cable order, 1..n; 0 for an empty place
    int32_t boxIndex = 0;  // index of the own box in the chart's box list
    uint16_t port = kPortP0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t offsetX = 0;  // where the card's box starts in its port's picture
    int32_t offsetY = 0;
    int32_t numberedMark = 0;
    // The card's own box design; null when it uses the default box. Copies of a cell
    // share it.
    std::shared_ptr<const design::BoxDesignRecord> box;
};

}  // namespace vesperon
