#pragma once
// Wire ids of the module data plug-in (Ulvenor) in its files: the marker of the
// socket section, which opens a socket file after its header and recurs inside a
// module file; and what its Load of a module file answers besides 0.

namespace ulvenor_ids {

inline constexpr const char* kSocketMarker = "094D7714-905C-4b37-AF57-DB3A8624D4AB";

inline constexpr int kModuleFormatError = 3;  // magic, marker, cut short, no memory for a picture
inline constexpr int kModuleNoWalk = 255;     // the walk was never finished or holds no point
inline constexpr int kModuleLayoutFailed = 250;

}  // namespace ulvenor_ids
