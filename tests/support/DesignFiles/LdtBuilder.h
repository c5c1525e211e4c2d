#pragma once
// Large-screen files (.LDT) laid out as the large-screen designer writes them.
// Marks: "header.marker", "box.marker", "boxes.count", "box.N", "designs.count",
// "design.N", "lines.count", "trailer".

#include "support/DesignFiles/ScreenFileParts.h"

namespace designfiles {

struct LdtModuleRect {
    int32_t number = 0;
    uint16_t x = 0, y = 0, width = 0, height = 0;
};

struct LdtBox {
    std::string name;
    int32_t boxNumber = 0;
    int32_t connector1LineNumber = 0;
    int32_t connector2LineNumber = 0;
    uint16_t x = 0, y = 0, width = 0, height = 0;
    uint16_t c1x = 0, c1y = 0, c2x = 0, c2y = 0;
    std::string designKey;  // 64 bytes
    std::vector<LdtModuleRect> modules;
};

struct LdtFile {
    std::string magic = ".LDT";
    std::array<int32_t, 3> versions{1, 6, 8};
    std::string modelName;
    ControllerModel mcb;
    int32_t screenWidth = 0, screenHeight = 0;
    int32_t nextBoxNumber = 0, nextLineNumber = 0;
    std::vector<LdtBox> boxes;
    std::vector<ScreenBoxDesign> designs;
    std::vector<ScreenLine> lines;
    std::string trailer = "{00000000-0000-0000-0000-000000000000}";
};

BuiltFile BuildLdt(const LdtFile& file);

// Two boxes (the second without module rectangles), one design, one line.
LdtFile SampleLdt();

}  // namespace designfiles
