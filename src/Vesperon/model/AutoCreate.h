#pragma once
// Automatic creation: a grid of boxes of one design, numbered row by row from the
// left, and on request the default connection lines in serpentine order (left to
// right in even rows, right to left in odd rows), so that the screen is complete.

#include "Vesperon/model/LargeScreenModel.h"

#include <functional>
#include <string>

namespace vesperon {

class AutoCreate {
public:
    static constexpr uint16_t kMaxAcross = 254;

    // Why a request cannot be carried out; empty when it can.
    static std::wstring Check(const design::BoxDesignRecord& design, int across, int down);

    // Replaces the model's content by `down` rows of `across` boxes of `design` and,
    // when `connect` and more than one box, wires them. `progress` (may be empty) is
    // called with the number of every box made. False (model untouched) when Check
    // refuses the request.
    static bool Run(LargeScreenModel& model, const design::BoxDesignRecord& design, uint16_t across, uint16_t down,
                    bool connect, const std::function<void(int)>& progress = {});

    // A line from connector 1 of box `from` to connector 2 of box `to`, routed around
    // the boxes of a row of `across` boxes; `sideFlag` picks the side of the detours
    // and is changed as consecutive lines go.
    static void AddRoutedLine(LargeScreenModel& model, size_t from, size_t to, uint16_t across, bool& sideFlag);

private:
    // Kept for all canvases from one line to the next and one run to the next.
    static bool& SideFlag();
};

}  // namespace vesperon
