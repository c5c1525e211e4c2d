#pragma once
// The connection rule of a large screen and the order of its boxes along the cable.
// A screen is complete when it holds exactly one box, or when all its boxes form one
// chain: every box uses one or both connectors, exactly two use one (the chain's
// ends), and the walk from the first end reaches every box. A chain beside a closed
// ring has two ends too, but the ring's boxes hang on no cable to the card, so it is
// refused.

#include "Vesperon/model/LargeScreenModel.h"

namespace vesperon {

enum class ConnectionVerdict {
    Complete,
    Empty,          // no box at all
    Unconnected,    // a box uses no connector (among several)
    WrongEnds,      // not exactly two boxes with one connector in use
    Disconnected,   // the chain does not reach every box (a separate ring)
};

struct ConnectionResult {
    ConnectionVerdict verdict = ConnectionVerdict::Empty;
    size_t offendingBox = kNoPosition;  // the first unconnected box
    bool Complete() const { return verdict == ConnectionVerdict::Complete; }
};

// Sets orderedBoxes (from the end box that comes first in boxItems), screenWidth and
// screenHeight (the largest right and bottom edges, measured from 0) when complete.
ConnectionResult ComputeConnectionOrder(LargeScreenModel& model);

}  // namespace vesperon
