#pragma once
// The player's side of "userdata/DeviceAssDriverSetting.xml" of the controller
// manager (which reads it too): per sending card its driver file and whether the
// card runs with it.
//
//   <OrvaneDoc>
//     <MCBDevice n0=".." ... n7="..">      the id, one decimal byte each
//       <DirverFile>path</DirverFile>
//       <DirverMan>1</DirverMan>           "1" or empty: on; anything else: off
//     </MCBDevice>
//   </OrvaneDoc>
//
// The file is replaced whole and at once. One that cannot be parsed is never thrown
// away: before a new one takes its place it is kept beside it as
// "DeviceAssDriverSetting.xml.unreadable". A relative driver path (as the shipped file
// names the simulated card's driver) lies below the controller manager's program
// folder, and is read so.

#include "Ostrelle/controller_manager/ControllerPipeRecords.h"

#include <filesystem>
#include <map>
#include <string>

namespace ostrelle {

struct DriverAssociation {
    std::wstring path;
    bool on = true;
    friend bool operator==(const DriverAssociation&, const DriverAssociation&) = default;
};
using DriverAssociations = std::map<DeviceId, DriverAssociation>;

enum class AssociationLoad { Loaded, Missing, Unreadable };

AssociationLoad LoadDriverAssociations(const std::filesystem::path& file, DriverAssociations& entries,
                                       const std::filesystem::path& managerFolder = {});
std::string DriverAssociationFileText(const DriverAssociations& entries);
// Writes the entries; an unreadable file (as the load found it) is kept aside first.
bool SaveDriverAssociations(const std::filesystem::path& file, const DriverAssociations& entries, AssociationLoad loaded,
                            std::string* error = nullptr);

}  // namespace ostrelle
