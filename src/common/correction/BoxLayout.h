#pragma once
// What the correction files take from a box driver file (.BDT): the box's pixel
// size (the first two numbers of its socket section) and its module rows (one per
// hub plug, in file order) with each module's pixel rectangle in the box. The
// serial numbers are filled by whoever numbers the modules.

#include "common/design/lib/DesignRecords.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace correction {

struct BoxModule {
    uint16_t width = 0;
    uint16_t height = 0;
    int16_t x = 0;
    int16_t y = 0;
    std::string serial;
};

struct BoxModuleRow {
    int16_t hubNumber = 0;
    std::vector<BoxModule> modules;
};

struct BoxLayout {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<BoxModuleRow> rows;

    size_t ModuleCount() const;
};

class BoxLayoutFile {
public:
    // Boxes larger than this many pixels are refused: the pixel array of a box is
    // allocated from the two numbers of the file.
    static constexpr int64_t kMaxPixels = 64LL * 1024 * 1024;

    // Nothing when the file cannot be read, the box reader refuses it, or the box
    // has no pixels or more than kMaxPixels.
    static std::optional<BoxLayout> Load(const std::filesystem::path& file);
    static std::optional<BoxLayout> Parse(std::string_view bytes);
    // The size and module rows of a box design already read, without serials and
    // without the size checks of Parse.
    static BoxLayout FromDesign(const design::BoxDesignRecord& box);
};

}  // namespace correction
