#pragma once
// Reads a large-screen file (.LDT):
//
//   4 bytes (not checked) | three i32 version numbers
//   header: marker "01DE2DEA-D55D-4233-A2E2-4C917BBA2490", name, receiving-card
//           description (sockets: name, then value)
//   boxes:  marker "58AB0167-EBD5-4cdc-B700-EE4ECD2A4F16", width, height, two i32
//           (not kept), the boxes, the box designs, the lines
//   64-byte trailer

#include "Tiberlin/LargeScreenContent.h"
#include "platform/Archive.h"

#include <optional>

namespace tiberlin {

class LargeScreenFileReader {
public:
    static constexpr const char* kHeaderMarker = "01DE2DEA-D55D-4233-A2E2-4C917BBA2490";
    static constexpr const char* kBoxMarker = "58AB0167-EBD5-4cdc-B700-EE4ECD2A4F16";

    // The whole content, or nothing for a file that is damaged, cut short or has a
    // wrong marker.
    static std::optional<LargeScreenContent> Read(platform::CArchive& archive);
};

}  // namespace tiberlin
