/*
 * Builds the paths of a controller's files from the program folder and, for files kept per device,
 * an id made from its key. The folder is joined as it stands, so it must end with a separator;
 * nothing here checks that a file exists.
 */
#include "Halvern/ControllerFiles.h"

#include "Halvern/NoSignalLogo.h"

#include <cstdio>

namespace ControllerFiles {

std::string IdText(const std::array<uint8_t, 8>& deviceKey)
{
    std::string id;
    for (size_t i = 1; i <= 6; ++i) {
        char digits[4];
        // Bytes 1 to 6 are written without leading zeros: 1, 2, 3, 10, 11, 12 give "123ABC".
        // Padding them would change the names under which existing files are found.
        std::snprintf(digits, sizeof(digits), "%X", deviceKey[i]);
        id += digits;
    }
    return id;
}

std::string GetAvLogoFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey)
{
    return NoSignalLogo::ControllerLogoFile(programFolder, deviceKey);
}

std::string GetColorCorrectDataFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey)
{
    return programFolder + "userdata/" + IdText(deviceKey) + "_color_correct_data.cca";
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
