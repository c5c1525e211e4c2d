#pragma once
// The physical-screen document: the controller model and name of the header, the
// large screens placed on the canvas, the box designs they are made of, the
// connection lines between them and one line board per output socket of the
// controller. Large screens and lines are referred to by their ids, never by their
// place in a list: lists are edited while references are held.

#include "common/design/lib/DesignRecords.h"

#include <cstdint>
#include <string>
#include <vector>

namespace renquist {

struct PhysicalScreenHeader {
    std::wstring name;           // at most 23 characters
    design::MCBRecord controller;  // the controller board model
};

// One output socket of the controller and the chain of large screens it feeds.
struct LineBoard {
    uint8_t kind = 0;  // 1 the socket feeds its chain as master, 0 as auxiliary
    uint16_t socketIndex = 0;
    int32_t screenId = 0;  // the large screen wired to the socket; 0 none
    std::vector<int32_t> screens;  // ids, in chain order
    std::vector<uint16_t> entryPoints;  // entry point (1 or 2) of each screen of the chain
    std::vector<design::ValidPixelRecord> validPixels;  // left, top, width + 1, height + 1
    int32_t originX = 0;
    int32_t originY = 0;
};

class PhysicsScreenDocument {
public:
    PhysicalScreenHeader header;
    std::vector<design::LogicScreenRecord> screens;
    std::vector<design::BoxDesignRecord> boxDesigns;
    std::vector<LineBoard> lineBoards;
    std::vector<design::LogicScreenLineRecord> lines;
    int32_t nextLogicScreenId = 1;
    int32_t nextLineId = 1;
    int32_t totalWidth = 0;
    int32_t totalHeight = 0;

    // A new large screen with its defaults (no sockets, no lines) and the next id,
    // appended to the screens.
    design::LogicScreenRecord& AddScreen();
    // Empties the design (screens, box designs, lines, counters); the line boards
    // stay, each freed of its screen.
    void ClearDesign();
    // One empty line board per socket of the header's controller model.
    void RebuildLineBoards();

    design::LogicScreenRecord* FindScreen(int32_t id);
    const design::LogicScreenRecord* FindScreen(int32_t id) const;
    design::LogicScreenLineRecord* FindLine(int32_t id);
    const design::LogicScreenLineRecord* FindLine(int32_t id) const;
    LineBoard* FindLineBoard(uint16_t socketIndex);
    const LineBoard* FindLineBoard(uint16_t socketIndex) const;
    // True when a box design with this identity text is held.
    bool HasBoxDesign(const std::array<uint8_t, 64>& identity) const;
};

}  // namespace renquist
