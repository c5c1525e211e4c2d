#pragma once
// A sending-card model (master control board) and the identity of a large screen.

#include <cstdint>
#include <string>
#include <vector>

namespace vesperon {

struct MCBSocketItem {
    std::wstring type;
    int32_t baudRate = 0;
    bool operator==(const MCBSocketItem&) const = default;
};

struct MCBConfigRecord {
    std::wstring name;
    uint16_t maxWidth = 0;
    uint16_t maxHeight = 0;
    int32_t maxPixelCounts = 0;
    uint16_t pixelColorBits = 0;
    uint16_t socketCount = 0;
    std::vector<MCBSocketItem> sockets;
    bool operator==(const MCBConfigRecord&) const = default;
};

struct LargeScreenInfo {
    static constexpr size_t kMaxModelNameBytes = 24;
    std::wstring modelName;
    MCBConfigRecord mcb;
    bool operator==(const LargeScreenInfo&) const = default;
};

}  // namespace vesperon
