#pragma once
// The parameter images of the boxes of the loaded screen (what the device data
// file keeps), in the order the driver load numbers the boxes, and which box uses
// which image. The protocol code works on each box's own copy
// (LogicScreenBoxRecord::storedCardData); ApplyToBoxes and CollectFromBoxes move
// the images between the two.

#include "Halvern/carddata/ReceiverParameterBlock.h"
#include "Halvern/screen/LogicScreenBoxRecord.h"

#include <cstddef>
#include <utility>
#include <vector>

struct BoxParameterImages {
    std::vector<ReceiverParameterBlock> blocks;
    std::vector<std::pair<LogicScreenBoxRecord*, size_t>> links;  // box, element of blocks

    // The first block of that line board, logic screen and box value; -1 when none.
    int Find(uint16_t lineBoard, uint32_t screenKey, uint32_t boxValue) const;
    void ApplyToBoxes();
    void CollectFromBoxes();
    void Clear()
    {
        blocks.clear();
        links.clear();
    }
};
