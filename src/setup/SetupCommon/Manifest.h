#pragma once
// The list of what an installation wrote into its folder. The uninstaller removes
// exactly these entries and nothing else that it did not ask about.
//
// File "install.manifest" in the install folder, UTF-8 text, one entry a line:
//   "# install manifest 1"   first line
//   "root"                    the installer created the install folder itself
//   "d <relative path>"       a folder the installer created
//   "f <relative path>"       a file the installer wrote
// Paths are relative to the install folder with '/' separators; the archive's path
// checks guarantee that they hold no line break, no ".." and no leading '/'.

#include <filesystem>
#include <string>
#include <vector>

namespace setup {

inline constexpr const char* kManifestName = "install.manifest";

struct Manifest {
    bool createdRoot = false;
    std::vector<std::string> folders;
    std::vector<std::string> files;

    std::string Serialise() const;
    // False when the text is not a manifest (wrong first line, unknown entry kind or a
    // path that could leave the folder).
    bool Parse(const std::string& text);

    bool Write(const std::filesystem::path& installFolder, std::string* error) const;
    bool Read(const std::filesystem::path& installFolder, std::string* error);
};

// A relative path that stays inside its folder: not empty, no leading '/', no empty,
// "." or ".." component, no backslash, no control character.
bool IsSafeRelativePath(const std::string& path);

}  // namespace setup
