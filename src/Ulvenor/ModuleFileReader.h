#pragma once
// Reads an LED module driver file (.MDR). The sections are found through the
// trailer, the last 104 bytes: five 64-bit file positions (the fourth is where the
// background section starts) and a 64-byte identity text.
//
//   ".MDR", three u32 version numbers
//   info   "70ABEE71-F4AB-4c5c-87F8-3C064AB39FE7": pin count, colour type, width,
//          height, specification, driver chip (kind, type, polarity, name), scan chip
//   socket "094D7714-905C-4b37-AF57-DB3A8624D4AB": pin count, colour type (dropped),
//          the pin codes
//   exec   "D4494FB0-8153-45de-9A42-02BE9D74F86B": the walk, three pixel-decomposition
//          bytes, the pictures and one further picture, the LED layout
//   ... (skipped up to the fourth position)
//   background "1AA84514-4D4D-4e2d-9E09-A7436B3E04C5": x1, y1, x2, y2, two u16, the
//          picture's file name and bytes

#include "Ulvenor/ModuleContent.h"
#include "common/UlvenorIds.h"
#include "platform/Archive.h"

namespace ulvenor {

class ModuleFileReader {
public:
    static constexpr int kLoaded = 0;
    static constexpr int kFormatError = ulvenor_ids::kModuleFormatError;
    static constexpr int kNoWalk = ulvenor_ids::kModuleNoWalk;
    static constexpr int kLayoutFailed = ulvenor_ids::kModuleLayoutFailed;  // memory ran out in the layout

    static constexpr const char* kMagic = ".MDR";
    static constexpr const char* kInfoMarker = "70ABEE71-F4AB-4c5c-87F8-3C064AB39FE7";
    static constexpr const char* kSocketMarker = ulvenor_ids::kSocketMarker;
    static constexpr const char* kExecPointMarker = "D4494FB0-8153-45de-9A42-02BE9D74F86B";
    static constexpr const char* kBackgroundMarker = "1AA84514-4D4D-4e2d-9E09-A7436B3E04C5";

    // Fills `content` and returns kLoaded, or returns a failure code (the content is
    // then to be discarded).
    static int Read(platform::CArchive& archive, ModuleContent& content);
};

}  // namespace ulvenor
