/*
 * The constructor does all the file work, and the lookup afterwards uses only the loaded table.
 */
#include "Halvern/models/ControlDialogProgramFiles.h"

#include "Halvern/files/ControllerFiles.h"

ControlDialogProgramFiles::ControlDialogProgramFiles(const std::filesystem::path& programFolder)
{
    m_verifyDataFolder = ControllerFiles::UserDataFolder(programFolder) / "VerifyData";
    // The trailing slash makes parent_path() drop only the empty last part, so "x/temp/" becomes
    // "x/temp".
    m_tempFolder = std::filesystem::path(ControllerFiles::UserFile(programFolder, "temp/")).parent_path();
    // With an error code passed, a folder that cannot be made does not throw.
    std::error_code error;
    std::filesystem::create_directories(m_verifyDataFolder, error);
    std::filesystem::create_directories(m_tempFolder, error);
    m_runInfo = ControlDialogRunInfo::Read(programFolder);
    DeviceTypeInfoFile::LoadDeviceTypeInfo(programFolder, m_boxTypeInfo, m_moduleTypeInfo);
}

std::wstring ControlDialogProgramFiles::BoxTypeText(const std::wstring& model) const
{
    const auto found = m_boxTypeInfo.find(model);
    return found == m_boxTypeInfo.end() ? std::wstring() : found->second;
}
