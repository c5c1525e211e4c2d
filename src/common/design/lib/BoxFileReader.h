#pragma once
// Reads a box driver file (.BDT, laid out in BoxFileLayout.h) into one box design:
//
//   the last 64 bytes: the trailer (read first)
//   lead     ".BDT" (not checked), lParam1-3 (the version numbers)
//   header   sParam4-8, name, receiving-card description (sockets: value, then name)
//   layout   two i32 (not kept), HUB plugs with their modules, connection lines (not
//            kept), module layouts
//   outline  flag, value or block (not kept)
//   standby  flag into bIsValue, value or block
//   socket   lParam9-14, the extra block
//   SDRAM    template (not empty), register count (not 0), 1024 register entries,
//            point-verification list
//   param    fParamValue, 8192-byte block

#include "common/design/lib/BoxFileLayout.h"
#include "common/design/lib/DesignRecords.h"
#include "platform/Archive.h"

#include <optional>

namespace design {

class BoxFileReader {
public:
    // The box design, or nothing when a marker differs, the SDRAM template is empty,
    // the register count is 0, or the file is cut short or damaged.
    static std::optional<design::BoxDesignRecord> Read(platform::CArchive& archive);
};

}  // namespace design
