#pragma once
// Reads a box driver file (.BDT) into one box design:
//
//   the last 64 bytes: the trailer (read first)
//   ".BDT" (not checked), lParam1-3 (the version numbers)
//   header   "3E86586E-B6E4-49b6-AB8A-1B757FE86AB7": sParam4-8, name, receiving-card
//            description (sockets: value, then name)
//   layout   "342B29A5-CF57-49f7-86D1-8BF57EC64933": two i32 (not kept), HUB plugs
//            with their modules, connection lines (not kept), module layouts
//   outline  "BB4AA044-EA09-44fb-8B48-AFC9FA448346": flag, value or block (not kept)
//   standby  "BB4AA044-EA09-44fb-8B48-AFC9FA448346": flag into bIsValue, value or block
//   socket   "94B779C3-E542-4b62-82A0-17E48513F121": lParam9-14, the extra block
//   SDRAM    "2495934F-D5EE-43a2-80FE-1F388B8D5C31": template (not empty), register
//            count (not 0), 1024 register entries, point-verification list
//   param    "9C536CEB-3467-48a9-AF1A-9CAB4A79C870": fParamValue, 8192-byte block

#include "common/design/lib/DesignRecords.h"
#include "platform/Archive.h"

#include <optional>

namespace design {

class BoxFileReader {
public:
    static constexpr const char* kHeaderMarker = "3E86586E-B6E4-49b6-AB8A-1B757FE86AB7";
    static constexpr const char* kLayoutMarker = "342B29A5-CF57-49f7-86D1-8BF57EC64933";
    static constexpr const char* kShapeMarker = "BB4AA044-EA09-44fb-8B48-AFC9FA448346";
    static constexpr const char* kSocketMarker = "94B779C3-E542-4b62-82A0-17E48513F121";
    static constexpr const char* kSdramMarker = "2495934F-D5EE-43a2-80FE-1F388B8D5C31";
    static constexpr const char* kParameterMarker = "9C536CEB-3467-48a9-AF1A-9CAB4A79C870";

    // The box design, or nothing when a marker differs, the SDRAM template is empty,
    // the register count is 0, or the file is cut short or damaged.
    static std::optional<design::BoxDesignRecord> Read(platform::CArchive& archive);
};

}  // namespace design
