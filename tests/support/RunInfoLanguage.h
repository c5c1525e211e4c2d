#pragma once
// The active language of a program folder's run-info file ("active=_zh-cn"), set as
// the installer's language page sets it, for the staged tests that start a program
// in each shipped language.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace staged_test {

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
    // A copied file may be a link into the stage: the copy replaces it.
    std::filesystem::remove(runinfo);
    std::ofstream(runinfo, std::ios::binary) << text;
}

}  // namespace staged_test
