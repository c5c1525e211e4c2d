#pragma once
// The layout of the physical-screen driver file (.PDT), which the physical-screen
// designer writes and loads and the physical-screen reader serves to the player and
// the controller manager:
//
//   ".PDT", i32 major, minor, build (readers skip the magic)
//   header  kHeaderMarker: name, controller model (sockets: type, then baud rate)
//   body    kBodyMarker: i32 next line id, next screen id, total width and height,
//           box designs, line boards (each with the full large screens of its
//           chain), lines
//   trailer kTrailerBytes: a fresh GUID text, zero-padded
//
// The records themselves are the screen files' records (ScreenFileRecordReader).

#include <cstddef>

namespace design::physicsscreenfile {

inline constexpr const char* kMagic = ".PDT";
inline constexpr size_t kMarkerBytes = 36;
inline constexpr const char* kHeaderMarker = "0736F6D8-DD16-44ec-A581-D9D25BD20294";
inline constexpr const char* kBodyMarker = "F4144338-2477-4639-BCE5-C537F8BA2747";
inline constexpr size_t kTrailerBytes = 64;

}  // namespace design::physicsscreenfile
