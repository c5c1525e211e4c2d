#pragma once
// The layout of the box driver file (.BDT), which the box designer writes and loads
// and the box reader serves to the other designers: its sections in file order, the
// markers that open them, the smallest encoded size of each repeated record (against
// which a count read from a file is checked) and the fixed tail.
//
//   ".BDT", i32 major, minor, build                                  (lead, 16 bytes)
//   header    kHeaderMarker: five u16, box name, board (receiving-card) description
//   layout    kLayoutMarker: two i32, HUB plugs with their modules, connection lines,
//             module designs
//   outline   kShapeMarker: flag, colour or picture
//   standby   kShapeMarker: flag, colour or picture
//   socket    kSocketMarker: six i32, picture
//   SDRAM     kSdramMarker: template, register table and entry list
//   parameter kParameterMarker: f32, 8192-byte block
//   offset table (78 bytes): i64 header, layout, outline, standby, socket, SDRAM
//             offsets, u32 SDRAM result, i64 table offset, u16 table count, i64
//             parameter and end offsets
//   64-byte identity text

#include <cstddef>
#include <cstdint>

namespace design::boxfile {

inline constexpr char kLead[] = ".BDT";
inline constexpr size_t kLeadBytes = 16;

inline constexpr size_t kMarkerBytes = 36;
inline constexpr const char* kHeaderMarker = "3E86586E-B6E4-49b6-AB8A-1B757FE86AB7";
inline constexpr const char* kLayoutMarker = "342B29A5-CF57-49f7-86D1-8BF57EC64933";
inline constexpr const char* kShapeMarker = "BB4AA044-EA09-44fb-8B48-AFC9FA448346";
inline constexpr const char* kSocketMarker = "94B779C3-E542-4b62-82A0-17E48513F121";
inline constexpr const char* kSdramMarker = "2495934F-D5EE-43a2-80FE-1F388B8D5C31";
inline constexpr const char* kParameterMarker = "9C536CEB-3467-48a9-AF1A-9CAB4A79C870";

// The smallest encoded records of the layout section.
inline constexpr uint32_t kMinHubBytes = 16;
inline constexpr uint32_t kPinBytes = 4;
inline constexpr uint32_t kMinLineBytes = 16;
inline constexpr uint32_t kPointBytes = 16;
inline constexpr uint32_t kMinModuleDesignBytes = 64 + 2 + 2 + 2 + 2 * 10;

// The tail: the offset table and the identity text after it. The parameter and end
// offsets are the table's last two i64.
inline constexpr size_t kOffsetTableBytes = 78;
inline constexpr size_t kTrailerBytes = 64;
inline constexpr size_t kParameterOffsetFromEnd = kTrailerBytes + 2 * sizeof(int64_t);
inline constexpr size_t kMinFileBytes = kLeadBytes + kOffsetTableBytes + kTrailerBytes;

}  // namespace design::boxfile
