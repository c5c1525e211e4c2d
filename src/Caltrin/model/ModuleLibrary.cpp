/*
 * Finds the .MDR files of the module library by handing folder lookup and scanning to designlib;
 * the overload for several folders calls the single-folder one.
 */
#include "Caltrin/model/ModuleLibrary.h"

#include "common/design/DesignLibrary.h"

namespace caltrin {

std::vector<std::filesystem::path> ModuleLibrary::Folders() { return designlib::Folders(designlib::Library::Modules); }

std::vector<std::filesystem::path> ModuleLibrary::Scan(const std::filesystem::path& folder)
{
    return designlib::ScanFolder(folder, ".MDR");
}

std::vector<std::filesystem::path> ModuleLibrary::Scan(const std::vector<std::filesystem::path>& folders)
{
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& folder : folders) {
        std::vector<std::filesystem::path> more = Scan(folder);
        // Appended in folder order without removing duplicates, so a file name present in two
        // folders appears twice.
        files.insert(files.end(), more.begin(), more.end());
    }
    return files;
}

}  // namespace caltrin
