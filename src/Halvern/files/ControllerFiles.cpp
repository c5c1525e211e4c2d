#include "Halvern/files/ControllerFiles.h"

#include "Halvern/carddata/NoSignalLogo.h"
#include "Halvern/files/ControllerIdText.h"

namespace ControllerFiles {

std::string IdText(const std::array<uint8_t, 8>& deviceKey) { return ControllerIdTextA(deviceKey); }

std::string GetAvLogoFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey)
{
    return NoSignalLogo::ControllerLogoFile(programFolder, deviceKey);
}

std::string GetColorCorrectDataFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey)
{
    return ControllerFile(programFolder + "userdata/", deviceKey, "_color_correct_data.cca");
}

std::string ExistingColorCorrectDataFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey)
{
    return ExistingControllerFile(programFolder + "userdata/", deviceKey, "_color_correct_data.cca");
}

std::string GetUserDefaultColorCorrectDataFile(const std::string& programFolder)
{
    return programFolder + "userdata/default_color_correct_data.cca";
}

std::string GetDefaultColorCorrectDataFile(const std::string& programFolder)
{
    return programFolder + "default_color_correct_data.cca";
}

std::string GetDefaultPositiveGammaFile(const std::string& programFolder) { return programFolder + "default.pma"; }

std::string GetDefaultNegativeGammaFile(const std::string& programFolder) { return programFolder + "default.nma"; }

}  // namespace ControllerFiles
