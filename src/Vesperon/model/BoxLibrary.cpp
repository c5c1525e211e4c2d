/*
 * Passes the scan and the folder list on to the shared design library, fixing the extension and
 * the library kind.
 */
#include "Vesperon/model/BoxLibrary.h"

#include "common/design/DesignLibrary.h"

namespace vesperon {

std::vector<std::filesystem::path> ScanBoxLibrary(const std::filesystem::path& folder)
{
    return designlib::ScanFolder(folder, ".BDT");
}

std::vector<std::filesystem::path> BoxLibraryFolders() { return designlib::Folders(designlib::Library::Boxes); }

}  // namespace vesperon
