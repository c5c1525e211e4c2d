#pragma once
// The per-controller and default files of a program folder (which ends with "/"):
// the shipped defaults lie in the program folder, the per-controller files and the
// user's defaults in the user's "userdata/" of that program (platform/UserFiles.h).
// The id text is the controller's padded id text (ControllerIdText.h); the names to
// write are the padded ones, the Existing... forms find what an earlier version left
// under the unpadded name.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ControllerFiles {

// The user's "userdata/" of the program folder (ending with '/'), made when missing
// and first filled from the program folder's; empty when it cannot be made.
std::string UserDataFolder(const std::string& programFolder);
// The same folder as a path (without the trailing '/').
std::filesystem::path UserDataFolder(const std::filesystem::path& programFolder);
// The user's place of another file or folder of the program (platform/UserFiles.h).
std::string UserFile(const std::filesystem::path& programFolder, const char* relative);

std::string IdText(const std::array<uint8_t, 8>& deviceKey);
std::string GetAvLogoFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey);
std::string GetColorCorrectDataFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey);
std::string ExistingColorCorrectDataFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey);
std::string GetUserDefaultColorCorrectDataFile(const std::string& programFolder);
std::string GetDefaultColorCorrectDataFile(const std::string& programFolder);
std::string GetDefaultPositiveGammaFile(const std::string& programFolder);
std::string GetDefaultNegativeGammaFile(const std::string& programFolder);

}  // namespace ControllerFiles
