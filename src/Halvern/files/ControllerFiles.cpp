/*
 * Composes the paths of a controller's files and of the default files. User files go through
 * UserFile to platform::UserPathOf, while the shipped defaults are the program folder with a name
 * appended. Those last functions add no separator, so the folder given to them must already end
 * with '/'.
 */
#include "Halvern/files/ControllerFiles.h"

#include "Halvern/carddata/NoSignalLogo.h"
#include "Halvern/files/ControllerIdText.h"
#include "platform/UserFiles.h"

namespace ControllerFiles {

std::string UserDataFolder(const std::string& programFolder) { return UserFile(programFolder, "userdata/"); }

std::filesystem::path UserDataFolder(const std::filesystem::path& programFolder)
{
    const std::string folder = UserFile(programFolder, "userdata/");
    // parent_path removes just the trailing slash: "a/userdata/" becomes "a/userdata". Without
    // that slash it would remove "userdata" itself.
    return folder.empty() ? std::filesystem::path() : std::filesystem::path(folder).parent_path();
}

std::string UserFile(const std::filesystem::path& programFolder, const char* relative)
{
    std::string folder = programFolder.string();
    // An empty folder stays empty, because a lone '/' would name the root folder.
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return platform::UserPathOf(folder, relative);
}

std::string IdText(const std::array<uint8_t, 8>& deviceKey) { return ControllerIdTextA(deviceKey); }

std::string GetAvLogoFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey)
{
    return NoSignalLogo::ControllerLogoFile(programFolder, deviceKey);
}

std::string GetColorCorrectDataFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey)
{
    // Gives the padded name whether or not the file exists, so it is the one to save under.
    return ControllerFile(UserDataFolder(programFolder), deviceKey, "_color_correct_data.cca");
}

std::string ExistingColorCorrectDataFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey)
{
    // May give the unpadded name, so it is for reading. Once the padded file has been saved, that
    // one is found first.
    return ExistingControllerFile(UserDataFolder(programFolder), deviceKey, "_color_correct_data.cca");
}

std::string GetUserDefaultColorCorrectDataFile(const std::string& programFolder)
{
    return UserFile(programFolder, "userdata/default_color_correct_data.cca");
}

std::string GetDefaultColorCorrectDataFile(const std::string& programFolder)
{
    return programFolder + "default_color_correct_data.cca";
}

std::string GetDefaultPositiveGammaFile(const std::string& programFolder) { return programFolder + "default.pma"; }

std::string GetDefaultNegativeGammaFile(const std::string& programFolder) { return programFolder + "default.nma"; }

}  // namespace ControllerFiles
