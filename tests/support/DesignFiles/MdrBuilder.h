#pragma once
// LED module driver files (.MDR) laid out as the module designer writes them, and
// socket files (.mjk). Marks of a module file: "info.marker", "socket.marker",
// "exec.marker", "exec.groups.count", "pictures.count", "cells.count",
// "background.marker", "positions", "trailer".

#include "support/DesignFiles/ByteWriter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace designfiles {

struct MdrChip {
    int32_t kind = 0, type = 0, polarity = 0;
    std::string name;
};

struct MdrInfo {
    uint16_t pinCount = 0, scanCount = 0, widthPoints = 0, heightPoints = 0;
    std::string moduleName;
    MdrChip driver, scan;
};

struct MdrSocket {
    uint16_t pinCount = 0, scanCount = 0;
    std::string codes;  // one byte per pin
};

// One 24-byte exec point.
struct MdrExecPoint {
    uint16_t column = 0, row = 0, colour = 0;
    uint32_t decomposition = 0;
    uint16_t channel = 0, reserved = 0, cellVariant = 1, positionInRow = 0, groupIndex = 0, rowValue = 0;
    // Written twice by the designer; a test may make the second copy differ.
    std::optional<uint16_t> positionAgain;
};

struct MdrRow {
    uint16_t value = 0;
    std::vector<MdrExecPoint> points;  // exactly pointsPerRow of the group
};

struct MdrGroup {
    uint16_t pointsPerRow = 0, groupIndex = 0, pointsPerGroup = 0;
    uint8_t flag = 0;
    std::vector<MdrRow> rows;
};

struct MdrLamp {
    uint16_t kind = 1, lampId = 0;
    std::string name;
    std::string bytes;
};

// One 29-byte LED of the cell design.
struct MdrLed {
    std::array<uint16_t, 11> values{};  // lamp width .. lamp id
    uint8_t visible = 1, selected = 0, third = 0;
    uint32_t decompositionTag = 0;
};

struct MdrCell {
    uint32_t width = 64, height = 64;
    uint16_t variant = 1, column = 0, row = 0;
    uint8_t inWorkArea = 1, selected = 0, ownPicture = 0;
    std::vector<MdrLed> leds;
};

struct MdrExecSection {
    bool walkFinished = true;
    std::vector<MdrGroup> groups;
    std::array<uint8_t, 3> decomposition{};
    std::vector<MdrLamp> lamps;
    MdrLamp cellPicture{0, 65535, "cell.bmp", "BM-cell"};
    std::array<std::vector<MdrLed>, 4> variants;
    std::vector<MdrCell> cells;
};

struct MdrBackground {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t source = 0, second = 255;
    std::string fileName;
    std::string bytes;
};

struct MdrFile {
    std::string magic = ".MDR";
    std::array<int32_t, 3> versions{1, 4, 2};
    MdrInfo info;
    MdrSocket socket;
    MdrExecSection exec;
    std::string gap;  // bytes between the exec-point section and the background (none as written)
    MdrBackground background;
    std::string identity = "{11111111-2222-3333-4444-555555555555}";
    // Replaces the background position of the trailer.
    std::optional<int64_t> backgroundPositionOverride;
};

BuiltFile BuildMdr(const MdrFile& file);

// A 2 x 1 point module, two walk groups of one chain of three points each, one lamp,
// two cells with one LED each and a background picture "bg.bmp".
MdrFile SampleMdr();

struct MjkFile {
    std::string magic = ".MJK";
    std::array<int32_t, 3> versions{0, 0, 0};
    uint16_t pinCount = 0;
    uint16_t colourType = 0;
    std::string codes;
};

BuiltFile BuildMjk(const MjkFile& file);

}  // namespace designfiles
