#pragma once
// The player's runinfo.ini (the user's copy of the program folder's one,
// platform/UserFiles.h), read afresh on every call with the private-profile rules.

#include <string>

namespace ostrelle {

class RunInfoFile {
public:
    // The user's file of the running program.
    RunInfoFile();
    explicit RunInfoFile(std::string path);

    std::wstring Read(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue) const;
    // The value read as a decimal integer (leading digits; 0 when there are none).
    int ReadInt(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue) const;

private:
    std::string m_path;
};

// A text read as a decimal integer the way the C library's wtoi does.
int ParseDecimal(const std::wstring& text);

}  // namespace ostrelle
