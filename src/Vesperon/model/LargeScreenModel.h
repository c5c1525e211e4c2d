#pragma once
// The model of one large screen as the canvas edits it: the box designs in use, the
// boxes placed on the screen, the connection lines between the boxes' network
// connectors and the counters that number new boxes and lines. Headless: the canvas
// window draws it, the file serialisers store it, the connection check walks it.
//
// Boxes and lines refer to each other by their numbers (what the file stores) and by
// their positions in the lists (what the drawing and the walks use); Relink() derives
// the positions from the numbers after every change that moves list entries.

#include "common/design/lib/DesignRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vesperon {

using DesignKey = std::array<uint8_t, 64>;
constexpr size_t kNoPosition = static_cast<size_t>(-1);

struct ModuleRect {
    uint16_t x = 0, y = 0, width = 0, height = 0;
    int32_t moduleNumber = 0;
    bool operator==(const ModuleRect&) const = default;
};

struct ConnectorPoint {
    uint16_t x = 0, y = 0;
    bool operator==(const ConnectorPoint&) const = default;
};

// One box on the screen, in screen pixels.
struct LargeScreenBoxItem {
    std::wstring name;
    int32_t boxNumber = 0;
    int32_t connector1LineNumber = 0;  // 0: connector free
    size_t connector1Line = kNoPosition;
    int32_t connector2LineNumber = 0;
    size_t connector2Line = kNoPosition;
    uint16_t x = 0, y = 0, width = 0, height = 0;
    std::vector<ModuleRect> modules;
    ConnectorPoint connector1, connector2;
    bool highlighted = false;
    uint16_t frameWidth = 2;
    uint32_t highlightColour = 0x00D7FF;
    uint32_t frameColour = 0x919294;
    DesignKey designKey{};

    int Degree() const { return (connector1LineNumber != 0 ? 1 : 0) + (connector2LineNumber != 0 ? 1 : 0); }
};

struct CanvasPoint {
    int32_t x = 0, y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

// One connection line from a connector of one box to a connector of another.
struct LargeScreenLine {
    std::vector<PointRecord> unitPoints;  // screen pixels
    std::vector<CanvasPoint> screenPoints;        // canvas pixels at the current zoom
    int32_t lineNumber = 0;
    int32_t fromBoxNumber = 0;
    uint16_t fromConnector = 0;  // 1 or 2
    int32_t toBoxNumber = 0;
    uint16_t toConnector = 0;
    size_t fromBox = kNoPosition;
    size_t toBox = kNoPosition;
    bool ownColour = false;
    uint32_t lineColour = 0x0000FF;
};

// The boxes of one size share their pictures; the set counts its boxes.
struct BoxImageSet {
    uint16_t width = 0, height = 0;
    int count = 0;
};

class LargeScreenModel {
public:
    static constexpr int kDefaultZoom = 4;

    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    int32_t nextBoxNumber = 1;
    int32_t nextLineNumber = 1;
    int32_t zoom = kDefaultZoom;
    std::vector<design::BoxDesignRecord> boxDesigns;
    std::vector<LargeScreenBoxItem> boxItems;
    std::vector<LargeScreenLine> connectionLines;
    std::vector<size_t> orderedBoxes;
    std::vector<BoxImageSet> imageSets;

    // Forgets every box, line and design; the counters start again at 1. The zoom stays.
    void ClearScreen();

    // The design with `key`, or null.
    const design::BoxDesignRecord* FindDesign(const DesignKey& key) const;
    // Keeps a copy of `design` unless one with its key is there; its position.
    size_t AddDesign(const design::BoxDesignRecord& design);

    // A new box of `design` at (x, y): numbered from nextBoxNumber, its modules from
    // the HUB entries that give module rectangles. Its position in boxItems.
    size_t AddBox(const design::BoxDesignRecord& design, uint16_t x, uint16_t y);
    // Joins connector `fromConnector` of box `from` with connector `toConnector` of box
    // `to` (positions) along `unitPoints`. Refused (nothing) when the boxes are the same,
    // a connector is taken, or the connectors are not one 1 and one 2.
    std::optional<size_t> AddLine(size_t from, uint16_t fromConnector, size_t to, uint16_t toConnector,
                                  std::vector<PointRecord> unitPoints);
    // Removes a box with its lines; removes a line, freeing its two connectors.
    void DeleteBox(size_t box);
    void DeleteLine(size_t line);

    // Derives every position (lines of boxes, boxes of lines) from the numbers and the
    // image sets from the box sizes.
    void Relink();
    // The canvas points of every line from its screen points at the current zoom
    // (truncated).
    void RecomputeScreenPoints();

    std::optional<size_t> FindBox(int32_t boxNumber) const;
    std::optional<size_t> FindLine(int32_t lineNumber) const;

private:
    void CountImageSet(uint16_t width, uint16_t height);
};

// The fields a box takes from its design.
uint16_t DesignWidth(const design::BoxDesignRecord& d);
uint16_t DesignHeight(const design::BoxDesignRecord& d);
ConnectorPoint DesignConnector1(const design::BoxDesignRecord& d);
ConnectorPoint DesignConnector2(const design::BoxDesignRecord& d);
std::wstring DesignName(const design::BoxDesignRecord& d);

}  // namespace vesperon
