#pragma once
// Which driver file each sending card last ran with, kept in the user's
// "userdata/DeviceAssDriverSetting.xml" of the program folder (ControllerFiles.h):
//
//   <OrvaneDoc>
//     <MCBDevice n0=".." ... n7="..">   the device id, one decimal byte each
//       <DirverFile>path</DirverFile>
//       <DirverMan>1</DirverMan>        load flag: empty or "1" true, else false
//     </MCBDevice>
//   </OrvaneDoc>
//
// An element that lacks one of its parts is skipped; the elements after it are
// still read, and a rewrite keeps them. A rewrite replaces the whole file at once.
// A relative driver path (as the shipped file names the simulated card's driver)
// lies below the program folder (common/ShippedRelativePath.h).

#include "Halvern/models/ControlDialogSeams.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class DeviceDriverAssociationFile final : public IDriverAssociation {
public:
    using DeviceId = std::array<uint8_t, 8>;
    struct Association {
        std::wstring driverPath;
        DeviceId id{};
        bool load = true;
    };

    // `programFolder`: what relative driver paths lie below (none when empty).
    explicit DeviceDriverAssociationFile(std::filesystem::path file, std::filesystem::path programFolder = {})
        : m_file(std::move(file)), m_programFolder(std::move(programFolder))
    {
    }
    // The user's file of a program folder.
    static std::filesystem::path DefaultPath(const std::filesystem::path& programFolder);
    // That file, its relative driver paths below the program folder.
    static DeviceDriverAssociationFile OfProgramFolder(const std::filesystem::path& programFolder)
    {
        return DeviceDriverAssociationFile(DefaultPath(programFolder), programFolder);
    }

    // The driver path of the device (empty when none is recorded; a relative one
    // taken below the program folder); `load` is the recorded flag when one is found,
    // else unchanged.
    std::wstring GetDeviceDriverAssociation(const DeviceId& id, bool& load) const;
    // Records the device's driver path; a device already listed keeps its load flag.
    bool SetDeviceDriverAssociation(const DeviceId& id, const std::wstring& driverPath, bool load);
    void SetDeviceDriverAssociation(const std::array<uint8_t, 8>& deviceKey, const std::wstring& driverPath) override
    {
        SetDeviceDriverAssociation(deviceKey, driverPath, true);
    }

    // Every complete element in file order; false when the file cannot be read.
    bool ReadAll(std::vector<Association>& associations) const;
    const std::filesystem::path& File() const { return m_file; }

    // The content of a new file (65 bytes).
    static const char* EmptyFileText();

private:
    std::filesystem::path m_file;
    std::filesystem::path m_programFolder;
};
