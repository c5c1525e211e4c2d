/*
 * Checks that the boxes hang on one cable and walks it to get their order. Relink runs first,
 * because the walk follows the links it brings up to date. Counting the connectors in use then
 * gives the two ends, and the walk between them must take in every box. Size and order are stored
 * after the last check, so a refused model has an empty orderedBoxes and its old screen size.
 */
#include "Vesperon/model/ConnectionOrder.h"

#include <algorithm>

namespace vesperon {

ConnectionResult ComputeConnectionOrder(LargeScreenModel& model)
{
    model.orderedBoxes.clear();
    model.Relink();
    const auto& boxes = model.boxItems;
    if (boxes.empty())
        return {ConnectionVerdict::Empty};
    if (boxes.size() == 1) {
        model.screenWidth = boxes[0].x + boxes[0].width;
        model.screenHeight = boxes[0].y + boxes[0].height;
        model.orderedBoxes.push_back(0);
        return {ConnectionVerdict::Complete};
    }
    std::vector<size_t> ends;
    int32_t right = 0, bottom = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const int degree = boxes[i].Degree();
        if (degree == 0)
            return {ConnectionVerdict::Unconnected, i};
        if (degree == 1)
            ends.push_back(i);
        right = std::max(right, boxes[i].x + boxes[i].width);
        bottom = std::max(bottom, boxes[i].y + boxes[i].height);
    }
    if (ends.size() != 2)
        return {ConnectionVerdict::WrongEnds};

    std::vector<size_t> order{ends[0]};
    size_t current = ends[0];
    size_t line = kNoPosition;
    // The bound ends a walk that keeps circling: with 3 boxes it stops at 4 entries, which the
    // size check below refuses.
    while (order.size() <= boxes.size()) {
        const auto& box = boxes[current];
        // An end box is left by its only used connector, any later box by the connector that does
        // not hold the line the walk came in by.
        if (line == kNoPosition)
            line = box.connector1LineNumber != 0 ? box.connector1Line : box.connector2Line;
        else
            line = box.connector1Line != line ? box.connector1Line : box.connector2Line;
        if (line == kNoPosition)
            return {ConnectionVerdict::Disconnected};  // a number naming no line
        const auto& l = model.connectionLines[line];
        const size_t next = l.fromBox == current ? l.toBox : l.fromBox;
        if (next == kNoPosition)
            return {ConnectionVerdict::Disconnected};
        current = next;
        order.push_back(current);
        if (boxes[current].Degree() != 2)
            break;
    }
    if (order.size() != boxes.size())
        return {ConnectionVerdict::Disconnected};
    model.screenWidth = right;
    model.screenHeight = bottom;
    model.orderedBoxes = std::move(order);
    return {ConnectionVerdict::Complete};
}

}  // namespace vesperon
