#pragma once
// The records of one box document: the header of the box driver file, the HUB
// plugs with their chains of placed modules, the connection lines between modules
// and the design data of the module type the box is built from. Modules refer to
// each other and to lines by their numbers (0 = none), never by pointer, so a
// record list can be copied, reordered or read from a damaged file without leaving
// a dangling reference behind.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace caltrin {

struct BoardSocketItem {
    std::wstring type;
    int32_t baudRate = 0;
};

// The controller board of the box, from the board catalogue.
struct BoardRecord {
    std::wstring name;
    uint16_t maxWidth = 0;
    uint16_t maxHeight = 0;
    int32_t maxPixelCounts = 0;
    uint16_t pixelColorbits = 0;
    uint16_t socketCounts = 0;  // the catalogue's "counts"; the file stores the list length
    std::vector<BoardSocketItem> sockets;
};

struct HubPin {
    uint8_t first = 0;
    uint8_t second = 0;
    int16_t value = 0;
};

// One pin socket of a HUB file.
struct HubRecord {
    uint16_t pinCount = 0;
    uint16_t secondValue = 0;
    std::vector<HubPin> pins;
    int sum = 0;
};

struct BoxFileHeader {
    uint16_t boxLock = 0;
    uint16_t frameRate = 60;
    uint16_t outputGreyLevel = 1;
    uint16_t refreshFrequency = 120;
    uint16_t outputShift = 120;
    std::wstring boxName;
    BoardRecord board;
    std::array<uint8_t, 3> versionBytes{};  // in memory only
    std::wstring hubFile;                   // in memory only
    std::vector<HubRecord> hubs;            // in memory only
};

// A module placed on the canvas. Positions are in LEDs, plug offsets in quarter LEDs
// from the module's top-left corner.
struct PlacedModuleRecord {
    std::wstring name;
    uint16_t width = 0, height = 0;
    int16_t x = 0, y = 0;
    int32_t socketChecksum = 0;
    int32_t valueG = 0, valueJ = 0;
    int16_t inX = 0, inY = 0, outX = 0, outY = 0;
    int32_t number = 0;
    int16_t spare = 0;
    int32_t lineEnding = 0;   // number of the line that ends here
    int32_t lineStarting = 0; // number of the line that starts here
    int16_t lineIn = 0, lineOut = 0;
    int16_t hubPlug = 255;    // 255: not the first module of a chain
    int16_t valueB = 0, valueF = 0;
    std::wstring text1;
    int16_t valueI = 0;
    std::wstring text2;
    std::vector<uint16_t> execOrder;
    int16_t mode1 = 0, mode2 = 0, mode3 = 0;
    std::array<uint8_t, 64> identity{};
    std::vector<uint8_t> socketPins;
    uint16_t checkError = 0;  // not saved
};

// A HUB board plug; its chain lists module numbers in chain order.
struct HubPlugEntry {
    int16_t valueA = 0;
    int16_t plugNumber = 0;
    int32_t plugValue = 0;
    int32_t firstModule = 0;
    std::vector<HubPin> pins;
    std::vector<int32_t> chain;
    uint16_t loadValue = 0;  // not saved: set by the chain check
};

struct LinePoint {
    double x = 0.0, y = 0.0;
    bool operator==(const LinePoint&) const = default;
};

struct ConnectionLineRecord {
    int32_t number = 0;
    int16_t kind = 4;
    int32_t endModule = 0;
    int32_t startModule = 0;
    std::vector<LinePoint> points;  // LEDs
};

struct LedRecord {
    std::array<int16_t, 11> values{};
    bool flag1 = false, flag2 = false, flag3 = false;
    int32_t last = 0;
};

struct LayoutRecord {
    int32_t first = 0, second = 0;
    int16_t third = 0, fourth = 0;
    bool fifth = false, sixth = false;
    std::vector<LedRecord> leds;
};

struct ExecPointRecord {
    int16_t a = 0, b = 0, c = 0;
    int32_t d = 0;
    int16_t e = 0, f = 0, g = 0, h = 0, i = 0;
};

struct PictureRecord {
    int16_t first = 0, second = 0;
    std::wstring name;
    std::vector<uint8_t> data;
};

// The whole design data of the module type a box is built from.
struct ModuleTypeRecord {
    std::array<uint8_t, 64> identity{};
    std::vector<LayoutRecord> layouts;
    std::vector<ExecPointRecord> execPoints;
    std::vector<PictureRecord> pictures;
    PictureRecord picture1, picture2;
};

// An outline or standby background page: a colour or the bytes of a picture.
struct BoxShapeRecord {
    bool colourMode = true;
    uint32_t colour = 0;
    std::vector<uint8_t> picture;
};

// The connector page: picture size, the two cable ends and the picture bytes.
struct BoxSocketRecord {
    int32_t pictureWidth = 0, pictureHeight = 0;
    int32_t ax = 0, ay = 0, bx = 0, by = 0;
    std::vector<uint8_t> picture;
};

// The display parameters of the box.
struct BoxParameterRecord {
    float efficiency = 0.0f;
    std::array<uint8_t, 8192> block{};
};

}  // namespace caltrin
