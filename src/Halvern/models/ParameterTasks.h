#pragma once
// The parameter changes that run one at a time on a controller's worker thread:
// gamma (with read-back check), brightness, offsets, the point-correction switch
// and the start-up gamma and brightness.

#include <array>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

// The receiver indexes chosen in the grid, per port; allCards takes every box of
// the grid's scope instead.
struct ReceiverSelection {
    std::array<std::vector<uint16_t>, 2> indexes;
    bool allCards = false;

    bool Contains(int port, uint16_t index) const;
    // Whether the selection names any card at all.
    bool Any() const { return allCards || !indexes[0].empty() || !indexes[1].empty(); }
};

// The cards a picture-quality popup writes: every card with apply-to-all 1, else
// the grid's selection it was opened for.
inline ReceiverSelection ApplyTargets(int applyToAll, const ReceiverSelection& selected)
{
    if (applyToAll != 1)
        return selected;
    ReceiverSelection all;
    all.allCards = true;
    return all;
}

struct GammaTask {
    // The three gamma codes (first, second, third) for a screen parameter (16 when
    // the screen has none) in a card's gamma type list (1 or 2): the gamma control's
    // lookup of its choices.
    std::function<std::array<uint8_t, 3>(uint16_t screenParam, uint16_t listNumber)> lookup;
    ReceiverSelection selection;
};

struct BrightnessTask {
    std::array<uint8_t, 3> codes{128, 128, 128};  // first, second, third
    ReceiverSelection selection;
};

struct OffsetTask {
    int16_t row = 0;
    int16_t p0x = 0;
    int16_t p0y = 0;
    int16_t p1x = 0;
    int16_t p1y = 0;
    bool apply = false;
};

struct PointVerifyTask {
    uint8_t value = 0;
    ReceiverSelection selection;
};

// Writes the start-up gamma and brightness of every card; true when done.
struct StartupValuesTask {
    std::function<bool()> save;
};

using ParameterTask = std::variant<GammaTask, BrightnessTask, OffsetTask, PointVerifyTask, StartupValuesTask>;
