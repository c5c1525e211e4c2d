#pragma once
// The box serial-number file "<box name>.MSN": XML with the root
// BoxSerialNumberInfo (Version "1.0", Name = the box's name), one ModuleRowInfo per
// hub (attribute hub_id) holding one ModuleSerialNumber per module, in order.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct ModuleRowInfo {
    uint16_t hubId = 0;
    std::vector<std::wstring> serials;

    bool operator==(const ModuleRowInfo&) const = default;
};

class BoxSerialNumberFile {
public:
    // The document text the writer saves.
    static std::wstring Compose(const std::wstring& boxName, const std::vector<ModuleRowInfo>& rows);
    // Saved whole or not at all (a failed save leaves no file behind); a read-only
    // file is replaced and keeps its read-only mark.
    static bool Write(const std::filesystem::path& file, const std::wstring& boxName,
                      const std::vector<ModuleRowInfo>& rows);
    // False for a missing file or root; the rows up to the first one missing.
    static bool Read(const std::filesystem::path& file, std::vector<ModuleRowInfo>& rows);
};
