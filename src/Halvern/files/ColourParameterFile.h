#pragma once
// The sending card's colour parameter block (1545 bytes) and its files: a ".cca"
// file is the block byte for byte (positive GMA table 512 bytes, negative GMA table
// 1024, six compensation bytes, three primary brightness bytes). A shorter file
// gives its bytes followed by zeros, with the three brightness bytes 255.
//
// The defaults a controller's colour dialog opens with are the first file found of:
// the controller's own "userdata/<id>_color_correct_data.cca", the user default
// "userdata/default_color_correct_data.cca", the shipped
// "default_color_correct_data.cca" of the program folder; else the shipped tables
// "default.pma" (exactly 512 bytes) and "default.nma" (exactly 1024 bytes).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

class ColourParameterFile {
public:
    static constexpr size_t kSize = 1545;
    static constexpr size_t kPositiveSize = 512;
    static constexpr size_t kNegativeSize = 1024;
    static constexpr size_t kValues = 1536;  // the six compensation bytes, then the three brightness bytes
    using Block = std::array<uint8_t, kSize>;

    static Block FromBytes(const std::string& bytes);

    struct Defaults {
        Block block{};
        bool positiveLoaded = false;
        bool negativeLoaded = false;
        std::filesystem::path source;  // the file the block came from (empty: none)
    };
    // `idText` names the controller's own file; `legacyIdText` its name of earlier
    // versions, read only when the file of `idText` does not exist.
    static Defaults LoadDefaults(const std::filesystem::path& programFolder, const std::filesystem::path& userData,
                                 const std::wstring& idText, const std::wstring& legacyIdText = {});
    static std::filesystem::path ControllerFile(const std::filesystem::path& userData, const std::wstring& idText);
    static std::filesystem::path UserDefaultFile(const std::filesystem::path& userData);
    // Written atomically; false (the old file kept) when it cannot be written.
    static bool Save(const std::filesystem::path& path, const Block& block);
};
