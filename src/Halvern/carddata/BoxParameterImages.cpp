/*
 * Copies whole parameter blocks between the image list and the boxes linked to it. A link whose
 * index lies past the list is skipped.
 */
#include "Halvern/carddata/BoxParameterImages.h"

int BoxParameterImages::Find(uint16_t lineBoard, uint32_t screenKey, uint32_t boxValue) const
{
    for (size_t i = 0; i < blocks.size(); ++i) {
        const ReceiverParameterBlock& block = blocks[i];
        if (block.pointCorrection == lineBoard && block.value2 == screenKey && block.value1 == boxValue)
            return static_cast<int>(i);
    }
    return -1;
}

void BoxParameterImages::ApplyToBoxes()
{
    for (auto& [box, index] : links)
        if (index < blocks.size())
            box->storedCardData = blocks[index];
}

// When several boxes share a block, the last link decides what it holds.
void BoxParameterImages::CollectFromBoxes()
{
    for (const auto& [box, index] : links)
        if (index < blocks.size())
            blocks[index] = box->storedCardData;
}
