#pragma once
// A private copy of a staged program folder for a test that starts the program:
// the entries the program writes into (settings, user data, its launcher) are
// copied, everything else is linked to the stage, and the stage's temp folder is
// left out.

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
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

// The run-info file of a program folder copy with its active language (the suffix
// "_zh-cn", "_zh-tw" or "_en-us") replaced; the file is written anew, not through a
// link to the stage.
inline void SetRunInfoLanguage(const std::filesystem::path& runinfo, const std::string& language)
{
    std::ifstream in(runinfo, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const size_t at = text.find("active=");
    if (at == std::string::npos)
        return;
    const size_t end = text.find_first_of("\r\n", at);
    text.replace(at, end == std::string::npos ? std::string::npos : end - at, "active=" + language);
    std::filesystem::remove(runinfo);
    std::ofstream(runinfo, std::ios::binary) << text;
}

}  // namespace staged_test
