#pragma once
// The uninstaller's command line: "/install" (started by the installer: no running
// checks) and "-d FOLDER" (the install folder), anywhere among the arguments.

#include <string>
#include <vector>

namespace setup {

struct UninstallCommandLine {
    bool installMode = false;
    std::string folder;
    static UninstallCommandLine Parse(const std::vector<std::string>& arguments);
};

}  // namespace setup
