#pragma once
// Physical-screen driver files (.PDT) laid out as the physical-screen designer
// writes them. Marks: "header.marker", "body.marker", "boxDesigns.count",
// "boxDesign.N", "lineBoards.count", "lineBoard.N", "lines.count", "trailer".

#include "support/DesignFiles/ScreenFileParts.h"

namespace designfiles {

struct PdtBoxPoint {
    int32_t value = 0;
    std::array<uint16_t, 4> values{};
};

// A box of a large screen (G2).
struct PdtBox {
    std::string name;
    int32_t boxId = 0, inLineId = 0, outLineId = 0;
    std::array<uint16_t, 4> geometry{};  // x, y, width, height
    std::vector<PdtBoxPoint> points;
    std::array<uint16_t, 4> values104{};
    std::string boxText;  // 64 bytes
};

// A large screen referenced by a line board (G1-G12).
struct PdtScreen {
    std::array<int32_t, 4> xywh{};
    std::vector<PdtBox> boxes;
    std::vector<ScreenLine> innerLines;
    int32_t id = 0;
    uint16_t point1Value = 0, point2Value = 0, reserved16 = 0;
    int32_t point1LineId = 0, point2LineId = 0;
    std::array<uint16_t, 4> values124{};
    std::array<uint16_t, 4> points{};  // Point1X, Point1Y, Point2X, Point2Y
    std::array<int32_t, 3> largeScreenValues{};
    std::string name;
    ControllerModel model;  // sockets: BaudRate, then Type
    std::string identity;   // 64 bytes
};

// A line board (S1-S4). Valid pixels in memory order A, B, C, D.
struct PdtLineBoard {
    uint16_t socketIndex = 0;
    int32_t value4 = 0;
    uint8_t kind = 0;
    int32_t value92 = 0, value96 = 0;
    std::vector<PdtScreen> screens;
    std::vector<std::array<int32_t, 4>> validPixels;
    std::vector<uint16_t> plnn;
};

struct PdtFile {
    std::string magic = ".PDT";
    std::array<int32_t, 3> versions{1, 6, 8};
    std::string screenName;
    ControllerModel model;
    int32_t nextLineId = 0, nextLogicScreenId = 0;
    int32_t totalWidth = 0, totalHeight = 0;
    std::vector<ScreenBoxDesign> boxDesigns;
    std::vector<PdtLineBoard> lineBoards;
    std::vector<ScreenLine> lines;
    std::string trailer = "{00000000-0000-0000-0000-000000000000}";
};

BuiltFile BuildPdt(const PdtFile& file);

// A screen with two line boards: the first with one large screen of two boxes, the
// second with one large screen of one box; two box designs.
PdtFile SamplePdt();

}  // namespace designfiles
