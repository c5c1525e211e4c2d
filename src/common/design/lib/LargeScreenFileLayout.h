#pragma once
// The layout of the large-screen file (.LDT), which the large-screen designer writes
// and reads and the large-screen reader serves to the physical-screen designer:
//
//   ".LDT", i32 major, minor, build (0 in temporary files; readers skip all four)
//   header  kHeaderMarker: screen name, sending-card model (sockets: type, then
//           baud rate)
//   boxes   kBoxMarker: i32 screen width and height, next box and line numbers, the
//           boxes, a copy of every box design in use, the connection lines
//   trailer kTrailerBytes: a new GUID text per write, zero-filled
//
// The records themselves are the screen files' records (ScreenFileRecordReader).

#include <cstddef>

namespace design::largescreenfile {

inline constexpr const char* kMagic = ".LDT";
inline constexpr const char* kHeaderMarker = "01DE2DEA-D55D-4233-A2E2-4C917BBA2490";
inline constexpr const char* kBoxMarker = "58AB0167-EBD5-4cdc-B700-EE4ECD2A4F16";
inline constexpr size_t kTrailerBytes = 64;

}  // namespace design::largescreenfile
