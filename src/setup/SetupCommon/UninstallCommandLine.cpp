/*
 * Reads the uninstaller's arguments in one pass, ignoring unknown ones.
 */
#include "UninstallCommandLine.h"

namespace setup {

UninstallCommandLine UninstallCommandLine::Parse(const std::vector<std::string>& arguments)
{
    UninstallCommandLine c;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "/install")
            c.installMode = true;
        else if (arguments[i] == "-d" && i + 1 < arguments.size())
            c.folder = arguments[++i];
    }
    // Trailing slashes name the same folder.
    while (c.folder.size() > 1 && c.folder.back() == '/')
        c.folder.pop_back();
    return c;
}

}  // namespace setup
