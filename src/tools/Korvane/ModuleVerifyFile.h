#pragma once
// Writes the module verify-data file (.MVD, common/ModuleVerifyDataLayout.h) of one
// module of a box: module pixel (c, r) of a module at (x, y) is box pixel
// (x + c, y + r).

#include "common/correction/BoxLayout.h"
#include "BoxPixelArray.h"
#include "common/ModuleVerifyDataLayout.h"

#include <filesystem>
#include <optional>
#include <string>

namespace korvane {

class ModuleVerifyFile {
public:
    // The file's bytes; nothing when the serial has fewer than 16 characters or the
    // module's rectangle does not lie inside the box.
    static std::optional<std::string> Compose(const correction::BoxModule& module, const BoxPixelArray& box,
                                              const verifydata::WriteTime& written);
    // The whole file replaces the old one or nothing is written.
    static bool Write(const std::filesystem::path& file, const correction::BoxModule& module, const BoxPixelArray& box,
                      const verifydata::WriteTime& written);
};

}  // namespace korvane
