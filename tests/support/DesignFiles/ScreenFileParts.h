#pragma once
// The parts that physical-screen (.PDT) and large-screen (.LDT) files both carry,
// named after the fields of the designers' file tables: the controller model, the
// box designs with their hubs, modules and layouts, and the connection lines.

#include "support/DesignFiles/ByteWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace designfiles {

struct ModelSocket {
    std::string type;
    int32_t baudRate = 0;
};

struct ControllerModel {
    std::string name;
    uint16_t maxWidth = 0;
    uint16_t maxHeight = 0;
    int32_t maxPixelCounts = 0;
    uint16_t pixelColorbits = 0;
    std::vector<ModelSocket> sockets;
};

struct PinEntry {
    uint8_t first = 0;
    uint8_t second = 0;
    uint16_t value = 0;
};

// One module of a hub (M1-M16 of the physical-screen file).
struct ScreenModule {
    std::string name;
    std::array<uint16_t, 4> geometry{};
    int32_t value36 = 0;
    std::string bytes;  // ByteCount and the bytes
    int32_t value72 = 0;
    int32_t value76 = 0;
    std::array<uint16_t, 4> values80{};
    int32_t value88 = 0;
    uint16_t value92 = 0;
    int32_t value96 = 0;
    int32_t value100 = 0;
    std::array<uint16_t, 5> values104{};
    std::string text116;
    uint16_t value144 = 0;
    std::string text148;
    std::vector<uint16_t> words;
    std::array<uint16_t, 3> values208{};
    std::string text214;  // 64 bytes
};

struct ScreenHub {
    std::vector<PinEntry> pins;
    uint16_t value32 = 0;
    int32_t value36 = 0;
    int32_t value40 = 0;
    std::vector<ScreenModule> modules;
};

// An execution-point entry of a layout: three i16, an i32, five i16.
struct Placement {
    std::array<int16_t, 3> head{};
    int32_t value = 0;
    std::array<int16_t, 5> tail{};
};

struct GroupEntry {
    std::array<uint16_t, 11> values{};
    std::array<bool, 3> flags{};
    int32_t last = 0;
};

// A layout group; a physical-screen file stores only the first flag.
struct Group {
    int32_t first = 0;
    int32_t second = 0;
    uint16_t third = 0;
    uint16_t fourth = 0;
    bool flag1 = false;
    bool flag2 = false;
    std::vector<GroupEntry> entries;
};

struct Image {
    uint16_t first = 0;
    uint16_t second = 0;
    std::string block;
    std::string name;
};

struct ScreenLayout {
    std::string name;  // 64 bytes
    std::vector<Placement> placements;
    std::vector<Group> groups;
    std::vector<Image> images;
    Image image1;
    Image image2;
};

struct PointVerify {
    int32_t value92 = 0;
    int32_t value96 = 0;
    int32_t value24 = 0;
    std::string key;   // 24 bytes
    std::string text;  // 64 bytes
};

// One box design (D1-D17 of the physical-screen file; the design record of the
// large-screen file holds the same fields).
struct ScreenBoxDesign {
    std::array<int32_t, 3> values0{};
    std::string block244;  // the SDRAM template
    uint16_t tableCount = 0;
    std::array<int32_t, 1024> table{};
    std::vector<PointVerify> pointVerify;
    float floatValue = 0.0f;
    std::string dataBlock8K;  // 8192 bytes
    ControllerModel model;
    std::array<uint16_t, 5> values80{};
    std::string boxText;
    std::vector<ScreenHub> hubs;
    std::vector<ScreenLayout> layouts;
    bool hasValue = false;
    int32_t value200 = 0;
    std::string block204;
    std::array<int32_t, 6> values212{};
    std::string block236;
    std::string identity;  // 64 bytes
};

struct ScreenLine {
    std::vector<std::pair<double, double>> points;
    int32_t lineId = 0;
    int32_t fromId = 0;
    uint16_t fromPoint = 0;
    int32_t toId = 0;
    uint16_t toPoint = 0;
};

enum class ScreenFileType { Pdt, Ldt };

// How a controller model stores each socket.
enum class SocketOrder { TypeFirst, BaudRateFirst };

// A controller model: name, limits, then per socket Type and BaudRate (the header's
// order) or BaudRate and Type.
void WriteModel(ByteWriter& out, const ControllerModel& model, SocketOrder order = SocketOrder::TypeFirst);
void WriteBoxDesign(ByteWriter& out, const ScreenBoxDesign& design, ScreenFileType type);
void WriteLine(ByteWriter& out, const ScreenLine& line);
// The end of both files: "lines.count", the connection lines, "trailer", the
// 64-byte trailer.
BuiltFile FinishScreenFile(ByteWriter& out, const std::vector<ScreenLine>& lines, const std::string& trailer);

// A box design with every field set to a distinct value, one hub with one module,
// one layout with one group of one entry, and the given template size.
ScreenBoxDesign SampleBoxDesign(int seed, size_t templateBytes = 64);

}  // namespace designfiles
