#pragma once
// Wire ids of the module data plug-in (Ulvenor) in its files: the marker of the
// socket section, which opens a socket file after its header and recurs inside a
// module file.

namespace ulvenor_ids {

inline constexpr const char* kSocketMarker = "094D7714-905C-4b37-AF57-DB3A8624D4AB";

}  // namespace ulvenor_ids
