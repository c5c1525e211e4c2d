#pragma once
// An entry of a program folder's run-info file set as the program's own pages set it
// ("active=_zh-cn", "monitor=false"), for the staged tests that start a program in
// each shipped language or with a part of it off.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace staged_test {

// The value of the first line "key=..." (unchanged without one).
inline void SetRunInfoEntry(const std::filesystem::path& runinfo, const std::string& key, const std::string& value)
{
    std::ifstream in(runinfo, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string entry = key + "=";
    size_t at = text.rfind(entry, 0) == 0 ? 0 : text.find("\n" + entry);
    if (at == std::string::npos)
        return;
    at += text[at] == '\n' ? 1 : 0;
    const size_t end = text.find_first_of("\r\n", at);
    text.replace(at, end == std::string::npos ? std::string::npos : end - at, entry + value);
    // A copied file may be a link into the stage: the copy replaces it.
    std::filesystem::remove(runinfo);
    std::ofstream(runinfo, std::ios::binary) << text;
}

// The active language: its run-info suffix ("_zh-cn", "_zh-tw", "_en-us").
inline void SetRunInfoLanguage(const std::filesystem::path& runinfo, const std::string& language)
{
    SetRunInfoEntry(runinfo, "active", language);
}

}  // namespace staged_test
