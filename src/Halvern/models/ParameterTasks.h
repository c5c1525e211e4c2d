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
};

struct GammaTask {
    // The three gamma codes (first, second, third) for a screen parameter (16 when
    // the screen has none): the gamma control's lookup of its choices.
    std::function<std::array<uint8_t, 3>(uint16_t screenParam)> lookup;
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
