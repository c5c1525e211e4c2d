#pragma once
// Reads a large-screen file (.LDT), in the layout of LargeScreenFileLayout.h; the
// next box and line numbers are not kept.

#include "Tiberlin/LargeScreenContent.h"
#include "platform/Archive.h"

#include <optional>

namespace tiberlin {

class LargeScreenFileReader {
public:
    // The whole content, or nothing for a file that is damaged, cut short or has a
    // wrong marker.
    static std::optional<LargeScreenContent> Read(platform::CArchive& archive);
};

}  // namespace tiberlin
