#pragma once
// Box driver files (.BDT) laid out as the box designer writes them: lead, header,
// module layout section, two shape sections, socket section, SDRAM section with its
// register table and entry list, parameter section, section offset table, trailer.
// Marks: "header.marker", "layout.marker", "outline.marker", "standby.marker",
// "socket.marker", "sdram.marker", "sdram.length", "table.count", "entries.count",
// "parameter.marker", "offsets", "trailer".

#include "support/DesignFiles/ByteWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace designfiles {

struct BdtSocketItem {
    int32_t baudRate = 0;
    std::string type;
};

struct BdtHeader {
    uint16_t boxLock = 0, frameRate = 60, outputGreyLevel = 1, refreshFrequency = 120, outputShift = 120;
    std::string boxName;
    std::string boardName;
    uint16_t maxWidth = 0, maxHeight = 0;
    int32_t maxPixelCounts = 0;
    uint16_t pixelColorbits = 0;
    std::vector<BdtSocketItem> sockets;
};

// A pin item, stored second byte first.
struct BdtPinItem {
    uint8_t first = 0;
    uint8_t second = 0;
    int16_t value = 0;
};

// A placed module, fields 1-30 of the module layout section.
struct BdtPlacedModule {
    std::string name;
    uint16_t width = 0, height = 0;
    int16_t x = 0, y = 0;
    int32_t socketChecksum = 0, valueG = 0, valueJ = 0;
    int16_t inX = 0, inY = 0, outX = 0, outY = 0;
    int32_t moduleNumber = 0;
    int16_t spare = 0;
    int32_t lineEnding = 0, lineStarting = 0;
    int16_t lineIn = 0, lineOut = 0, hubPlug = 0, valueB = 0, valueF = 0;
    std::string text1;
    int16_t valueI = 0;
    std::string text2;
    std::vector<uint16_t> executionOrder;
    int16_t mode1 = 0, mode2 = 0, mode3 = 0;
    std::string identity;  // 64 bytes
    std::string pinBytes;
};

struct BdtHubPlug {
    int16_t entryValueA = 0;
    int16_t plugNumber = 0;
    int32_t plugValue = 0;
    int32_t firstModule = 0;
    std::vector<BdtPinItem> pins;
    std::vector<BdtPlacedModule> modules;
};

struct BdtLine {
    int32_t lineNumber = 0;
    int16_t kind = 4;
    int32_t endModule = 0, startModule = 0;
    std::vector<std::pair<double, double>> points;
};

struct BdtLed {
    std::array<int16_t, 11> values{};
    std::array<bool, 3> flags{};
    int32_t last = 0;
};

struct BdtLayoutRecord {
    int32_t first = 0, second = 0;
    int16_t third = 0, fourth = 0;
    bool fifth = false, sixth = false;
    std::vector<BdtLed> leds;
};

struct BdtExecPoint {
    std::array<int16_t, 3> head{};
    int32_t value = 0;
    std::array<int16_t, 5> tail{};
};

struct BdtPicture {
    int16_t first = 0, second = 0;
    std::string name;
    std::string bytes;
};

struct BdtModuleDesign {
    std::string identity;  // 64 bytes
    std::vector<BdtLayoutRecord> layouts;
    std::vector<BdtExecPoint> execPoints;
    std::vector<BdtPicture> pictures;
    BdtPicture picture1, picture2;
};

struct BdtLayoutSection {
    int32_t nextLineNumber = 0, nextModuleNumber = 0;
    std::vector<BdtHubPlug> hubs;
    std::vector<BdtLine> lines;
    std::vector<BdtModuleDesign> moduleDesigns;
};

struct BdtShapeSection {
    bool colourMode = true;
    uint32_t colour = 0;
    std::string picture;
};

struct BdtSocketSection {
    int32_t pictureWidth = 0, pictureHeight = 0, ax = 0, ay = 0, bx = 0, by = 0;
    std::string picture;
};

struct BdtEntry {
    int32_t valueA = 0, valueB = 0, valueC = 0;
    std::string text24, text64;
};

struct BdtSdram {
    bool present = true;
    std::string body;  // sectionLength bytes
    uint16_t registerCount = 1;
    std::array<uint32_t, 1024> registerTable{};
    std::vector<BdtEntry> entries;
};

struct BdtParameter {
    bool present = true;
    float efficiency = 0.0f;
    std::string block;  // 8192 bytes
};

struct BdtFile {
    std::string lead = ".BDT";
    std::array<int32_t, 3> versions{1, 6, 8};
    BdtHeader header;
    BdtLayoutSection layout;
    BdtShapeSection outline;
    BdtShapeSection standby;
    BdtSocketSection socket;
    BdtSdram sdram;
    BdtParameter parameter;
    std::string trailer = "{00000000-0000-0000-0000-000000000000}";
};

BuiltFile BuildBdt(const BdtFile& file);

// A box with one HUB plug of two modules, one line, one module design, a colour
// outline, a picture standby background and a small SDRAM template.
BdtFile SampleBdt();

}  // namespace designfiles
