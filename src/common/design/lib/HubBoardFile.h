#pragma once
// The hub board file (.HDR): a row of pin sockets, each with its pins and the STR
// address of every STR pin. Little-endian, no padding, no trailer:
//
//   0   4  ".HDR"
//   4  12  three int32 version numbers
//  16  36  marker "B80B16B7-269C-4271-B0A2-3D89B99AC56A" (no terminator)
//  52   2  N, the socket count
//  54      N sockets: uint16 pin count P, uint16 socket index, P pins of 4 bytes
//          (address uint8, type uint8, number uint16: the address comes first,
//          the reverse of the order in memory)
//
// The hub designer writes it; the box designer and the hub designer read it, both
// through this one reader.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace design {

struct HubPin {
    static constexpr uint8_t kStrType = 15;       // the only kind of pin with an address
    static constexpr uint8_t kNoAddress = 64;     // a pin that has no address yet
    static constexpr uint8_t kIgnoredType = 255;  // left out when sockets are compared

    uint8_t type = 0;
    uint8_t address = kNoAddress;
    uint16_t number = 0;  // 0-based position in the socket file

    bool IsStr() const { return type == kStrType; }
    bool operator==(const HubPin&) const = default;
};

struct HubSocketRecord {
    uint16_t index = 0;  // position on the board when the socket was made
    std::vector<HubPin> pins;

    bool operator==(const HubSocketRecord&) const = default;
};

struct HubBoardRecord {
    std::array<int32_t, 3> versions{0, 0, 0};
    std::vector<HubSocketRecord> sockets;

    bool operator==(const HubBoardRecord&) const = default;
};

class HubBoardFile {
public:
    static constexpr std::string_view kMagic = ".HDR";
    static constexpr std::string_view kMarker = "B80B16B7-269C-4271-B0A2-3D89B99AC56A";
    static constexpr size_t kHeaderSize = 54;

    static std::string Encode(const HubBoardRecord& board);
    // The board of `bytes`, or nothing when the magic or the marker differ or the
    // bytes end before the declared sockets and pins. No value is range-checked: an
    // address above 64, a pin type or a version number is taken as it is. A refused
    // file gives nothing at all, never part of a board.
    static std::optional<HubBoardRecord> Decode(std::string_view bytes);

    static std::optional<HubBoardRecord> Read(const std::filesystem::path& path);
    // Replaces the file through a temporary file, so a failed write leaves the old
    // file as it was; false when it cannot be written.
    static bool Write(const std::filesystem::path& path, const HubBoardRecord& board);
};

}  // namespace design
