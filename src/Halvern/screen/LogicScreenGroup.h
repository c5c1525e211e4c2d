#pragma once
// The logic screens of one line board (one port of the sending card); the first
// group feeds port 0, every later one port 1. The group owns its records.

#include "Halvern/screen/LogicScreenRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct LogicScreenGroup {
    // One element of the group (four 32-bit values) as the port memory block lists it.
    struct Element {
        uint32_t a = 0;
        uint32_t b = 0;
        uint32_t n = 0;
        uint32_t c = 0;
    };

    std::array<uint8_t, 8> head{};  // the first 32-bit value is the group's value
    std::vector<std::unique_ptr<LogicScreenRecord>> screens;
    std::vector<Element> elements;

    uint32_t GroupValue() const;
};
