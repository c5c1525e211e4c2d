#pragma once
// What the controller management dialog reads of its program folder once, when it
// is made: the run-info values, the box and module type codes by model name, and
// the user's "userdata/VerifyData/" and "temp/" of the program folder
// (ControllerFiles.h; made when missing).

#include "Halvern/files/DeviceTypeInfoFile.h"
#include "Halvern/models/ControlDialogRunInfo.h"

#include <filesystem>
#include <string>

class ControlDialogProgramFiles {
public:
    explicit ControlDialogProgramFiles(const std::filesystem::path& programFolder);

    const ControlDialogRunInfo& RunInfo() const { return m_runInfo; }
    const DeviceTypeInfoFile::Table& BoxTypeInfo() const { return m_boxTypeInfo; }
    const DeviceTypeInfoFile::Table& ModuleTypeInfo() const { return m_moduleTypeInfo; }
    // The type code of a box model (empty when the box file does not list it).
    std::wstring BoxTypeText(const std::wstring& model) const;
    const std::filesystem::path& VerifyDataFolder() const { return m_verifyDataFolder; }
    const std::filesystem::path& TempFolder() const { return m_tempFolder; }

private:
    ControlDialogRunInfo m_runInfo;
    DeviceTypeInfoFile::Table m_boxTypeInfo;
    DeviceTypeInfoFile::Table m_moduleTypeInfo;
    std::filesystem::path m_verifyDataFolder;
    std::filesystem::path m_tempFolder;
};
