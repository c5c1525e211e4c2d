#pragma once
// A private copy of a staged program folder for a test that starts the program:
// the entries the program writes into (settings, user data, its launcher) are
// copied, everything else is linked to the stage, and the stage's temp folder is
// left out.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace staged_test {

inline std::filesystem::path MakeProgramFolder(const std::filesystem::path& stage, const std::filesystem::path& folder,
                                               std::initializer_list<std::string_view> copied)
{
    namespace fs = std::filesystem;
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(stage)) {
        const std::string name = entry.path().filename().string();
        if (name == "temp")
            continue;
        bool copy = false;
        for (std::string_view wanted : copied)
            copy = copy || name == wanted;
        if (copy)
            fs::copy(entry.path(), folder / name, fs::copy_options::recursive);
        else
            fs::create_symlink(entry.path(), folder / name);
    }
    return folder;
}

}  // namespace staged_test
