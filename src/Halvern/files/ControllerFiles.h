#pragma once
// The per-controller and default files below the program folder (which ends with
// "/"). The id text is the controller's padded id text (ControllerIdText.h); the
// names to write are the padded ones, the Existing... forms find what an earlier
// version left under the unpadded name.

#include <array>
#include <cstdint>
#include <string>

namespace ControllerFiles {

std::string IdText(const std::array<uint8_t, 8>& deviceKey);
std::string GetAvLogoFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey);
std::string GetColorCorrectDataFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey);
std::string ExistingColorCorrectDataFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey);
std::string GetUserDefaultColorCorrectDataFile(const std::string& programFolder);
std::string GetDefaultColorCorrectDataFile(const std::string& programFolder);
std::string GetDefaultPositiveGammaFile(const std::string& programFolder);
std::string GetDefaultNegativeGammaFile(const std::string& programFolder);

}  // namespace ControllerFiles
